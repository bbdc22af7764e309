// Markup text drawn with the built-in face on Mesa's software OpenGL and
// compared with golden images (tests/gklib/core/text/golden/*.png). To make or
// remake them, run this test with GK_UPDATE_GOLDEN=1, look at the images,
// and commit them.
#include "core/text/textgraphic.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/render/displayhandler.h"
#include "core/render/renderer.h"
#include "core/render/texture.h"
#include "core/text/fontdata.h"
#include "core/text/minivecdraw.h"
#include "gklib/support/glenv.h"
#include "gklib/support/golden.h"

namespace {

class TextDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(mEnv.Ready());
        mDraw.Calibrate();
        TGkMiniVecDraw::SetInstance(&mDraw);
        TFontData::SetInstance(&mFonts);
    }
    void TearDown() override {
        for (TTextGraphic* t : mBlocks) TTextGraphic::Destroy(t);
        TGkMiniVecDraw::SetInstance(nullptr);
        TFontData::SetInstance(nullptr);
    }
    // The block drawn into a fresh opaque black texture, read back.
    std::vector<uint32_t> DrawnPixels(TTextGraphic* t, int w, int h, float scroll) {
        boost::shared_ptr<TTexture> texture = TTexture::Create(unsigned(w), unsigned(h), true);
        if (!texture) return {};
        TRenderer::GetInstance()->FillRect(TURect(0, 0, w, h), TColor(0, 0, 0, 1), texture);
        t->SetScroll(scroll);
        t->Draw(TVec2(4, 4), unsigned(h), 1.0f, 0, 1.0f, texture);
        std::vector<uint32_t> pixels(size_t(w * h));
        TColor32* locked = nullptr;
        unsigned pitch = 0;
        if (!texture->Lock(&locked, &pitch)) return {};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                pixels[size_t(y * w + x)] = locked[size_t(y) * pitch + size_t(x)].value;
        texture->Unlock();
        return pixels;
    }
    TTextGraphic* Make(const char* text, unsigned width, unsigned height, unsigned flags, unsigned size,
                       const TColor& colour = TColor(1, 1, 1, 1)) {
        TTextGraphic* t = TTextGraphic::Create(str(text), width, height, flags, nullptr, size, colour);
        mBlocks.push_back(t);
        return t;
    }

    GLTestEnv mEnv;
    TGkMiniVecDraw mDraw;
    TFontData mFonts;
    std::vector<TTextGraphic*> mBlocks;
};

TEST_F(TextDrawing, KnownStringsAtSeveralSizesOnScreen) {
    const int w = 320, h = 200;
    TTextGraphic* small = Make("Chocolate shop, 10 px: 0123456789", w, 20, 0, 10);
    TTextGraphic* body = Make("Truffles <b>bold</b> <i>italic</i> <u>under</u>", w, 24, 0, 16);
    TTextGraphic* big = Make(
        "<font color=\"ffcc00\">Big</font> <outline color=\"ff0000\" size=\"2\">Wag</outline>", w, 40, 0, 36);
    TTextGraphic* wrapped =
        Make("<center>centred text that wraps</center>", 150, 60, 0, 14, TColor(0.6f, 0.9f, 1.0f, 1.0f));
    TTextGraphic* link = Make("a <a id=\"x\" color=\"00ff00\">link</a> here<cursor>", w, 20, 0, 16);
    link->Rollover(nullptr, 0);
    TPoint onLink{20, 8};
    link->Rollover(&onLink, 0);
    EXPECT_EQ(link->GetRolloverId(), str("x"));

    mEnv.BeginFrame(0x202020);
    {
        TBegin2d in2d;
        small->Draw(TVec2(4, 2), 600, 1.0f, 0, 1.0f, boost::shared_ptr<TTexture>());
        body->Draw(TVec2(4, 20), 600, 1.0f, 0, 1.0f, boost::shared_ptr<TTexture>());
        big->Draw(TVec2(4, 44), 600, 1.0f, 0, 1.0f, boost::shared_ptr<TTexture>());
        wrapped->Draw(TVec2(4, 92), 600, 1.0f, 0, 1.0f, boost::shared_ptr<TTexture>());
        link->Draw(TVec2(170, 100), 600, 1.0f, 0, 1.0f, boost::shared_ptr<TTexture>());
    }
    std::vector<uint32_t> pixels = mEnv.Pixels(0, 0, w, h);
    mEnv.EndFrame();
    for (uint32_t& p : pixels) p |= 0xFF000000u;  // the screen's alpha is not part of the picture
    EXPECT_TRUE(MatchesGolden("gklib/core/text/golden/text_screen.png", w, h, pixels, 2));
}

TEST_F(TextDrawing, RotatedAndScaledIntoATexture) {
    const int w = 128, h = 96;
    boost::shared_ptr<TTexture> texture = TTexture::Create(w, h, true);
    ASSERT_TRUE(texture);
    // Blending into a texture keeps its alpha; copying (SetNoBlend) replaces it.
    TRenderer::GetInstance()->FillRect(TURect(0, 0, w, h), TColor(0.1f, 0.1f, 0.3f, 1), texture);
    TTextGraphic* turned = Make("Turned 30", 200, 40, 0, 16, TColor(1, 0.5f, 0.25f, 1));
    turned->SetRotation(30.0f, 0, 0);
    TTextGraphic* scaled = Make("x2", 100, 40, 0, 12);
    scaled->SetNoBlend();
    turned->Draw(TVec2(10, 4), 200, 1.0f, 0, 1.0f, texture);
    scaled->Draw(TVec2(60, 50), 200, 2.0f, 0, 0.75f, texture);

    std::vector<uint32_t> pixels(size_t(w * h));
    TColor32* locked = nullptr;
    unsigned pitch = 0;
    ASSERT_TRUE(texture->Lock(&locked, &pitch));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pixels[size_t(y * w + x)] = locked[size_t(y) * pitch + size_t(x)].value;
    texture->Unlock();
    int lit = 0;
    for (uint32_t p : pixels) lit += (p & 0xFFFFFF) != 0x1A1A4Cu;
    EXPECT_GT(lit, 100);
    EXPECT_TRUE(MatchesGolden("gklib/core/text/golden/text_texture.png", w, h, pixels, 2));
}

// Scrolling: whole lines scrolled away are not drawn and the next line takes
// the top; a fractional part moves the text up by that share of the size.
TEST_F(TextDrawing, ScrollingDrawsFromTheScrollLine) {
    const int w = 96, h = 64;
    TTextGraphic* three = Make("Zero\nOne\nTwo", 200, 200, 0, 16);
    TTextGraphic* two = Make("One\nTwo", 200, 200, 0, 16);
    const std::vector<uint32_t> fromOne = DrawnPixels(three, w, h, 1.0f);
    ASSERT_FALSE(fromOne.empty());
    EXPECT_EQ(fromOne, DrawnPixels(two, w, h, 0.0f));
    EXPECT_NE(fromOne, DrawnPixels(three, w, h, 0.0f));
    // Half a line of a 16-pixel block: 8 pixels up.
    const std::vector<uint32_t> half = DrawnPixels(three, w, h, 1.5f);
    int lit = 0;
    for (int y = 0; y + 8 < h; ++y)
        for (int x = 0; x < w; ++x) {
            ASSERT_EQ(half[size_t(y * w + x)], fromOne[size_t((y + 8) * w + x)]) << x << "," << y;
            lit += (half[size_t(y * w + x)] & 0xFFFFFF) != 0;
        }
    EXPECT_GT(lit, 50);
}

// The screen pixels of blocks drawn in one frame over black.
std::vector<uint32_t> ScreenOf(GLTestEnv& env, const std::vector<std::pair<TTextGraphic*, TVec2>>& blocks) {
    env.BeginFrame(0x000000);
    {
        TBegin2d in2d;
        for (const auto& b : blocks)
            b.first->Draw(b.second, 600, 1.0f, 0, 1.0f, boost::shared_ptr<TTexture>());
    }
    std::vector<uint32_t> pixels = env.Pixels(0, 0, 160, 60);
    env.EndFrame();
    return pixels;
}

// A block keeps the quads of its last drawing; a change of its text, its
// position or its colour must show at once, as a block made afresh with
// the new settings draws it.
TEST_F(TextDrawing, KeptGlyphQuadsFollowTextPositionAndColour) {
    TTextGraphic* kept = Make("Truffles", 150, 30, 0, 16);
    const std::vector<uint32_t> first = ScreenOf(mEnv, {{kept, TVec2(4, 4)}});
    int lit = 0;
    for (uint32_t p : first) lit += (p & 0xFFFFFF) != 0;
    ASSERT_GT(lit, 50);
    EXPECT_EQ(ScreenOf(mEnv, {{kept, TVec2(4, 4)}}), first);

    kept->SetText(str("Fudge"));
    EXPECT_EQ(ScreenOf(mEnv, {{kept, TVec2(4, 4)}}),
              ScreenOf(mEnv, {{Make("Fudge", 150, 30, 0, 16), TVec2(4, 4)}}));
    kept->SetText(str("Truffles"));
    EXPECT_EQ(ScreenOf(mEnv, {{kept, TVec2(4, 4)}}), first);

    // Moved by whole pixels: the same picture further on.
    const std::vector<uint32_t> moved = ScreenOf(mEnv, {{kept, TVec2(14, 9)}});
    for (int y = 0; y + 5 < 60; ++y)
        for (int x = 0; x + 10 < 160; ++x)
            ASSERT_EQ(moved[size_t((y + 5) * 160 + x + 10)], first[size_t(y * 160 + x)]) << x << "," << y;

    kept->SetColor(TColor(1.0f, 0.5f, 0.0f, 1.0f));
    EXPECT_EQ(
        ScreenOf(mEnv, {{kept, TVec2(4, 4)}}),
        ScreenOf(mEnv, {{Make("Truffles", 150, 30, 0, 16, TColor(1.0f, 0.5f, 0.0f, 1.0f)), TVec2(4, 4)}}));
    // Drawn in a viewport, the block moves with it.
    kept->SetColor(TColor(1, 1, 1, 1));
    mEnv.BeginFrame(0x000000);
    {
        TBegin2d in2d;
        TRenderer::GetInstance()->PushViewport(TRect(10, 5, 800, 600));
        kept->Draw(TVec2(4, 4), 600, 1.0f, 0, 1.0f, boost::shared_ptr<TTexture>());
        TRenderer::GetInstance()->PopViewport();
    }
    const std::vector<uint32_t> inViewport = mEnv.Pixels(0, 0, 160, 60);
    mEnv.EndFrame();
    EXPECT_EQ(inViewport, moved);
}

// Every input of a drawing on the surface, changed after a block has kept
// its quads, must show as a block made afresh with the same settings and
// drawn the same way shows it: the block's own settings, the arguments of
// Draw and the renderer's state around it. Each case must change the
// picture, so a kept block that ignored the change would be caught.
struct TDrawCall {
    TVec2 position{4, 4};
    unsigned maxHeight = 600;
    float scale = 1.0f;
    int lineSpacing = 0;
    float opacity = 1.0f;
};

// The renderer's state around a drawing.
struct TDrawState {
    TRect viewport{0, 0, 800, 600};
    TURect clip{0, 0, 800, 600};
    TRenderer::EBlendMode blend = TRenderer::kBlendNormal;
};

TEST_F(TextDrawing, KeptGlyphQuadsFollowEveryInputOfTheDrawing) {
    const char* text = "Truffles <a id=\"x\" color=\"00ff00\">link</a>\n<i>Fudge</i> <b>box</b>";
    TRenderer* renderer = TRenderer::GetInstance();
    auto screen = [&](TTextGraphic* block, const TDrawCall& call, const TDrawState& state) {
        mEnv.BeginFrame(0x305070);
        {
            TBegin2d in2d;
            renderer->PushViewport(state.viewport);
            renderer->PushClippingRectangle(state.clip);
            renderer->SetBlendMode(state.blend);
            block->Draw(call.position, call.maxHeight, call.scale, call.lineSpacing, call.opacity,
                        boost::shared_ptr<TTexture>());
            renderer->SetBlendMode(TRenderer::kBlendNormal);
            renderer->PopClippingRectangle();
            renderer->PopViewport();
        }
        std::vector<uint32_t> pixels = mEnv.Pixels(0, 0, 200, 90);
        mEnv.EndFrame();
        return pixels;
    };
    // Where the link is, for the rollover case.
    auto onLink = [](TTextGraphic* block) {
        const TTextLine& line = block->GetLine(0);
        for (const TTextRun& run : line.runs)
            if (run.mLinkId == str("x"))
                return TPoint{int(float(line.xAnchor + run.mXStart) + line.xOffset) + 2, 6};
        return TPoint{-1, -1};
    };
    const TDrawCall plain;
    const TDrawState normal;
    const struct {
        const char* what;
        void (*change)(TTextGraphic*);
        TDrawCall call;
        TDrawState state;
        bool rollover;
    } cases[] = {
        {"text", [](TTextGraphic* t) { t->SetText(str("Pralines and <b>nougat</b>")); }, plain, normal,
         false},
        {"font size", [](TTextGraphic* t) { t->SetLineHeight(20); }, plain, normal, false},
        {"colour", [](TTextGraphic* t) { t->SetColor(TColor(1.0f, 0.5f, 0.0f, 0.8f)); }, plain, normal,
         false},
        {"box", [](TTextGraphic* t) { t->SetTextRect(70, 80); }, plain, normal, false},
        {"alignment", [](TTextGraphic* t) { t->SetFlags(TTextGraphic::kHAlignCenter); }, plain, normal,
         false},
        {"rotation", [](TTextGraphic* t) { t->SetRotation(12.0f, 10, 10); }, plain, normal, false},
        {"scroll", [](TTextGraphic* t) { t->SetScroll(1.0f); }, plain, normal, false},
        {"half a line of scroll", [](TTextGraphic* t) { t->SetScroll(0.5f); }, plain, normal, false},
        {"rollover", nullptr, plain, normal, true},
        {"position", nullptr, {TVec2(9, 7), 600, 1.0f, 0, 1.0f}, normal, false},
        {"sub-pixel position", nullptr, {TVec2(4.5f, 4.25f), 600, 1.0f, 0, 1.0f}, normal, false},
        {"max height", nullptr, {TVec2(4, 4), 24, 1.0f, 0, 1.0f}, normal, false},
        {"scale", nullptr, {TVec2(4, 4), 600, 1.5f, 0, 1.0f}, normal, false},
        {"line spacing", nullptr, {TVec2(4, 4), 600, 1.0f, 7, 1.0f}, normal, false},
        {"opacity", nullptr, {TVec2(4, 4), 600, 1.0f, 0, 0.5f}, normal, false},
        {"viewport", nullptr, plain, {TRect(7, 3, 800, 600), normal.clip, normal.blend}, false},
        {"viewport off the screen's left",
         nullptr,
         plain,
         {TRect(-5, 0, 800, 600), normal.clip, normal.blend},
         false},
        {"clip", nullptr, plain, {normal.viewport, TURect(0, 0, 50, 600), normal.blend}, false},
        {"blend mode", nullptr, plain, {normal.viewport, normal.clip, TRenderer::kBlendAdditive}, false},
    };
    for (const auto& c : cases) {
        TTextGraphic* kept = Make(text, 160, 80, 0, 16);
        const std::vector<uint32_t> before = screen(kept, plain, normal);
        ASSERT_EQ(screen(kept, plain, normal), before) << c.what;  // drawn again from what it kept

        TTextGraphic* fresh = Make(text, 160, 80, 0, 16);
        if (c.change) {
            c.change(kept);
            c.change(fresh);
        }
        if (c.rollover) {
            const TPoint point = onLink(kept);
            ASSERT_TRUE(kept->Rollover(&point, 0)) << c.what;
            ASSERT_TRUE(fresh->Rollover(&point, 0)) << c.what;
        }
        const std::vector<uint32_t> expected = screen(fresh, c.call, c.state);
        EXPECT_NE(expected, before) << c.what << " changes nothing that shows";
        EXPECT_EQ(screen(kept, c.call, c.state), expected) << c.what;
        EXPECT_EQ(screen(kept, c.call, c.state), expected) << c.what << ", drawn again";
        // And back: what the block keeps now is what it drew last.
        EXPECT_EQ(screen(kept, plain, normal), screen(fresh, plain, normal)) << c.what << ", then plain";
    }
}

// The glyph pictures live in textures of the rasteriser's atlas. When the
// display's surfaces are rebuilt they are made again (here the old page is
// wiped first, as a lost context would leave it), and blocks that kept
// quads over the old pages draw over the new ones.
TEST_F(TextDrawing, GlyphTexturesAreRebuiltAfterADisplayRebuild) {
    TTextGraphic* kept = Make("Ganache 42", 150, 30, 0, 16);
    const std::vector<uint32_t> before = ScreenOf(mEnv, {{kept, TVec2(4, 4)}});
    ASSERT_GE(mDraw.GetAtlas().GetPageCount(), 1);
    boost::shared_ptr<TTexture> page = mDraw.GetAtlas().GetPage(0);
    const unsigned generation = mDraw.GetAtlasGeneration();

    TRenderer::GetInstance()->FillRect(TURect(0, 0, 512, 512), TColor(0, 0, 0, 0), page);
    std::vector<uint32_t> wiped = ScreenOf(mEnv, {{kept, TVec2(4, 4)}});
    EXPECT_NE(wiped, before);  // the glyphs come from that texture

    TRenderer::GetInstance()->GetDisplayHandler()->RebuildDisplay();
    EXPECT_EQ(ScreenOf(mEnv, {{kept, TVec2(4, 4)}}), before);
    EXPECT_NE(mDraw.GetAtlasGeneration(), generation);
    EXPECT_NE(mDraw.GetAtlas().GetPage(0), page);
}

// When every page of the atlas is taken the atlas starts afresh: the glyph
// that found no room is placed in the empty atlas, what was drawn shows as
// before, and blocks that kept quads over the old pages draw anew.
TEST_F(TextDrawing, AFullAtlasStartsAfresh) {
    TTextGraphic* kept = Make("Nougat 7", 150, 30, 0, 16);
    const std::vector<uint32_t> before = ScreenOf(mEnv, {{kept, TVec2(4, 4)}});
    TGlyphAtlas& atlas = mDraw.GetAtlas();
    TGlyphAtlas::TSlot slot;
    while (atlas.GetPageCount() < TGlyphAtlas::kMaxPages)
        ASSERT_TRUE(atlas.Allocate(TGlyphAtlas::kPageSize, TGlyphAtlas::kPageSize, &slot));
    const unsigned generation = mDraw.GetAtlasGeneration();

    TTextGraphic* other = Make("Marzipan", 150, 30, 0, 16);
    const std::vector<uint32_t> quads = ScreenOf(mEnv, {{other, TVec2(4, 4)}});
    EXPECT_NE(mDraw.GetAtlasGeneration(), generation);
    EXPECT_EQ(atlas.GetPageCount(), 1);
    mDraw.SetGlyphTextures(false);
    const std::vector<uint32_t> lines = ScreenOf(mEnv, {{other, TVec2(4, 4)}});
    mDraw.SetGlyphTextures(true);
    int lit = 0, differ = 0;
    for (size_t i = 0; i < quads.size(); ++i) {
        lit += (lines[i] & 0xFFFFFF) != 0;
        if (!Near(quads[i] | 0xFF000000u, lines[i] | 0xFF000000u, 1) && differ++ < 5)
            ADD_FAILURE() << "pixel " << i % 160 << "," << i / 160 << ": quads " << Hex(quads[i])
                          << ", lines " << Hex(lines[i]);
    }
    EXPECT_GT(lit, 50);
    EXPECT_EQ(ScreenOf(mEnv, {{other, TVec2(4, 4)}}), quads);
    EXPECT_EQ(ScreenOf(mEnv, {{kept, TVec2(4, 4)}}), before);
    // Every glyph of the block, the one that found the atlas full among
    // them, came from the new page: wiped, it leaves the screen empty.
    TRenderer::GetInstance()->FillRect(TURect(0, 0, 512, 512), TColor(0, 0, 0, 0), atlas.GetPage(0));
    for (uint32_t p : ScreenOf(mEnv, {{other, TVec2(4, 4)}})) ASSERT_EQ(p & 0xFFFFFF, 0u) << Hex(p);
}

// Glyph quads and line spans draw the same pixels: in every style, turned,
// scaled, faded, in a viewport that starts left of the screen and cut by a
// clip rectangle. A quad's coverage is its texel's alpha (the coverage at
// full opacity) times the vertex alpha, which rounds where the spans' table
// truncates: one unit at most for each layer of a translucent colour, so
// two where an outline (or the thickening of bold) lies under a translucent
// glyph.
TEST_F(TextDrawing, GlyphQuadsDrawTheSpansPixels) {
    TTextGraphic* styled =
        Make("<b>Bold</b> <i>it</i> <outline color=\"ff0000\" size=\"2\">Wag</outline> <u>u</u>", 150, 30, 0,
             16, TColor(0.8f, 0.9f, 0.3f, 0.7f));
    TTextGraphic* turned = Make("Turned <b>and</b> scaled", 150, 30, 0, 14, TColor(1.0f, 0.6f, 0.2f, 1.0f));
    turned->SetRotation(20.0f, 0, 0);
    TRenderer* renderer = TRenderer::GetInstance();
    const TRect screen(0, 0, 800, 600);
    const TURect unclipped(0, 0, 800, 600);
    const struct {
        const char* what;
        TTextGraphic* block;
        float scale, opacity;
        TRect viewport;
        TURect clip;
        int tolerance;
    } scenes[] = {
        {"styles", styled, 1.0f, 1.0f, screen, unclipped, 1},
        {"styles faded", styled, 1.0f, 0.65f, screen, unclipped, 2},
        {"turned and scaled", turned, 1.5f, 1.0f, screen, unclipped, 0},
        {"turned and faded", turned, 1.0f, 0.4f, screen, unclipped, 2},
        {"viewport left of the screen", styled, 1.0f, 1.0f, TRect(-9, 3, 800, 600), unclipped, 1},
        {"clipped", turned, 1.25f, 1.0f, screen, TURect(20, 8, 90, 40), 0},
    };
    for (const auto& scene : scenes) {
        std::vector<uint32_t> pictures[2];
        for (int quads = 0; quads < 2; ++quads) {
            mDraw.SetGlyphTextures(quads == 1);
            mEnv.BeginFrame(0x000000);
            {
                TBegin2d in2d;
                renderer->PushViewport(scene.viewport);
                renderer->PushClippingRectangle(scene.clip);
                scene.block->Draw(TVec2(4, 4), 600, scene.scale, 0, scene.opacity,
                                  boost::shared_ptr<TTexture>());
                renderer->PopClippingRectangle();
                renderer->PopViewport();
            }
            pictures[quads] = mEnv.Pixels(0, 0, 160, 60);
            mEnv.EndFrame();
        }
        const std::vector<uint32_t>& lines = pictures[0];
        const std::vector<uint32_t>& quads = pictures[1];
        int lit = 0, differ = 0;
        for (size_t i = 0; i < quads.size(); ++i) {
            lit += (lines[i] & 0xFFFFFF) != 0;
            if (!Near(quads[i] | 0xFF000000u, lines[i] | 0xFF000000u, scene.tolerance) && differ++ < 5)
                ADD_FAILURE() << scene.what << ": pixel " << i % 160 << "," << i / 160 << ": quads "
                              << Hex(quads[i]) << ", lines " << Hex(lines[i]);
        }
        EXPECT_GT(lit, 100) << scene.what;
    }
    mDraw.SetGlyphTextures(true);
}

// The comparison itself: a missing golden and a changed pixel both fail.
TEST(Golden, MissingOrDifferentImagesFail) {
    const char* update = std::getenv("GK_UPDATE_GOLDEN");
    if (update && *update && std::string(update) != "0") GTEST_SKIP() << "goldens are being written";
    std::vector<uint32_t> pixels(4 * 4, 0xFF000000u);
    EXPECT_FALSE(MatchesGolden("gklib/core/text/golden/no_such_image.png", 4, 4, pixels, 2));
    int w = 0, h = 0;
    std::vector<uint32_t> golden;
    ASSERT_TRUE(ReadPngFile(std::string(GK_SOURCE_DIR) + "/tests/gklib/core/text/golden/text_texture.png", &w,
                            &h, &golden));
    EXPECT_TRUE(MatchesGolden("gklib/core/text/golden/text_texture.png", w, h, golden, 2));
    golden[size_t(w * 10 + 10)] ^= 0x00000080u;  // one blue channel off by 128
    EXPECT_FALSE(MatchesGolden("gklib/core/text/golden/text_texture.png", w, h, golden, 2));
    EXPECT_FALSE(MatchesGolden("gklib/core/text/golden/text_texture.png", w, h - 1,
                               std::vector<uint32_t>(golden.begin(), golden.end() - w), 2));
}

}  // namespace
