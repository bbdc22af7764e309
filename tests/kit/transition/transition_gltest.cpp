// Transitions on screen: a colour fade half way, and a cross-fade drawing
// its snapshot of the hidden top window.
#include <gtest/gtest.h>

#include "core/ui/modalwindow.h"
#include "gklib/core/ui/uiglenv.h"
#include "kit/transition/rcolorfade.h"
#include "kit/transition/rcrossfade.h"
#include "kit/transition/rtransitionmanager.h"

namespace {

class TransitionDrawing : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(env.gl.Ready()); }
    // An error raised by a drawing is reported here even when the pixels it left were right.
    void TearDown() override { EXPECT_EQ(env.gl.GLError(), 0u); }
    // The overlay drawn over a frame of the given background.
    void DrawOver(TWindow* overlay, uint32_t background) {
        // Leaves the frame open so that env.Rgb can read its pixels; the caller closes it with
        // env.EndFrame before the next one.
        env.gl.BeginFrame(background);
        overlay->DoDraw(TWindow::kDrawNormal);
    }
    TUiGlEnv env;
};

// The fade's time counts from its first drawing, not from its making, so the first frame shows the
// bare white. After 250 of its 500 ms, black at alpha 0.5 leaves 255 * 0.5, about 127; at 550 ms
// the end value holds.
TEST_F(TransitionDrawing, FadeToBlackHalfWay) {
    ROverlay* fade = RTransitionManager::GetTransition(RTransitionManager::kFadeToBlack, str());
    DrawOver(fade, 0xFFFFFF);
    EXPECT_EQ(env.Rgb(400, 300), 0xFFFFFFu) << "nothing at its first drawing";
    env.EndFrame();
    env.ui.Advance(250);
    DrawOver(fade, 0xFFFFFF);
    const uint32_t half = env.Rgb(400, 300);
    EXPECT_NEAR(Red(half), 127, 3) << Hex(half);
    EXPECT_EQ(env.Rgb(0, 0), half);
    EXPECT_EQ(env.Rgb(799, 599), half) << "the whole screen";
    env.EndFrame();
    env.ui.Advance(300);
    DrawOver(fade, 0xFFFFFF);
    EXPECT_EQ(env.Rgb(400, 300), 0x000000u);
    env.EndFrame();
    delete fade;
}

TEST_F(TransitionDrawing, CrossFadeDrawsTheSnapshotOfTheHiddenWindow) {
    TModalWindow* dialog = new TModalWindow;
    // The numbers are left, top, right and bottom edges: 400 - 200 gives the width of 200 checked
    // on the snapshot below.
    Place(dialog, 200, 100, 400, 250);
    env.ui.Manager()->PushModal(dialog);
    dialog->AdoptChild(env.Solid(0, 0, 200, 150, 0xFF0000), true);
    dialog->AdoptChild(env.Solid(20, 20, 10, 10, 0x00FF00), true);

    RCrossFade* fade = static_cast<RCrossFade*>(RTransitionManager::GetTransition(1005, str()));
    ASSERT_TRUE(fade->GetSnapshot());
    EXPECT_EQ(fade->GetSnapshot()->GetWidth(), 200u);
    EXPECT_EQ(dialog->GetFlags() & TWindow::kWindowVisible, 0u);

    DrawOver(fade, 0x000000);
    EXPECT_EQ(env.Rgb(300, 200), 0x000000u) << "alpha 0 at its first drawing";
    env.EndFrame();
    env.ui.Advance(125);
    DrawOver(fade, 0x000000);
    EXPECT_NEAR(Red(env.Rgb(300, 200)), 127, 4) << Hex(env.Rgb(300, 200));
    // The green child begins at 20, 20 in the dialog, so at 220, 120 on the screen; 225, 125 is
    // its middle.
    EXPECT_NEAR(Green(env.Rgb(225, 125)), 127, 4)
        << "the child is in the snapshot: " << Hex(env.Rgb(225, 125));
    // x 199 is the last column left of the dialog, x 400 the first one past its right edge.
    EXPECT_EQ(env.Rgb(199, 200), 0x000000u) << "at the window's place";
    EXPECT_EQ(env.Rgb(400, 200), 0x000000u);
    env.EndFrame();
    env.ui.Advance(125);
    DrawOver(fade, 0x000000);
    EXPECT_EQ(env.Rgb(300, 200), 0xFF0000u);
    env.EndFrame();
    EXPECT_TRUE(fade->IsDone());
    EXPECT_NE(dialog->GetFlags() & TWindow::kWindowVisible, 0u) << "shown again";
    delete fade;
}

}  // namespace
