# gk_add_test(NAME <name> LABEL unit|gl|e2e COMMAND <cmd...> [TIMEOUT <s>] [SERIAL])
#
# The one way a test is registered. It sets the label, a timeout and the
# environment every test runs in: the C locale (the program's own), OpenAL
# Soft's null driver, a home folder of its own (so no test touches the
# developer's files or another test's), the build tree's data folder, the
# sanitizers' options, and, for gl and e2e tests, a private Xvfb server with
# Mesa's software OpenGL (tests/run-with-display.sh). A test that needs a
# display fails when none can be had; it is never skipped.
#
# intercept_tls_get_addr=0: this toolchain's leak checker guesses the extent
# of a module's dynamic TLS block from the 16 bytes before it whenever the
# block starts 16 bytes into a page, which is only right for blocks glibc
# maps itself. Here every such block comes from the sanitizer's own heap, so
# when one happens to start there (it depends on the heap's layout, about
# once in some dozens of runs of a GL program) it reads a chunk header as a
# range and crashes at exit ("Tracer caught signal 11"). Without the
# interception no such ranges are recorded; the blocks are still found as
# heap memory through the thread's TLS vector, so leaks are still reported.
function(gk_add_test)
  cmake_parse_arguments(T "SERIAL" "NAME;LABEL;TIMEOUT" "COMMAND" ${ARGN})
  if(NOT T_LABEL MATCHES "^(unit|gl|e2e)$")
    message(FATAL_ERROR "gk_add_test(${T_NAME}): LABEL must be unit, gl or e2e")
  endif()
  if(NOT T_TIMEOUT)
    if(T_LABEL STREQUAL "unit")
      set(T_TIMEOUT 120)
    else()
      set(T_TIMEOUT 300)
    endif()
  endif()
  set(home ${CMAKE_BINARY_DIR}/testhome/${T_NAME})
  set(cmd ${CMAKE_SOURCE_DIR}/tests/run-test.sh ${home})
  if(NOT T_LABEL STREQUAL "unit")
    list(APPEND cmd ${CMAKE_SOURCE_DIR}/tests/run-with-display.sh)
  endif()
  add_test(NAME ${T_NAME} COMMAND ${cmd} ${T_COMMAND})
  set_tests_properties(${T_NAME} PROPERTIES
    LABELS ${T_LABEL}
    TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "LC_ALL=C;ALSOFT_DRIVERS=null;HOME=${home};XDG_DATA_HOME=${home}/.local/share;XDG_CONFIG_HOME=${home}/.config;GK_TEST_HOME=${home};CHOCSHOP_DATA=${GK_DATA_DIR};LIBGL_ALWAYS_SOFTWARE=1;GALLIUM_DRIVER=llvmpipe;ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
  if(T_SERIAL)
    set_tests_properties(${T_NAME} PROPERTIES RUN_SERIAL TRUE)
  endif()
endfunction()

# gk_add_gtest(<target> LABEL <label> SOURCES <files...> LIBS <targets...>)
# builds one GoogleTest program and registers it through gk_add_test.
function(gk_add_gtest target)
  cmake_parse_arguments(T "SERIAL" "LABEL;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${T_SOURCES})
  if(GK_SANITIZE AND NOT T_LABEL STREQUAL "unit")
    # Keeps run-time loaded GL libraries mapped so leak reports can be read.
    target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/keeploaded.c)
  endif()
  gk_warnings(${target})
  target_link_libraries(${target} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${target} PRIVATE
    GK_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    GK_BINARY_DIR="${CMAKE_BINARY_DIR}"
    GK_DATA_DIR="${GK_DATA_DIR}")
  set(extra)
  if(T_SERIAL)
    set(extra SERIAL)
  endif()
  if(T_TIMEOUT)
    list(APPEND extra TIMEOUT ${T_TIMEOUT})
  endif()
  gk_add_test(NAME ${target} LABEL ${T_LABEL} COMMAND $<TARGET_FILE:${target}> ${extra})
endfunction()
