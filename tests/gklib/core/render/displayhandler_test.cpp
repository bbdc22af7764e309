/*
 * Runs the renderer singleton on whatever display handler the installed factory makes. The factory
 * is process-wide, so the fixture installs the null one before each of its tests and, afterwards,
 * shuts the renderer down before clearing it. The death test clears the factory and expects the
 * program to end. The fixture's test then goes through display size, viewports, blend mode, a
 * texture and a render target in turn, reading the state back through the renderer or the handler.
 */
#include "core/render/displayhandler.h"

#include <gtest/gtest.h>

#include "core/asset/assetmanager.h"
#include "core/render/nulldisplayhandler.h"
#include "core/render/renderer.h"
#include "core/render/texture.h"

namespace {

// No display is the one thing the program cannot do without.
TEST(DisplayHandlerDeathTest, WithoutABackEndTheRendererStopsTheProgram) {
    TDisplayHandler::SetFactory(nullptr);
    // EXPECT_EXIT runs the statement in a child process and matches the pattern against its
    // stderr, so the exit does not end the test run.
    EXPECT_EXIT(TRenderer::GetInstance(), ::testing::ExitedWithCode(1),
                "^No display back end is installed; the program stops\n$");
}

class NullDisplayTest : public ::testing::Test {
protected:
    void SetUp() override { TDisplayHandler::SetFactory(&TNullDisplayHandler::Create); }
    void TearDown() override {
        TRenderer::ShutDown();
        TDisplayHandler::SetFactory(nullptr);
    }
    void ExpectViewport(const TRect& expected) {
        TRect v;
        TRenderer::GetInstance()->GetViewport(&v);
        EXPECT_EQ(v, expected);
    }
    TAssetManager assets;
};

// The renderer runs on the installed factory's handler; the null one keeps
// the state callers read back and makes surfaces that hold no pixels.
TEST_F(NullDisplayTest, TheRendererRunsOnTheInstalledBackEnd) {
    TRenderer* renderer = TRenderer::GetInstance();
    TDisplayHandler* display = renderer->GetDisplayHandler();
    ASSERT_NE(display, nullptr);
    display->SetDisplay(800, 600, false, false, false, false);
    unsigned width = 0, height = 0;
    // Starts as true so that the false read below shows GetDisplay wrote it.
    bool fullscreen = true;
    display->GetDisplay(&width, &height, &fullscreen);
    EXPECT_EQ(width, 800u);
    EXPECT_EQ(height, 600u);
    EXPECT_FALSE(fullscreen);  // no display host
    ExpectViewport(TRect(0, 0, 800, 600));

    renderer->PushViewport(TRect(10, 20, 110, 220));
    ExpectViewport(TRect(10, 20, 110, 220));
    renderer->PopViewport();
    renderer->PopViewport();  // the display's entry stays
    ExpectViewport(TRect(0, 0, 800, 600));

    renderer->SetBlendMode(TRenderer::kBlendAdditive);
    EXPECT_EQ(display->GetBlendMode(), TRenderer::kBlendAdditive);

    boost::shared_ptr<TTexture> texture = TTexture::Create(100, 30, true);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->GetWidth(), 100u);
    EXPECT_EQ(texture->GetHeight(), 30u);
    TColor32* pixels = nullptr;
    unsigned pitch = 0;
    EXPECT_FALSE(texture->Lock(&pixels, &pitch));

    ASSERT_TRUE(renderer->BeginRenderTarget(texture, TRenderer::kRenderTargetAlpha));
    EXPECT_TRUE(renderer->InDraw());
    ExpectViewport(TRect(0, 0, 100, 30));
    EXPECT_TRUE(renderer->Begin2d());
    // Additive was set before the render target opened; Begin2d puts the mode back to normal.
    EXPECT_EQ(display->GetBlendMode(), TRenderer::kBlendNormal);
    renderer->End2d();
    renderer->EndRenderTarget();
    ExpectViewport(TRect(0, 0, 800, 600));
}

}  // namespace
