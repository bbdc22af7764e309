/*
 * Relays task runs to a window that may be gone.
 */
#include "core/ui/windowanim.h"

#include "core/ui/window.h"

TWindowAnim::~TWindowAnim() {
    // Null after DetachWindow, so nothing is unlinked.
    if (TWindow* window = mWindow.Get()) {
        window->ForgetWindowAnim(this);
    }
}

bool TWindowAnim::Animate() {
    TWindow* window = mWindow.Get();
    return window ? window->OnTaskAnimate() : false;
}
