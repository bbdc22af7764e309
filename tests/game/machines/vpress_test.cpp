// The press: a whole pressing with test-made animations (the weight calls
// unlock() mid-step, the door drop()), the own frame at the impact, the
// chocolate taken as the weight ends, the fill animation by mix, what each
// shape counts, the bucket exchange by hand, a weight that never calls
// unlock(), a chocolate without bucket layer, script calls after the press
// is gone, and the factory's kinds 3-8.
#include "game/machines/vpress.h"

#include <gtest/gtest.h>

#include <string>

#include "game/machines/vdrink.h"
#include "game/machines/vinfuse.h"
#include "game/machines/vingredient.h"
#include "game/machines/vsauce.h"
#include "game/machines/vtopping.h"
#include "gklib/support/luaeval.h"
#include "tests/game/machines/machinefixture.h"

namespace {

const char* const kPressDef = R"(
def = { name = 'press', assets = { base = pic('press') },
  selections = { button1 = button(0, 'bar'), button2 = button(1, 'truffle'), button3 = button(2, 'novelty') },
  children = { anim_fill = part('fill'), anim_door = part('door'), anim_largeweight = part('weight'),
               anim_wheel = part('wheel'), static_door = part('door'), static_largeweight = part('weight'),
               static_wheel = part('wheel') } }
)";

// One function for each mix, all alike, so whichever the press picks, unlock() comes after frame 6
// with two frames still to play. Those last frames are the gap in which the chocolate is free
// while step 2 still runs; without them the test could not take it before the weight ends.
const char* const kWeight =
    "function DoAnim_0() frames{1,2,3,4,5,6}; unlock(); frames{7,8} end "
    "function DoAnim_1() frames{1,2,3,4,5,6}; unlock(); frames{7,8} end "
    "function DoAnim_2() frames{1,2,3,4,5,6}; unlock(); frames{7,8} end";
// drop() comes after two frames and unlock() after six, so with both parts started in step 2 the
// door has made its call by the time the lock is released.
const char* const kDoor = "function DoDoor() frames{1,2}; drop(); frames{3} end";
const char* const kPlain =
    "function DoAnim_0() frames{1,2} end function DoAnim_1() frames{1,2} end "
    "function DoAnim_2() frames{1,2} end";

class PressTest : public MachineFixture {
protected:
    PressTest() {
        for (const char* file : {"press.png", "fill.png", "door.png", "weight.png", "wheel.png"}) {
            shop.Fake(file);
        }
    }
    // The upgrades are activated before Build and the part scripts go in after it, because the
    // parts exist only once the press is built. A second call within a test replaces press with a
    // new one. The return type must stay void, since ASSERT_TRUE returns from the function it
    // stands in.
    void Make(const char* weight = kWeight) {
        shop.services->Activate("kPress1");
        shop.services->Activate("kPress2");
        shop.services->Activate("kPress3");
        press = Build<VPress>(kStationPress, kPressDef);
        ASSERT_TRUE(press);
        Script("anim_largeweight", weight);
        Script("anim_door", kDoor);
        Script("anim_fill", kPlain);
        Script("anim_wheel", kPlain);
    }
    // NewScript() replaces the child's script, so what was bound to the old one is not in the new
    // one. unlock() and drop() reach the press only because it binds them again when a cycle
    // starts.
    void Script(const char* part, const char* code) {
        boost::shared_ptr<VObject> child = press->GetChildObject(part);
        ASSERT_TRUE(child);
        child->NewScript();
        child->GetScript()->DoLuaString(code);
    }
    // Runs until the step changes or 3 s pass.
    void Until(int step) {
        // Running out of rounds is no failure here; the expectations after the call have to show
        // it. If the press is in the wanted step already, nothing runs.
        for (int t = 0; t < 300 && press->GetStep() != step; ++t) {
            Step(press, 10);
        }
    }
    float Value(const char* name) { return shop.GetValue(name, 0); }

    boost::shared_ptr<VPress> press;
};

TEST_F(PressTest, PressingWithTheStampMidStepAndTheChocolateTakenAsTheWeightEnds) {
    Make();
    boost::shared_ptr<VChocolate> bucket = Bucket(1);
    floor->player->hands[0] = bucket;
    press->ChooseOption(1);
    press->OnArrival(floor->player);

    // No Step() has run yet, so everything checked up to Until(2) is done by the arrival alone:
    // the bucket is taken, hidden and given its shape, the press holds the bucket layer
    // separately, and the pour has begun.
    EXPECT_FALSE(floor->player->hands[0]);
    ASSERT_EQ(press->GetChocolate(), bucket);
    EXPECT_FALSE(bucket->IsVisible());
    EXPECT_EQ(bucket->GetAnchorName(), str("chocolate"));
    EXPECT_EQ(bucket->GetShape(), kTruffle);
    EXPECT_EQ(press->GetPressOption(), 1);
    EXPECT_EQ(press->GetFillAnim(), str("DoAnim_1"));
    ASSERT_TRUE(press->GetBucketLayer());
    EXPECT_EQ(press->GetBucketLayer()->GetAnchorName(), str("bucket"));
    EXPECT_TRUE(press->GetBucketIcon());
    EXPECT_TRUE(press->IsLocked());
    // Step 1 is the pour, which lasts kPourMs. The chosen option has moved to GetPressOption() and
    // GetOption() is back at -1, so the arrival uses the choice up.
    EXPECT_EQ(press->GetStep(), 1);
    EXPECT_EQ(press->GetSuspendTime(), VPress::kPourMs);
    EXPECT_EQ(press->GetOption(), -1);
    EXPECT_EQ(press->GetChildObject("anim_fill")->GetAnimationName(), str("DoAnim_1"));
    EXPECT_TRUE(press->GetChildObject("static_largeweight")->IsVisible());
    EXPECT_EQ(Value("chocolates_made_this_level"), 1.0f);

    Until(2);
    boost::shared_ptr<VObject> weight = press->GetChildObject("anim_largeweight");
    EXPECT_EQ(weight->GetAnimationName(), str("DoAnim_1"));
    EXPECT_EQ(press->GetChildObject("anim_wheel")->GetAnimationName(), str("DoAnim_1"));
    EXPECT_FALSE(press->GetChildObject("static_largeweight")->IsVisible());
    EXPECT_TRUE(press->GetChildObject("anim_door")->IsVisible());

    // The stamp: frame 4 while the weight shows 5, then unlock() frees the
    // chocolate while the weight still plays.
    bool struck = false;
    // Ends at unlock() rather than at the end of the step, so the weight has frames left when the
    // checks below run.
    for (int t = 0; t < 300 && press->IsLocked(); ++t) {
        Step(press, 10);
        // On the impact frame the press needs to show its strike frame in just one round, so hits
        // are gathered in struck. On any other frame it must show the rest frame in each round, as
        // long as it is locked.
        if (weight->GetCurrentFrame() == VPress::kImpactFrame) {
            struck =
                struck || press->GetShownFrame() == VPress::kStrikeFrame || press->GetCurrentFrame() == 4;
        } else if (press->IsLocked()) {
            EXPECT_EQ(press->GetCurrentFrame(), VPress::kRestFrame);
        }
    }
    EXPECT_TRUE(struck);
    EXPECT_TRUE(press->HasDropped());
    EXPECT_FALSE(press->IsLocked());
    EXPECT_EQ(press->GetStep(), 2);
    EXPECT_TRUE(weight->IsPlaying(0));
    EXPECT_TRUE(bucket->IsVisible());
    EXPECT_FALSE(press->GetChildObject("anim_fill")->IsVisible());

    // Taken before the weight ends; counted when it does.
    press->OnArrival(floor->player);
    // The press is empty from here while step 2 goes on, so the count at the end of the step must
    // not depend on a chocolate still being there.
    EXPECT_EQ(floor->player->hands[0], bucket);
    EXPECT_FALSE(press->GetChocolate());
    EXPECT_EQ(Value("num_truffles"), 0.0f);
    Until(0);
    EXPECT_EQ(Value("num_truffles"), 1.0f);
    EXPECT_EQ(Value("num_bars"), 0.0f);
    EXPECT_EQ(press->GetFillAnim(), str("DoAnim_0"));
    EXPECT_EQ(press->GetPressOption(), -1);
    EXPECT_FALSE(press->GetBucketLayer());
    EXPECT_EQ(press->GetCurrentFrame(), VPress::kRestFrame);
    EXPECT_FALSE(press->IsSuspended());
}

TEST_F(PressTest, WhatEachShapeAndMixPlaysAndCounts) {
    // Shape and mix differ in each row, so an animation picked by shape would be noticed: {0, 2}
    // must play DoAnim_2 and count a bar. Shape 2 is neither bar nor truffle but still adds to
    // chocolates_made_this_level.
    struct Case {
        int shape;
        int mix;
        float bars;
        float truffles;
    } cases[] = {{0, 2, 1, 0}, {1, 0, 0, 1}, {2, 1, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        // The shop's values live on from row to row while the press is rebuilt, so they are
        // cleared to keep the counts exact.
        shop.SetValue("num_bars", 0);
        shop.SetValue("num_truffles", 0);
        shop.SetValue("chocolates_made_this_level", 0);
        Make();
        floor->player->hands[0] = Bucket(c.mix);
        press->ChooseOption(c.shape);
        press->OnArrival(floor->player);
        const str anim = str::getFormatted("DoAnim_%i", c.mix);
        EXPECT_EQ(press->GetChildObject("anim_fill")->GetAnimationName(), anim);
        Until(2);
        for (const char* part : {"anim_largeweight", "anim_wheel"}) {
            EXPECT_EQ(press->GetChildObject(part)->GetAnimationName(), anim) << part;
        }
        Until(0);
        EXPECT_EQ(press->GetChocolate()->GetShape(), c.shape);
        EXPECT_EQ(Value("chocolates_made_this_level"), 1.0f);
        EXPECT_EQ(Value("num_bars"), c.bars);
        EXPECT_EQ(Value("num_truffles"), c.truffles);
        EXPECT_EQ(press->GetFillAnim(), str("DoAnim_0"));
    }
}

TEST_F(PressTest, AWeightWithoutUnlockStillEndsWithTheChocolateShown) {
    Make(kPlain);
    floor->player->hands[0] = Bucket(0);
    press->ChooseOption(0);
    press->OnArrival(floor->player);
    Until(2);
    // The weight's animation ends without unlock(), so the end of the step has to do its work:
    // show the chocolate, hide the fill and release the lock.
    Until(0);
    ASSERT_TRUE(press->GetChocolate());
    EXPECT_TRUE(press->GetChocolate()->IsVisible());
    EXPECT_FALSE(press->GetChildObject("anim_fill")->IsVisible());
    EXPECT_FALSE(press->IsLocked());
    EXPECT_EQ(Value("num_bars"), 1.0f);
    press->OnArrival(floor->player);
    EXPECT_EQ(boost::dynamic_pointer_cast<VChocolate>(floor->player->hands[0])->GetNumLayers(), 1);
}

TEST_F(PressTest, BucketExchangeByHandAndWhatIsRefused) {
    Make();
    // The first hand's chocolate is pressed already: the other hand's bucket
    // (with an ingredient) is taken.
    boost::shared_ptr<VChocolate> pressed = Bucket(0);
    // This layer is what makes the chocolate count as pressed, so the press must look past hand 0
    // and find the bucket in hand 1.
    pressed->AddLayer(kBar, kChocolateLayer, 0);
    boost::shared_ptr<VChocolate> stirred = Bucket(1);
    stirred->AddIngredient(2);
    floor->player->hands[0] = pressed;
    floor->player->hands[1] = stirred;
    press->ChooseOption(0);
    press->OnArrival(floor->player);
    EXPECT_EQ(press->GetChocolate(), stirred);
    EXPECT_EQ(floor->player->hands[0], pressed);
    EXPECT_FALSE(floor->player->hands[1]);
    Until(0);
    EXPECT_EQ(stirred->GetShape(), kBar);
    EXPECT_EQ(stirred->GetIngredientOption(), 2);

    // A finished chocolate is swapped for a new bucket, which starts at once.
    boost::shared_ptr<VChocolate> next = Bucket(2);
    // Hand 0 still holds pressed and this fills hand 1, so no hand is free on arrival. The swap
    // works because taking the bucket empties hand 1, which then receives stirred.
    floor->player->hands[1] = next;
    press->ChooseOption(1);
    press->OnArrival(floor->player);
    EXPECT_EQ(press->GetChocolate(), next);
    EXPECT_EQ(floor->player->hands[1], stirred);
    EXPECT_EQ(press->GetStep(), 1);
    Until(0);

    // Only pressed chocolates in hand: the option is cleared, nothing moves
    // but the hand-over of the finished one (no hand free: nothing at all).
    press->ChooseOption(2);
    press->OnArrival(floor->player);
    EXPECT_EQ(press->GetOption(), -1);
    EXPECT_EQ(press->GetChocolate(), next);
    EXPECT_EQ(floor->player->hands[0], pressed);
}

TEST_F(PressTest, AChocolateWithoutBucketLayerIsLeftForThePlayer) {
    Make();
    boost::shared_ptr<VChocolate> bare = VChocolate::Create(vendor);
    ASSERT_TRUE(bare->CanAddLayer(kChocolateLayer));
    floor->player->hands[0] = bare;
    press->ChooseOption(0);
    press->OnArrival(floor->player);
    EXPECT_EQ(press->GetChocolate(), bare);
    // The bare chocolate is accepted but no cycle starts: no step, no lock and no count, so the
    // next arrival can hand it back.
    EXPECT_EQ(press->GetStep(), 0);
    EXPECT_FALSE(press->IsLocked());
    EXPECT_FALSE(press->GetBucketLayer());
    EXPECT_EQ(Value("chocolates_made_this_level"), 0.0f);
    press->OnArrival(floor->player);
    EXPECT_EQ(floor->player->hands[0], bare);
    EXPECT_FALSE(press->GetChocolate());
}

TEST_F(PressTest, ScriptCallsAfterThePressIsGoneOrTwiceDoNothing) {
    Make();
    boost::shared_ptr<VObject> weight = press->GetChildObject("anim_largeweight");
    boost::shared_ptr<VObject> door = press->GetChildObject("anim_door");
    // Bound by Init; outside a cycle both calls are harmless.
    press->Init();
    EXPECT_EQ(LuaRun(weight->GetScript()->GetState(), "unlock() unlock()"), "");
    EXPECT_EQ(LuaRun(door->GetScript()->GetState(), "drop() drop()"), "");
    EXPECT_FALSE(press->HasDropped());

    // A script given to the weight after Init is bound again by Activate.
    Script("anim_largeweight", kWeight);
    floor->player->hands[0] = Bucket(0);
    press->ChooseOption(0);
    press->OnArrival(floor->player);
    Until(2);
    // The test calls drop() itself here. The door's own script calls it in the same cycle, which
    // must still finish with a bar.
    EXPECT_EQ(LuaRun(door->GetScript()->GetState(), "drop()"), "");
    EXPECT_TRUE(press->HasDropped());
    EXPECT_EQ(LuaRun(door->GetScript()->GetState(), "drop()"), "");  // once per cycle
    Until(0);
    EXPECT_EQ(press->GetChocolate()->GetShape(), kBar);

    // The parts are detached first and the press released after, which leaves scripts whose
    // unlock() and drop() are bound to a press that no longer exists.
    press->RemoveChildren();
    press.reset();
    EXPECT_EQ(LuaRun(weight->GetScript()->GetState(), "unlock()"), "");
    EXPECT_EQ(LuaRun(door->GetScript()->GetState(), "drop()"), "");
}

TEST_F(PressTest, FactoryMakesTheProcessingMachines) {
    EXPECT_TRUE(boost::dynamic_pointer_cast<VIngredient>(VMachine::Create(kStationIngredient)));
    EXPECT_TRUE(boost::dynamic_pointer_cast<VPress>(VMachine::Create(kStationPress)));
    EXPECT_TRUE(boost::dynamic_pointer_cast<VTopping>(VMachine::Create(kStationTopping)));
    boost::shared_ptr<VMachine> sauce = VMachine::Create(kStationSauce);
    EXPECT_TRUE(boost::dynamic_pointer_cast<VSauce>(sauce));
    // A VDrink also passes as a VSauce, so the cast before cannot tell the two apart; this check
    // does.
    EXPECT_FALSE(boost::dynamic_pointer_cast<VDrink>(sauce));
    EXPECT_TRUE(boost::dynamic_pointer_cast<VInfuse>(VMachine::Create(kStationInfuser)));
    EXPECT_TRUE(boost::dynamic_pointer_cast<VDrink>(VMachine::Create(kStationDrink)));
}

}  // namespace
