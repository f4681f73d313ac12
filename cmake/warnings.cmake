# Our own targets build warning-free; third-party headers are included as system headers.
function(firecrew_target_options target)
  # A broken header can send the compiler through minutes of follow-on errors; stop early instead.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow=local -Wnon-virtual-dtor -fmax-errors=20)
  # GCC 12's inliner at -O3 (Release) reports overlaps that cannot happen inside std::string's own
  # operator+ ("/" + text); the warning is known to be wrong there and is quiet from GCC 13 on.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(FIRECREW_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(FIRECREW_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()
