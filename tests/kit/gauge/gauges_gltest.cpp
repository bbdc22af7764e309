// The gauges' pixels: a bar filled to its position, a needle turned by its
// angle, a sweep's sector and a cursor on its track.
#include <gtest/gtest.h>

#include "gklib/core/ui/uiglenv.h"
#include "kit/gauge/kbar.h"
#include "kit/gauge/kdial.h"
#include "kit/gauge/ksweepdial.h"
#include "kit/gauge/rcursor.h"

namespace {

// Draws single gauges in plain colours on black, so that a pixel shows directly which picture
// covers it. The tests read pixels between Draw and EndFrame.
class GaugeDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(env.gl.Ready());
        screen = env.ui.Manager()->GetScreen();
        // The bar's picture has the size of its window, 100 x 20, so a position maps straight to a
        // number of columns.
        env.tree.Write("assets/green.png", MakeSolidPng(100, 20, 0x00FF00));
        env.tree.Write("assets/needle.png", MakeSolidPng(4, 40, 0xFFFFFF));
        env.tree.Write("assets/red.png", MakeSolidPng(100, 100, 0xFF0000));
        env.tree.Write("assets/track.png", MakeSolidPng(100, 10, 0x0000FF));
        env.tree.Write("assets/knob.png", MakeSolidPng(10, 20, 0xFFFF00));
        env.tree.Scan();
    }
    void TearDown() override { EXPECT_EQ(env.gl.GLError(), 0u); }
    // Follows the order in which the window needs its set-up: into the screen first, then Init,
    // then PostChildrenInit with the same style. The screen adopts the window, so the pointer
    // returned is only borrowed.
    template <class W>
    W* Add(W* w, const std::string& style) {
        screen->AdoptChild(w, true);
        TWindowStyle& s = env.Style(style);
        w->Init(s);
        w->PostChildrenInit(s);
        return w;
    }
    TUiGlEnv env;
    TWindow* screen = nullptr;
};

TEST_F(GaugeDrawing, ABarShowsItsPictureUpToThePosition) {
    KBar* bar = Add(
        new KBar,
        "{ x = 100, y = 100, w = 100, h = 20, basepos_x = 0, basepos_y = 0, startpos_x = 0, startpos_y = 20, "
        "endpos_x = 100, endpos_y = 20, bar = 'green.png' }");
    // A quarter of 100 columns is 25, so green covers x = 100 to 124. The probes lie just inside
    // and just outside that edge, and the count shows there is not one pixel more or less.
    bar->SetPos(0.25f);
    env.Draw(screen);
    EXPECT_EQ(env.Rgb(101, 101), 0x00FF00u);
    EXPECT_EQ(env.Rgb(123, 118), 0x00FF00u);
    EXPECT_EQ(env.Rgb(127, 110), 0x000000u) << "nothing past the position";
    EXPECT_EQ(env.Count(TRect(100, 100, 200, 120), [](uint32_t p) { return p == 0x00FF00u; }), 25 * 20);
    env.EndFrame();
    bar->SetPos(1.0f);
    env.Draw(screen);
    EXPECT_EQ(env.Count(TRect(100, 100, 200, 120), [](uint32_t p) { return p == 0x00FF00u; }), 100 * 20)
        << "the whole picture, none of the surface beyond it";
    env.EndFrame();
}

// The pivot is at (350, 150) on the screen. With the registration pixel (2, 38), the 4 x 40 needle
// covers y = 112 to 151 when it points up.
TEST_F(GaugeDrawing, ANeedleTurnsAboutItsCentre) {
    KDial* dial = Add(new KDial,
                      "{ x = 300, y = 100, w = 100, h = 100, center_x = 50, center_y = 50, needle_regx = 2, "
                      "needle_regy = 38, needle = 'needle.png' }");
    env.Draw(screen);
    EXPECT_EQ(env.Rgb(350, 120), 0xFFFFFFu) << "position 0 points up";
    EXPECT_EQ(env.Rgb(380, 150), 0x000000u);
    env.EndFrame();
    dial->SetPos(0.25f);
    env.Draw(screen);
    EXPECT_EQ(env.Rgb(380, 150), 0xFFFFFFu) << "a quarter turn points right";
    EXPECT_EQ(env.Rgb(350, 120), 0x000000u);
    // The left side stays black, which rules out a turn in the other direction.
    EXPECT_EQ(env.Rgb(320, 150), 0x000000u);
    env.EndFrame();
    dial->SetAlpha(0.25f);
    env.Draw(screen);
    // White at a quarter over black is 0.25 * 255, about 64 or 0x40.
    EXPECT_NEAR(int(env.Rgb(380, 150) & 0xFF), 0x40, 2) << "the needle at the dial's alpha";
    env.EndFrame();
}

TEST_F(GaugeDrawing, ASweepFillsTheSectorFromItsStart) {
    KSweepDial* dial =
        Add(new KSweepDial,
            "{ x = 500, y = 100, w = 100, h = 100, center_x = 50, center_y = 50, sweep = 'red.png' }");
    env.Draw(screen);
    // The dial has a triangle even at position 0, but it must not leave a red pixel.
    EXPECT_EQ(env.Count(TRect(500, 100, 600, 200), [](uint32_t p) { return p == 0xFF0000u; }), 0)
        << "position 0: no sector";
    env.EndFrame();
    dial->SetPos(0.25f);
    env.Draw(screen);
    EXPECT_EQ(env.Rgb(575, 125), 0xFF0000u) << "the upper right quarter";
    // Close to the window's corner: the sector runs out to the window's edge and is not cut to a
    // circle.
    EXPECT_EQ(env.Rgb(590, 110), 0xFF0000u);
    EXPECT_EQ(env.Rgb(525, 125), 0x000000u);
    EXPECT_EQ(env.Rgb(575, 175), 0x000000u);
    const int red = env.Count(TRect(500, 100, 600, 200), [](uint32_t p) { return p == 0xFF0000u; });
    // A quarter of 100 x 100 is 2500. The slice past the position adds a triangle 50 wide and 50 *
    // tan(pi / 32), about 4.9, high: some 123 pixels, well within the limits.
    EXPECT_GT(red, 2500 - 100);
    EXPECT_LT(red, 2500 + 350) << "a quarter and the thin slice past the position";
    env.EndFrame();

    // The dial's alpha fades the sector (and the needle, here none).
    dial->SetAlpha(0.5f);
    env.Draw(screen);
    const uint32_t faded = env.Rgb(575, 125);
    EXPECT_NEAR(int(faded >> 16), 0x80, 2) << std::hex << faded;
    // Green and blue stay 0, so only the strength of the red has changed.
    EXPECT_EQ(faded & 0xFFFFu, 0u);
    env.EndFrame();
}

TEST_F(GaugeDrawing, ACursorSitsOnItsTrack) {
    // The style's 10 x 10 does not hold: the window takes its size from the two pictures.
    RCursor* cursor = Add(
        new RCursor, "{ x = 100, y = 300, w = 10, h = 10, background = 'track.png', cursor = 'knob.png' }");
    cursor->SetPos(0.5f);
    env.Draw(screen);
    // The window is 120 x 20: the track from x = 10, the knob centred on 60.
    EXPECT_EQ(env.Rgb(112, 310), 0x0000FFu);
    EXPECT_EQ(env.Rgb(105, 310), 0x000000u) << "room for the knob left of the track";
    // Above the track, where only the taller knob reaches. It is 10 wide about x = 160, so it
    // covers 155 to 164; 156 is still knob and 150 is track again.
    EXPECT_EQ(env.Rgb(160, 301), 0xFFFF00u);
    EXPECT_EQ(env.Rgb(156, 310), 0xFFFF00u);
    EXPECT_EQ(env.Rgb(150, 310), 0x0000FFu);
    env.EndFrame();
}

}  // namespace
