// The infuser: a whole infusion with test-made animations (the chocolate
// riding the working top, the body hidden, unlock() from the top's script),
// the chocolate taken early and still counted (and taken off the top), an
// ingredient bucket refused, and a top that never calls unlock().
#include "game/machines/vinfuse.h"

#include <gtest/gtest.h>

#include "tests/game/machines/machinefixture.h"

namespace {

// The text calls pic(), part() and button() without defining them, so it loads only where these
// Lua helpers already exist. The moving and the resting look are separate children: anim_base and
// static_base share one part, as do anim_top_working and static_top.
const char* const kInfuserDef = R"(
def = { name = 'infuser', assets = { base = pic('infuser') },
  selections = { button1 = button(0, 'f0'), button2 = button(1, 'f1'), button3 = button(2, 'f2') },
  children = { anim_top_working = part('top'), anim_base = part('base'), anim_door = part('door'),
               static_base = part('base'), static_top = part('top') } }
)";

// unlock() comes between the second and third frame, so step 2 has a locked stretch and then an
// unlocked one, and a test can stop in between.
const char* const kTop = "function DoAnim() frames{1,2}; unlock(); frames{3} end";
const char* const kTopSilent = "function DoAnim() frames{1,2,3} end";
const char* const kBase = "function DoAnim() frames{1,2,3,4,5,6,7,8} end";
const char* const kDoor = "function DoDoor() frames{1,2}; drop(); frames{3} end";

// Each test calls Make() for an infuser with scripted parts, hands over a bucket through
// ChooseOption and OnArrival, and then lets time run with Until() to a given step.
class InfuseTest : public MachineFixture {
protected:
    InfuseTest() {
        for (const char* file : {"infuser.png", "top.png", "door.png"}) {
            shop.Fake(file);
        }
    }
    // Kept out of the constructor because ASSERT_TRUE cannot be used there, and because a test may
    // pass another script for the top. The upgrades are activated before the machine is built.
    void Make(const char* top = kTop) {
        shop.services->Activate("kInfusion1");
        shop.services->Activate("kInfusion2");
        infuser = Build<VInfuse>(kStationInfuser, kInfuserDef);
        ASSERT_TRUE(infuser);
        Script("anim_top_working", top);
        Script("anim_base", kBase);
        Script("anim_door", kDoor);
    }
    void Script(const char* part, const char* code) {
        boost::shared_ptr<VObject> child = infuser->GetChildObject(part);
        ASSERT_TRUE(child);
        child->NewScript();
        child->GetScript()->DoLuaString(code);
    }
    // Advances in ticks of 10, at most 300 of them (3000 in all), so a machine that gets stuck
    // makes the following expectations fail instead of hanging the run.
    void Until(int step) {
        for (int t = 0; t < 300 && infuser->GetStep() != step; ++t) {
            Step(infuser, 10);
        }
    }
    boost::shared_ptr<VInfuse> infuser;
};

TEST_F(InfuseTest, TheChocolateRidesTheWorkingTopAndComesBack) {
    Make();
    boost::shared_ptr<VObject> top = infuser->GetChildObject("anim_top_working");
    boost::shared_ptr<VChocolate> bucket = Bucket(1);
    floor->player->hands[0] = bucket;
    // The option has to be chosen first: the arrival then takes the bucket from the hand and
    // starts the work with that option in one go.
    infuser->ChooseOption(2);
    infuser->OnArrival(floor->player);
    ASSERT_EQ(infuser->GetChocolate(), bucket);
    EXPECT_EQ(bucket->GetParent(), top);
    EXPECT_EQ(bucket->GetAnchorName(), str("chocolate"));
    EXPECT_FALSE(bucket->IsVisible());
    EXPECT_EQ(bucket->GetShape(), kInfusion);
    ASSERT_TRUE(bucket->GetLayer(kInfusionLayer));
    EXPECT_EQ(bucket->GetLayer(kInfusionLayer)->GetOption(), 2);
    ASSERT_TRUE(infuser->GetBucketLayer());
    EXPECT_EQ(infuser->GetBucketLayer()->GetSpriteLayer(), 2);
    EXPECT_EQ(infuser->GetBucketLayer()->GetAnchorName(), str("bucket"));
    EXPECT_EQ(infuser->GetSuspendTime(), VInfuse::kDrainMs);
    EXPECT_TRUE(infuser->IsSelfVisible());
    // The chocolate is counted as made as soon as the work starts; num_infusions is checked only
    // after the cycle has ended.
    EXPECT_EQ(shop.GetValue("chocolates_made_this_level", 0), 1.0f);

    Until(2);
    EXPECT_FALSE(infuser->IsSelfVisible());
    EXPECT_TRUE(top->IsVisible());
    EXPECT_FALSE(infuser->GetChildObject("static_top")->IsVisible());
    EXPECT_TRUE(infuser->IsLocked());
    // The step does not change when the top's script calls unlock(), so waiting for the lock needs
    // a loop of its own. The bucket becomes visible in this phase while still on the top.
    for (int t = 0; t < 100 && infuser->IsLocked(); ++t) {
        Step(infuser, 10);
    }
    EXPECT_EQ(infuser->GetStep(), 2);
    EXPECT_TRUE(bucket->IsVisible());
    // Either is right at this moment: the door has already dropped, or it is still playing towards
    // its drop() call.
    EXPECT_TRUE(infuser->HasDropped() || infuser->GetChildObject("anim_door")->IsPlaying(0));
    Until(0);
    EXPECT_TRUE(infuser->IsSelfVisible());
    EXPECT_EQ(bucket->GetParent(), infuser);
    EXPECT_EQ(bucket->GetAnchorName(), str("chocolate"));
    EXPECT_TRUE(bucket->IsVisible());
    EXPECT_FALSE(infuser->GetBucketLayer());
    EXPECT_TRUE(infuser->IsProcessed());
    EXPECT_EQ(shop.GetValue("num_infusions", 0), 1.0f);
    // A second arrival, now without an option, puts the finished bucket back into the free first
    // hand.
    infuser->OnArrival(floor->player);
    EXPECT_EQ(floor->player->hands[0], bucket);
}

TEST_F(InfuseTest, TakenFromTheTopEarlyYetCounted) {
    Make();
    boost::shared_ptr<VObject> top = infuser->GetChildObject("anim_top_working");
    boost::shared_ptr<VChocolate> bucket = Bucket(0);
    floor->player->hands[0] = bucket;
    infuser->ChooseOption(0);
    infuser->OnArrival(floor->player);
    Until(2);
    for (int t = 0; t < 100 && infuser->IsLocked(); ++t) {
        Step(infuser, 10);
    }
    // Guards the case itself: at step 0 the arrival below would be an ordinary pick-up of a
    // finished chocolate.
    ASSERT_EQ(infuser->GetStep(), 2);
    infuser->OnArrival(floor->player);
    EXPECT_EQ(floor->player->hands[0], bucket);
    // Off the top too, not left behind on it.
    EXPECT_FALSE(bucket->GetParent());
    EXPECT_TRUE(top->GetChildren().empty());
    Until(0);
    EXPECT_FALSE(infuser->GetChocolate());
    EXPECT_FALSE(bucket->GetParent());
    // The cycle runs to its end with no chocolate on the machine and still counts the infusion.
    EXPECT_EQ(shop.GetValue("num_infusions", 0), 1.0f);
}

TEST_F(InfuseTest, AnIngredientBucketIsRefused) {
    Make();
    boost::shared_ptr<VChocolate> stirred = Bucket(0);
    stirred->AddIngredient(1);
    floor->player->hands[0] = stirred;
    infuser->ChooseOption(0);
    infuser->OnArrival(floor->player);
    EXPECT_EQ(floor->player->hands[0], stirred);
    EXPECT_FALSE(infuser->GetChocolate());
    // The refused arrival uses up the chosen option, so it cannot start work on a later bucket by
    // surprise.
    EXPECT_EQ(infuser->GetOption(), -1);
    EXPECT_EQ(infuser->GetStep(), 0);
}

TEST_F(InfuseTest, ATopWithoutUnlockStillShowsTheChocolate) {
    Make(kTopSilent);
    boost::shared_ptr<VChocolate> bucket = Bucket(2);
    floor->player->hands[0] = bucket;
    infuser->ChooseOption(1);
    infuser->OnArrival(floor->player);
    Until(2);
    Until(0);
    // With no unlock() from the script, the end of the cycle has to free the lock, show the bucket
    // and move it from the top back to the infuser.
    EXPECT_FALSE(infuser->IsLocked());
    EXPECT_EQ(infuser->GetChocolate(), bucket);
    EXPECT_EQ(bucket->GetParent(), infuser);
    EXPECT_TRUE(bucket->IsVisible());
}

}  // namespace
