// The text window's pixels: the default green face, a font table's colour,
// wrapping inside the window, the alpha, and text cut at the window's
// edges.
#include "core/ui/text.h"

#include <gtest/gtest.h>

#include "core/text/textgraphic.h"
#include "gklib/core/ui/uiglenv.h"

namespace {

class TextDrawing : public UiRootDrawing {
protected:
    TText* Make(const std::string& style) {
        TText* text = new TText(true);
        root->AdoptChild(text, true);
        text->Init(env.Style(style));
        return text;
    }
    static bool Greenish(uint32_t p) { return Green(p) > 128 && Red(p) < 40 && Blue(p) < 40; }
    static bool Reddish(uint32_t p) { return Red(p) > 128 && Green(p) < 40 && Blue(p) < 40; }
    static bool Lit(uint32_t p) { return p != 0; }
};

TEST_F(TextDrawing, TheDefaultFaceIsOpaqueGreenAtSixteenPixels) {
    TText* text = Make("{ x = 100, y = 100, w = 300, h = 40, label = 'Chocolate' }");
    ASSERT_TRUE(text->GetTextGraphic());
    EXPECT_EQ(text->GetTextGraphic()->GetLine(0).height, 16);
    env.Draw(root);
    const TRect window(100, 100, 400, 140);
    EXPECT_GT(env.Count(window, Greenish), 40) << "green glyphs";
    EXPECT_EQ(env.Count(window,
                        [](uint32_t p) { return Lit(p) && !(Green(p) > 0 && Red(p) == 0 && Blue(p) == 0); }),
              0)
        << "nothing but shades of green";
    EXPECT_EQ(env.Count(TRect(100, 120, 400, 140), Lit), 0) << "one 16-pixel line";
    env.EndFrame();
}

TEST_F(TextDrawing, AFontTableSetsFaceSizeAndColourAndTheTextWraps) {
    TText* text = Make(
        "{ x = 50, y = 50, w = 90, h = 200, font = { '__DEFAULT', 20, { 1, 0, 0, 1 } }, "
        "label = 'wrap these four words' }");
    ASSERT_TRUE(text->GetTextGraphic());
    const int lines = text->GetTextGraphic()->GetLineCount();
    EXPECT_GE(lines, 2) << "90 pixels hold no four words";
    const int lineHeight = text->GetTextGraphic()->GetLine(0).height;
    EXPECT_EQ(lineHeight, 20);
    env.Draw(root);
    EXPECT_EQ(env.Count(TRect(50, 50, 140, 250), [](uint32_t p) { return Lit(p) && Green(p) > 40; }), 0)
        << "red only";
    for (int l = 0; l < lines; ++l) {
        const TRect band(50, 50 + l * lineHeight, 140, 50 + (l + 1) * lineHeight);
        EXPECT_GT(env.Count(band, Reddish), 20) << "line " << l;
    }
    EXPECT_EQ(env.Count(TRect(140, 50, 300, 250), Lit), 0) << "nothing right of the window";
    EXPECT_EQ(env.Count(TRect(50, 50 + lines * lineHeight + 2, 140, 260), Lit), 0)
        << "nothing below the lines";
    env.EndFrame();
}

TEST_F(TextDrawing, AlphaAndTheWindowsEdges) {
    TText* faded =
        Make("{ x = 10, y = 10, w = 300, h = 30, font = { nil, 24, { 1, 1, 1, 1 } }, label = 'MMMM' }");
    faded->SetAlpha(0.5f);
    // A line wider than its window: wrapping cannot break a word, the
    // window cuts it.
    Make("{ x = 10, y = 100, w = 40, h = 30, font = { nil, 24, { 1, 1, 1, 1 } }, label = 'MMMMMMMM' }");
    env.Draw(root);
    int brightest = 0;
    for (uint32_t p : env.gl.Pixels(10, 10, 300, 30)) brightest = std::max(brightest, Red(p));
    EXPECT_NEAR(brightest, 128, 8) << "white at half alpha over black";
    EXPECT_GT(env.Count(TRect(10, 100, 50, 130), Lit), 20);
    EXPECT_EQ(env.Count(TRect(50, 100, 400, 130), Lit), 0) << "cut at the window's right edge";
    env.EndFrame();
}

TEST_F(TextDrawing, RotationTurnsTheTextAboutItsOrigin) {
    const char* font = "font = { nil, 24, { 1, 1, 1, 1 } }, label = 'MMMM'";
    Make(std::string("{ x = 100, y = 100, w = 200, h = 40, ") + font + " }");
    // Half a turn about the window's centre, the x given as a distance from
    // the far edge (the placement code 160000 - 100).
    Make(std::string("{ x = 100, y = 300, w = 200, h = 40, rotation = 180, rotationOriginX = 159900, "
                     "rotationOriginY = 20, ") +
         font + " }");
    // The same origin given as the far edge with the centring bit of
    // "rotationAlign" (200 less half the width).
    Make(std::string("{ x = 100, y = 400, w = 200, h = 40, rotation = 180, rotationOriginX = 200, "
                     "rotationAlign = 1, rotationOriginY = 20, ") +
         font + " }");
    env.Draw(root);
    EXPECT_EQ(env.Count(TRect(100, 400, 200, 440), Lit), 0) << "centred by the align bit";
    EXPECT_GT(env.Count(TRect(200, 400, 300, 440), Lit), 40);
    EXPECT_GT(env.Count(TRect(100, 100, 200, 140), Lit), 40) << "upright: at the left";
    EXPECT_EQ(env.Count(TRect(200, 100, 300, 140), Lit), 0);
    EXPECT_EQ(env.Count(TRect(100, 300, 200, 340), Lit), 0) << "turned: at the right";
    EXPECT_GT(env.Count(TRect(200, 300, 300, 340), Lit), 40);
    // The upright text's top rows hold the glyphs' tops; turned, they come
    // out at the bottom.
    EXPECT_GT(env.Count(TRect(200, 320, 300, 340), Lit), env.Count(TRect(200, 300, 300, 320), Lit));
    env.EndFrame();
}

}  // namespace
