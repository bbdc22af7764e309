// The tint window: the fade ramp on its modal window's clock and its
// reversal, the plain tint, and what becomes of its screen invalidator.
#include "kit/window/vtintwindow.h"

#include <gtest/gtest.h>

#include "core/platform/tasklist.h"
#include "gklib/core/ui/widgetenv.h"
#include "kit/util/rscreeninvalidator.h"

namespace {

class VTintWindowTest : public ::testing::Test {
protected:
    void SetUp() override { modal = env.PushDialog(); }
    VTintWindow* Make(TWindow* parent, const char* style) {
        VTintWindow* w = new VTintWindow;
        if (parent) parent->AdoptChild(w, true);
        TWindowStyle& s = env.Style(style);
        w->Init(s);
        w->PostChildrenInit(s);
        return w;
    }
    TWidgetEnv env;
    TModalWindow* modal = nullptr;
};

TEST_F(VTintWindowTest, FadeRampAndItsReversal) {
    VTintWindow* w = Make(modal, "{ color = { 1, 0, 0, 0.5 }, fade = true, time = 1000 }");
    EXPECT_FLOAT_EQ(w->CurrentColor().a, 0.0f) << "the first drawing starts the fade";
    env.ui.Advance(250);
    EXPECT_FLOAT_EQ(w->CurrentColor().a, 0.125f);
    EXPECT_FLOAT_EQ(w->CurrentColor().r, 1.0f);
    env.ui.Advance(2000);
    EXPECT_FLOAT_EQ(w->CurrentColor().a, 0.5f);

    w->TintOff();
    EXPECT_FLOAT_EQ(w->CurrentColor().a, 0.5f);
    env.ui.Advance(250);
    EXPECT_FLOAT_EQ(w->CurrentColor().a, 0.375f);
    env.ui.Advance(750);
    EXPECT_FLOAT_EQ(w->CurrentColor().a, 0.0f);
    env.ui.Advance(5000);
    EXPECT_FLOAT_EQ(w->CurrentColor().a, 0.0f);

    w->TintOff();  // in again
    EXPECT_FLOAT_EQ(w->CurrentColor().a, 0.0f);
    env.ui.Advance(500);
    EXPECT_FLOAT_EQ(w->CurrentColor().a, 0.25f);

    // The clock of a covered modal window stands, and so does the fade.
    env.PushDialog("cover");
    env.ui.Advance(300);
    EXPECT_FLOAT_EQ(w->CurrentColor().a, 0.25f);
}

TEST_F(VTintWindowTest, PlainTintIgnoresTintOffAndZeroTimeIsAtOnce) {
    VTintWindow* plain = Make(modal, "{ color = { 0, 1, 0, 0.75 } }");
    plain->TintOff();
    EXPECT_TRUE(plain->IsFadingIn());
    EXPECT_FLOAT_EQ(plain->CurrentColor().a, 0.75f);
    VTintWindow* black = Make(modal, "{}");
    EXPECT_EQ(black->GetColor(), TColor(0, 0, 0, 1));
    EXPECT_FLOAT_EQ(black->GetTime(), 500.0f);
    VTintWindow* instant = Make(modal, "{ fade = true, time = 0 }");
    EXPECT_FLOAT_EQ(instant->CurrentColor().a, 1.0f);
}

TEST_F(VTintWindowTest, TheInvalidatorIsAlwaysFreed) {
    VTintWindow* inside = Make(modal, "{}");
    RScreenInvalidator* task = inside->GetInvalidator();
    ASSERT_NE(task, nullptr);
    EXPECT_TRUE(modal->GetTaskList()->Contains(task)) << "its modal window runs it";

    // Orphaned and deleted: taken back from the modal window's list.
    modal->OrphanChild(inside);
    delete inside;
    EXPECT_FALSE(modal->GetTaskList()->Contains(task));

    // Never adopted: the window frees it itself.
    VTintWindow* alone = Make(nullptr, "{}");
    RScreenInvalidator* own = alone->GetInvalidator();
    RScreenInvalidator* watch = own;
    own->SetOwnerSlot(&watch);
    delete alone;
    EXPECT_EQ(watch, nullptr);

    // Popped with its modal window: the list deletes the task first.
    TModalWindow* dialog = env.PushDialog("dialog2");
    VTintWindow* popped = Make(dialog, "{}");
    (void)popped;
    env.Manager()->PopModal(str("dialog2"));
    env.ui.Send(TEvent::kIdle);  // deletes the popped window with its tint
}

}  // namespace
