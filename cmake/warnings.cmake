# Our own targets build warning-free; third-party headers are included as system headers.
function(firecrew_target_options target)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    # The sanitizer and fuzzing build is clang's; the same warnings under clang's spelling.
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow-uncaptured-local -Wnon-virtual-dtor
                                             -ferror-limit=20)
  else()
    # A broken header can send the compiler through minutes of follow-on errors; stop early instead.
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow=local -Wnon-virtual-dtor -fmax-errors=20)
  endif()
  # GCC 12's inliner at -O3 (Release) reports overlaps that cannot happen inside std::string's own
  # operator+ ("/" + text); the warning is known to be wrong there and is quiet from GCC 13 on.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(FIRECREW_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  firecrew_precompile(${target})
  # RelWithDebInfo keeps line tables only (-g1): backtraces, sanitizer reports and profiles still name
  # the file and line, and a clean build spends much less time writing debug information. A Debug build
  # has the full information for stepping through and printing variables.
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo>:-g1>)
  if(FIRECREW_SANITIZE)
    # Undefined behaviour stops the run, so a test cannot pass over it.
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-sanitize-recover=all
                                             -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined -fno-sanitize-recover=all)
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
      # clang 14 cannot emit its function-type check together with coverage in coroutine frames ("cannot
      # represent a difference across sections"); the check only concerns calls through casted pointers.
      target_compile_options(${target} PRIVATE -fno-sanitize=function)
    endif()
  endif()
  if(FIRECREW_FUZZ)
    # Coverage for libFuzzer in everything the fuzzers link; only they link libFuzzer's main.
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
  if(FIRECREW_TSAN)
    target_compile_options(${target} PRIVATE -fsanitize=thread -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=thread)
  endif()
endfunction()
