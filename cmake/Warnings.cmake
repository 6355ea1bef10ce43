# x7_warnings(target): the warning set every target of ours builds with.
function(x7_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local)
  if(X7_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
