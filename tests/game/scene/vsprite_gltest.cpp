// Scene nodes on real pictures: the pixel hit tests of GetChildAt and
// HitTest (the frame drawn into the pick target and its alpha read back),
// and anchors of a real animation, mirrored with the parent.
#include "game/scene/vsprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/platform/platform.h"
#include "core/render/texture.h"
#include "core/sprite/animatedtexture.h"
#include "gklib/support/animfixture.h"
#include "gklib/support/datatree.h"
#include "gklib/support/glenv.h"
#include "gklib/support/imagewriter.h"

namespace {

// The alpha threshold the scene passes.
const int kThreshold = 1;

class SpritePixelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(env.Ready());
        // 20 x 20: the left half opaque, the right half clear.
        std::vector<uint32_t> half(400);
        for (int i = 0; i < 400; ++i) half[i] = (i % 20) < 10 ? 0xFFFFFFFFu : 0x00000000u;
        tree.Write("assets/half.png", MakeRgbaPng(20, 20, half));
        tree.Write("assets/solid.png", MakeSolidPng(20, 20, 0xFFFFFF));
        tree.Write("assets/anims/walk.xml", kWalkXml);
        tree.Write("assets/anims/walk.png", MakeSolidPng(72, 20, 0x808080));
        tree.Scan();
    }
    boost::shared_ptr<VSprite> Showing(const char* name, const char* picture, int layer, float x, float y) {
        boost::shared_ptr<VSprite> sprite = VSprite::Create(name, layer);
        sprite->SetTexture(TTexture::Get(picture));
        sprite->SetPosition(TVec2(x, y));
        return sprite;
    }
    std::string At(const boost::shared_ptr<VSprite>& root, int x, int y) {
        boost::shared_ptr<VSprite> hit =
            root->GetChildAt(TPoint(x, y), TDrawSpec(TVec2(), 1, 1, 0), kThreshold);
        return hit ? hit->GetName().c_str() : "none";
    }

    GLTestEnv env;
    TPlatform platform;
    TestDataTree tree;
};

TEST_F(SpritePixelTest, ClearPixelsAreNotHit) {
    // A half-clear picture over a solid one behind it (layer -1).
    boost::shared_ptr<VSprite> front = Showing("front", "half.png", 0, 100, 100);  // (90, 90)-(110, 110)
    boost::shared_ptr<VSprite> behind = Showing("behind", "solid.png", -1, 0, 0);
    front->AddChild(behind);
    EXPECT_EQ(At(front, 95, 100), "front");
    EXPECT_EQ(At(front, 105, 100), "behind");  // front's clear half
    EXPECT_EQ(At(front, 115, 100), "none");

    behind->SetVisible(false);
    EXPECT_EQ(At(front, 105, 100), "none");
    EXPECT_FALSE(front->HitTest(TPoint(105, 100), TDrawSpec(TVec2(), 1, 1, 0), kThreshold, -1));
    EXPECT_TRUE(front->HitTest(TPoint(95, 100), TDrawSpec(TVec2(), 1, 1, 0), kThreshold, -1));
}

TEST_F(SpritePixelTest, ALayerOfAChocolateInAMachineHitsTheMachine) {
    boost::shared_ptr<VSprite> machine =
        Showing("machine", "half.png", 0, 200, 200);  // (190, 190)-(210, 210)
    boost::shared_ptr<VSprite> chocolate = VSprite::Create("chocolate", 1);
    boost::shared_ptr<VSprite> layer =
        Showing("layer", "half.png", 0, 10, 0);  // over the machine's clear half
    chocolate->SetLeaf(true);
    layer->SetLeaf(true);
    chocolate->AddChild(layer);
    machine->AddChild(chocolate);
    EXPECT_EQ(At(machine, 205, 200), "machine");  // the layer's opaque pixels
    EXPECT_EQ(At(machine, 215, 200), "none");     // the layer's clear half
    EXPECT_EQ(At(machine, 195, 200), "machine");  // the machine's own
}

TEST_F(SpritePixelTest, AnchorsFollowTheParentsFrameMirrored) {
    boost::shared_ptr<VSprite> parent = VSprite::Create("parent");
    boost::shared_ptr<TAnimatedTexture> walk = TAnimatedTexture::Get("anims/walk");
    ASSERT_TRUE(walk);
    parent->SetTexture(walk);
    boost::shared_ptr<VSprite> cup = VSprite::Create("cup");
    parent->AddChild(cup);
    cup->AttachToAnchor("hand");
    EXPECT_EQ(cup->GetPosition().x, 7);
    EXPECT_EQ(cup->GetPosition().y, 8);

    parent->SetFlip(true, false);
    cup->AttachToAnchor("hand");
    EXPECT_EQ(cup->GetPosition().x, -7);
    EXPECT_EQ(cup->GetPosition().y, 8);

    // Mirrored by the grandparent as well: even, so not mirrored.
    boost::shared_ptr<VSprite> shop = VSprite::Create("shop");
    shop->AddChild(parent);
    shop->SetFlip(true, true);
    cup->Update(false);  // the anchor is followed at every update
    EXPECT_EQ(cup->GetPosition().x, 7);
    EXPECT_EQ(cup->GetPosition().y, -8);

    // An anchor the frame does not have leaves the position.
    cup->AttachToAnchor("nothing");
    EXPECT_EQ(cup->GetPosition().x, 7);
}

}  // namespace
