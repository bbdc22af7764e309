// A nine-slice frame's pixels: corners at their size, edges and centre
// stretched, the text of a text frame on its centre.
#include <gtest/gtest.h>

#include "gklib/core/ui/uiglenv.h"
#include "kit/frame/ksplit9image.h"
#include "kit/frame/rsplit9text.h"
#include "kit/support/kitface.h"

namespace {

// A 30 x 30 picture: red corners, green edges, a blue centre (10 pixels
// each).
std::string FramePicture() {
    // Pixels are stored row by row, with x, y at index y * 30 + x.
    std::vector<uint32_t> px(30 * 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            const bool midX = x >= 10 && x < 20, midY = y >= 10 && y < 20;
            // Colours are written as alpha, red, green, blue. In the middle band both ways a pixel
            // is centre, in just one it is edge, in neither it is corner.
            px[size_t(y * 30 + x)] = midX && midY ? 0xFF0000FFu : (midX || midY) ? 0xFF00FF00u : 0xFFFF0000u;
        }
    return MakeRgbaPng(30, 30, px);
}

TEST(FrameDrawing, CornersKeepTheirSizeEdgesAndCentreStretch) {
    TUiGlEnv env;
    ASSERT_TRUE(env.gl.Ready());
    env.tree.Write("assets/frame.png", FramePicture());
    env.tree.Scan();
    TWindow* screen = env.ui.Manager()->GetScreen();
    KSplit9Image* frame = new KSplit9Image;
    screen->AdoptChild(frame, true);
    // The margins of 10 match the picture's bands, so each slice holds a single colour and a probe
    // tells which slice covers it. The frame covers x 100 to 200 and y 300 to 350.
    TWindowStyle& s = env.Style(
        "{ x = 100, y = 300, w = 100, h = 50, x1 = 10, x2 = 10, y1 = 10, y2 = 10, image = 'frame.png' }");
    frame->Init(s);
    frame->PostChildrenInit(s);
    env.Draw(screen);
    // The probes at x = 125 tell slicing from plain scaling: stretching the whole picture to 100
    // pixels would make the corners about 33 wide and turn the top edge probe red. An unstretched
    // middle would end at x = 120.
    const struct {
        int x, y;
        uint32_t rgb;
        const char* what;
    } probes[] = {
        {102, 302, 0xFF0000, "top-left corner"},
        {107, 307, 0xFF0000, "still the corner"},
        {150, 305, 0x00FF00, "top edge"},
        {125, 305, 0x00FF00, "top edge, a quarter in"},
        {195, 305, 0xFF0000, "top-right corner"},
        {105, 325, 0x00FF00, "left edge"},
        {150, 325, 0x0000FF, "centre"},
        {125, 318, 0x0000FF, "centre, near its corner"},
        {175, 332, 0x0000FF, "centre, far quarter"},
        {195, 325, 0x00FF00, "right edge"},
        {105, 345, 0xFF0000, "bottom-left corner"},
        {150, 345, 0x00FF00, "bottom edge"},
        {197, 347, 0xFF0000, "bottom-right corner"},
        {201, 325, 0x000000, "nothing outside"},
    };
    for (const auto& p : probes) EXPECT_EQ(env.Rgb(p.x, p.y), p.rgb) << p.what;
    // (Stretched slices are sampled with linear filtering: the first pixels
    // past a seam blend with the neighbouring slice, so no probe sits there.)
    env.EndFrame();
    EXPECT_EQ(env.gl.GLError(), 0u);
}

TEST(FrameDrawing, TheTextOfATextFrameLiesOnItsCentre) {
    TUiGlEnv env;
    ASSERT_TRUE(env.gl.Ready());
    // The font and the picture both have to be in the tree before Scan and before the label is
    // built from them.
    ASSERT_TRUE(CopyKitFace(env.tree));
    env.tree.Write("assets/frame.png", FramePicture());
    env.tree.Scan();
    TWindow* screen = env.ui.Manager()->GetScreen();
    RSplit9Text* label = new RSplit9Text;
    screen->AdoptChild(label, true);
    TWindowStyle& s = env.Style(
        "{ x = 100, y = 100, w = 300, h = 100, label = 'Framed', font = { 'fonts/myriad_pro.mvec', 20, { 1, "
        "1, 1 } }, "
        "x1 = 10, x2 = 10, y1 = 10, y2 = 10, image = 'frame.png' }");
    label->Init(s);
    label->PostChildrenInit(s);
    env.Draw(screen);
    // The rectangle is read back from the label instead of taken from the style, since a text
    // frame sizes itself to its text and not to the 300 x 100 given.
    const TRect& r = label->GetRect();
    // Insetting by the margin of 10 leaves only the centre slice. The frame's pure red, green and
    // blue each lack two channels, so only near-white glyph pixels pass the test.
    const int white = env.Count(TRect(r.left + 10, r.top + 10, r.right - 10, r.bottom - 10),
                                [](uint32_t p) { return Red(p) > 200 && Green(p) > 200 && Blue(p) > 200; });
    EXPECT_GT(white, 30) << "white glyphs on the blue centre";
    EXPECT_EQ(env.Rgb(r.left + 2, r.top + 2), 0xFF0000u) << "the frame's corner";
    env.EndFrame();
    EXPECT_EQ(env.gl.GLError(), 0u);
}

}  // namespace
