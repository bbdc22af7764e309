# Every outside library, found once and used as an imported target.
# The Debian packages that provide them are listed in tools/debian-packages.txt.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
find_package(OpenGL REQUIRED COMPONENTS OpenGL)
find_package(Boost REQUIRED)
find_package(CURL REQUIRED)
find_package(Freetype REQUIRED)

pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(LUA51 REQUIRED IMPORTED_TARGET lua5.1)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(OGG REQUIRED IMPORTED_TARGET ogg)
pkg_check_modules(VORBIS REQUIRED IMPORTED_TARGET vorbis vorbisfile vorbisenc)
pkg_check_modules(GLU REQUIRED IMPORTED_TARGET glu)
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)

if(GK_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(GK_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()

find_program(GK_LUAC NAMES luac5.1 REQUIRED)
find_program(GK_XVFB NAMES Xvfb)
