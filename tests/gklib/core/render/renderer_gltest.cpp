// The renderer over Mesa: brackets and their messages, blend modes, fills
// in viewports, clip and viewport stacks, render targets, the frame rate and
// the HUD toggle. Pixels are drawn and read back.
#include "core/render/renderer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/render/texture.h"
#include "core/render/texturedata.h"
#include "core/render/vertexset.h"
#include "gklib/support/dbgcapture.h"
#include "gklib/support/fake_time.h"
#include "gklib/support/glenv.h"
#include "gklib/support/texturepixel.h"
#include "gl/gldisplayhandler.h"
#include "sdl/glwindow.h"

namespace {

const uint32_t kBackground = 0x336699;  // (51, 102, 153)

// A screen-space quad of one colour over viewport pixels (l, t)-(r, b).
void FillQuad(float l, float t, float r, float b, const TColor& colour) {
    TTransformedLitVert v[4];
    TVec2 corners[4] = {TVec2(l, t), TVec2(r, t), TVec2(r, b), TVec2(l, b)};
    const TVec2 uv[2] = {TVec2(0, 0), TVec2(1, 1)};
    CreateVertsFromRect(TVec2(0, 0), v, corners, uv, TMat3(), colour.a, colour);
    TVertexSet set(v, 4);
    TRenderer::GetInstance()->DrawVertices(TRenderer::kDrawTriFan, set);
}

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(env.Ready()); }
    void TearDown() override { EXPECT_EQ(env.GLError(), 0u) << "an OpenGL call was refused"; }
    GLTestEnv env;
};

TEST_F(RendererTest, BracketMisuseIsRefusedWithItsMessage) {
    TRenderer* r = env.Renderer();
    DbgCapture dbg;
    EXPECT_FALSE(r->Begin2d());
    EXPECT_TRUE(dbg.contains("ERROR: Calling Begin2d outside of a BeginDraw or BeginRenderTarget block!"));
    EXPECT_FALSE(r->In2d());

    r->End2d();
    EXPECT_TRUE(dbg.contains("End2d called when not in Begin2d state"));

    TTransformedLitVert v[3];
    TVertexSet set(v, 3);
    r->DrawVertices(TRenderer::kDrawTriangles, set);
    EXPECT_TRUE(dbg.contains("DrawVertices called when not in Begin2d or Begin3d state"));
    unsigned short indices[3] = {0, 1, 2};
    r->DrawIndexedVertices(TRenderer::kDrawTriangles, set, indices, 3);
    EXPECT_TRUE(dbg.contains("DrawIndexedVertices called when not in Begin2d or Begin3d state"));

    ASSERT_TRUE(r->BeginDraw(false));
    EXPECT_TRUE(r->InDraw());
    EXPECT_TRUE(r->Begin2d());
    dbg.clear();
    EXPECT_FALSE(r->Begin2d());
    EXPECT_TRUE(dbg.contains("Begin2d called when already in Begin2d state"));
    EXPECT_TRUE(r->In2d());

    // A render target cannot open inside a frame; the flags stay.
    boost::shared_ptr<TTexture> target = TTexture::Create(16, 16, true);
    ASSERT_TRUE(target);
    EXPECT_FALSE(r->BeginRenderTarget(target, TRenderer::kRenderTargetAlpha));
    EXPECT_FALSE(r->InRenderTarget());
    EXPECT_TRUE(r->InDraw());

    r->End2d();
    EXPECT_FALSE(r->In2d());
    r->EndDraw(false);
    EXPECT_FALSE(r->InDraw());
    EXPECT_FALSE(r->In3d());

    // Inside a render target 2-D drawing is allowed; a simple texture is
    // never a target.
    ASSERT_TRUE(r->BeginRenderTarget(target, TRenderer::kRenderTargetAlpha));
    EXPECT_TRUE(r->InDraw());
    EXPECT_TRUE(r->Begin2d());
    r->End2d();
    r->EndRenderTarget();
    EXPECT_FALSE(r->InDraw());

    // TBegin2d leaves 2-D once, and only when it entered it.
    ASSERT_TRUE(r->BeginDraw(false));
    {
        TBegin2d scope;
        EXPECT_TRUE(scope.Entered());
        TBegin2d nested;
        EXPECT_FALSE(nested.Entered());
        nested.Done();
        EXPECT_TRUE(r->In2d());
        scope.Done();
        EXPECT_FALSE(r->In2d());
        scope.Done();
    }
    r->EndDraw(false);

    // 2-D left open past the end of the frame: End2d says so and still
    // leaves it.
    ASSERT_TRUE(r->BeginDraw(false));
    ASSERT_TRUE(r->Begin2d());
    r->EndDraw(false);
    dbg.clear();
    r->End2d();
    EXPECT_TRUE(dbg.contains("ERROR: Calling End2d after EndDraw or EndRenderTarget!"));
    EXPECT_FALSE(r->In2d());
}

TEST_F(RendererTest, EachBlendModeOverAKnownBackground) {
    const TColor src(1.0f, 0.5f, 0.25f, 0.5f);
    const float dst[3] = {51 / 255.0f, 102 / 255.0f, 153 / 255.0f};
    const float s[3] = {src.r, src.g, src.b};
    struct Case {
        TRenderer::EBlendMode mode;
        float (*expected)(float s, float a, float d);
    };
    const Case cases[] = {
        {TRenderer::kBlendNormal, [](float s, float a, float d) { return s * a + d * (1 - a); }},
        {TRenderer::kBlendOpaque, [](float s, float, float) { return s; }},
        {TRenderer::kBlendAdditive, [](float s, float a, float d) { return std::min(1.0f, s * a + d); }},
        {TRenderer::kBlendSubtractive, [](float s, float, float d) { return d * (1 - s); }},
        {TRenderer::kBlendMultiply, [](float s, float, float d) { return d * s; }},
    };
    for (const Case& c : cases) {
        env.BeginFrame(kBackground);
        ASSERT_TRUE(env.Renderer()->Begin2d());
        env.Renderer()->SetTexture(boost::shared_ptr<TTexture>());
        env.Renderer()->SetBlendMode(c.mode);
        FillQuad(10, 10, 50, 50, src);
        env.Renderer()->End2d();
        const uint32_t p = env.Pixel(30, 30);
        const int channels[3] = {Red(p), Green(p), Blue(p)};
        for (int i = 0; i < 3; ++i) {
            const int want = static_cast<int>(std::lround(c.expected(s[i], src.a, dst[i]) * 255));
            EXPECT_NEAR(channels[i], want, 2) << "mode " << c.mode << " channel " << i << " pixel " << Hex(p);
        }
        // Outside the quad the background is untouched.
        EXPECT_TRUE(Near(env.Pixel(60, 60) & 0xFFFFFF, kBackground, 1)) << Hex(env.Pixel(60, 60));
        env.EndFrame();
    }
}

// Sprites of two textures and untextured quads in several blend modes,
// overlapping: the back end gathers runs of them into batches, and the
// picture must be the one of drawing each in turn. A batch that took a
// later draw of its texture ahead of an earlier draw of another, or drew a
// quad with the blend mode of the batch before it, gives other colours.
TEST_F(RendererTest, BatchedDrawsKeepTheirOrderTexturesAndBlendModes) {
    auto solid = [](uint32_t argb) {
        boost::shared_ptr<TTexture> t = TTexture::Create(8, 8, true);
        TColor32* pixels = nullptr;
        unsigned pitch = 0;
        if (t && t->Lock(&pixels, &pitch)) {
            for (int i = 0; i < 8 * 8; ++i) pixels[(i / 8) * pitch + i % 8] = TColor32(argb);
            t->Unlock();
        }
        return t;
    };
    boost::shared_ptr<TTexture> red = solid(0xFFFF0000u), green = solid(0xFF00FF00u);
    ASSERT_TRUE(red && green);
    TRenderer* r = env.Renderer();
    env.BeginFrame(kBackground);
    ASSERT_TRUE(r->Begin2d());
    // Each sprite centred on (40, 40), 8 x 8 pixels scaled 4 times: 32 x 32.
    red->DrawSprite(40, 40, 0.5f, 4.0f, 0.0f, 0);  // normal blend from Begin2d
    r->SetBlendMode(TRenderer::kBlendAdditive);
    red->DrawSprite(40, 40, 0.5f, 4.0f, 0.0f, 0);    // the same texture, another blend mode
    green->DrawSprite(40, 40, 0.5f, 4.0f, 0.0f, 0);  // another texture, the same blend mode
    r->SetTexture(boost::shared_ptr<TTexture>());
    r->SetBlendMode(TRenderer::kBlendMultiply);
    FillQuad(24, 24, 40, 56, TColor(0.5f, 1.0f, 1.0f, 1.0f));  // the left half
    r->SetBlendMode(TRenderer::kBlendNormal);
    green->DrawSprite(48, 40, 1.0f, 1.0f, 0.0f, 0);  // 8 x 8 at (44, 36)
    r->End2d();

    // Normal: s a + d (1 - a); additive: s a + d; multiply: d s.
    double c[3] = {51, 102, 153};
    for (double& v : c) v *= 0.5;
    c[0] += 127.5;
    c[0] = std::min(255.0, c[0] + 127.5);
    c[1] = std::min(255.0, c[1] + 127.5);
    const double right[3] = {c[0], c[1], c[2]};
    const double left[3] = {c[0] * 0.5, c[1], c[2]};
    struct Probe {
        int x, y;
        double rgb[3];
    };
    const Probe probes[] = {{30, 40, {left[0], left[1], left[2]}},
                            {52, 30, {right[0], right[1], right[2]}},
                            {46, 40, {0, 255, 0}},
                            {60, 40, {51, 102, 153}}};
    for (const Probe& probe : probes) {
        const uint32_t p = env.Pixel(probe.x, probe.y);
        const int got[3] = {Red(p), Green(p), Blue(p)};
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(got[i], probe.rgb[i], 2.5) << "(" << probe.x << ", " << probe.y << ") " << Hex(p);
    }
    env.EndFrame();
}

// What waits in a batch is drawn as it was when it was submitted: more
// sprites than one batch holds all appear; a clip change cuts only what
// follows it; pixels a texture receives after a sprite was submitted, or a
// caller's vertex array written again, do not reach that sprite.
TEST_F(RendererTest, BatchedDrawsAreDrawnAsSubmitted) {
    TRenderer* r = env.Renderer();
    env.BeginFrame(kBackground);
    ASSERT_TRUE(r->Begin2d());
    r->SetTexture(boost::shared_ptr<TTexture>());
    // 5000 one-pixel quads, each its own colour: more than four thousand
    // sprites fill a batch.
    const int columns = 100, count = 5000;
    auto colourOf = [](int i) { return TColor(float(i & 255) / 255.0f, float(i >> 8) / 255.0f, 0.5f, 1.0f); };
    for (int i = 0; i < count; ++i) {
        const float x = float(100 + i % columns), y = float(100 + i / columns);
        FillQuad(x, y, x + 1, y + 1, colourOf(i));
    }
    // A clip pushed between two quads cuts the second only.
    FillQuad(10, 10, 30, 20, TColor(1, 0, 0, 1));
    r->PushClippingRectangle(TURect(0, 0, 20, 600));
    FillQuad(10, 30, 30, 40, TColor(0, 1, 0, 1));
    r->PopClippingRectangle();
    // A texture written after its first sprite was submitted.
    boost::shared_ptr<TTexture> picture = TTexture::Create(4, 4, true);
    ASSERT_TRUE(picture);
    auto paint = [&](uint32_t argb) {
        TColor32* pixels = nullptr;
        unsigned pitch = 0;
        ASSERT_TRUE(picture->Lock(&pixels, &pitch));
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) pixels[size_t(y) * pitch + size_t(x)] = TColor32(argb);
        picture->Unlock();
    };
    paint(0xFFFF0000u);
    picture->DrawSprite(52, 12, 1.0f, 1.0f, 0.0f, 0);  // 4 x 4 at (50, 10)
    paint(0xFF0000FFu);
    picture->DrawSprite(62, 12, 1.0f, 1.0f, 0.0f, 0);
    const TColor32 yellow[16] = {
        TColor32(0xFFFFFF00u), TColor32(0xFFFFFF00u), TColor32(0xFFFFFF00u), TColor32(0xFFFFFF00u),
        TColor32(0xFFFFFF00u), TColor32(0xFFFFFF00u), TColor32(0xFFFFFF00u), TColor32(0xFFFFFF00u),
        TColor32(0xFFFFFF00u), TColor32(0xFFFFFF00u), TColor32(0xFFFFFF00u), TColor32(0xFFFFFF00u),
        TColor32(0xFFFFFF00u), TColor32(0xFFFFFF00u), TColor32(0xFFFFFF00u), TColor32(0xFFFFFF00u)};
    ASSERT_TRUE(picture->UpdateRect(0, 0, 4, 4, yellow, 4));
    picture->DrawSprite(72, 12, 1.0f, 1.0f, 0.0f, 0);
    // One vertex array drawn, written again and drawn elsewhere.
    r->SetTexture(boost::shared_ptr<TTexture>());
    TTransformedLitVert v[4];
    TVertexSet set(v, 4);
    TVec2 first[4] = {TVec2(50, 30), TVec2(54, 30), TVec2(54, 34), TVec2(50, 34)};
    const TVec2 uv[2] = {TVec2(0, 0), TVec2(1, 1)};
    CreateVertsFromRect(TVec2(0, 0), v, first, uv, TMat3(), 1.0f, TColor(1, 1, 1, 1));
    r->DrawVertices(TRenderer::kDrawTriFan, set);
    TVec2 second[4] = {TVec2(60, 30), TVec2(64, 30), TVec2(64, 34), TVec2(60, 34)};
    CreateVertsFromRect(TVec2(0, 0), v, second, uv, TMat3(), 1.0f, TColor(0, 0, 0, 1));
    r->DrawVertices(TRenderer::kDrawTriFan, set);
    r->End2d();

    int wrong = 0;
    for (int i = 0; i < count && wrong < 5; ++i) {
        const uint32_t p = env.Pixel(100 + i % columns, 100 + i / columns);
        const TColor c = colourOf(i);
        const uint32_t want = 0xFF000000u | uint32_t(std::lround(c.r * 255)) << 16 |
                              uint32_t(std::lround(c.g * 255)) << 8 | 0x80u;
        if (!Near(p | 0xFF000000u, want, 1)) {
            ++wrong;
            ADD_FAILURE() << "quad " << i << ": " << Hex(p) << ", wanted " << Hex(want);
        }
    }
    EXPECT_TRUE(Near(env.Pixel(25, 15) & 0xFFFFFF, 0xFF0000, 1)) << Hex(env.Pixel(25, 15));
    EXPECT_TRUE(Near(env.Pixel(15, 35) & 0xFFFFFF, 0x00FF00, 1)) << Hex(env.Pixel(15, 35));
    EXPECT_TRUE(Near(env.Pixel(25, 35) & 0xFFFFFF, kBackground, 1)) << Hex(env.Pixel(25, 35));
    EXPECT_TRUE(Near(env.Pixel(51, 11) & 0xFFFFFF, 0xFF0000, 1)) << Hex(env.Pixel(51, 11));
    EXPECT_TRUE(Near(env.Pixel(61, 11) & 0xFFFFFF, 0x0000FF, 1)) << Hex(env.Pixel(61, 11));
    EXPECT_TRUE(Near(env.Pixel(71, 11) & 0xFFFFFF, 0xFFFF00, 1)) << Hex(env.Pixel(71, 11));
    EXPECT_TRUE(Near(env.Pixel(52, 32) & 0xFFFFFF, 0xFFFFFF, 1)) << Hex(env.Pixel(52, 32));
    EXPECT_TRUE(Near(env.Pixel(62, 32) & 0xFFFFFF, 0x000000, 1)) << Hex(env.Pixel(62, 32));
    env.EndFrame();
}

TEST_F(RendererTest, FillInAViewportIsMovedAndCut) {
    TRenderer* r = env.Renderer();
    env.BeginFrame(0x000000);
    r->PushViewport(TRect(100, 50, 300, 200));
    TRect vp;
    r->GetViewport(&vp);
    EXPECT_EQ(vp, TRect(100, 50, 300, 200));
    r->FillRect(TURect(10, 10, 20, 20), TColor(1, 0, 0, 1));
    // Reaches past the viewport's right edge: cut at 300.
    r->FillRect(TURect(190, 100, 250, 110), TColor(0, 1, 0, 1));
    r->PopViewport();
    EXPECT_EQ((env.Pixel(110, 60) & 0xFFFFFF), 0xFF0000u);
    EXPECT_EQ((env.Pixel(119, 69) & 0xFFFFFF), 0xFF0000u);
    EXPECT_EQ((env.Pixel(120, 70) & 0xFFFFFF), 0x000000u);
    EXPECT_EQ((env.Pixel(109, 59) & 0xFFFFFF), 0x000000u);
    EXPECT_EQ((env.Pixel(299, 155) & 0xFFFFFF), 0x00FF00u);
    EXPECT_EQ((env.Pixel(300, 155) & 0xFFFFFF), 0x000000u);
    // The fill does not blend: a transparent colour replaces the pixels.
    r->FillRect(TURect(0, 0, 5, 5), TColor(0, 0, 1, 0));
    EXPECT_EQ((env.Pixel(2, 2) & 0xFFFFFF), 0x0000FFu);
    env.EndFrame();
}

TEST_F(RendererTest, ClipStackLimitsDrawingAndKeepsItsBottom) {
    TRenderer* r = env.Renderer();
    EXPECT_EQ(r->GetClippingRectangle(), TURect(0, 0, 800, 600));
    env.BeginFrame(0x000000);
    ASSERT_TRUE(r->Begin2d());
    r->SetBlendMode(TRenderer::kBlendOpaque);
    r->PushClippingRectangle(TURect(100, 100, 200, 150));
    EXPECT_EQ(r->GetClippingRectangle(), TURect(100, 100, 200, 150));
    FillQuad(0, 0, 800, 600, TColor(1, 1, 1, 1));
    r->PopClippingRectangle();
    EXPECT_EQ((env.Pixel(100, 100) & 0xFFFFFF), 0xFFFFFFu);
    EXPECT_EQ((env.Pixel(199, 149) & 0xFFFFFF), 0xFFFFFFu);
    EXPECT_EQ((env.Pixel(200, 120) & 0xFFFFFF), 0u);
    EXPECT_EQ((env.Pixel(150, 150) & 0xFFFFFF), 0u);
    EXPECT_EQ((env.Pixel(99, 120) & 0xFFFFFF), 0u);
    // The bottom entry is never popped.
    r->PopClippingRectangle();
    EXPECT_EQ(r->GetClippingRectangle(), TURect(0, 0, 800, 600));
    FillQuad(0, 0, 800, 600, TColor(1, 0, 0, 1));
    EXPECT_EQ((env.Pixel(500, 500) & 0xFFFFFF), 0xFF0000u);
    r->End2d();
    env.EndFrame();
}

TEST_F(RendererTest, ViewportStackPlacesLocalCoordinates) {
    TRenderer* r = env.Renderer();
    env.BeginFrame(0x000000);
    ASSERT_TRUE(r->Begin2d());
    r->SetBlendMode(TRenderer::kBlendOpaque);
    // Partly off the left edge: local x 30 lands on the window's left edge.
    r->PushViewport(TRect(-30, 0, 170, 100));
    FillQuad(30, 10, 40, 20, TColor(0, 1, 0, 1));
    r->PushViewport(TRect(400, 300, 500, 400));
    FillQuad(0, 0, 10, 10, TColor(0, 0, 1, 1));
    r->PopViewport();
    // Back in the first viewport.
    FillQuad(50, 50, 60, 60, TColor(1, 0, 0, 1));
    r->PopViewport();
    // The base entry stays.
    r->PopViewport();
    TRect vp;
    r->GetViewport(&vp);
    EXPECT_EQ(vp, TRect(0, 0, 800, 600));
    r->End2d();
    EXPECT_EQ((env.Pixel(0, 10) & 0xFFFFFF), 0x00FF00u);
    EXPECT_EQ((env.Pixel(9, 19) & 0xFFFFFF), 0x00FF00u);
    EXPECT_EQ((env.Pixel(10, 15) & 0xFFFFFF), 0u);
    EXPECT_EQ((env.Pixel(400, 300) & 0xFFFFFF), 0x0000FFu);
    EXPECT_EQ((env.Pixel(410, 310) & 0xFFFFFF), 0u);
    EXPECT_EQ((env.Pixel(20, 50) & 0xFFFFFF), 0xFF0000u);
    env.EndFrame();
}

TEST_F(RendererTest, RenderTargetIsCopiedIntoItsTextureUpright) {
    TRenderer* r = env.Renderer();
    struct Case {
        TRenderer::ERenderTargetMode mode;
        int expectedAlpha;
    };
    for (const Case& c :
         {Case{TRenderer::kRenderTargetOpaque, 255}, Case{TRenderer::kRenderTargetAlpha, 128}}) {
        boost::shared_ptr<TTexture> target = TTexture::Create(100, 40, true);
        ASSERT_TRUE(target);
        ASSERT_TRUE(r->BeginRenderTarget(target, c.mode));
        ASSERT_TRUE(r->Begin2d());
        r->FillRect(TURect(0, 0, 100, 40), TColor(0, 0, 0, 0));
        r->SetBlendMode(TRenderer::kBlendOpaque);
        // Red band along the top rows, green box at the bottom right.
        FillQuad(0, 0, 100, 5, TColor(1, 0, 0, 128 / 255.0f));
        r->FillRect(TURect(90, 30, 100, 40), TColor(0, 1, 0, 128 / 255.0f));
        r->End2d();
        r->EndRenderTarget();
        EXPECT_FALSE(r->InDraw());
        const uint32_t top = TexturePixel(target, 50, 2);
        EXPECT_TRUE(Near(top & 0xFFFFFF, 0xFF0000, 1)) << Hex(top);
        EXPECT_NEAR(Alpha(top), c.expectedAlpha, 1) << "mode " << c.mode;
        const uint32_t corner = TexturePixel(target, 95, 35);
        EXPECT_TRUE(Near(corner & 0xFFFFFF, 0x00FF00, 1)) << Hex(corner);
        const uint32_t middle = TexturePixel(target, 50, 20);
        EXPECT_EQ(middle & 0xFFFFFF, 0u) << Hex(middle);
    }
}

TEST_F(RendererTest, CopyModeStartsFromTheTexturesImage) {
    TRenderer* r = env.Renderer();
    boost::shared_ptr<TTexture> target = TTexture::Create(32, 32, true);
    ASSERT_TRUE(target);
    r->FillRect(TURect(0, 0, 32, 32), TColor(0, 0, 1, 1), target);
    ASSERT_TRUE(r->BeginRenderTarget(target, TRenderer::kRenderTargetCopyAlpha));
    ASSERT_TRUE(r->Begin2d());
    r->SetBlendMode(TRenderer::kBlendOpaque);
    FillQuad(0, 0, 16, 32, TColor(1, 0, 0, 1));
    r->End2d();
    r->EndRenderTarget();
    EXPECT_EQ(TexturePixel(target, 4, 4), 0xFFFF0000u);
    EXPECT_EQ(TexturePixel(target, 20, 20), 0xFF0000FFu);
}

TEST_F(RendererTest, AlphaPaintingChangesOnlyTheAlphaChannel) {
    TRenderer* r = env.Renderer();
    boost::shared_ptr<TTexture> target = TTexture::Create(8, 8, true);
    ASSERT_TRUE(target);
    r->FillRect(TURect(0, 0, 8, 8), TColor(0, 1, 0, 1), target);
    ASSERT_TRUE(r->BeginRenderTarget(target, TRenderer::kRenderTargetAlphaPainting));
    ASSERT_TRUE(r->Begin2d());
    r->SetTexture(boost::shared_ptr<TTexture>());
    FillQuad(0, 0, 4, 8, TColor(1, 0, 0, 128 / 255.0f));
    r->End2d();
    r->EndRenderTarget();
    const uint32_t painted = TexturePixel(target, 1, 1);
    EXPECT_EQ(painted & 0xFFFFFF, 0x00FF00u) << Hex(painted);
    EXPECT_NEAR(Alpha(painted), 128, 1) << Hex(painted);
    EXPECT_EQ(TexturePixel(target, 6, 6), 0x0000FF00u);
}

// Inside an alpha-painting target the vertex alpha is what is drawn, and the
// blend modes take their alpha-target factors: 0, 2 and 3 add, 1 replaces,
// 4 multiplies.
TEST_F(RendererTest, BlendModesInsideAnAlphaPaintingTarget) {
    TRenderer* r = env.Renderer();
    struct Case {
        TRenderer::EBlendMode mode;
        int alpha;  // 0.5 already painted, then 0.25 drawn
    };
    const Case cases[] = {{TRenderer::kBlendNormal, 191},
                          {TRenderer::kBlendOpaque, 64},
                          {TRenderer::kBlendAdditive, 191},
                          {TRenderer::kBlendSubtractive, 191},
                          {TRenderer::kBlendMultiply, 32}};
    for (const Case& c : cases) {
        boost::shared_ptr<TTexture> target = TTexture::Create(8, 8, true);
        ASSERT_TRUE(target);
        ASSERT_TRUE(r->BeginRenderTarget(target, TRenderer::kRenderTargetAlphaPainting));
        ASSERT_TRUE(r->Begin2d());
        r->SetTexture(boost::shared_ptr<TTexture>());
        r->FillRect(TURect(0, 0, 8, 8), TColor(0, 0, 0, 0.5f));
        r->SetBlendMode(c.mode);
        FillQuad(0, 0, 8, 8, TColor(1, 1, 1, 0.25f));
        r->End2d();
        r->EndRenderTarget();
        EXPECT_NEAR(Alpha(TexturePixel(target, 4, 4)), c.alpha, 2) << "mode " << c.mode;
    }
}

TEST_F(RendererTest, FrameRateOverFifteenFrames) {
    TFakeTime time;
    TRenderer* r = env.Renderer();
    EXPECT_EQ(r->GetFrameRate(), 0.0f);
    for (int i = 0; i < 15; ++i) {
        ASSERT_TRUE(r->BeginDraw(false));
        r->EndDraw(false);
        time.Advance(1);
        if (i < 14) {
            EXPECT_EQ(r->GetFrameRate(), 0.0f);
        }
    }
    EXPECT_NEAR(r->GetFrameRate(), 15000.0f / 14.0f, 0.01f);
}

TEST_F(RendererTest, OptionsAndHUDToggle) {
    TRenderer* r = env.Renderer();
    EXPECT_TRUE(r->GetFpsOption());
    r->SetOption("fps", "0");
    EXPECT_FALSE(r->GetFpsOption());
    r->SetOption("new_subtractive", "1");
    EXPECT_TRUE(r->GetTextureSquareFlag());
    r->SetOption("texture_rectangle", "1");
    EXPECT_FALSE(r->GetTextureSquareFlag());
    r->SetOption("texture_rectangle", "0");
    EXPECT_TRUE(r->GetTextureSquareFlag());

    EXPECT_FALSE(r->ToggleHUD());
    EXPECT_TRUE(r->IsHUDVisible());
    EXPECT_TRUE(r->GetHUDText().find(str("Stagecraft Version 4.0.15.1<br>")) != str::kNotFound);
    // The overlay is drawn after the frame: red text on a black panel over
    // (0, 0, 300, 64).
    env.BeginFrame(0xFFFFFF);
    env.EndFrame();
    int red = 0, black = 0, other = 0;
    for (uint32_t p : env.Pixels(0, 0, 300, 64)) {
        if ((p & 0xFFFFFF) == 0) {
            ++black;
        } else if (Red(p) > 0 && Green(p) == 0 && Blue(p) == 0) {
            ++red;
        } else {
            ++other;
        }
    }
    EXPECT_GT(red, 100);
    EXPECT_GT(black, 300 * 64 / 2);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(env.Pixel(310, 10) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(env.Pixel(10, 70) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_TRUE(r->ToggleHUD());
    EXPECT_FALSE(r->IsHUDVisible());
}

TEST_F(RendererTest, CaptureTextureTakesTheFinishedFrameOnce) {
    TRenderer* r = env.Renderer();
    boost::shared_ptr<TTexture> wrongSize = TTexture::Create(64, 64, false);
    r->SetCaptureTexture(wrongSize);
    EXPECT_FALSE(r->GetCaptureTexture());
    boost::shared_ptr<TTexture> capture = TTexture::Create(800, 600, false);
    ASSERT_TRUE(capture);
    r->SetCaptureTexture(capture);
    EXPECT_EQ(r->GetCaptureTexture(), capture);
    env.BeginFrame(0x000000);
    r->FillRect(TURect(0, 0, 10, 10), TColor(1, 0, 0, 1));
    env.EndFrame();
    EXPECT_FALSE(r->GetCaptureTexture());
    EXPECT_EQ(TexturePixel(capture, 5, 5), 0xFFFF0000u);
    EXPECT_EQ(TexturePixel(capture, 15, 15), 0xFF000000u);
    EXPECT_EQ(TexturePixel(capture, 5, 595), 0xFF000000u);
}

// Each vertex kind lands where its coordinates say, inside a viewport.
TEST_F(RendererTest, VertexKindsAndPrimitives) {
    TRenderer* r = env.Renderer();
    boost::shared_ptr<TTexture> white = TTexture::Create(4, 4, true);
    ASSERT_TRUE(white);
    r->FillRect(TURect(0, 0, 4, 4), TColor(1, 1, 1, 1), white);
    env.BeginFrame(0x000000);
    ASSERT_TRUE(r->Begin2d());
    r->SetBlendMode(TRenderer::kBlendOpaque);
    r->PushViewport(TRect(100, 100, 300, 300));

    // Kind 1 through the viewport's pixel projection: local (10, 10).
    TLitVert lit[4];
    const float litCorners[4][2] = {{10, 10}, {20, 10}, {20, 20}, {10, 20}};
    for (int i = 0; i < 4; ++i) {
        lit[i].position = TVec3(litCorners[i][0], litCorners[i][1], 0);
        lit[i].diffuse = TColor32(255, 0, 0, 255);
    }
    TVertexSet litSet(lit, 4);
    r->DrawVertices(TRenderer::kDrawTriFan, litSet);

    // Kind 3 in absolute pixels, cut to the viewport: (90, 150)-(110, 160)
    // shows only from x 100 on.
    TPreScaledTransformedLitVert abs[4];
    const float absCorners[4][2] = {{90, 150}, {110, 150}, {110, 160}, {90, 160}};
    for (int i = 0; i < 4; ++i) {
        abs[i].position = TVec3(absCorners[i][0], absCorners[i][1], 0.1f);
        abs[i].diffuse = TColor32(0, 255, 0, 255);
    }
    TVertexSet absSet(abs, 4);
    r->DrawVertices(TRenderer::kDrawTriFan, absSet);

    // Lines are drawn untextured even with a texture current; the
    // texture's white would otherwise be modulated to the vertex colour
    // just the same, so a dark texture shows the difference.
    boost::shared_ptr<TTexture> dark = TTexture::Create(4, 4, true);
    r->FillRect(TURect(0, 0, 4, 4), TColor(0, 0, 0, 1), dark);
    r->SetTexture(dark);
    TTransformedLitVert line[2];
    line[0].position = TVec3(0, 50.5f, 0.1f);
    line[1].position = TVec3(100, 50.5f, 0.1f);
    line[0].diffuse = line[1].diffuse = TColor32(0, 0, 255, 255);
    TVertexSet lineSet(line, 2);
    r->DrawVertices(TRenderer::kDrawLines, lineSet);

    // Indexed drawing of screen-space vertices, textured white.
    r->SetTexture(white);
    // An unknown type draws points (textured, like the triangle types).
    TTransformedLitVert point[1];
    point[0].position = TVec3(150.5f, 150.5f, 0.1f);
    point[0].diffuse = TColor32(255, 255, 0, 255);
    point[0].uv = TVec2(0.5f, 0.5f);
    TVertexSet pointSet(point, 1);
    r->DrawVertices(static_cast<TRenderer::EDrawType>(9), pointSet);
    TTransformedLitVert quad[4];
    const float quadCorners[4][2] = {{180, 10}, {190, 10}, {190, 20}, {180, 20}};
    for (int i = 0; i < 4; ++i) {
        quad[i].position = TVec3(quadCorners[i][0], quadCorners[i][1], 0.1f);
        quad[i].diffuse = TColor32(255, 0, 255, 255);
        quad[i].uv = TVec2(0.5f, 0.5f);
    }
    unsigned short indices[6] = {0, 1, 2, 0, 2, 3};
    TVertexSet quadSet(quad, 4);
    r->DrawIndexedVertices(TRenderer::kDrawTriangles, quadSet, indices, 6);
    r->PopViewport();
    r->End2d();

    EXPECT_EQ(env.Pixel(115, 115) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(env.Pixel(121, 115) & 0xFFFFFF, 0u);
    EXPECT_EQ(env.Pixel(105, 155) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(env.Pixel(95, 155) & 0xFFFFFF, 0u);
    EXPECT_EQ(env.Pixel(150, 150) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(env.Pixel(250, 250) & 0xFFFFFF, 0xFFFF00u);
    EXPECT_EQ(env.Pixel(285, 115) & 0xFFFFFF, 0xFF00FFu);
    env.EndFrame();
}

// A display host that reports the mouse where the test wants it and lets
// the window do the rest.
class MouseHost : public TDisplayHost {
public:
    explicit MouseHost(TGLWindow* window) : mWindow(window) { TDisplayHost::SetInstance(this); }
    ~MouseHost() override { TDisplayHost::SetInstance(mWindow); }
    bool BeginDraw(bool preserve) override { return mWindow->BeginDraw(preserve); }
    void EndDraw(bool present) override { mWindow->EndDraw(present); }
    void GetMouse(int* x, int* y) override {
        *x = 200;
        *y = 100;
    }
    bool IsMouseInContent() override { return inContent; }
    bool IsFullscreen() override { return false; }
    bool IsCursorDrawn() override { return true; }
    bool inContent = true;

private:
    TGLWindow* mWindow;
};

TEST_F(RendererTest, CursorIsDrawnAtTheMouseWithItsHotSpot) {
    TRenderer* r = env.Renderer();
    boost::shared_ptr<TTexture> cursor = TTexture::Create(8, 8, false);
    ASSERT_TRUE(cursor);
    cursor->GetTextureData()->mFlags |= 0x10;  // simple, like the platform's cursor image
    TColor32* pixels = nullptr;
    unsigned pitch = 0;
    ASSERT_TRUE(cursor->Lock(&pixels, &pitch));
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            pixels[y * pitch + x] = (x < 4) ? TColor32(255, 255, 255, 255) : TColor32(255, 0, 255, 255);
        }
    }
    cursor->Unlock();
    r->GetDisplayHandler()->SetCursor(cursor, TPoint(1, 1), false);
    MouseHost host(env.Window());
    for (bool inContent : {false, true}) {
        host.inContent = inContent;
        env.BeginFrame(0x000000);
        // The back end's end of a presented frame draws the cursor.
        r->GetDisplayHandler()->EndDraw(true);
        const uint32_t expected = inContent ? 0xFFFFFFu : 0u;
        // Top-left of the image at mouse - hot spot + 1 = (200, 100).
        EXPECT_EQ(env.Pixel(200, 100) & 0xFFFFFF, expected) << inContent;
        EXPECT_EQ(env.Pixel(203, 107) & 0xFFFFFF, expected) << inContent;
        // The magenta half is transparent.
        EXPECT_EQ(env.Pixel(205, 103) & 0xFFFFFF, 0u);
        EXPECT_EQ(env.Pixel(199, 100) & 0xFFFFFF, 0u);
        env.EndFrame();
    }
    EXPECT_TRUE(cursor->IsSimple());
}

TEST_F(RendererTest, PreservedFrameStartsFromWhatWasPresented) {
    TRenderer* r = env.Renderer();
    // The first request starts keeping presented frames.
    ASSERT_TRUE(r->BeginDraw(true));
    r->EndDraw(false);
    env.BeginFrame(0x00FF00);
    r->EndDraw(true);
    env.BeginFrame(0x0000FF);
    r->EndDraw(true);
    // The back buffer now holds the older frame or garbage; a preserved
    // frame starts from the screen.
    ASSERT_TRUE(r->BeginDraw(true));
    EXPECT_EQ(env.Pixel(400, 300) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(env.Pixel(0, 599) & 0xFFFFFF, 0x0000FFu);
    r->EndDraw(false);
}

// Full screen draws the game's display off screen; presenting scales it
// into the window with black bars.
TEST_F(RendererTest, OffscreenDisplayIsScaledIntoTheWindow) {
    TRenderer* r = env.Renderer();
    // Full screen is the OpenGL back end's own business.
    TGLDisplayHandler* handler = TGLDisplayHandler::GetInstance();
    ASSERT_TRUE(handler && handler == r->GetDisplayHandler());
    ASSERT_TRUE(handler->SetOffscreenScreen(true));
    env.BeginFrame(0x0000FF);
    r->FillRect(TURect(0, 0, 400, 300), TColor(1, 0, 0, 1));
    // Pixel reads and captures see game pixels.
    EXPECT_EQ(env.Pixel(10, 10) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(env.Pixel(410, 10) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(env.Pixel(10, 310) & 0xFFFFFF, 0x0000FFu);
    handler->EndDraw(true);
    // A 400 x 400 window: the picture is 400 x 300 with 50-pixel bars at
    // top and bottom; the window's buffer is 800 x 600, so its rows 200 to
    // 550 (top-down) hold it.
    handler->PresentScaled(400, 400);
    ASSERT_TRUE(handler->SetOffscreenScreen(false));
    r->EndDraw(false);
    EXPECT_EQ(env.Pixel(100, 300) & 0xFFFFFF, 0xFF0000u);  // game (200, 100)
    EXPECT_EQ(env.Pixel(300, 300) & 0xFFFFFF, 0x0000FFu);  // game (600, 100)
    EXPECT_EQ(env.Pixel(100, 500) & 0xFFFFFF, 0x0000FFu);  // game (200, 500)
    EXPECT_EQ(env.Pixel(100, 240) & 0xFFFFFF, 0u);         // top bar
    EXPECT_EQ(env.Pixel(100, 560) & 0xFFFFFF, 0u);         // bottom bar

    // The window's own switch; the display stays game-sized.
    ASSERT_TRUE(env.Window()->SetFullscreen(true));
    EXPECT_TRUE(env.Window()->IsFullscreen());
    EXPECT_TRUE(handler->IsOffscreenScreen());
    bool fullscreen = false;
    unsigned w = 0, h = 0;
    handler->GetDisplay(&w, &h, &fullscreen);
    EXPECT_TRUE(fullscreen);
    EXPECT_EQ(w, 800u);
    env.BeginFrame(0x00FF00);
    EXPECT_EQ(env.Pixel(799, 599) & 0xFFFFFF, 0x00FF00u);
    r->EndDraw(true);
    EXPECT_TRUE(env.Window()->SetFullscreen(false));
    EXPECT_FALSE(handler->IsOffscreenScreen());
}

}  // namespace
