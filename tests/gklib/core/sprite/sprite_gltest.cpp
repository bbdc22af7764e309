// Sprite trees: children order, composition down the tree, rectangles and
// hit tests, with textures that record what they are asked to draw and with
// real pictures drawn by the renderer.
#include "core/sprite/sprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/platform/platform.h"
#include "core/render/renderer.h"
#include "core/render/texture.h"
#include "gklib/support/datatree.h"
#include "gklib/support/glenv.h"
#include "gklib/support/imagewriter.h"

namespace {

struct TDrawn {
    std::string name;
    TDrawSpec spec;
};

// A texture of a given size that only records its draws.
class TRecordingTexture : public TTexture {
public:
    TRecordingTexture(std::vector<TDrawn>* log, const std::string& name, unsigned width, unsigned height)
        : mLog(log), mName(name), mWidth(width), mHeight(height) {}
    void DrawSprite(const TDrawSpec& spec) override { mLog->push_back(TDrawn{mName, spec}); }
    unsigned int GetWidth() override { return mWidth; }
    unsigned int GetHeight() override { return mHeight; }

private:
    std::vector<TDrawn>* mLog;
    std::string mName;
    unsigned mWidth, mHeight;
};

class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(env.Ready()); }

    boost::shared_ptr<TTexture> Recording(const std::string& name, unsigned width = 10,
                                          unsigned height = 10) {
        return boost::shared_ptr<TTexture>(new TRecordingTexture(&drawn, name, width, height));
    }
    boost::shared_ptr<TSprite> Node(const std::string& name, int layer = 0) {
        return TSprite::Create(layer, Recording(name));
    }
    std::vector<std::string> Order() const {
        std::vector<std::string> names;
        for (const TDrawn& d : drawn) names.push_back(d.name);
        return names;
    }

    GLTestEnv env;
    std::vector<TDrawn> drawn;
};

using Names = std::vector<std::string>;

TEST_F(SpriteTest, ChildrenDrawByLayerAroundTheOwnTexture) {
    boost::shared_ptr<TSprite> root = Node("root");
    boost::shared_ptr<TSprite> two = Node("two", 2), zero = Node("zero", 0), minus = Node("minus", -1);
    boost::shared_ptr<TSprite> zeroB = Node("zeroB", 0);
    root->AddChild(two);
    root->AddChild(zero);
    root->AddChild(minus);
    root->AddChild(zeroB);
    root->Draw(TDrawSpec(), -1);
    EXPECT_EQ(Order(), (Names{"minus", "root", "zero", "zeroB", "two"}));

    // The same layer again moves nothing; a new one resorts, keeping equal
    // layers in the order they were added.
    drawn.clear();
    zero->SetLayer(0);
    two->SetLayer(0);
    root->Draw(TDrawSpec(), -1);
    EXPECT_EQ(Order(), (Names{"minus", "root", "zero", "zeroB", "two"}));
    drawn.clear();
    zero->SetLayer(5);
    minus->SetLayer(1);
    root->Draw(TDrawSpec(), -1);
    EXPECT_EQ(Order(), (Names{"root", "zeroB", "two", "minus", "zero"}));

    // Depth 0 is the node alone; depth 1 stops above the grandchildren.
    boost::shared_ptr<TSprite> grandchild = Node("grandchild");
    zeroB->AddChild(grandchild);
    drawn.clear();
    root->Draw(TDrawSpec(), 0);
    EXPECT_EQ(Order(), (Names{"root"}));
    drawn.clear();
    root->Draw(TDrawSpec(), 1);
    EXPECT_EQ(Order(), (Names{"root", "zeroB", "two", "minus", "zero"}));
    drawn.clear();
    root->Draw(TDrawSpec(), -1);
    EXPECT_EQ(Order(), (Names{"root", "zeroB", "grandchild", "two", "minus", "zero"}));

    // Invisible: neither the sprite nor its children.
    drawn.clear();
    zeroB->SetVisible(false);
    root->Draw(TDrawSpec(), -1);
    EXPECT_EQ(Order(), (Names{"root", "two", "minus", "zero"}));
}

TEST_F(SpriteTest, AddAndRemoveChildren) {
    boost::shared_ptr<TSprite> a = TSprite::Create(), b = TSprite::Create(), child = TSprite::Create();
    a->AddChild(child);
    EXPECT_EQ(child->mParent, a.get());
    a->AddChild(child);  // already there
    EXPECT_EQ(a->mChildren.size(), 1u);
    b->AddChild(child);  // leaves its old parent
    EXPECT_TRUE(a->mChildren.empty());
    ASSERT_EQ(b->mChildren.size(), 1u);
    EXPECT_EQ(child->mParent, b.get());
    EXPECT_FALSE(a->RemoveChild(child));
    EXPECT_TRUE(b->RemoveChild(child));
    EXPECT_EQ(child->mParent, nullptr);
    EXPECT_FALSE(b->RemoveChild(child));

    b->AddChild(child);
    b->AddChild(TSprite::Create());
    b->RemoveChildren();
    EXPECT_TRUE(b->mChildren.empty());
    EXPECT_EQ(child->mParent, nullptr);

    // A parent's destruction clears the link of a child that lives on.
    a->AddChild(child);
    a.reset();
    EXPECT_EQ(child->mParent, nullptr);
}

TEST_F(SpriteTest, CompositionDownTheTree) {
    boost::shared_ptr<TSprite> parent = Node("parent"), child = Node("child");
    parent->AddChild(child);
    parent->mDrawSpec =
        TDrawSpec(TVec2(100, 50), 0.5f, 2.0f, TDrawSpec::kMirrorHorizontal | TDrawSpec::kUseCentre);
    parent->mDrawSpec.mBlendMode = TRenderer::kBlendAdditive;
    child->mDrawSpec = TDrawSpec(TVec2(10, 0), 0.5f, 1.0f, TDrawSpec::kMirrorHorizontal);
    child->mDrawSpec.mTint = TColor(1, 0, 0, 1);
    parent->Draw(TDrawSpec(TVec2(1, 1), 0.8f, 1.0f, TDrawSpec::kMirrorVertical), -1);
    ASSERT_EQ(drawn.size(), 2u);
    const TDrawSpec& p = drawn[0].spec;
    const TDrawSpec& c = drawn[1].spec;
    EXPECT_FLOAT_EQ(p.mAlpha, 0.4f);
    EXPECT_EQ(p.mFlags,
              unsigned(TDrawSpec::kMirrorHorizontal | TDrawSpec::kMirrorVertical | TDrawSpec::kUseCentre));
    EXPECT_FLOAT_EQ(c.mAlpha, 0.2f);
    // Both mirrored horizontally: the child is not; the vertical mirror comes
    // down from the top; the centre pivot is the parent's own.
    EXPECT_EQ(c.mFlags, unsigned(TDrawSpec::kMirrorVertical));
    EXPECT_EQ(c.mBlendMode, TRenderer::kBlendAdditive);
    EXPECT_EQ(c.mTint, TColor(1, 0, 0, 1));
    const TVec2 origin = TVec2(0, 0) * c.mMatrix;  // (10, 0) scaled by 2, moved by (100, 50) and (1, 1)
    EXPECT_FLOAT_EQ(origin.x, 121.0f);
    EXPECT_FLOAT_EQ(origin.y, 51.0f);

    drawn.clear();
    child->mDrawSpec.mBlendMode = TRenderer::kBlendNormal;
    parent->Draw(TDrawSpec(), -1);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[1].spec.mBlendMode, TRenderer::kBlendNormal);
}

TEST_F(SpriteTest, Rectangles) {
    boost::shared_ptr<TSprite> empty = TSprite::Create();
    EXPECT_EQ(empty->GetRect(TDrawSpec(), -1), TRect(10000000, 10000000, -10000000, -10000000));

    // 20 x 10 centred on (100, 100); a source rectangle or a centre pivot
    // change what is measured.
    boost::shared_ptr<TSprite> s = TSprite::Create(0, Recording("s", 20, 10));
    s->mDrawSpec = TDrawSpec(TVec2(100, 100), 1.0f, 1.0f, 0);
    EXPECT_EQ(s->GetRect(TDrawSpec(), -1), TRect(90, 95, 110, 105));
    s->mDrawSpec.mFlags = TDrawSpec::kUseSourceRect;
    s->mDrawSpec.mSourceRect = TRect(5, 5, 9, 11);
    EXPECT_EQ(s->GetRect(TDrawSpec(), -1), TRect(98, 97, 102, 103));
    s->mDrawSpec.mFlags = TDrawSpec::kUseCentre;
    s->mDrawSpec.mCentre = TVec2(2, 3);
    EXPECT_EQ(s->GetRect(TDrawSpec(), -1), TRect(98, 97, 118, 107));
    // Half-pixel corners truncate toward zero; a rotation measures the
    // turned corners.
    s->mDrawSpec = TDrawSpec(TVec2(-0.5f, 0.5f), 1.0f, 1.0f, 0);
    EXPECT_EQ(s->GetRect(TDrawSpec(), 0), TRect(-10, -4, 9, 5));
    s->mDrawSpec = TDrawSpec(TVec2(0, 0), 1.0f, 1.0f, 0);
    s->mDrawSpec.mMatrix.Rotate(static_cast<float>(M_PI / 2));
    const TRect turned = s->GetRect(TDrawSpec(), 0);
    EXPECT_EQ(turned.right - turned.left, 10);
    EXPECT_EQ(turned.bottom - turned.top, 20);

    // Children widen the rectangle, invisible ones too; depth 0 leaves them out.
    boost::shared_ptr<TSprite> parent = TSprite::Create(), a = TSprite::Create(0, Recording("a", 4, 4));
    boost::shared_ptr<TSprite> b = TSprite::Create(0, Recording("b", 2, 2));
    a->mDrawSpec = TDrawSpec(TVec2(10, 10), 1.0f, 1.0f, 0);
    b->mDrawSpec = TDrawSpec(TVec2(50, -20), 1.0f, 1.0f, 0);
    b->SetVisible(false);
    parent->AddChild(a);
    parent->AddChild(b);
    parent->mDrawSpec = TDrawSpec(TVec2(1000, 0), 1.0f, 1.0f, 0);
    EXPECT_EQ(parent->GetRect(TDrawSpec(), -1), TRect(1008, -21, 1051, 12));
    EXPECT_EQ(parent->GetRect(TDrawSpec(), 0), TRect(10000000, 10000000, -10000000, -10000000));
}

TEST_F(SpriteTest, SpriteCountIsPublished) {
    const int before = TSprite::GetSpriteCount();
    {
        boost::shared_ptr<TSprite> a = TSprite::Create(), b = TSprite::Create();
        a->AddChild(b);
        EXPECT_EQ(TSprite::GetSpriteCount(), before + 2);
        EXPECT_EQ(TPlatform::GetConfig("current_sprite_count", ""), str::getFormatted("%d", before + 2));
    }
    EXPECT_EQ(TSprite::GetSpriteCount(), before);
    EXPECT_EQ(TPlatform::GetConfig("current_sprite_count", ""), str::getFormatted("%d", before));
}

TEST_F(SpriteTest, ClassIdentity) {
    boost::shared_ptr<TSprite> s = TSprite::Create();
    EXPECT_STREQ(s->GetTypeName(), "TSprite");
    EXPECT_TRUE(s->IsKindOf(TSprite::ClassId()));
    EXPECT_FALSE(s->IsKindOf(TAsset::ClassId()));
    EXPECT_EQ(s->GetCast<TSprite>(), s);
    EXPECT_FALSE(gkSpriteCast<TSprite>(boost::shared_ptr<TSprite>()));
}

// Hit tests draw real pictures: a 10 x 10 picture whose left half is opaque
// and whose right half has alpha 128, except one fully clear pixel.
class SpriteHitTest : public SpriteTest {
protected:
    void SetUp() override {
        SpriteTest::SetUp();
        std::vector<uint32_t> argb(100);
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 10; ++x) argb[y * 10 + x] = x < 5 ? 0xFFFFFFFFu : 0x80FFFFFFu;
        }
        argb[9 * 10 + 9] = 0x00000000u;
        tree.Write("assets/half.png", MakeRgbaPng(10, 10, argb));
        tree.Scan();
        picture = TTexture::Get("half.png");
        ASSERT_TRUE(picture);
        sprite = TSprite::Create(0, picture);
        // Covers (100, 200)-(110, 210).
        sprite->mDrawSpec = TDrawSpec(TVec2(105, 205), 1.0f, 1.0f, 0);
    }

    bool Hit(int x, int y, int threshold) {
        return sprite->HitTest(TPoint(x, y), TDrawSpec(), threshold, -1);
    }

    TestDataTree tree;
    boost::shared_ptr<TTexture> picture;
    boost::shared_ptr<TSprite> sprite;
};

TEST_F(SpriteHitTest, ThresholdsAndEdges) {
    ASSERT_EQ(sprite->GetRect(TDrawSpec(), -1), TRect(100, 200, 110, 210));
    struct Case {
        int x, y, threshold;
        bool hit;
    };
    const Case cases[] = {
        {100, 200, -1, true},   {109, 209, -1, true},  {110, 205, -1, false},  {105, 210, -1, false},
        {99, 205, -1, false},   {102, 203, 255, true}, {102, 203, 256, false}, {107, 203, 128, true},
        {107, 203, 129, false}, {109, 209, 0, true},   {109, 209, 1, false},   {100, 200, 0, true},
        {110, 209, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Hit(c.x, c.y, c.threshold), c.hit) << c.x << "," << c.y << " threshold " << c.threshold;
    }
    EXPECT_TRUE(gPickTarget);
    // Not hit: invisible, or without a texture of its own.
    sprite->SetVisible(false);
    EXPECT_FALSE(Hit(102, 203, -1));
    sprite->SetVisible(true);
    boost::shared_ptr<TSprite> holder = TSprite::Create();
    holder->AddChild(sprite);
    EXPECT_FALSE(holder->HitTest(TPoint(102, 203), TDrawSpec(), -1, -1));

    // The last sprite takes the pick texture with it; the count reads "0".
    holder.reset();
    sprite.reset();
    EXPECT_EQ(TPlatform::GetConfig("current_sprite_count", ""), str("0"));
    EXPECT_FALSE(gPickTarget);
}

TEST_F(SpriteHitTest, PixelTestSeesTheWholeSubtreeAndIsRefusedInAFrame) {
    // A child covers the clear corner pixel with an opaque one.
    boost::shared_ptr<TSprite> child = TSprite::Create(0, picture);
    child->mDrawSpec = TDrawSpec(TVec2(9, 4), 1.0f, 1.0f, 0);  // its left half lands on (109, 209)
    sprite->AddChild(child);
    EXPECT_TRUE(Hit(109, 209, 255));
    EXPECT_FALSE(sprite->HitTest(TPoint(109, 209), TDrawSpec(), 255, 0));

    env.BeginFrame();
    EXPECT_FALSE(Hit(102, 203, 1));
    EXPECT_TRUE(Hit(102, 203, -1));
    env.EndFrame();
}

TEST_F(SpriteHitTest, DrawsThePictureWhereItsRectangleSays) {
    env.BeginFrame(0x000000);
    ASSERT_TRUE(env.Renderer()->Begin2d());
    boost::shared_ptr<TSprite> root = TSprite::Create();
    root->mDrawSpec = TDrawSpec(TVec2(200, 0), 1.0f, 1.0f, 0);
    root->AddChild(sprite);
    root->Draw(TDrawSpec(), -1);
    env.Renderer()->End2d();
    EXPECT_EQ(env.Pixel(300, 200) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_TRUE(Near(env.Pixel(308, 200) | 0xFF000000u, 0xFF808080u, 2)) << Hex(env.Pixel(308, 200));
    EXPECT_EQ(env.Pixel(310, 200) & 0xFFFFFF, 0u);
    EXPECT_EQ(env.Pixel(299, 200) & 0xFFFFFF, 0u);
    env.EndFrame();
}

}  // namespace
