// The window tree's drawing read back from the screen: children drawn back
// to front over their parent, each through its own viewport and cut to its
// own and its ancestors' rectangles, hidden and modal windows left out, and
// the render-target and skip-cached modes.
#include "core/ui/window.h"

#include <gtest/gtest.h>

#include "gklib/core/ui/uiglenv.h"

namespace {

constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF;
constexpr uint32_t kGrey = 0x404040;

class WindowDrawing : public UiRootDrawing {
protected:
    TImage* Add(TWindow* parent, int x, int y, int w, int h, uint32_t rgb, bool cacheable = true) {
        TImage* image = env.Solid(x, y, w, h, rgb, cacheable);
        parent->AdoptChild(image, true);
        return image;
    }
};

TEST_F(WindowDrawing, ChildrenAreDrawnBackToFrontOverTheirParent) {
    TImage* back = Add(root, 10, 10, 100, 100, kRed);
    TImage* front = Add(root, 60, 60, 100, 100, kGreen);  // adopted later: in front
    Add(back, 80, 80, 10, 10, kBlue);                     // inside the back one, under the front one
    Add(front, 0, 0, 10, 10, kWhite);                     // a child lies over its parent

    env.Draw(root);
    EXPECT_EQ(env.Rgb(30, 30), kRed);
    EXPECT_EQ(env.Rgb(95, 95), kGreen) << "the front sibling covers the back one's child";
    EXPECT_EQ(env.Rgb(65, 65), kWhite);
    EXPECT_EQ(env.Rgb(150, 150), kGreen);
    EXPECT_EQ(env.Rgb(5, 5), 0u);
    env.EndFrame();

    front->SetWindowDepth(TWindow::kDepthBack);
    env.Draw(root);
    EXPECT_EQ(env.Rgb(95, 95), kBlue) << "now the red window and its child lie in front";
    EXPECT_EQ(env.Rgb(80, 80), kRed);
    EXPECT_EQ(env.Rgb(150, 150), kGreen);
    env.EndFrame();
}

TEST_F(WindowDrawing, EachWindowIsCutToItsOwnAndItsAncestorsRectangles) {
    TImage* parent = Add(root, 200, 200, 50, 50, kBlue);
    TImage* child = Add(parent, 20, 20, 100, 100, kRed);  // reaches far past the parent
    Add(child, 10, 10, 100, 100, kGreen);                 // and its child past both
    TImage* offscreen = Add(root, -30, -30, 60, 60, kWhite);
    (void)offscreen;

    env.Draw(root, TWindow::kDrawNormal, kGrey);
    EXPECT_EQ(env.Rgb(210, 210), kBlue);
    EXPECT_EQ(env.Rgb(225, 225), kRed);
    EXPECT_EQ(env.Rgb(235, 235), kGreen);
    EXPECT_EQ(env.Rgb(249, 249), kGreen);
    EXPECT_EQ(env.Rgb(250, 235), kGrey) << "cut at the parent's right edge";
    EXPECT_EQ(env.Rgb(235, 250), kGrey) << "cut at the parent's bottom edge";
    EXPECT_EQ(env.Rgb(300, 300), kGrey);
    EXPECT_EQ(env.Rgb(0, 0), kWhite) << "the part on the screen of a window partly off it";
    EXPECT_EQ(env.Rgb(29, 29), kWhite);
    EXPECT_EQ(env.Rgb(30, 30), kGrey);
    env.EndFrame();

    // The viewport and clip are restored after the tree: a fill of the whole
    // viewport afterwards covers the screen.
    env.gl.BeginFrame(kGrey);
    root->DoDraw(TWindow::kDrawNormal);
    TRenderer* renderer = TRenderer::GetInstance();
    TRect viewport;
    renderer->GetViewport(&viewport);
    EXPECT_EQ(viewport, TRect(0, 0, 800, 600));
    EXPECT_EQ(renderer->GetClippingRectangle(), TURect(0, 0, 800, 600));
    ASSERT_TRUE(renderer->Begin2d());
    TTexture::Get("solid0.png")->DrawSprite(400, 300, 1.0f, 1.0f, 0.0f, 0);  // the blue picture, centred
    renderer->End2d();
    EXPECT_EQ(env.Rgb(376, 276), kBlue);
    EXPECT_EQ(env.Rgb(423, 323), kBlue);
    env.EndFrame();
}

TEST_F(WindowDrawing, HiddenSubtreesAndModalChildrenAreNotDrawn) {
    TImage* hidden = Add(root, 10, 10, 50, 50, kRed);
    Add(hidden, 5, 5, 10, 10, kGreen);
    hidden->SetFlags(hidden->GetFlags() & ~TWindow::kWindowVisible);
    TModalWindow* modal = new TModalWindow;
    root->AdoptChild(modal, false);
    Place(modal, 100, 100, 200, 200);
    Add(modal, 0, 0, 50, 50, kBlue);

    env.Draw(root);
    EXPECT_EQ(env.Rgb(12, 12), 0u);
    EXPECT_EQ(env.Rgb(17, 17), 0u) << "a visible child of a hidden window";
    EXPECT_EQ(env.Rgb(110, 110), 0u) << "modal windows are the manager's to draw";
    env.EndFrame();

    env.Draw(modal);
    EXPECT_EQ(env.Rgb(110, 110), kBlue);
    env.EndFrame();
}

TEST_F(WindowDrawing, TheRenderTargetPassAndTheSkipCachedPass) {
    TImage* cached = Add(root, 10, 10, 50, 50, kRed);
    TImage* cachedChild = Add(cached, 10, 10, 10, 10, kWhite);
    TImage* plain = Add(root, 100, 10, 50, 50, kGreen, false);
    TImage* underPlain = Add(plain, 10, 10, 10, 10, kBlue);
    // The pass starts below a parent already in the cache (the manager's
    // root screen plays that part).
    root->SetFlags(root->GetFlags() | TWindow::kWindowInCache);

    env.gl.BeginFrame(kGrey);
    EXPECT_TRUE(cached->DoDraw(TWindow::kDrawRenderTarget));
    EXPECT_FALSE(plain->DoDraw(TWindow::kDrawRenderTarget)) << "not cacheable";
    EXPECT_EQ(env.Rgb(12, 12), kRed);
    EXPECT_EQ(env.Rgb(25, 25), kWhite) << "its parent is in the cache now";
    EXPECT_EQ(env.Rgb(102, 12), kGrey);
    EXPECT_EQ(env.Rgb(115, 15), kGrey) << "cacheable, but under a window outside the cache";
    env.EndFrame();
    EXPECT_TRUE(cached->GetFlags() & TWindow::kWindowInCache);
    EXPECT_TRUE(cachedChild->GetFlags() & TWindow::kWindowInCache);
    EXPECT_FALSE(plain->GetFlags() & TWindow::kWindowInCache);
    EXPECT_FALSE(underPlain->GetFlags() & TWindow::kWindowInCache);

    root->SetFlags(root->GetFlags() & ~TWindow::kWindowInCache);
    env.Draw(root, TWindow::kDrawSkipCached, kGrey);
    EXPECT_EQ(env.Rgb(12, 12), kGrey) << "drawn into the cache already";
    EXPECT_EQ(env.Rgb(25, 25), kGrey);
    EXPECT_EQ(env.Rgb(102, 12), kGreen);
    EXPECT_EQ(env.Rgb(115, 25), kBlue);
    env.EndFrame();
}

}  // namespace
