#include "core/ui/windowanim.h"

#include "core/ui/window.h"

TWindowAnim::~TWindowAnim() {
    if (mWindow) {
        mWindow->ForgetWindowAnim(this);
    }
}

bool TWindowAnim::Animate() { return mWindow ? mWindow->OnTaskAnimate() : false; }
