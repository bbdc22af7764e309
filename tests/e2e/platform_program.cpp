// The program the platform's end-to-end test drives: the framework's real
// entry with a small main function of its own. It opens the 800 x 600
// window, shows a blue screen with a square that turns from red to green
// (and back) at each click, and writes what happens to its log:
//   "e2e: ready", "e2e: clicked at X,Y", "e2e: full screen 0|1",
//   "e2e: quit requested", "e2e: done".
// A close request ends the run at once (Exit, then the quit event).
#include "core/base/debug.h"
#include "core/base/event.h"
#include "core/platform/greenkeepexec.h"
#include "core/platform/platform.h"
#include "core/render/renderer.h"
#include "core/ui/screen.h"
#include "core/ui/windowmanager.h"

namespace {

class TClickSquare : public TWindow {
public:
    void Draw() override {
        TRect r;
        GetWindowRect(&r);
        TRenderer::GetInstance()->FillRect(
            TURect(0, 0, static_cast<unsigned>(r.right - r.left), static_cast<unsigned>(r.bottom - r.top)),
            mGreen ? TColor(0, 1, 0, 1) : TColor(1, 0, 0, 1));
    }
    bool OnMouseDown(const TPoint&) override { return true; }
    bool OnMouseUp(const TPoint& point) override {
        mGreen = !mGreen;
        WriteDbg("e2e: clicked at %d,%d", point.x, point.y);
        TWindowManager::GetInstance()->InvalidateScreen();
        return true;
    }

private:
    bool mGreen = false;
};

void Main(TPlatform* platform, const char*) {
    platform->SetWindowTitle("Platform check");
    platform->SetDisplay(800, 600, false);
    TWindowManager* windows = platform->GetWindowManager();
    TScreen* screen = windows->GetScreen();
    screen->SetFillColour(TColor(0, 0, 1, 1));
    TClickSquare* square = new TClickSquare;
    square->SetWindowPos(300, 200);
    square->SetWindowSize(200, 200);
    screen->AdoptChild(square, false);
    windows->InvalidateScreen();
    WriteDbg("e2e: ready");
    for (;;) {
        TEvent event;
        platform->GetEvent(&event);
        if (event.type == TEvent::kQuit) break;
        if (event.type == TEvent::kQuitRequest) {
            WriteDbg("e2e: quit requested");
            platform->Exit(0);
        }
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
