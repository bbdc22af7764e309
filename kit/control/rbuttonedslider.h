// RButtonedSlider: a slider with button children. While the pointer is over
// one of those buttons (and the thumb is not being dragged) the slider
// gives up its own hover and leaves the move to the button.
#ifndef GK_KIT_CONTROL_RBUTTONEDSLIDER_H
#define GK_KIT_CONTROL_RBUTTONEDSLIDER_H

#include "core/ui/slider.h"

// The factory: a new RButtonedSlider.
TWindow* RButtonedSliderDynamicCreate();

class RButtonedSlider : public TSlider {
public:
    // Not dragging.
    RButtonedSlider();
    ~RButtonedSlider() override;

    static TWindowClassId ClassId();
    // "RButtonedSlider".
    const char* GetTypeName() override;
    bool IsKindOf(TWindowClassId id) override;

    // Dragging from here until the release; then as a slider.
    bool OnMouseDown(const TPoint& point) override;
    bool OnMouseUp(const TPoint& point) override;
    // While dragging: as a slider. Otherwise, walking up from the deepest
    // window under the point: a button met before the slider makes the
    // slider leave (OnMouseLeave) and not handle the move; reaching the
    // slider moves as a slider; no window at all leaves as well.
    bool OnMouseMove(const TPoint& point) override;

    bool IsButtonDragging() const { return mDragging; }

private:
    bool mDragging = false;
};

#endif  // GK_KIT_CONTROL_RBUTTONEDSLIDER_H
