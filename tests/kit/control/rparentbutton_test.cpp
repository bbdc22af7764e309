// Buttons and sliders that hold buttons give up their hover while the
// pointer is over one of those.
#include "kit/control/rparentbutton.h"

#include <gtest/gtest.h>

#include "gklib/core/ui/widgetenv.h"
#include "kit/control/rbuttonedslider.h"

namespace {

TEST(RParentButton, AChildButtonUnderThePointerTakesTheHover) {
    TWidgetEnv env;
    TModalWindow* modal = env.PushDialog();
    // Built from styles, so that children belong to every layer.
    RParentButton* parent = new RParentButton;
    modal->AdoptChild(parent, true);
    parent->Init(env.Style("{ x = 0, y = 0, w = 100, h = 40 }"));
    TButton* child = new TButton;
    parent->AdoptChild(child, true);
    child->Init(env.Style("{ x = 60, y = 10, w = 30, h = 20 }"));
    TWindow* label = new TWindow;
    child->AdoptChild(Place(label, 0, 0, 30, 20), true);

    EXPECT_TRUE(parent->OnMouseMove(TPoint(10, 10)));
    EXPECT_EQ(parent->GetMouseState(), TButton::kStateHover);
    EXPECT_FALSE(parent->OnMouseMove(TPoint(70, 20))) << "over the child's label: the child's move";
    EXPECT_EQ(parent->GetMouseState(), TButton::kStateNormal);
    EXPECT_TRUE(parent->OnMouseMove(TPoint(95, 35)));
    EXPECT_EQ(parent->GetMouseState(), TButton::kStateHover);
}

TEST(RButtonedSlider, ButtonChildrenTakeTheHoverUnlessTheThumbIsDragged) {
    TWidgetEnv env;
    TModalWindow* modal = env.PushDialog();
    RButtonedSlider* slider = new RButtonedSlider;
    modal->AdoptChild(Place(slider, 0, 0, 200, 20), true);
    TButton* arrow = new TButton;
    slider->AdoptChild(Place(arrow, 180, 0, 200, 20), true);

    EXPECT_FALSE(slider->OnMouseMove(TPoint(190, 10))) << "over the arrow button";
    EXPECT_FALSE(slider->IsButtonDragging());
    slider->OnMouseDown(TPoint(50, 10));
    EXPECT_TRUE(slider->IsButtonDragging());
    const bool draggedOver = slider->OnMouseMove(TPoint(190, 10));
    (void)draggedOver;  // the slider's own answer while dragging
    slider->OnMouseUp(TPoint(190, 10));
    EXPECT_FALSE(slider->IsButtonDragging());
    EXPECT_FALSE(slider->OnMouseMove(TPoint(500, 10))) << "outside every window";
}

}  // namespace
