// The kit base window's pixels: the background colour quad over the
// window's picture and under its children.
#include "kit/window/rwindow.h"

#include <gtest/gtest.h>

#include "gklib/core/ui/uiglenv.h"

namespace {

// Draws one window twice in the same place, first with only its picture and then with a
// half-opaque colour set as well, and reads pixels inside the window, just past its edge and on
// its child.
TEST(RWindowDrawing, TheColourQuadLiesOverThePictureAndUnderTheChildren) {
    TUiGlEnv env;
    ASSERT_TRUE(env.gl.Ready());
    TWindow* root = Place(new TWindow, 0, 0, 800, 600);
    RWindow* w = new RWindow;
    root->AdoptChild(w, true);
    env.tree.Write("assets/red.png", MakeSolidPng(40, 30, 0xFF0000));
    env.tree.Scan();
    w->SetTexture(TTexture::Get("red.png"), 1.0f);
    w->SetWindowPos(100, 100);
    w->AdoptChild(env.Solid(0, 0, 10, 10, 0x00FF00), true);

    env.Draw(root);
    EXPECT_EQ(env.Rgb(120, 120), 0xFF0000u) << "no colour set: the picture only";
    env.EndFrame();

    w->SetBgColor(TColor(0, 0, 1, 0.5f));
    env.Draw(root);
    const uint32_t mixed = env.Rgb(120, 120);
    // Half blue over red leaves about 127 of each. The window has the picture's size, 40 by 30 at
    // 100,100, so 139,129 is its last pixel.
    EXPECT_NEAR(Red(mixed), 127, 3) << Hex(mixed);
    EXPECT_EQ(Green(mixed), 0);
    EXPECT_NEAR(Blue(mixed), 127, 3) << Hex(mixed);
    EXPECT_EQ(env.Rgb(139, 129), mixed) << "the whole window";
    EXPECT_EQ(env.Rgb(140, 120), 0u) << "and no further";
    EXPECT_EQ(env.Rgb(105, 105), 0x00FF00u) << "the child is drawn over it";
    env.EndFrame();
    EXPECT_EQ(env.gl.GLError(), 0u);
    delete root;
}

}  // namespace
