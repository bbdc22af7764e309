# The rules that make the game's data folder from the text sources in
# data-src/ (data-src/README.md says how to add to it). Every output has a
# rule of its own, hooked into the target gk_data, so the data builds in
# parallel and a changed source remakes only what it feeds.
#
#   gk_data_output(<assets-relative name>)
#       records a generated file (an output made twice fails the configure).
#   gk_table_data(<family> SCRIPT <gen.lua> SOURCES <files...> OUTPUTS <names...>)
#       runs a table generator (tools/tablegen/run.lua) once: it reads the
#       sources and writes the outputs (names relative to the data folder).
#       Data names it refers to (gen.ref) are checked by the data checks.

find_program(GK_LUA NAMES lua5.1 REQUIRED)
# Seen by the data checks in tests/data as well.
set(GK_DATA_SRC ${CMAKE_SOURCE_DIR}/data-src CACHE INTERNAL "The data's text sources")
set(GK_DATA_SIDE ${CMAKE_BINARY_DIR}/data-side CACHE INTERNAL "Lists the data generators write for the data checks")
file(MAKE_DIRECTORY ${GK_DATA_SIDE})

# How a generator is run by a build rule. In a sanitizer or fuzz build the tools are
# instrumented too; the libraries artgen draws with keep caches until exit,
# which the leak checker would count as a failed rule.
if(GK_SANITIZE OR GK_FUZZ)
  set(GK_DATA_TOOL_ENV ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0)
else()
  set(GK_DATA_TOOL_ENV)
endif()

function(gk_data_output name)
  get_property(known GLOBAL PROPERTY GK_DATA_OUTPUTS)
  if(name IN_LIST known)
    message(FATAL_ERROR "data file \"${name}\" is made by two rules")
  endif()
  set_property(GLOBAL APPEND PROPERTY GK_DATA_OUTPUTS ${name})
endfunction()

function(gk_table_data family)
  cmake_parse_arguments(T "" "SCRIPT" "SOURCES;OUTPUTS" ${ARGN})
  if(NOT T_SCRIPT OR NOT T_OUTPUTS)
    message(FATAL_ERROR "gk_table_data(${family}): SCRIPT and OUTPUTS are needed")
  endif()
  set(outs)
  foreach(o ${T_OUTPUTS})
    gk_data_output(${o})
    list(APPEND outs ${GK_ASSETS_DIR}/${o})
  endforeach()
  set(refs ${GK_DATA_SIDE}/${family}.refs)
  add_custom_command(OUTPUT ${outs} ${refs}
    COMMAND ${GK_LUA} ${CMAKE_SOURCE_DIR}/tools/tablegen/run.lua ${GK_ASSETS_DIR} ${refs}
            ${T_SCRIPT} ${T_OUTPUTS} -- ${T_SOURCES}
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/tablegen/run.lua ${T_SCRIPT} ${T_SOURCES}
    COMMENT "Generating the ${family} tables"
    VERBATIM)
  add_custom_target(gk_data_${family} DEPENDS ${outs} ${refs})
  add_dependencies(gk_data gk_data_${family})
endfunction()
