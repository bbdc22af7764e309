// The program the platform's end-to-end test drives: the framework's real
// entry with a small main function of its own. It opens the 800 x 600
// window and runs the screen flow "screen.lua" of its resources folder (the
// test writes it there, with its dialog and pictures), so everything on the
// screen is built by the window script through the window library. It
// writes what happens to its log: the flow's own lines (through the Lua
// function E2ELog), and
//   "e2e: ready", "e2e: mouse up at X,Y" (game pixels),
//   "e2e: full screen 0|1", "e2e: quit requested", "e2e: done".
// A close request ends the run at once (Exit, then the quit event).
#include "core/base/debug.h"
#include "core/base/event.h"
#include "core/platform/greenkeepexec.h"
#include "core/platform/platform.h"
#include "core/script/luacompat.h"
#include "core/ui/windowmanager.h"
#include "core/ui/windowscript.h"

namespace {

int Log(lua_State* L) {
    const char* text = lua_tostring(L, 1);
    WriteDbg("%s", text ? text : "");
    return 0;
}

void Main(TPlatform* platform, const char*) {
    platform->SetWindowTitle("Platform check");
    platform->SetDisplay(800, 600, false);
    TWindowManager* windows = platform->GetWindowManager();
    TWindowScript* script = windows->GetScript();
    lua_pushcfunction(script->GetState(), &Log);
    lua_setglobal(script->GetState(), "E2ELog");
    if (!script->RunScript("screen.lua")) {
        WriteDbg("e2e: no screen flow");
        return;
    }
    WriteDbg("e2e: ready");
    for (;;) {
        TEvent event;
        platform->GetEvent(&event);
        if (event.type == TEvent::kQuit) break;
        if (event.type == TEvent::kQuitRequest) {
            WriteDbg("e2e: quit requested");
            platform->Exit(0);
        }
        if (event.type == TEvent::kMouseUp) WriteDbg("e2e: mouse up at %d,%d", event.x, event.y);
        if (event.type == TEvent::kFullscreenChanged) {
            WriteDbg("e2e: full screen %d", platform->IsFullscreen() ? 1 : 0);
            windows->InvalidateScreen();
        }
        windows->HandleEvent(&event);
    }
    WriteDbg("e2e: done");
}

}  // namespace

int main(int argc, char** argv) { return GreenkeepExec(argc, argv, &Main, false); }
