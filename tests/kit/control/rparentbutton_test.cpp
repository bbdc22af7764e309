// Buttons and sliders that hold buttons give up their hover while the
// pointer is over one of those.
#include "kit/control/rparentbutton.h"

#include <gtest/gtest.h>

#include "core/render/texture.h"
#include "core/ui/image.h"
#include "core/ui/windowmanager.h"
#include "gklib/core/ui/widgetenv.h"
#include "gklib/support/imagewriter.h"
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
    env.tree.Write("assets/thumb.png", MakeSolidPng(20, 20, 0xFFFFFF));
    env.tree.Write("assets/thumbover.png", MakeSolidPng(20, 20, 0xFFFF00));
    env.tree.Scan();
    TModalWindow* modal = env.PushDialog();
    TWindowManager* manager = TWindowManager::GetInstance();
    RButtonedSlider* slider = new RButtonedSlider;
    modal->AdoptChild(Place(slider, 0, 0, 200, 20), true);
    slider->SetHorizontal(true);
    const boost::shared_ptr<TTexture> normal = TTexture::Get("thumb.png", 0);
    const boost::shared_ptr<TTexture> over = TTexture::Get("thumbover.png", 0);
    slider->SetSliderTexture(normal, over);  // the thumb at 0: x 0 to 20
    TButton* arrow = new TButton;
    slider->AdoptChild(Place(arrow, 180, 0, 200, 20), true);

    // Over the thumb: the slider's own move (its rollover look).
    slider->OnMouseMove(TPoint(10, 10));
    EXPECT_EQ(slider->GetThumb()->GetTexture(), over);
    EXPECT_TRUE(manager->IsMouseListener(slider));
    // Over the arrow button: the slider leaves and leaves the move.
    EXPECT_FALSE(slider->OnMouseMove(TPoint(190, 10))) << "over the arrow button";
    EXPECT_EQ(slider->GetThumb()->GetTexture(), normal);
    EXPECT_FALSE(manager->IsMouseListener(slider));
    // Over the rail: the slider's again.
    slider->OnMouseMove(TPoint(100, 10));
    EXPECT_TRUE(manager->IsMouseListener(slider));

    // A drag goes on over the button: the value follows the pointer.
    EXPECT_TRUE(slider->OnMouseDown(TPoint(10, 10)));
    EXPECT_TRUE(slider->IsButtonDragging());
    EXPECT_TRUE(slider->OnMouseMove(TPoint(190, 10))) << "dragged over the arrow";
    EXPECT_NEAR(slider->GetValue(), 0.95f, 1e-4);
    slider->OnMouseUp(TPoint(190, 10));
    EXPECT_FALSE(slider->IsButtonDragging());
    EXPECT_FALSE(slider->OnMouseMove(TPoint(500, 10))) << "outside every window";
    EXPECT_FALSE(manager->IsMouseListener(slider));
}

}  // namespace
