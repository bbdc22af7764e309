// Frame animations drawn by the renderer: the fixture walk animation of
// tests/gklib/support/animfixture over a sheet whose frames have colours of
// their own (a red, b green, c blue with one white column).
#include "core/sprite/animatedtexture.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "core/asset/assetmanager.h"
#include "core/render/drawspec.h"
#include "core/render/renderer.h"
#include "gklib/support/animfixture.h"
#include "gklib/support/datatree.h"
#include "gklib/support/dbgcapture.h"
#include "gklib/support/glenv.h"
#include "gklib/support/imagewriter.h"

namespace {

// 72 x 20: frame a (0-16) red, b (16-32) green, c (32-72) blue; the sheet
// column 41 (frame c's column 9, just left of its registration point) white.
std::string Sheet(uint32_t cColour = 0xFF0000FFu) {
    std::vector<uint32_t> argb(72 * 20);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 72; ++x) {
            argb[y * 72 + x] = x < 16 ? 0xFFFF0000u : x < 32 ? 0xFF00FF00u : x == 41 ? 0xFFFFFFFFu : cColour;
        }
    }
    return MakeRgbaPng(72, 20, argb);
}

class AnimatedTextureTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(env.Ready());
        tree.Write("assets/anims/walk.xml", kWalkXml);
        tree.Write("assets/anims/walk.png", Sheet());
        tree.Write("assets/compact/walk.anm", WalkAnm(2));
        tree.Write("assets/compact/walkmask.png", MakeSolidPng(128, 32, 0xFFFFFF));
        tree.Write("assets/walk.png", Sheet(0xFFFFFF00u));  // yellow c: the sheet outside a folder
        tree.Write("assets/walkmask.png", MakeSolidPng(128, 32, 0xFFFFFF));
        tree.Write("assets/other.png", Sheet(0xFF00FFFFu));
        tree.Scan();
    }

    // Runs the drawing in a frame of its own on black; pixels can be read
    // until the next call.
    template <class Body>
    void InFrame(Body draw) {
        env.BeginFrame(0x000000);
        ASSERT_TRUE(env.Renderer()->Begin2d());
        draw();
        env.Renderer()->End2d();
    }
    // Draws the current frame at (x, y).
    void DrawAt(const boost::shared_ptr<TAnimatedTexture>& t, float x, float y, unsigned flags = 0) {
        InFrame([&] { t->DrawSprite(TDrawSpec(TVec2(x, y), 1.0f, 1.0f, flags)); });
    }
    uint32_t Rgb(int x, int y) { return env.Pixel(x, y) & 0xFFFFFF; }

    struct TPixel {
        int x, y;
        uint32_t rgb;
    };
    void ExpectRgb(std::initializer_list<TPixel> pixels) {
        for (const TPixel& p : pixels) EXPECT_EQ(Rgb(p.x, p.y), p.rgb) << p.x << "," << p.y;
    }

    GLTestEnv env;
    TestDataTree tree;
};

TEST_F(AnimatedTextureTest, SharedPerDescriptionSheetAndMask) {
    boost::shared_ptr<TAnimatedTexture> a = TAnimatedTexture::Get("anims/walk");
    ASSERT_TRUE(a);
    EXPECT_EQ(TAnimatedTexture::Get("anims/walk", "", ""), a);
    EXPECT_EQ(TAnimatedTexture::GetHandle("anims/walk", "x.png", "m.png"), str("anims/walk:x.png:m.png"));
    boost::shared_ptr<TAsset> registered = TAssetManager::GetInstance()->GetAsset("anims/walk::");
    EXPECT_EQ(registered, a);
    boost::shared_ptr<TAnimatedTexture> other = TAnimatedTexture::Get("anims/walk", "other.png", "");
    ASSERT_TRUE(other);
    EXPECT_NE(other, a);
    EXPECT_STREQ(a->GetTypeName(), "TAnimatedTexture");
    EXPECT_TRUE(a->IsKindOf(TAnimatedTexture::ClassId()));
    EXPECT_TRUE(a->IsKindOf(TTexture::ClassId()));
    EXPECT_TRUE(a->IsKindOf(TAsset::ClassId()));
    EXPECT_EQ(a->GetCast<TTexture>(), a);

    DbgCapture log;
    EXPECT_FALSE(TAnimatedTexture::Get("anims/missing"));
    EXPECT_FALSE(TAnimatedTexture::Get("anims/walk", "nosheet.png", ""));
}

TEST_F(AnimatedTextureTest, BothFormsGiveTheSameFrames) {
    boost::shared_ptr<TAnimatedTexture> xml = TAnimatedTexture::Get("anims/walk.xml");
    boost::shared_ptr<TAnimatedTexture> anm = TAnimatedTexture::Get("compact/walk.anm");
    ASSERT_TRUE(xml);
    ASSERT_TRUE(anm);
    ExpectWalkFrames(xml->GetData());
    ExpectWalkFrames(anm->GetData());
    EXPECT_EQ(xml->GetScript(), anm->GetScript());
    EXPECT_EQ(xml->GetAnimationBoundingBox(), anm->GetAnimationBoundingBox());
    int x = 0, y = 0;
    EXPECT_TRUE(anm->GetAnchorPoint(0, "foot", &x, &y));
    EXPECT_EQ(y, -2);
    // The compact one lies in a folder without its sheet: the sheet comes
    // from the top (yellow frame c), with the mask found beside it.
    // A pixel inside each frame drawn at (100, 100).
    const TPoint inside[3] = {TPoint(100, 100), TPoint(110, 120), TPoint(105, 125)};
    for (int frame = 0; frame < 3; ++frame) {
        xml->SetCurrentFrame(frame);
        anm->SetCurrentFrame(frame);
        EXPECT_EQ(xml->GetWidth(), anm->GetWidth());
        EXPECT_EQ(xml->GetHeight(), anm->GetHeight());
        DrawAt(xml, 100, 100);
        const uint32_t fromXml = Rgb(inside[frame].x, inside[frame].y);
        DrawAt(anm, 100, 100);
        const uint32_t fromAnm = Rgb(inside[frame].x, inside[frame].y);
        EXPECT_NE(fromXml, 0u) << frame;
        if (frame < 2) {
            EXPECT_EQ(fromXml, fromAnm) << frame;
        } else {
            EXPECT_EQ(fromXml, 0x0000FFu);
            EXPECT_EQ(fromAnm, 0xFFFF00u);
        }
    }
}

TEST_F(AnimatedTextureTest, FramesPivotOnTheirRegistrationPoint) {
    boost::shared_ptr<TAnimatedTexture> t = TAnimatedTexture::Get("anims/walk");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->GetCurrentFrame(), 0);
    EXPECT_EQ(t->GetWidth(), 16u);
    // Frame a, registration (2, 3): covers (98, 97)-(114, 113).
    DrawAt(t, 100, 100);
    ExpectRgb({{98, 97, 0xFF0000u}, {113, 112, 0xFF0000u}, {97, 97, 0u}, {114, 100, 0u}, {100, 96, 0u}});

    // Frame b: the same registration, moved (10, 20) by its transform, alpha 0.5.
    t->SetCurrentFrame(1);
    DrawAt(t, 100, 100);
    EXPECT_TRUE(Near(env.Pixel(108, 117) | 0xFF000000u, 0xFF008000u, 2)) << Hex(env.Pixel(108, 117));
    EXPECT_EQ(Rgb(107, 117), 0u);
    EXPECT_EQ(Rgb(100, 100), 0u);

    // Frame c keeps frame b's transform: registration (10, 1), 40 x 20.
    t->SetCurrentFrame(2);
    EXPECT_EQ(t->GetWidth(), 40u);
    EXPECT_EQ(t->GetHeight(), 20u);
    DrawAt(t, 300, 300);
    ExpectRgb({{300 - 10 + 10, 300 - 1 + 20, 0x0000FFu},
               {299 + 10, 300 + 20, 0xFFFFFFu},  // column 9 of the frame, left of the registration point
               {300 + 29 + 10, 300 + 18 + 20, 0x0000FFu},
               {300 + 30 + 10, 300 + 18 + 20, 0u}});
}

TEST_F(AnimatedTextureTest, MirroringKeepsTheRegistrationPointInPlace) {
    boost::shared_ptr<TAnimatedTexture> t = TAnimatedTexture::Get("anims/walk", "", "");
    ASSERT_TRUE(t);
    t->SetCurrentFrame(2);
    // Mirrored horizontally the frame spans (270, ...)-(310, ...) before its
    // transform moves it (10, 20): the white column lands right of the
    // registration point.
    DrawAt(t, 300, 300, TDrawSpec::kMirrorHorizontal);
    ExpectRgb({{300 + 10, 300 + 20, 0xFFFFFFu},
               {299 + 10, 300 + 20, 0x0000FFu},
               {270 + 10, 300 + 20, 0x0000FFu},
               {269 + 10, 300 + 20, 0u},
               {309 + 10, 300 + 20, 0x0000FFu},
               {310 + 10, 300 + 20, 0u}});
}

TEST_F(AnimatedTextureTest, SourceRectangleIsTakenInsideTheFrame) {
    boost::shared_ptr<TAnimatedTexture> t = TAnimatedTexture::Get("anims/walk");
    ASSERT_TRUE(t);
    t->SetCurrentFrame(0);
    InFrame([&] {
        // Frame b's rectangle through frame a: cut to frame a, nothing of b
        // shows.
        TDrawSpec spec(TVec2(200, 200), 1.0f, 1.0f, TDrawSpec::kUseSourceRect | TDrawSpec::kUseCentre);
        spec.mSourceRect = TRect(12, 0, 24, 4);
        t->DrawSprite(spec);
        // Entirely outside the frame: nothing at all.
        TDrawSpec outside(TVec2(400, 200), 1.0f, 1.0f, TDrawSpec::kUseSourceRect | TDrawSpec::kUseCentre);
        outside.mSourceRect = TRect(20, 0, 24, 4);
        t->DrawSprite(outside);
    });
    ExpectRgb({{200, 200, 0xFF0000u}, {203, 203, 0xFF0000u}, {204, 200, 0u}, {200, 204, 0u}, {400, 200, 0u}});
}

TEST_F(AnimatedTextureTest, CurrentFrameLimits) {
    boost::shared_ptr<TAnimatedTexture> t = TAnimatedTexture::Get("anims/walk");
    ASSERT_TRUE(t);
    t->SetCurrentFrame(3);  // the frame count: ignored
    EXPECT_EQ(t->GetCurrentFrame(), 0);
    t->SetCurrentFrame(-2);
    EXPECT_EQ(t->GetCurrentFrame(), 0);
    t->SetCurrentFrame(-1);
    EXPECT_EQ(t->GetCurrentFrame(), -1);
    EXPECT_EQ(t->GetWidth(), 0u);
    EXPECT_EQ(t->GetHeight(), 0u);
    DrawAt(t, 100, 100);
    EXPECT_EQ(Rgb(100, 100), 0u);
    // The plain form goes through the draw spec form.
    t->SetCurrentFrame(0);
    InFrame([&] { t->DrawSprite(50.0f, 50.0f, 1.0f, 2.0f, 0.0f, 0); });
    // Scaled by 2 about the registration point (2, 3): (46, 44)-(78, 76),
    // its edge pixels filtered.
    ExpectRgb(
        {{47, 45, 0xFF0000u}, {76, 74, 0xFF0000u}, {44, 50, 0u}, {79, 50, 0u}, {60, 42, 0u}, {60, 77, 0u}});
}

}  // namespace
