# gk_warnings(target): the warning set every target of ours builds with.
# -Wformat-security: a text from outside must never be used as a format.
function(gk_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wformat-security)
endfunction()
