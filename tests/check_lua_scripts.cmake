# Compiles every .lua file of the source tree with luac -p (syntax only).
# Build trees at the top of the source tree (build, build-asan, ...) and .git
# are left out; paths are matched below ROOT only, so where the tree itself
# lives does not matter.
file(GLOB_RECURSE scripts RELATIVE ${ROOT} ${ROOT}/*.lua)
list(FILTER scripts EXCLUDE REGEX "^(build[^/]*|\\.git)/")
set(failed 0)
set(count 0)
foreach(s ${scripts})
  math(EXPR count "${count} + 1")
  execute_process(COMMAND ${LUAC} -p ${ROOT}/${s} RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message("${err}")
    set(failed 1)
  endif()
endforeach()
message("checked ${count} Lua files")
if(count EQUAL 0)
  message(FATAL_ERROR "no Lua files found under ${ROOT}")
endif()
if(failed)
  message(FATAL_ERROR "some Lua files do not compile with Lua 5.1")
endif()
