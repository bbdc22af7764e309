// The player character: its hands (order, two-handed objects, the
// preferred hand, typed look-ups), decayed chocolates dropped, the size by
// screen height with the carried objects' scale, the arms' carrying pose
// and anchors, the turn back to the front, and straight walking without a
// centre table.
#include "game/shop/vplayer.h"

#include <gtest/gtest.h>

#include "game/machines/vchocolate.h"
#include "game/scene/vluastyle.h"
#include "game/shop/zone.h"
#include "game/shop/zonecontroller.h"
#include "game/shop/zonepoint.h"
#include "game/support/fixtureshop.h"

namespace {

// Checks what the player does with its hands, arms, size and facing, using a small walk graph and
// a definition written in Lua. Sweet is a chocolate whose decay a test switches on by hand, so no
// test has to wait for it. PlayerTest's Make() brings a player to its first frame, and Step() then
// moves the shared clock and updates the player, in that order. Hands and arms are separate things
// here: an object keeps its hand while the arm that shows it changes with the facing.
class Sweet : public VChocolate {
public:
    // GetRef supplies the shared pointer that owns the new object, and the cast brings it back to
    // Sweet so that tests can set the flag.
    static boost::shared_ptr<Sweet> Make() {
        return boost::static_pointer_cast<Sweet>((new Sweet)->GetRef());
    }
    Sweet() : VChocolate(boost::shared_ptr<VChocolateVendor>()) {}
    bool HasDecayed() override { return decayed; }
    bool decayed = false;
};

// Body and arms with the three walking looks; the arms also "carry".
const char kPlayerDef[] = R"(
local function walk(carry)
  local a = {}
  for _, n in ipairs({ 'walkright', 'walkfront', 'walkback' }) do
    a[n] = { { file = 'p.png' } }
    if carry then table.insert(a[n], { state = 'carry', file = 'c.png' }) end
  end
  return a
end
def = { startZone = 'floor', startPoint = 'start', baseY = 300, rangeY = 300, scaleRange = 0.2,
  assets = walk(false),
  children = {
    left_arm = { name = 'left_arm', assets = walk(true) },
    right_arm = { name = 'right_arm', assets = walk(true) },
    left_arm_upper = { name = 'left_arm_upper', assets = walk(true) },
    idle_yawn = { name = 'idle_yawn' } } }
)";

class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        shop.Fake("p.png");
        shop.Fake("c.png");
        graph = ZoneController::Create(str());
        zone = graph->AddZone(str("floor"));
        start = zone->AddPoint(TPoint(0, 440), str("start"), false, false);
        low = zone->AddPoint(TPoint(0, 450), str("low"), false, false);
        // On the graph this point is reached only through low, at y 450, although it lies level
        // with the start at 440. That detour is what lets a test tell a straight walk from one
        // along the graph.
        far = zone->AddPoint(TPoint(200, 440), str("far"), false, false);
        zone->ConnectPoints(start, low, false);
        zone->ConnectPoints(low, far, false);
    }
    // The clock is set before anything is loaded, and Init follows the loading because it works on
    // what the definition gave. The closing update uses up the first frame, so a later Step counts
    // only its own milliseconds.
    boost::shared_ptr<VPlayer> Make(const char* def = kPlayerDef) {
        boost::shared_ptr<VPlayer> p = VPlayer::Create(graph);
        p->SetClock(&shop.clock);
        p->LoadFromTable(shop.Def(def));
        p->Init();
        p->Update(false);
        return p;
    }
    void Step(const boost::shared_ptr<VPlayer>& p, unsigned ms) {
        // The clock has to move first, or the update would see no time passing.
        shop.Advance(ms);
        p->Update(false);
    }
    static boost::shared_ptr<VCarriable> One() { return VCarriable::Create(1); }

    FixtureShop shop;
    boost::shared_ptr<ZoneController> graph;
    boost::shared_ptr<Zone> zone;
    boost::shared_ptr<ZonePoint> start, low, far;
};

TEST_F(PlayerTest, FillsHandTwoThenHandOne) {
    boost::shared_ptr<VPlayer> p = Make();
    EXPECT_STREQ(p->GetType().c_str(), "player_character");
    boost::shared_ptr<VCarriable> a = One(), b = One();
    EXPECT_EQ(p->NumHandsFree(), 2);
    // Hand 2 is filled before hand 1, and several tests below rely on this to know where an object
    // went.
    EXPECT_TRUE(p->AttachObject(a));
    EXPECT_EQ(p->GetHand2(), a);
    EXPECT_EQ(p->NumHandsFree(), 1);
    EXPECT_TRUE(p->AttachObject(b));
    EXPECT_EQ(p->GetHand1(), b);
    EXPECT_EQ(p->NumHandsFree(), 0);
    EXPECT_FALSE(p->AttachObject(One())) << "no hand free";
    EXPECT_FALSE(p->AttachObject(boost::shared_ptr<VCarriable>()));
    EXPECT_EQ(p->GetHand2(), a);
    EXPECT_EQ(p->GetHand1(), b);
}

TEST_F(PlayerTest, ATwoHandedObjectTakesBothHands) {
    boost::shared_ptr<VPlayer> p = Make();
    boost::shared_ptr<VCarriable> bucket = VCarriable::Create(2);
    // One small object takes hand 2 and leaves one hand free, which is not enough for the bucket.
    // Emptying that hand makes the same call succeed.
    p->AttachObject(One());
    EXPECT_FALSE(p->AttachObject(bucket)) << "needs both hands free";
    p->DetachObject(VPlayer::kHand2);
    ASSERT_TRUE(p->AttachObject(bucket));
    EXPECT_EQ(p->NumHandsFree(), 0);
    EXPECT_EQ(p->GetHand1(), bucket);
    EXPECT_EQ(p->GetHand2(), bucket);
    EXPECT_FALSE(bucket->GetParent()) << "the player does not take it as a child";
    // The bucket is held in both slots, so letting go through either one has to clear both;
    // otherwise the other hand would still count as full.
    EXPECT_EQ(p->DetachObject(VPlayer::kHand1), bucket);
    EXPECT_EQ(p->NumHandsFree(), 2);
}

TEST_F(PlayerTest, ThePreferredHandMovesOn) {
    boost::shared_ptr<VPlayer> p = Make();
    boost::shared_ptr<VCarriable> a = One(), b = One();
    p->AttachObject(a);
    p->AttachObject(b);
    // Taking from hand 2 makes hand 1 the preferred one, so the look-up for either hand finds b
    // there and reports 1.
    EXPECT_EQ(p->DetachObject(VPlayer::kHand2), a);
    EXPECT_EQ(p->GetPreferredHand(), 1);
    int used = 0;
    EXPECT_EQ(p->GetObject<VCarriable>(VPlayer::kEitherHand, &used), b);
    EXPECT_EQ(used, 1);
    EXPECT_FALSE(p->DetachObject(VPlayer::kHand2)) << "an empty hand";
    EXPECT_EQ(p->GetPreferredHand(), 2) << "an empty hand switches the preference";
    // The preference is back on hand 2, which is empty, so the call falls back to hand 1. After
    // that both hands are empty and the same call returns null.
    EXPECT_EQ(p->DetachObject(VPlayer::kEitherHand), b) << "the preferred hand is empty: the other one";
    EXPECT_FALSE(p->DetachObject(VPlayer::kEitherHand));
}

TEST_F(PlayerTest, TypedLookUpsReportTheHand) {
    boost::shared_ptr<VPlayer> p = Make();
    boost::shared_ptr<Sweet> sweet = Sweet::Make();
    p->AttachObject(One());  // hand 2, the preferred one
    p->AttachObject(sweet);  // hand 1
    int used = 0;
    // The search does not go on to the other hand when the preferred one is full, even if its
    // object is of the wrong type. The hand number is still written, so a caller can't take it as
    // a sign of success.
    EXPECT_FALSE(p->GetObject<VChocolate>(VPlayer::kEitherHand, &used));
    EXPECT_EQ(used, 2) << "the preferred hand holds another kind";
    EXPECT_EQ(p->GetObject<VChocolate>(VPlayer::kHand1, &used), sweet);
    EXPECT_EQ(used, 1);
    // The two hands hold different objects, so nothing is held by both, and the hand reported is
    // 2.
    EXPECT_EQ(p->GetObject<VChocolate>(VPlayer::kBothHands, &used), boost::shared_ptr<VChocolate>());
    EXPECT_EQ(used, 2);

    // These calls bring about the one case in which a look-up tries the other hand: the preferred
    // hand, 2, is empty and the chocolate is in hand 1.
    p->DetachObject(VPlayer::kHand2);  // preferred becomes 1
    p->DetachObject(VPlayer::kHand1);  // preferred becomes 2
    p->AttachObject(One());            // hand 2
    p->AttachObject(sweet);            // hand 1
    p->DetachObject(VPlayer::kHand2);  // preferred 1, hand 2 empty
    p->DetachObject(VPlayer::kHand2);  // empty: preferred 2
    ASSERT_EQ(p->GetPreferredHand(), 2);
    used = 0;
    EXPECT_EQ(p->GetObject<VChocolate>(VPlayer::kEitherHand, &used), sweet);
    EXPECT_EQ(used, 1);
    // A successful fallback moves the preference to the hand where the object was found, so even a
    // look-up can change the player's state.
    EXPECT_EQ(p->GetPreferredHand(), 1);
}

TEST_F(PlayerTest, ADecayedChocolateIsDroppedOnTheNextFrame) {
    boost::shared_ptr<VPlayer> p = Make();
    boost::shared_ptr<Sweet> sweet = Sweet::Make();
    p->AttachObject(sweet);
    // A frame with a fresh chocolate comes first, to show that it is the decay and not the update
    // itself that empties the hand.
    Step(p, 16);
    EXPECT_EQ(p->GetHand2(), sweet);
    sweet->decayed = true;
    Step(p, 16);
    EXPECT_FALSE(p->GetHand2());
    EXPECT_FALSE(sweet->GetParent()) << "taken out of the arm";
}

// baseY 300, rangeY 300, scaleRange 0.2: at y 450 the player is 1.1 and
// what it carries 0.8.
TEST_F(PlayerTest, GrowsTowardTheBottom) {
    boost::shared_ptr<VPlayer> p = Make();
    boost::shared_ptr<VCarriable> a = One();
    p->AttachObject(a);
    p->QueueMovePoint(low);
    // The limit of ten steps ends the loop if the player never arrives. Comparing floats exactly
    // works because a walk ends precisely on its point.
    for (int i = 0; i < 10 && p->GetPosition().y != 450.0f; ++i) Step(p, 10);
    ASSERT_EQ(p->GetPosition().y, 450.0f);
    // The player stands 150 below baseY, half of the range of 300, and half of the scale range of
    // 0.2 is 0.1, which is added to 1.
    EXPECT_FLOAT_EQ(p->GetScale(), 1.1f);
    EXPECT_FLOAT_EQ(a->GetScale().x, 0.8f);
}

TEST_F(PlayerTest, ARangeOfZeroReadsAsOne) {
    // The height is measured as a share of this range, so 0 could not serve as the measure. A
    // missing range reads as 1 as well, while a missing base or scale range reads as 0.
    boost::shared_ptr<VPlayer> p = Make("def = { rangeY = 0, scaleRange = 0.5 }");
    EXPECT_EQ(p->GetRangeY(), 1.0f);
    boost::shared_ptr<VPlayer> q = Make("def = {}");
    EXPECT_EQ(q->GetBaseY(), 0.0f);
    EXPECT_EQ(q->GetRangeY(), 1.0f);
    EXPECT_EQ(q->GetScaleRange(), 0.0f);
}

// Facing left with an object in hand 2: it hangs at the left hand of the
// left arm, which carries; the right arm does not.
TEST_F(PlayerTest, TheArmsCarryAtTheirAnchors) {
    boost::shared_ptr<VPlayer> p = Make();
    boost::shared_ptr<VCarriable> a = One();
    p->AttachObject(a);
    boost::shared_ptr<VObject> left = p->GetChildObject(str("left_arm"));
    boost::shared_ptr<VObject> rightArm = p->GetChildObject(str("right_arm"));
    ASSERT_TRUE(left && rightArm);
    EXPECT_EQ(a->GetParent(), rightArm) << "facing the front: the right arm";
    EXPECT_STREQ(rightArm->GetCurrentState().c_str(), "carry");
    // Turning hands the object from the right arm to the left at once, without an update, and the
    // carrying look moves along with it to the left upper arm too. The object stays in hand 2 all
    // the while.
    p->SetFacing(VCharacter::kFacingLeft);
    EXPECT_EQ(a->GetParent(), left);
    EXPECT_STREQ(a->GetAnchorName().c_str(), "lefthand");
    EXPECT_STREQ(left->GetCurrentState().c_str(), "carry");
    EXPECT_STREQ(p->GetChildObject(str("left_arm_upper"))->GetCurrentState().c_str(), "carry");
    EXPECT_STREQ(rightArm->GetCurrentState().c_str(), "default");
    // Letting go undoes all that carrying changed: the arm returns to its default look, and the
    // object loses its parent and goes back to full size.
    p->DetachObject(VPlayer::kHand2);
    EXPECT_STREQ(left->GetCurrentState().c_str(), "default");
    EXPECT_FALSE(a->GetParent());
    EXPECT_EQ(a->GetScale().x, 1.0f);
}

TEST_F(PlayerTest, WithoutArmsTheBodyHolds) {
    // An empty definition has no child parts, so the player itself becomes the parent. The anchors
    // still tell the hands apart: hand 2 gives righthand and hand 1 gives lefthand.
    boost::shared_ptr<VPlayer> p = Make("def = {}");
    boost::shared_ptr<VCarriable> a = One(), b = One();
    p->AttachObject(a);
    p->AttachObject(b);
    EXPECT_EQ(a->GetParent(), p);
    EXPECT_STREQ(a->GetAnchorName().c_str(), "righthand");
    EXPECT_STREQ(b->GetAnchorName().c_str(), "lefthand");
}

TEST_F(PlayerTest, StandingSidewaysItTurnsToTheFront) {
    shop.SetValue("player_turnaround_cooldown", 200.0f);
    boost::shared_ptr<VPlayer> p = Make();
    p->SetDirection(VCharacter::kFacingRight);
    // These 100 ms are enough to turn to the right but stay below the cooldown of 200. The 300 ms
    // that follow go past it.
    for (int i = 0; i < 10; ++i) Step(p, 10);
    ASSERT_EQ(p->GetFacing(), VCharacter::kFacingRight);
    for (int i = 0; i < 30; ++i) Step(p, 10);
    EXPECT_EQ(p->GetDirection().y, 1.0f) << "turned to the front";
    // The direction changes at once but the body turns a little with each update, so the facing
    // needs these further frames to catch up.
    for (int i = 0; i < 10; ++i) Step(p, 10);
    EXPECT_EQ(p->GetFacing(), VCharacter::kFacingFront);
}

// No gameplay screen, so no centre table: straight to the point.
TEST_F(PlayerTest, WithoutACentreTableItWalksStraight) {
    boost::shared_ptr<VPlayer> p = Make();
    p->TravelTo(far);
    EXPECT_EQ(p->GetTarget(), far);
    EXPECT_TRUE(graph->IsPathEmpty());
    EXPECT_TRUE(p->IsMoving());
    Step(p, 10);
    Step(p, 10);
    // A walk along the graph would head down toward low and change y, so an unchanged 440 shows
    // that the graph was not used.
    EXPECT_EQ(p->GetPosition().y, 440.0f) << "along the straight line";
    EXPECT_TRUE(p->IsMoving());
    EXPECT_GT(p->GetPosition().x, 0.0f);
    // A player without a graph must get through this call too; there is no result to check, it
    // only has to return.
    VPlayer::Create(boost::shared_ptr<ZoneController>())->TravelTo(far);
}

TEST_F(PlayerTest, IdlesOnlyWithEmptyHands) {
    // A cooldown above 0 is needed, since at 0 no idle animation plays and the first half of the
    // test would fail.
    shop.SetValue("player_idle_cooldown", 100.0f);
    boost::shared_ptr<VPlayer> p = Make();
    p->PlayRandomIdleAnim();
    ASSERT_TRUE(p->GetCurrentIdle());
    EXPECT_FALSE(p->GetChildObject(str("left_arm"))->IsVisible()) << "the body's parts hide";
    p->StopCurrentIdle();
    EXPECT_TRUE(p->GetChildObject(str("left_arm"))->IsVisible());
    p->AttachObject(One());
    // Turning away first makes the last check count, because a player already facing the front
    // would pass it without doing anything.
    p->SetDirection(VCharacter::kFacingRight);
    p->PlayRandomIdleAnim();
    EXPECT_FALSE(p->GetCurrentIdle());
    EXPECT_EQ(p->GetDirection().y, 1.0f) << "it turns to the front instead";
}

}  // namespace
