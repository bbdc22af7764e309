# Every build switch of the project lives here.

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "Build type (Debug, Release, RelWithDebInfo)" FORCE)
endif()

option(GK_BUILD_TESTS "Build the test suite" ON)
option(GK_BUILD_BENCH "Build the benchmarks" ON)
option(GK_SANITIZE "Build everything with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(GK_FUZZ "Build the libFuzzer targets (needs clang)" OFF)

# The key text of the cipher used for the preference and score files: 12
# characters of the Base64 alphabet. It is compiled in and never logged.
set(GK_ENCRYPTION_KEY "Qm9uQm9uNzNi" CACHE STRING "Encryption key text of the saved files")

# The built-in address of the score server (an HTTP address whose path is
# "/go/hiscore"); "hiscoreserver.txt" in the working directory overrides it.
set(GK_HISCORE_SERVER_URL "http://hiscores.chocshop.invalid/go/hiscore" CACHE STRING "Address of the score server")

set(GK_PRODUCT_NAME "ChocShop")
set(GK_PRODUCT_VERSION "${PROJECT_VERSION}")

# float-cast-overflow is named on its own: GCC leaves it out of "undefined"
# (a float or double converted to an integer type that cannot hold it).
if(GK_SANITIZE)
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined,float-cast-overflow)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
endif()

# The build-time generators (tools/) are sanitized too and run while the
# tree builds; the caches system libraries keep until exit (fontconfig's)
# would count as leaks there and stop the build. Memory errors still stop
# them; leaks are looked for in the tests and fuzz targets.
if(GK_SANITIZE OR GK_FUZZ)
  set_property(GLOBAL PROPERTY RULE_LAUNCH_CUSTOM "${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0")
endif()

if(GK_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "GK_FUZZ needs clang (configure with CC=clang CXX=clang++)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# Where the built program finds its resources folder (the folder that holds
# "assets") when it runs from the build tree.
set(GK_DATA_DIR "${CMAKE_BINARY_DIR}/data")
set(GK_ASSETS_DIR "${GK_DATA_DIR}/assets")
