/*
 * A slider that tells moves over its child buttons from moves over itself. Press and release set a
 * drag flag before the base slider sees them, and OnMouseMove reads it to decide whether to search
 * for a button at all.
 */
#include "kit/control/rbuttonedslider.h"

#include "core/ui/button.h"

TWindow* RButtonedSliderDynamicCreate() { return new RButtonedSlider; }

RButtonedSlider::RButtonedSlider() {}

RButtonedSlider::~RButtonedSlider() {}

TWindowClassId RButtonedSlider::ClassId() { return FactoryId(&RButtonedSliderDynamicCreate); }

const char* RButtonedSlider::GetTypeName() { return "RButtonedSlider"; }

bool RButtonedSlider::IsKindOf(TWindowClassId id) { return id == ClassId() || TSlider::IsKindOf(id); }

bool RButtonedSlider::OnMouseDown(const TPoint& point) {
    mDragging = true;
    return TSlider::OnMouseDown(point);
}

bool RButtonedSlider::OnMouseUp(const TPoint& point) {
    mDragging = false;
    return TSlider::OnMouseUp(point);
}

bool RButtonedSlider::OnMouseMove(const TPoint& point) {
    // A drag may carry the pointer across a child button; skipping the search keeps the slider
    // following it.
    if (mDragging) {
        return TSlider::OnMouseMove(point);
    }
    for (TWindow* w = ChildWindowFromPoint(point, -1); w; w = w->GetParent()) {
        if (w == this) {
            return TSlider::OnMouseMove(point);
        }
        if (w->GetCast<TButton>()) {
            break;
        }
    }
    OnMouseLeave();
    return false;
}
