/*
 * Recurses through a subtree so that children are told before parents.
 */
#include "core/ui/modalpoppedspider.h"

#include "core/ui/window.h"

bool TModalPoppedSpider::Process(TWindow* window) {
    window->ForEachChild(this, false);
    window->OnParentModalPopped();
    return true;
}
