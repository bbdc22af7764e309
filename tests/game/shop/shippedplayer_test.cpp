// The shipped shopkeeper (scripts/player.lua over the built sheets), loaded
// by the gameplay screen from the first location's style: in every view and
// every walking frame a carried thing hangs at the carrying arm's hand, at
// hand height and, seen from the side, in front of the body, with the hand
// drawn over it; the player grows toward the bottom of the shop; an idle
// plays once and gives the body back.
#include <cmath>
#include <string>

#include <boost/shared_ptr.hpp>

#include "core/sprite/animatedtexture.h"
#include "game/machines/vcarriable.h"
#include "game/machines/vstation.h"
#include "game/scene/vasset.h"
#include "game/shop/vplayer.h"
#include "game/shop/zonecontroller.h"
#include "game/shop/zonepoint.h"
#include "tests/game/shop/shopfixture.h"

namespace {

class ShippedPlayerTest : public ShopFixture {
protected:
    boost::shared_ptr<VPlayer> Start() {
        // The real level 1 too: a level without customers would end two
        // seconds after its count-down.
        for (const char* folder : {"scripts", "locations", "zones", "levels", "shop/player"}) {
            CopyBuilt(folder);
        }
        // The shipped tuning values (the walk, the idles' waits).
        g.WriteAsset("values.xml", Slurp(std::string(GK_DATA_DIR) + "/assets/values.xml"));
        ShopWindow* shop = Build(
            "{ x = 0, y = 0, w = 800, h = 600, location_grytviken = "
            "ReadFile('locations/grytviken/style.lua') }");
        shop->LevelSetup();
        Run(1100);  // the count-down
        return ShopWindow::GetPlayer();
    }
    // The anchor of the sprite's current frame.
    static bool Anchor(const boost::shared_ptr<VObject>& part, const char* name, int* x, int* y) {
        boost::shared_ptr<VAsset> asset = part->GetCurrentAsset();
        if (!asset) return false;
        boost::shared_ptr<TAnimatedTexture> sheet =
            boost::dynamic_pointer_cast<TAnimatedTexture>(asset->GetTexture(part->GetCurrentState()));
        return sheet && sheet->GetAnchorPoint(part->GetCurrentFrame(), str(name), x, y);
    }
    static int Frames(const boost::shared_ptr<VObject>& part) {
        boost::shared_ptr<TAnimatedTexture> sheet = boost::dynamic_pointer_cast<TAnimatedTexture>(
            part->GetCurrentAsset()->GetTexture(part->GetCurrentState()));
        return sheet ? sheet->GetNumFrames() : 0;
    }
    static int Layer(const boost::shared_ptr<VObject>& part) {
        return part->GetCurrentAsset()->GetLayer(part->GetCurrentState(), 0);
    }
    // One frame as the game runs it: the sprites' animation scripts (the
    // platform's tasks), then the level's tick.
    void Step() {
        g.Platform().GetTaskList()->DoAll(TTask::kEventPass);
        Frame();
    }
    // Walks the player to a point of the walk graph.
    void WalkTo(const boost::shared_ptr<VPlayer>& player, const char* point) {
        boost::shared_ptr<ZonePoint> to =
            ShopWindow::GetZoneController()->FindPointByName(str("avatar"), str(point));
        ASSERT_TRUE(to) << point;
        player->QueueMovePoint(to);
        for (int t = 0; t < 3000 && (player->GetPosition().x != float(to->mX) ||
                                     player->GetPosition().y != float(to->mY));
             t += 16) {
            Frame();
        }
        ASSERT_EQ(player->GetPosition().y, float(to->mY)) << "did not reach " << point;
    }
};

struct Carry {
    VCharacter::eFacing facing;
    const char* arm;     // where the one carried thing hangs
    const char* anchor;  // at which anchor of that arm's frames
    int front;           // seen from the side: +1 it is held to the right, -1 to the left
};

TEST_F(ShippedPlayerTest, TheCarryingHandHoldsTheThingInEveryViewAndFrame) {
    boost::shared_ptr<VPlayer> player = Start();
    ASSERT_TRUE(player);
    const Carry cases[] = {
        {VCharacter::kFacingRight, "right_arm", "righthand", 1},
        {VCharacter::kFacingLeft, "left_arm", "lefthand", -1},
        {VCharacter::kFacingFront, "right_arm", "righthand", 0},
        {VCharacter::kFacingBack, "left_arm", "lefthand", 0},
    };
    boost::shared_ptr<VCarriable> thing = VCarriable::Create(1);
    ASSERT_TRUE(player->AttachObject(thing));
    for (const Carry& c : cases) {
        SCOPED_TRACE(c.arm + std::string(" facing ") + std::to_string(c.facing));
        player->SetFacing(c.facing);
        boost::shared_ptr<VObject> arm = player->GetChildObject(str(c.arm));
        boost::shared_ptr<VObject> hand = player->GetChildObject(str(c.arm) + "_upper");
        const bool left = std::string(c.arm) == "left_arm";
        boost::shared_ptr<VObject> other = player->GetChildObject(str(left ? "right_arm" : "left_arm"));
        boost::shared_ptr<VObject> otherHand =
            player->GetChildObject(str(left ? "right_arm_upper" : "left_arm_upper"));
        ASSERT_TRUE(arm && hand && other && otherHand);
        ASSERT_EQ(thing->GetParent(), arm);
        EXPECT_STREQ(arm->GetCurrentState().c_str(), "carry");
        EXPECT_STREQ(hand->GetCurrentState().c_str(), "carry");
        EXPECT_STREQ(other->GetCurrentState().c_str(), "default");
        EXPECT_STREQ(otherHand->GetCurrentState().c_str(), "default");
        EXPECT_GT(Layer(hand), Layer(arm)) << "the fingers over the thing the arm holds";
        const bool mirrored = c.facing == VCharacter::kFacingLeft || c.facing == VCharacter::kFacingBack;
        ASSERT_GT(Frames(arm), 1) << "a walking sheet";
        for (int frame = 0; frame < Frames(arm); ++frame) {
            SCOPED_TRACE("frame " + std::to_string(frame));
            arm->SetCurrentFrame(frame);
            int x = 0, y = 0;
            ASSERT_TRUE(Anchor(arm, c.anchor, &x, &y));
            thing->AttachToAnchor(str(c.anchor));
            EXPECT_EQ(thing->GetPosition().x, float(mirrored ? -x : x));
            EXPECT_EQ(thing->GetPosition().y, float(y));
            EXPECT_GE(-y, 60) << "at hand height, above the hips";
            EXPECT_LE(-y, 90) << "at hand height, below the shoulders";
            if (c.front != 0) {
                EXPECT_GE(thing->GetPosition().x * float(c.front), 20.0f) << "held out in front of the body";
            } else {
                EXPECT_GE(std::fabs(thing->GetPosition().x), 20.0f) << "beside the body, not hidden by it";
            }
        }
    }
}

TEST_F(ShippedPlayerTest, LargerNearTheBottomWithTheCarriedThingsSmaller) {
    boost::shared_ptr<VPlayer> player = Start();
    ASSERT_TRUE(player);
    boost::shared_ptr<VCarriable> thing = VCarriable::Create(1);
    player->AttachObject(thing);
    WalkTo(player, "station08");  // the mixer, against the back wall (y 300)
    const float back = player->GetScale();
    WalkTo(player, "station04");  // the front row of tables (y 540)
    const float front = player->GetScale();
    EXPECT_FLOAT_EQ(back, 1.0f);
    EXPECT_NEAR(front, 1.16f, 1e-4f);
    EXPECT_NEAR(thing->GetScale().x, 0.8f, 1e-4f) << "a chocolate keeps its size against the player's";
}

TEST_F(ShippedPlayerTest, AnIdlePlaysOnceAndGivesTheBodyBack) {
    boost::shared_ptr<VPlayer> player = Start();
    ASSERT_TRUE(player);
    std::vector<boost::shared_ptr<VObject>> idles;
    for (const auto& child : player->GetChildObjects()) {
        if (VCharacter::IsIdleName(child.first)) idles.push_back(child.second);
    }
    ASSERT_GE(idles.size(), 2u);
    auto playing = [&]() {
        for (const boost::shared_ptr<VObject>& idle : idles) {
            if (idle->IsVisible()) return idle;
        }
        return boost::shared_ptr<VObject>();
    };
    EXPECT_FALSE(playing());
    int waited = 0;
    for (; waited < 12000 && !playing(); waited += 16) Step();
    ASSERT_TRUE(playing()) << "no idle within 12 s of standing";
    EXPECT_FALSE(player->IsSelfVisible()) << "the idle shows the whole shopkeeper";
    EXPECT_FALSE(player->GetChildObject(str("right_arm"))->IsVisible());
    for (waited = 0; waited < 4000 && playing(); waited += 16) Step();
    EXPECT_FALSE(playing()) << "the idle plays once and ends";
    EXPECT_TRUE(player->IsSelfVisible());
    EXPECT_TRUE(player->GetChildObject(str("right_arm"))->IsVisible());
}

}  // namespace
