// A slider's rail on the screen: start, stretched middle and end pieces,
// centred across the thickness, transposed for a horizontal slider, with
// the thumb drawn over it.
#include "core/ui/slider.h"

#include <gtest/gtest.h>

#include "gklib/core/ui/uiglenv.h"

namespace {

// Draws sliders built from plainly coloured pictures and reads single pixels back to see which
// piece covers which place. SetUp writes the pictures and makes an 800 by 600 root window, Make
// adds a slider to it, and each test sets a value, draws and samples. Colours are given as red,
// green and blue bytes, the form in which Rgb results are compared.
constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF;

class SliderDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT in SetUp skips the test body, but TearDown still runs. The root is then
        // null, and deleting null does nothing.
        ASSERT_TRUE(env.gl.Ready());
        env.tree.Write("assets/top.png", MakeSolidPng(12, 10, kRed));
        // The middle strip has a yellow top row: stretched, it stays a thin
        // band at the start of the middle part.
        std::vector<uint32_t> middle(12 * 8, 0xFF000000u | kGreen);
        // The pixels run row by row with alpha in the top byte, so the first 12 entries are the
        // top row.
        for (int x = 0; x < 12; ++x) middle[size_t(x)] = 0xFFFFFF00u;
        env.tree.Write("assets/mid.png", MakeRgbaPng(12, 8, middle));
        env.tree.Write("assets/bot.png", MakeSolidPng(12, 10, kBlue));
        env.tree.Write("assets/thumb.png", MakeSolidPng(20, 20, kWhite));
        env.tree.Scan();
        root = new TWindow;
        Place(root, 0, 0, 800, 600);
    }
    void TearDown() override {
        EXPECT_EQ(env.gl.GLError(), 0u);
        delete root;
    }
    TSlider* Make(const std::string& style) {
        TSlider* s = new TSlider;
        root->AdoptChild(s, true);
        s->Init(env.Style(style));
        return s;
    }

    TUiGlEnv env;
    TWindow* root = nullptr;
};

TEST_F(SliderDrawing, AVerticalRailRunsTopToBottom) {
    TSlider* s = Make(
        "{ x = 100, y = 100, w = 20, h = 200, railtop = 'top.png', railmid = 'mid.png', "
        "railbot = 'bot.png', sliderimage = 'thumb.png' }");
    ASSERT_EQ(s->GetRect(), TRect(100, 100, 120, 300));
    s->SetValue(1.0f, true);  // thumb at the bottom: 280..300
    env.Draw(root);
    const int x = 110;  // the rail's middle; it covers 104..116
    EXPECT_EQ(env.Rgb(x, 100), kRed);
    EXPECT_EQ(env.Rgb(x, 109), kRed);
    // The middle fills 200 - 10 - 10 = 180 pixels from a picture 8 high, so its yellow row spreads
    // from 110 to about 132. The green samples start at 150, clear of the band.
    EXPECT_EQ(env.Rgb(x, 112), 0xFFFF00u) << "the middle's yellow top row, stretched 22 times";
    EXPECT_EQ(env.Rgb(x, 150), kGreen);
    EXPECT_EQ(env.Rgb(x, 189), kGreen);
    EXPECT_EQ(env.Rgb(x, 200), kGreen);
    EXPECT_EQ(env.Rgb(x, 270), kGreen);
    EXPECT_EQ(env.Rgb(x, 281), kWhite) << "the thumb over the rail";
    // The rail is 12 wide in a thickness of 20, so it starts at 100 + (20 - 12) / 2 = 104 and its
    // last column is 115.
    EXPECT_EQ(env.Rgb(104, 150), kGreen);
    EXPECT_EQ(env.Rgb(115, 150), kGreen);
    EXPECT_EQ(env.Rgb(103, 150), 0u) << "centred across the 20-pixel thickness";
    EXPECT_EQ(env.Rgb(116, 150), 0u);
    env.EndFrame();

    // The thumb has to leave the bottom, as it covered the end piece there.
    s->SetValue(0.0f, true);
    env.Draw(root);
    EXPECT_EQ(env.Rgb(x, 105), kWhite);
    EXPECT_EQ(env.Rgb(x, 290), kBlue) << "the end piece";
    EXPECT_EQ(env.Rgb(x, 299), kBlue);
    env.EndFrame();
}

TEST_F(SliderDrawing, AHorizontalRailIsTransposed) {
    TSlider* s = Make(
        "{ x = 100, y = 100, w = 200, h = 20, railtop = 'top.png', railmid = 'mid.png', "
        "railbot = 'bot.png', sliderimage = 'thumb.png' }");
    ASSERT_TRUE(s->IsHorizontal());
    ASSERT_EQ(s->GetRect(), TRect(100, 100, 300, 120));
    // The thumb travels 200 - 20 = 180, and half of that is 90 from the left edge.
    s->SetValue(0.5f, true);  // thumb at 190..210
    env.Draw(root);
    const int y = 110;
    EXPECT_EQ(env.Rgb(100, y), kRed);
    EXPECT_EQ(env.Rgb(109, y), kRed);
    EXPECT_EQ(env.Rgb(150, y), kGreen);
    EXPECT_EQ(env.Rgb(200, y), kWhite);
    EXPECT_EQ(env.Rgb(250, y), kGreen);
    EXPECT_EQ(env.Rgb(295, y), kBlue);
    // Across the thickness the rail covers rows 104 to 115, so the rows just outside stay black.
    EXPECT_EQ(env.Rgb(150, 104), kGreen);
    EXPECT_EQ(env.Rgb(150, 103), 0u);
    EXPECT_EQ(env.Rgb(150, 116), 0u);
    env.EndFrame();
}

}  // namespace
