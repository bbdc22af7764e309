# Runs check_include_rules.cmake on a small tree made here, with one file for
# each kind of include the rules refuse and a few they allow, and fails
# unless every refused one is reported and no allowed one is.
#
# Usage: cmake -DCHECK=<check_include_rules.cmake> -DWORK=<scratch folder> -P check_include_rules_selftest.cmake

file(REMOVE_RECURSE ${WORK})

# <file>|<include line>|<expected: ok, or the text the report must hold>
set(cases
  "gklib/src/core/base/up.h|#include \"core/render/renderer.h\"|core/base includes only core/base and the modules below it"
  "gklib/src/core/render/gl.cpp|#include <GL/gl.h>|core code never includes GL headers"
  "gklib/src/core/render/backend.cpp|#include \"gl/gldisplayhandler.h\"|core never includes gl headers"
  "gklib/src/core/audio/al.cpp|#include <AL/al.h>|core code never includes AL headers"
  "gklib/src/core/audio/out.cpp|#include \"sdl/openal/alaudiooutput.h\"|core never includes openal headers"
  "gklib/src/core/files/sdl.cpp|#include \"SDL.h\"|core code never includes SDL headers"
  "gklib/src/core/files/http.cpp|#include <curl/curl.h>|core code never includes curl headers"
  "gklib/src/core/audio/sounddata.cpp|#include <vorbis/vorbisfile.h>|only core/audio/oggdecoder.cpp includes Vorbis"
  "gklib/src/core/newmodule/x.h|#include \"core/base/str.h\"|core module \"newmodule\" has no place in the module order"
  "gklib/src/core/asset/assetmap.cpp|#include \"core/text/textgraphic.h\"|core/asset includes only core/asset and the modules below it"
  "gklib/src/gl/window.cpp|#include <SDL.h>|gl code never includes SDL headers"
  "gklib/src/gl/sound.cpp|#include \"sdl/openal/alaudiooutput.h\"|gl includes only core and gl headers"
  "gklib/src/sdl/openal/gl.cpp|#include <GL/gl.h>|openal code never includes GL headers"
  "gklib/src/sdl/posix/al.cpp|#include <AL/alc.h>|posix code never includes AL headers"
  "gklib/src/sdl/window.cpp|#include <GL/gl.h>|sdl code never includes GL headers"
  "kit/window/w.h|#include \"sdl/glwindow.h\"|kit includes only core and kit headers"
  "kit/window/v.cpp|#include <SDL.h>|kit code never includes SDL headers"
  "game/app/a.cpp|#include \"gl/gldisplayhandler.h\"|game includes only core, kit and game headers"
  "gklib/src/core/text/down.cpp|#include \"core/render/renderer.h\"|ok"
  "gklib/src/core/audio/oggdecoder.cpp|#include <vorbis/vorbisfile.h>|ok"
  "gklib/src/core/platform/platform.cpp|#include \"core/audio/soundmanager.h\"|ok"
  "gklib/src/core/render/renderer.cpp|#include \"core/text/textgraphic.h\"|ok"
  "gklib/src/gl/handler.cpp|#include <GL/glext.h>|ok"
  "gklib/src/sdl/openal/out.cpp|#include <AL/alext.h>|ok"
  "gklib/src/sdl/glwindow.cpp|#include \"gl/gldisplayhandler.h\"|ok"
  "gklib/src/sdl/entry.cpp|#include <SDL.h>|ok"
  "kit/window/ok.h|#include \"core/render/renderer.h\"|ok"
  "game/app/ok.cpp|#include \"kit/state/rstate.h\"|ok")

foreach(c ${cases})
  string(REPLACE "|" ";" parts "${c}")
  list(GET parts 0 path)
  list(GET parts 1 line)
  file(WRITE ${WORK}/${path} "// fixture\n${line}\n")
endforeach()

execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${WORK} -P ${CHECK}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(out "${out}${err}")
string(REPLACE "\n" ";" reports "${out}")

set(failed 0)
if(rc EQUAL 0)
  message("the check passed a tree that breaks the rules")
  set(failed 1)
endif()
foreach(c ${cases})
  string(REPLACE "|" ";" parts "${c}")
  list(GET parts 0 path)
  list(GET parts 2 expected)
  string(FIND "${out}" "include rule: ${path}:" at)
  if(expected STREQUAL "ok")
    if(at GREATER -1)
      message("reported an allowed include: ${path}")
      set(failed 1)
    endif()
  else()
    set(found 0)
    foreach(reported ${reports})
      string(FIND "${reported}" "include rule: ${path}: " line_at)
      string(FIND "${reported}" "${expected}" reason_at)
      if(line_at EQUAL 0 AND reason_at GREATER 0)
        set(found 1)
      endif()
    endforeach()
    if(NOT found)
      message("not reported as \"${expected}\": ${path}")
      set(failed 1)
    endif()
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
if(failed)
  message("${out}")
  message(FATAL_ERROR "the include rules check misses or invents violations")
endif()
message("the include rules check reports what it must and nothing else")
