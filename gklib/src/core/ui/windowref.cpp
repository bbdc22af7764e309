/*
 * Binds a handle to a window's shared liveness token; null stays empty.
 */
#include "core/ui/windowref.h"

#include "core/ui/window.h"

TWindowRef::TWindowRef(TWindow* window) {
    if (window) {
        mLife = window->LifeToken();
    }
}
