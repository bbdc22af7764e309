/*
 * Replaces the styled size with one measured from the child windows, through the InitializeSize
 * step that runs before the slices are cut.
 */
#include "kit/frame/rsplit9expander.h"

TWindow* RSplit9ExpanderDynamicCreate() { return new RSplit9Expander; }

RSplit9Expander::RSplit9Expander() {}

RSplit9Expander::~RSplit9Expander() {}

TWindowClassId RSplit9Expander::ClassId() { return FactoryId(&RSplit9ExpanderDynamicCreate); }

const char* RSplit9Expander::GetTypeName() { return "RSplit9Expander"; }

bool RSplit9Expander::IsKindOf(TWindowClassId id) { return id == ClassId() || KSplit9Image::IsKindOf(id); }

void RSplit9Expander::InitializeSize(TWindowStyle& style) {
    KSplit9Image::InitializeSize(style);
    int right = 0;
    int bottom = 0;
    for (TWindow* child : GetChildren()) {
        TRect r;
        child->GetWindowRect(&r);
        ScreenToClient(&r);
        right = r.right > right ? r.right : right;
        bottom = r.bottom > bottom ? r.bottom : bottom;
    }
    if (right >= 1 && bottom >= 1) {
        // Chosen so that the inner area ends at the outermost child: right 120, x2 10 and padding
        // 4 give 126, and GetInnerRect returns 126 - 10 + 4 = 120.
        const int w = right + mX2 - mPadding;
        const int h = bottom + mY2 - mPadding;
        SetWindowSize(static_cast<unsigned>(w > 0 ? w : 0), static_cast<unsigned>(h > 0 ? h : 0));
    }
}
