/*
 * Adds a tint window itself, then splices in what a fresh search finds among its children, giving
 * depth-first order.
 */
#include "kit/transition/rtintsearch.h"

#include "kit/util/rutil.h"
#include "kit/window/vtintwindow.h"

bool RTintSearch::Process(TWindow* window) {
    if (VTintWindow* tint = window->GetCast<VTintWindow>()) {
        mFound.push_back(tint);
    }
    RTintSearch children;
    RUtil::ForEachChild(window, &children, true);
    mFound.splice(mFound.end(), children.mFound);
    return true;
}
