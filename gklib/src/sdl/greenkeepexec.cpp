// The framework entry on this platform: installs every back end, then runs
// the framework over the SDL host.
#include "core/platform/greenkeepexec.h"

#include "core/platform/platformentry.h"
#include "core/render/displayhandler.h"
#include "gl/gldisplayhandler.h"
#include "sdl/curl/curlhttpdata.h"
#include "sdl/openal/alaudiooutput.h"
#include "sdl/posix/heapbehaviour.h"
#include "sdl/sdlplatformhost.h"

int GreenkeepExec(int argc, char** argv, void (*main)(TPlatform* platform, const char* commandLine), bool) {
    // First, before the window and its driver allocate: on a machine without
    // a graphics card the software renderer frees and takes back megabytes
    // every frame, which the C library's default returns to the system each
    // time (see heapbehaviour.h).
    gkSetHeapBehaviour();
    TDisplayHandler::SetFactory(&TGLDisplayHandler::CreateInstance);
    TALAudioOutput::Install();
    TCurlHttpData::Install();
    return gkRunFramework(argc, argv, main, new TSDLPlatformHost);
}
