# Our own targets build warning-free; third-party headers are included as system headers.
function(firecrew_target_options target)
  # A broken header can send the compiler through minutes of follow-on errors; stop early instead.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow=local -Wnon-virtual-dtor -fmax-errors=20)
  if(FIRECREW_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(FIRECREW_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()
