/*
 * Raises the stored width and height to each visited window's right and bottom edges, never
 * lowering them.
 */
#include "core/ui/getlargest.h"

#include "core/ui/window.h"

bool GetLargest::Process(TWindow* window) {
    if (window->GetRect().right > mWidth) {
        mWidth = window->GetRect().right;
    }
    if (window->GetRect().bottom > mHeight) {
        mHeight = window->GetRect().bottom;
    }
    return true;
}
