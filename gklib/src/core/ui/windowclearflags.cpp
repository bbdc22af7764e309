/*
 * Masks window flags, parents before children.
 */
#include "core/ui/windowclearflags.h"

#include "core/ui/window.h"

bool TWindowClearFlags::Process(TWindow* window) {
    // SetFlags keeps the class byte whatever the mask.
    window->SetFlags(window->GetFlags() & mMask);
    if (mRecurse) {
        window->ForEachChild(this, false);
    }
    return true;
}
