/*
 * Sets up the root screen's name and flags and paints its background. Draw first fills the
 * viewport if this screen is the top modal window, then copies the manager's render target if one
 * is installed, whichever window is on top.
 */
#include "core/ui/screen.h"

#include "core/render/renderer.h"
#include "core/render/texture.h"
#include "core/ui/windowmanager.h"

TScreen::TScreen() {
    SetName("_screen_");
    AddClassFlags(kWindowCacheable);
    SetFlags(GetFlags() | kWindowOpaque);
}

TScreen::~TScreen() = default;

TWindowClassId TScreen::ClassId() { return ClassIdOf(&TScreen::ClassId); }

const char* TScreen::GetTypeName() { return "TScreen"; }

bool TScreen::IsKindOf(TWindowClassId id) { return id == ClassId() || TModalWindow::IsKindOf(id); }

void TScreen::Draw() {
    TWindowManager* wm = TWindowManager::GetInstance();
    TRenderer* renderer = TRenderer::GetInstance();
    if (wm && wm->GetTopModalWindow() == this) {
        TRect viewport;
        renderer->GetViewport(&viewport);
        const int w = viewport.right - viewport.left;
        const int h = viewport.bottom - viewport.top;
        // An empty or inverted viewport is skipped, because a negative size would wrap to a huge
        // unsigned one.
        if (w > 0 && h > 0) {
            renderer->FillRect(TURect(0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h)), mFillColour);
        }
    }
    if (wm && wm->GetRenderTarget()) {
        wm->GetRenderTarget()->CopyPixels(0, 0, nullptr, boost::shared_ptr<TTexture>());
    }
}
