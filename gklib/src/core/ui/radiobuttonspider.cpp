#include "core/ui/radiobuttonspider.h"

#include "core/ui/button.h"

bool TRadioButtonSpider::Process(TWindow* window) {
    const bool beginsGroup = (window->GetFlags() & TWindow::kWindowBeginGroup) != 0;
    if (!mSecondPass) {
        // The button's own mark counts: the first button of a group starts
        // it, and an earlier group must not be taken for its own.
        if (beginsGroup) {
            mGroupStart = window;
        }
        return window != mButton;
    }
    if (!mInGroup) {
        if (window != mGroupStart) {
            return true;
        }
        mInGroup = true;
    } else if (beginsGroup) {
        return false;
    }
    if (window != mButton) {
        if (TButton* other = window->GetCast<TButton>()) {
            other->SetOn(false);
        }
    }
    return true;
}
