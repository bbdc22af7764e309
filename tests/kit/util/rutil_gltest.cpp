// RUtil's drawing: filled and outlined rectangles, and windows drawn into
// textures with and without alpha.
#include "kit/util/rutil.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "core/render/drawspec.h"
#include "core/ui/text.h"
#include "gklib/core/ui/uiglenv.h"
#include "gklib/support/texturepixel.h"
#include "kit/support/kitface.h"

namespace {

// Draws with RUtil on a live GL context and judges the result by single pixels read back. The two
// rectangle tests draw straight into a frame and read it before EndFrame. The texture test works
// on windows hung under a root of its own and reads the textures that WindowToTexture returns,
// opening a frame only to have the render target refused. All tests share the environment: a test
// does not start unless GL is ready, and it must leave no GL error behind.
class RUtilDrawing : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(env.gl.Ready()); }
    void TearDown() override { EXPECT_EQ(env.gl.GLError(), 0u); }
    TUiGlEnv env;
};

TEST_F(RUtilDrawing, FillRectBlendsItsColourOverTheRectangle) {
    env.gl.BeginFrame(0x000000);
    RUtil::FillRect(TRect(10, 20, 50, 40), TColor(1, 1, 1, 1));
    RUtil::FillRect(TRect(100, 100, 120, 120), TColor(1, 0, 0, 0.5f));
    // The right and bottom edges are exclusive. The rectangle 10,20 to 50,40 fills columns 10 to
    // 49 and rows 20 to 39, so 49,39 is the last white pixel, and column 50 and row 40 stay black.
    EXPECT_EQ(env.Rgb(10, 20), 0xFFFFFFu);
    EXPECT_EQ(env.Rgb(49, 39), 0xFFFFFFu);
    EXPECT_EQ(env.Rgb(50, 39), 0u);
    EXPECT_EQ(env.Rgb(49, 40), 0u);
    // Half-opaque red over black gives 0.5 * 255, about 127; the margin of 3 allows for rounding.
    EXPECT_NEAR(Red(env.Rgb(110, 110)), 127, 3);

    // Already in 2-D drawing: drawn within it, and it stays open.
    TRenderer* renderer = TRenderer::GetInstance();
    ASSERT_TRUE(renderer->Begin2d());
    RUtil::FillRect(TRect(200, 200, 210, 210), TColor(0, 1, 0, 1));
    EXPECT_TRUE(renderer->In2d());
    renderer->End2d();
    EXPECT_EQ(env.Rgb(205, 205), 0x00FF00u);
    env.EndFrame();
}

TEST_F(RUtilDrawing, DrawRectOutlinesAndIgnoresTheTranslation) {
    env.gl.BeginFrame(0x000000);
    const TDrawSpec moved(TVec2(300, 300), 1.0f, 1.0f, 0);
    RUtil::DrawRect(TRect(20, 20, 80, 60), TColor(1, 1, 0, 1), moved);
    // A line lies on one row or column next to its coordinate.
    auto lit = [&](int x0, int y0, int x1, int y1) {
        // Both ends are included and one pure yellow pixel is enough, so a probe three pixels wide
        // finds the line on either side of its coordinate.
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                if (env.Rgb(x, y) == 0xFFFF00u) return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(lit(50, 19, 50, 21)) << "top";
    EXPECT_TRUE(lit(50, 59, 50, 61)) << "bottom";
    EXPECT_TRUE(lit(19, 40, 21, 40)) << "left";
    EXPECT_TRUE(lit(79, 40, 81, 40)) << "right";
    EXPECT_FALSE(lit(30, 30, 70, 50)) << "not filled";
    // With the translation of 300 the outline would run from 320,320 to 380,360; the block
    // searched covers that with two pixels to spare.
    EXPECT_FALSE(lit(318, 318, 382, 362)) << "the translation is not applied";

    // Scaled by two: the corners move, the outline doubles.
    TDrawSpec scaled;
    scaled.mMatrix.Scale(2.0f);
    RUtil::DrawRect(TRect(100, 100, 150, 120), TColor(1, 1, 0, 1), scaled);
    // Doubled, the rectangle is 200,200 to 300,240. The probes sit on its top edge at y 200 and
    // its right edge at x 300.
    EXPECT_TRUE(lit(250, 199, 250, 201));
    EXPECT_TRUE(lit(299, 220, 301, 220));
    env.EndFrame();
}

TEST_F(RUtilDrawing, WindowToTextureDrawsTheTreeAtTheOrigin) {
    TWindow* root = Place(new TWindow, 0, 0, 800, 600);
    TImage* picture = env.Solid(200, 150, 40, 30, 0xFF0000);
    root->AdoptChild(picture, true);
    picture->AdoptChild(env.Solid(0, 0, 10, 10, 0x00FF00), true);

    boost::shared_ptr<TTexture> opaque = RUtil::WindowToTexture(picture, false, TColor(0, 0, 1, 1));
    ASSERT_TRUE(opaque);
    EXPECT_EQ(opaque->GetWidth(), 40u);
    EXPECT_EQ(opaque->GetHeight(), 30u);
    // The pixels carry alpha in the top byte. The child's green at 5,5 shows that the texture
    // starts at the picture's own corner and not at its place in the parent, 200,150.
    EXPECT_EQ(TexturePixel(opaque, 5, 5), 0xFF00FF00u);
    EXPECT_EQ(TexturePixel(opaque, 30, 20), 0xFFFF0000u);
    EXPECT_EQ(picture->GetRect(), TRect(200, 150, 240, 180)) << "put back";

    // With alpha: only what the tree paints is opaque.
    TWindow* frame = Place(new TWindow, 300, 300, 340, 330);
    root->AdoptChild(frame, true);
    frame->AdoptChild(env.Solid(0, 0, 10, 10, 0x00FF00), true);
    boost::shared_ptr<TTexture> clear = RUtil::WindowToTexture(frame, true, TColor(1, 1, 1, 1));
    ASSERT_TRUE(clear);
    EXPECT_EQ(Alpha(TexturePixel(clear, 5, 5)), 255);
    EXPECT_EQ(TexturePixel(clear, 5, 5) & 0xFFFFFFu, 0x00FF00u);
    // A plain TWindow paints nothing itself, so outside the green child the texture stays
    // transparent, although the background colour passed in is opaque white.
    EXPECT_EQ(Alpha(TexturePixel(clear, 30, 20)), 0);
    EXPECT_EQ(frame->GetRect(), TRect(300, 300, 340, 330));

    // Inside a frame the render target is refused: still put back.
    env.gl.BeginFrame(0x000000);
    boost::shared_ptr<TTexture> refused = RUtil::WindowToTexture(picture, false, TColor(0, 0, 1, 1));
    env.EndFrame();
    // A refused target still yields a texture pointer, so a non-null result alone does not say
    // that the window was drawn.
    EXPECT_TRUE(refused);
    EXPECT_EQ(picture->GetRect(), TRect(200, 150, 240, 180));

    // A text window with alpha: its glyphs alone, their own alpha kept.
    ASSERT_TRUE(CopyKitFace(env.tree));
    TText* text = new TText(false);
    root->AdoptChild(text, true);
    ASSERT_TRUE(text->Create(str("WW"), 100, 40, 0, "fonts/myriad_pro.mvec", 36, TColor(1, 1, 1, 1)));
    text->SetWindowPos(500, 400);
    boost::shared_ptr<TTexture> glyphs = RUtil::WindowToTexture(text, true, TColor(0, 0, 1, 1));
    ASSERT_TRUE(glyphs);
    int solid = 0, empty = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 100; ++x) {
            const int a = Alpha(TexturePixel(glyphs, x, y));
            // Of the 4000 pixels, the half-covered ones at the edges of the letters count as
            // neither solid nor empty, which is why both limits are loose.
            solid += a == 255 ? 1 : 0;
            empty += a == 0 ? 1 : 0;
        }
    }
    EXPECT_GT(solid, 100) << "the letters";
    EXPECT_GT(empty, 1000) << "around them, not the background colour";
    EXPECT_EQ(text->GetRect().left, 500);
    // A null text window has to be survived; the texture is not looked at afterwards.
    RUtil::TextToTextureWithAlpha(nullptr, glyphs);

    EXPECT_FALSE(RUtil::WindowToTexture(nullptr, false, TColor()));
    delete root;
}

}  // namespace
