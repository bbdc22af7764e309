/*
 * Gathers bounce windows depth first, moving the finds of a separate search of the children behind
 * the window's own entry.
 */
#include "kit/transition/rbouncesearch.h"

#include "kit/util/rutil.h"
#include "kit/window/rbouncewindow.h"

bool RBounceSearch::Process(TWindow* window) {
    if (RBounceWindow* bounce = window->GetCast<RBounceWindow>()) {
        mFound.push_back(bounce);
    }
    RBounceSearch children;
    RUtil::ForEachChild(window, &children, true);
    mFound.splice(mFound.end(), children.mFound);
    return true;
}
