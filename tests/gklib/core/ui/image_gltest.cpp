// The image window's pixels: a four-colour picture drawn scaled, mirrored,
// turned a quarter turn and faded.
#include "core/ui/image.h"

#include <gtest/gtest.h>

#include "core/render/drawspec.h"
#include "gklib/core/ui/uiglenv.h"

namespace {

// Draws an image window through a GL environment and reads screen pixels back. The fixture paints
// a small picture into the asset tree and hangs one image under an 800 x 600 root window. Each
// test then sets the texture and drawing options, calls env.Draw, samples colours, and ends the
// frame only after the last read. The colour constants hold no alpha byte, so they compare
// directly with what env.Rgb returns.
constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF;

class ImageDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(env.gl.Ready());
        // 20 x 10: red top-left, green top-right, blue bottom-left, white
        // bottom-right quarter.
        std::vector<uint32_t> argb(200);
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 20; ++x) {
                const uint32_t rgb = y < 5 ? (x < 10 ? kRed : kGreen) : (x < 10 ? kBlue : kWhite);
                argb[size_t(y * 20 + x)] = 0xFF000000u | rgb;
            }
        }
        env.tree.Write("assets/quads.png", MakeRgbaPng(20, 10, argb));
        env.tree.Scan();
        root = new TWindow;
        Place(root, 0, 0, 800, 600);
        image = new TImage(true);
        root->AdoptChild(image, true);
        image->SetWindowPos(100, 100);
    }
    void TearDown() override {
        EXPECT_EQ(env.gl.GLError(), 0u);
        delete root;
    }
    // The colours at the middles of the window's four quarters: top-left,
    // top-right, bottom-left, bottom-right.
    std::vector<uint32_t> Quarters() {
        // The size is taken from the window as it stands, so the sample points follow a turn: 40 x
        // 20 is read at x 10 and 30, y 5 and 15, but 20 x 40 at x 5 and 15, y 10 and 30.
        const TRect& r = image->GetRect();
        const int w = r.right - r.left, h = r.bottom - r.top;
        std::vector<uint32_t> out;
        for (int qy : {h / 4, 3 * h / 4}) {
            for (int qx : {w / 4, 3 * w / 4}) {
                out.push_back(env.Rgb(r.left + qx, r.top + qy));
            }
        }
        return out;
    }

    TUiGlEnv env;
    TWindow* root = nullptr;
    TImage* image = nullptr;
};

TEST_F(ImageDrawing, ScaledMirroredAndTurned) {
    struct Case {
        const char* what;
        float scale;
        unsigned flags;
        bool rotate;
        TRect rect;
        std::vector<uint32_t> quarters;
    } cases[] = {
        {"upright", 1.0f, 0, false, {100, 100, 120, 110}, {kRed, kGreen, kBlue, kWhite}},
        {"scaled 2", 2.0f, 0, false, {100, 100, 140, 120}, {kRed, kGreen, kBlue, kWhite}},
        {"mirrored",
         2.0f,
         TDrawSpec::kMirrorHorizontal,
         false,
         {100, 100, 140, 120},
         {kGreen, kRed, kWhite, kBlue}},
        {"flipped",
         2.0f,
         TDrawSpec::kMirrorVertical,
         false,
         {100, 100, 140, 120},
         {kBlue, kWhite, kRed, kGreen}},
        // A quarter turn clockwise: the picture's left edge runs along the
        // window's top.
        {"turned", 2.0f, 0, true, {100, 100, 120, 140}, {kBlue, kRed, kWhite, kGreen}},
    };
    for (const Case& c : cases) {
        // One image serves all cases, so a turn left by an earlier case is undone before the new
        // texture sets the size. Turning afterwards swaps the sides: 20 x 10 at scale 2 is 40 x
        // 20, then 20 x 40.
        image->SetRotate(false);
        image->SetTexture(TTexture::Get("quads.png"), c.scale);
        image->SetDrawFlags(c.flags);
        image->SetRotate(c.rotate);
        EXPECT_EQ(image->GetRect(), c.rect) << c.what;
        env.Draw(root);
        EXPECT_EQ(Quarters(), c.quarters) << c.what;
        // Exactly the window's rectangle is painted.
        const TRect& r = c.rect;
        // Right and bottom are exclusive, so the last painted pixel is one less on both axes. All
        // four picture colours are nonzero, so any of them differs from the empty background.
        EXPECT_NE(env.Rgb(r.left, r.top), 0u) << c.what;
        EXPECT_NE(env.Rgb(r.right - 1, r.bottom - 1), 0u) << c.what;
        EXPECT_EQ(env.Rgb(r.left - 1, r.top), 0u) << c.what;
        EXPECT_EQ(env.Rgb(r.right, r.bottom - 1), 0u) << c.what;
        EXPECT_EQ(env.Rgb(r.left, r.bottom), 0u) << c.what;
        env.EndFrame();
    }
}

TEST_F(ImageDrawing, AlphaFadesThePicture) {
    image->SetTexture(TTexture::Get("quads.png"), 2.0f);
    image->SetAlpha(0.5f);
    env.Draw(root, TWindow::kDrawNormal, 0x000000);
    // The point 105,105 lies in the red quarter, which covers 100 to 120 by 100 to 110 at scale 2.
    // Half of 255 over black is 127.5, hence the tolerance.
    const uint32_t p = env.Rgb(105, 105);
    EXPECT_NEAR(Red(p), 128, 3) << Hex(p);
    EXPECT_EQ(Green(p), 0);
    env.EndFrame();

    // Dropping the texture keeps the window's size, so the same point is still inside the window
    // and must now show the background.
    image->SetTexture(boost::shared_ptr<TTexture>(), 1.0f);
    env.Draw(root, TWindow::kDrawNormal, 0x000000);
    EXPECT_EQ(env.Rgb(105, 105), 0u) << "no texture, nothing drawn";
    env.EndFrame();
}

}  // namespace
