/*
 * Detaches each visited window before it is destroyed, so the parent keeps no dangling child.
 */
#include "core/ui/childrendelete.h"

#include "core/ui/window.h"
#include "core/ui/windowmanager.h"

bool ChildrenDelete::Process(TWindow* window) {
    mParent->OrphanChild(window);
    if (mManager) {
        mManager->SafeDestroyWindow(window);
    } else {
        delete window;
    }
    return true;
}
