# Checks what each folder of the source tree may include, for every header
# and source below ROOT/gklib/src, ROOT/kit and ROOT/game:
#
#   gklib/src/core/<module>  core headers of its own module and of the modules
#                            below it, in this order (lowest first):
#                              base platform files asset script render text
#                              sprite audio ui hiscore
#                            never gl/ or sdl/, and no SDL, OpenGL, OpenAL,
#                            curl or Vorbis header (Vorbis: see below)
#   gklib/src/gl             core/, gl/ and OpenGL
#   gklib/src/sdl/openal     core/, sdl/openal/ and OpenAL
#   gklib/src/sdl/posix      core/ and sdl/posix/ (and the system's headers)
#   gklib/src/sdl/curl       core/, sdl/curl/ and curl
#   gklib/src/sdl            everything of gklib and SDL (not OpenGL, OpenAL
#                            or curl: those are the back ends' own)
#   kit                      core/ and kit/, none of the libraries above
#   game                     core/, kit/ and game/, likewise
#
# Only the Ogg decoder (core/audio/oggdecoder.cpp) includes Vorbis or Ogg.
#
# A few sources tie modules together by their contract and reach above their
# module; they are listed in kUpward with what they may include and why.
# A new module folder under core must be given its place in kOrder.
#
# Usage: cmake -DROOT=<source tree> -P check_include_rules.cmake

set(kOrder base platform files asset script render text sprite audio ui hiscore)

# <file below gklib/src>=<modules it may include above its own, or *>
set(kUpward
  # The platform facade owns and tears down the managers above it (the sound
  # manager, the renderer, and later the window manager and the entry's
  # data); it forwards to all of them.
  "core/platform/platform.cpp=*"
  # The platform data behind the facade makes and deletes the managers, the
  # glyph rasteriser and the font cache, and sets the display up through the
  # renderer.
  "core/platform/platformdata.cpp=*"
  # The entry builds the platform and the renderer.
  "core/platform/platformentry.cpp=render"
  # The game-state store publishes its functions in the window script's Lua
  # state and mutes the sound manager.
  "core/platform/gamestate.cpp=script,audio,ui"
  # The asset map loads every kind of asset by its file extension.
  "core/asset/assetmap.cpp=audio,render,script,sprite"
  # The renderer's statistics display (HUD) is a markup text.
  "core/render/renderer.cpp=text")

set(kDecoder "core/audio/oggdecoder.cpp")

if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<source tree> -P check_include_rules.cmake")
endif()

# The system library an angle-bracket (or unknown quoted) include belongs to,
# or "" when it is none of the guarded ones.
function(library_of header out)
  set(lib "")
  if(header MATCHES "^SDL2?/|^SDL[_.]|^SDL\\.h$")
    set(lib SDL)
  elseif(header MATCHES "^GL/|^GLES|^glad/|^EGL/")
    set(lib GL)
  elseif(header MATCHES "^AL/|^(al|alc|alext|efx)\\.h$")
    set(lib AL)
  elseif(header MATCHES "^curl/")
    set(lib curl)
  elseif(header MATCHES "^vorbis/|^ogg/")
    set(lib Vorbis)
  endif()
  set(${out} "${lib}" PARENT_SCOPE)
endfunction()

set(violations 0)
set(checked 0)

function(report file header reason)
  message("include rule: ${file}: \"${header}\": ${reason}")
  math(EXPR n "${violations} + 1")
  set(violations ${n} PARENT_SCOPE)
endfunction()

set(files)
foreach(tree gklib/src kit game)
  if(IS_DIRECTORY ${ROOT}/${tree})
    file(GLOB_RECURSE found RELATIVE ${ROOT} ${ROOT}/${tree}/*.h ${ROOT}/${tree}/*.cpp ${ROOT}/${tree}/*.h.in)
    list(APPEND files ${found})
  endif()
endforeach()
list(SORT files)

foreach(path ${files})
  math(EXPR checked "${checked} + 1")
  # The area the file belongs to, and the path below gklib/src.
  set(module "")
  set(rel "${path}")
  if(path MATCHES "^gklib/src/(.*)$")
    set(rel "${CMAKE_MATCH_1}")
    if(rel MATCHES "^core/([^/]+)/")
      set(area core)
      set(module "${CMAKE_MATCH_1}")
    elseif(rel MATCHES "^core/")
      set(area core)
    elseif(rel MATCHES "^gl/")
      set(area gl)
    elseif(rel MATCHES "^sdl/(openal|posix|curl)/")
      set(area "${CMAKE_MATCH_1}")
    elseif(rel MATCHES "^sdl/[^/]+$")
      set(area sdl)
    else()
      report("${path}" "" "a folder of gklib/src that has no include rule")
      continue()
    endif()
  elseif(path MATCHES "^kit/")
    set(area kit)
  else()
    set(area game)
  endif()

  set(rank -1)
  if(area STREQUAL "core")
    list(FIND kOrder "${module}" rank)
    if(rank LESS 0)
      report("${path}" "" "core module \"${module}\" has no place in the module order")
      continue()
    endif()
  endif()
  set(upward "")
  foreach(entry ${kUpward})
    string(REGEX REPLACE "=.*$" "" listed_file "${entry}")
    if(listed_file STREQUAL rel)
      string(REGEX REPLACE "^[^=]*=" "" modules "${entry}")
      string(REPLACE "," ";" upward "${modules}")
    endif()
  endforeach()

  file(STRINGS ${ROOT}/${path} lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${lines})
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
      continue()
    endif()
    set(quote "${CMAKE_MATCH_1}")
    set(header "${CMAKE_MATCH_2}")
    library_of("${header}" lib)

    # The outside libraries each area may use.
    if(lib STREQUAL "Vorbis")
      if(NOT rel STREQUAL kDecoder)
        report("${path}" "${header}" "only ${kDecoder} includes Vorbis")
      endif()
    elseif(lib)
      set(allowed "")
      if(area STREQUAL "gl")
        set(allowed GL)
      elseif(area STREQUAL "openal")
        set(allowed AL)
      elseif(area STREQUAL "curl")
        set(allowed curl)
      elseif(area STREQUAL "sdl")
        set(allowed SDL)
      endif()
      if(NOT lib STREQUAL allowed)
        report("${path}" "${header}" "${area} code never includes ${lib} headers")
      endif()
    endif()

    # The framework's own headers.
    if(NOT quote STREQUAL "\"" OR lib)
      continue()
    endif()
    if(header MATCHES "^core/([^/]+)/")
      set(target core)
      set(target_module "${CMAKE_MATCH_1}")
    elseif(header MATCHES "^(gl|kit|game)/")
      set(target "${CMAKE_MATCH_1}")
    elseif(header MATCHES "^sdl/(openal|posix|curl)/")
      set(target "${CMAKE_MATCH_1}")
    elseif(header MATCHES "^sdl/")
      set(target sdl)
    else()
      # Generated headers and other files named without a folder.
      continue()
    endif()

    if(area STREQUAL "core")
      if(NOT target STREQUAL "core")
        report("${path}" "${header}" "core never includes ${target} headers")
      else()
        list(FIND kOrder "${target_module}" target_rank)
        if(target_rank GREATER rank)
          list(FIND upward "${target_module}" listed)
          if(NOT upward STREQUAL "*" AND listed LESS 0)
            report("${path}" "${header}"
                   "core/${module} includes only core/${module} and the modules below it")
          endif()
        endif()
      endif()
    elseif(area STREQUAL "sdl")
      if(target MATCHES "^(kit|game)$")
        report("${path}" "${header}" "the framework never includes ${target} headers")
      endif()
    elseif(area MATCHES "^(gl|openal|posix|curl)$")
      if(NOT target STREQUAL "core" AND NOT target STREQUAL area)
        report("${path}" "${header}" "${area} includes only core and ${area} headers")
      endif()
    elseif(area STREQUAL "kit")
      if(NOT target MATCHES "^(core|kit)$")
        report("${path}" "${header}" "kit includes only core and kit headers")
      endif()
    elseif(NOT target MATCHES "^(core|kit|game)$")
      report("${path}" "${header}" "game includes only core, kit and game headers")
    endif()
  endforeach()
endforeach()

message("checked the includes of ${checked} files")
if(checked EQUAL 0)
  message(FATAL_ERROR "no sources found under ${ROOT}/gklib/src")
endif()
if(violations GREATER 0)
  message(FATAL_ERROR "${violations} includes break the folder rules")
endif()
