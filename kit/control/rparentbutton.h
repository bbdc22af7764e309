// RParentButton: a button that holds other buttons. While the pointer is
// over one of its child buttons (or over no window at all) it gives up its
// own hover, so only the child under the pointer lights up.
#ifndef GK_KIT_CONTROL_RPARENTBUTTON_H
#define GK_KIT_CONTROL_RPARENTBUTTON_H

#include "core/ui/button.h"

// The factory: a new RParentButton.
TWindow* RParentButtonDynamicCreate();

class RParentButton : public TButton {
public:
    RParentButton();
    ~RParentButton() override;

    static TWindowClassId ClassId();
    // "RParentButton".
    const char* GetTypeName() override;
    bool IsKindOf(TWindowClassId id) override;

    // The nearest button at or above the deepest window under the point:
    // this button moves as a button; otherwise it leaves (OnMouseLeave)
    // and the move is not handled.
    bool OnMouseMove(const TPoint& point) override;
};

#endif  // GK_KIT_CONTROL_RPARENTBUTTON_H
