/*
 * A button whose move handler climbs from the deepest window under the pointer to the first button
 * it meets, so a picture inside a child button counts as that child.
 */
#include "kit/control/rparentbutton.h"

TWindow* RParentButtonDynamicCreate() { return new RParentButton; }

RParentButton::RParentButton() {}

RParentButton::~RParentButton() {}

TWindowClassId RParentButton::ClassId() { return FactoryId(&RParentButtonDynamicCreate); }

const char* RParentButton::GetTypeName() { return "RParentButton"; }

bool RParentButton::IsKindOf(TWindowClassId id) { return id == ClassId() || TButton::IsKindOf(id); }

bool RParentButton::OnMouseMove(const TPoint& point) {
    TWindow* w = ChildWindowFromPoint(point, -1);
    while (w && !w->GetCast<TButton>()) {
        w = w->GetParent();
    }
    // A null w fails this test too.
    if (w == this) {
        return TButton::OnMouseMove(point);
    }
    OnMouseLeave();
    return false;
}
