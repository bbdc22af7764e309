// The mixer: the option scan (tanks, buttons, quality tint; unlocked or not,
// story or endless), a whole cycle from a button click to the bucket in the
// player's hand with the lock and the station's hold per step, the mix's
// look, the 1 ms chain without arm and tube, an option chosen while tube
// and arm go back, and an unlocked option without its button.
#include "game/machines/vmixer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/debug.h"
#include "game/machines/vmachinebutton.h"
#include "game/machines/voptionscan.h"
#include "tests/game/machines/machinefixture.h"

namespace {

// Buttons count from 1 but their ids from 0, so "button2" chooses mix 1. The tests look children
// up by these exact names, and playerPoint has to match the "mixing" point that Build adds to the
// floor.
const char* const kMixerDef = R"(
def = { stationType = 2, playerPoint = 'mixing', machines = { mixer = {
  selections = { button1 = button(0, 'mix0'), button2 = button(1, 'mix1'), button3 = button(2, 'mix2') },
  children = { anim_arm = part('arm'), anim_tube = mixpart('tube'), anim_spray = mixpart('spray'),
               tank1 = part('tank1'), tank2 = part('tank2'), tank3 = part('tank3'), static_idle = part('idle') } } } }
)";

// Debug sink whose context is the test's vector. Each line is copied into a std::string, so the
// pointer need not outlive the call.
void Collect(void* context, const char* line) {
    static_cast<std::vector<std::string>*>(context)->push_back(line);
}

class MixerTest : public MachineFixture {
protected:
    // Sets up a fresh station and mixer. Upgrades have to be activated before this call, because
    // the tests expect the result of the option scan as soon as it returns. A failed ASSERT leaves
    // only this helper, not the calling test.
    void Build(const char* def = kMixerDef) {
        floor->AddPoint("avatar", "mixing", 100, 100);
        station = Station(kStationMixer, def);
        mixer = boost::dynamic_pointer_cast<VMixer>(station->GetMachine("mixer"));
        ASSERT_TRUE(mixer);
        // The arm is optional, since some definitions have no children. It gets its animation
        // once, here, while tube and spray need theirs again after each change of mix.
        if (boost::shared_ptr<VObject> arm = mixer->GetChildObject("anim_arm")) {
            Animate(arm);
        }
        Reanimate();
    }
    // The test-made animations on tube and spray (their switch to the mix's
    // state gives them the script of the new picture, which a fake has not).
    void Reanimate() {
        // A part that the definition lacks is passed over.
        for (const char* name : {"anim_tube", "anim_spray"}) {
            if (boost::shared_ptr<VObject> part = mixer->GetChildObject(name)) {
                Animate(part);
            }
        }
    }
    // The player's walk ends at the mixer.
    void Arrive() {
        // The arrival may start a cycle and switch tube and spray to a new mix, so their
        // animations are put back after it, not before.
        ASSERT_TRUE(floor->Arrive(station));
        Reanimate();
    }
    // "step locked held" after each 10 ms until the cycle ends (at most 3 s).
    std::vector<std::string> RunCycle() {
        // The state is noted before time moves on, so the step the mixer is in at the call is
        // included and the closing step 0 is not. Repeats in a row are merged: a step lasting 60
        // ms gives one entry, such as "2 locked held". A cycle that hangs runs out of rounds and
        // shows up as a wrong list.
        std::vector<std::string> seen;
        for (int t = 0; t < 300 && mixer->GetStep() != 0; ++t) {
            const std::string now = std::to_string(mixer->GetStep()) +
                                    (mixer->IsLocked() ? " locked" : " free") +
                                    (station->IsSuspended() ? " held" : " open");
            if (seen.empty() || seen.back() != now) {
                seen.push_back(now);
            }
            Step(station, 10);
        }
        return seen;
    }
    boost::shared_ptr<VStation> station;
    boost::shared_ptr<VMixer> mixer;
};

// Options 1 and 3 are unlocked and 2 is left out, so a gap in the middle is covered. Only option 3
// has its quality upgrade.
TEST_F(MixerTest, OptionScanUnlockedOrLockedInStoryOrEndless) {
    struct Case {
        bool unlocked;
        bool endless;
    } cases[] = {{true, false}, {true, true}, {false, false}, {false, true}};
    for (const Case& c : cases) {
        // The services are shared by all rounds, so what the round before activated has to go
        // first.
        shop.services->active.clear();
        if (c.unlocked) {
            shop.services->Activate("kMixer1");
            shop.services->Activate("kMixer3");
            shop.services->Activate("kMixerQ3");
        }
        // Has to be set before Build, where it decides whether a locked machine is still
        // initialised. For {false, true} IsInitDone is true, yet the mixer stays hidden and is not
        // the station's primary machine.
        floor->endless = c.endless;
        Build();
        SCOPED_TRACE(std::to_string(c.unlocked) + std::to_string(c.endless));
        EXPECT_EQ(mixer->IsUnlocked(), c.unlocked);
        EXPECT_EQ(mixer->IsVisible(), c.unlocked);
        EXPECT_EQ(mixer->IsInitDone(), c.unlocked || c.endless);
        EXPECT_EQ(station->GetNumAvailable(), c.unlocked ? 1 : 0);
        EXPECT_EQ(station->GetPrimaryMachine(), c.unlocked ? mixer : boost::shared_ptr<VMachine>());
        EXPECT_EQ(station->GetMouse(), c.unlocked);
        const bool shown[] = {c.unlocked, false, c.unlocked};
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(mixer->GetChildObject(str::getFormatted("tank%d", i))->IsVisible(), shown[i - 1]) << i;
            boost::shared_ptr<VMachineButton> button = mixer->GetButton(str::getFormatted("button%d", i));
            EXPECT_EQ(button->IsVisible(), shown[i - 1]) << i;
            EXPECT_EQ(button->IsUpgraded(), c.unlocked && i == 3) << i;
            // The stripe is made by the button's Init, so its absence shows that the mixer's scan
            // leaves the buttons of locked options uninitialised.
            EXPECT_EQ(static_cast<bool>(button->GetStripe()), shown[i - 1]) << i;  // Init ran
        }
        // Red 0 is the quality tint and 1 the untouched default.
        EXPECT_EQ(mixer->GetButton("button3")->mDrawSpec.mTint.r, c.unlocked ? 0.0f : 1.0f);
        // The scan asked for the three options and their quality.
        EXPECT_NE(std::find(shop.services->asked.begin(), shop.services->asked.end(), "kMixerQ2/station"),
                  shop.services->asked.end());
    }
}

TEST_F(MixerTest, ButtonClickWalksOverAndTheCycleHoldsTheStationUntilFilled) {
    shop.services->Activate("kMixer1");
    Build();
    floor->player->position = TVec2(0, 0);
    mixer->GetButton("button1")->OnClick();  // the milk mix, id 0
    EXPECT_EQ(mixer->GetOption(), 0);
    ASSERT_EQ(floor->player->queue.size(), 1u);
    EXPECT_EQ(floor->player->queue.front()->mName, str("mixing"));
    // The click only stores the option and queues the walk; the bucket is made on arrival.
    EXPECT_FALSE(mixer->GetChocolate());

    Arrive();
    boost::shared_ptr<VChocolate> bucket = mixer->GetChocolate();
    ASSERT_TRUE(bucket);
    EXPECT_EQ(bucket->GetMixOption(), 0);
    EXPECT_EQ(bucket->GetAnchorName(), str("chocolate"));
    EXPECT_TRUE(bucket->Decays());
    // Making the bucket uses the option up, so a later arrival does not make the same mix again.
    EXPECT_EQ(mixer->GetOption(), -1);
    boost::shared_ptr<VObject> tube = mixer->GetChildObject("anim_tube");
    boost::shared_ptr<VObject> spray = mixer->GetChildObject("anim_spray");
    // The state name is built from the mix id, here 0. Mix 0 also halves the tint of both parts.
    EXPECT_EQ(tube->GetCurrentState(), str("option_0"));
    EXPECT_EQ(spray->GetCurrentState(), str("option_0"));
    EXPECT_EQ(tube->mDrawSpec.mTint.r, 0.5f);
    EXPECT_EQ(spray->mDrawSpec.mTint.g, 0.5f);
    EXPECT_TRUE(mixer->GetChildObject("anim_arm")->IsVisible());
    EXPECT_TRUE(mixer->GetChildObject("anim_arm")->IsPlaying(-1));
    // Step 1 lasts as long as the arm's animation, which is why the arm is the sprite waited for.
    EXPECT_EQ(mixer->GetWaitSprite(), mixer->GetChildObject("anim_arm"));
    EXPECT_FALSE(mixer->GetChildObject("static_idle")->IsVisible());
    ASSERT_TRUE(mixer->GetWorkIcon());
    EXPECT_FALSE(mixer->GetWorkIcon()->IsVisible());
    EXPECT_EQ(floor->player->facing.back(), kFacingLeft);  // a point without facing

    // The player walks back while the mixer works: nothing is handed over.
    mixer->ChooseOption(2);
    // The locked mixer ignores the choice, so the option stays at -1.
    EXPECT_EQ(mixer->GetOption(), -1);
    // Goes to the floor directly, without Reanimate, so the parts keep the animations they have in
    // mid-cycle. The unfinished bucket is not handed over and both hands stay free.
    ASSERT_TRUE(floor->Arrive(station));
    EXPECT_EQ(floor->player->NumHandsFree(), 2);

    int ticks = 0;
    while (mixer->GetStep() == 1) {
        Step(station, 10);
        ++ticks;
    }
    // Three frames take about six ticks of 10 ms. The lower bound of 3 still rules out the 1 ms
    // wait used when there is no arm, which would be over after one tick.
    EXPECT_GE(ticks, 3);  // three frames of 20 ms
    EXPECT_TRUE(tube->IsPlaying(-1));
    std::vector<std::string> steps = RunCycle();
    // The loop above has used up step 1, so RunCycle starts at step 2 and the first entry is put
    // in by hand. Lock and hold both end between steps 3 and 4.
    steps.insert(steps.begin(), "1 locked held");
    EXPECT_EQ(steps, (std::vector<std::string>{"1 locked held", "2 locked held", "3 locked held",
                                               "4 free open", "5 free open"}));
    EXPECT_EQ(mixer->GetChocolate(), bucket);
    EXPECT_TRUE(mixer->IsProcessed());
    EXPECT_FALSE(mixer->IsSuspended());
    EXPECT_FALSE(tube->IsVisible());
    EXPECT_TRUE(mixer->GetChildObject("static_idle")->IsVisible());

    // The next arrival takes the finished bucket; nothing new is made.
    mixer->ChooseOption(-1);
    // With option -1 there is nothing to make, so the arrival only hands over.
    Arrive();
    EXPECT_EQ(floor->player->hands[0], bucket);
    EXPECT_FALSE(mixer->GetChocolate());
}

// Both mixes run on the same mixer, because the tint of 0.5 left on tube and spray by mix 0 must
// be set back to 1.0 by mix 1.
TEST_F(MixerTest, MixesAboveZeroAreNotGreyedAfterMixZero) {
    shop.services->Activate("kMixer1");
    shop.services->Activate("kMixer2");
    Build();
    mixer->ChooseOption(0);
    Arrive();
    RunCycle();
    floor->Arrive(station);  // takes the milk bucket
    mixer->ChooseOption(1);
    Arrive();
    ASSERT_TRUE(mixer->GetChocolate());
    EXPECT_EQ(mixer->GetChocolate()->GetMixOption(), 1);
    EXPECT_EQ(mixer->GetChildObject("anim_tube")->GetCurrentState(), str("option_1"));
    EXPECT_EQ(mixer->GetChildObject("anim_tube")->mDrawSpec.mTint.r, 1.0f);
    EXPECT_EQ(mixer->GetChildObject("anim_spray")->mDrawSpec.mTint.b, 1.0f);
}

TEST_F(MixerTest, WithoutArmAndTubeTheStepsWaitOneMillisecond) {
    shop.services->Activate("kMixer1");
    Build(
        R"(def = { stationType = 2, machines = { mixer = { selections = { button1 = button(0, 'mix0') } } } })");
    mixer->ChooseOption(0);
    // This definition names no playerPoint, so the arrival is given straight to the mixer.
    mixer->OnArrival(floor->player);
    ASSERT_EQ(mixer->GetStep(), 1);
    EXPECT_EQ(mixer->GetSuspendTime(), 1u);
    Step(station, 10);
    EXPECT_EQ(mixer->GetStep(), 2);
    EXPECT_EQ(mixer->GetSuspendTime(), 1u);
    Step(station, 10);
    EXPECT_EQ(mixer->GetStep(), 3);
    // The fill does not depend on any part, so its wait keeps full length. The two spans below
    // bracket it: still step 3 after 790 ms, done after 820 ms, with steps 4 and 5 passed in the
    // last 30 ms.
    EXPECT_EQ(mixer->GetSuspendTime(), VMixer::kFillMs);
    Step(station, 790);
    EXPECT_EQ(mixer->GetStep(), 3);
    EXPECT_TRUE(station->IsSuspended());
    Step(station, 30);
    EXPECT_EQ(mixer->GetStep(), 0);
    EXPECT_FALSE(station->IsSuspended());
    EXPECT_FALSE(mixer->IsLocked());
    EXPECT_TRUE(mixer->GetChocolate());
}

TEST_F(MixerTest, OptionChosenWhileTubeAndArmGoBackMakesTheNextBucketAtTheEnd) {
    shop.services->Activate("kMixer1");
    shop.services->Activate("kMixer2");
    Build();
    mixer->ChooseOption(0);
    Arrive();
    boost::shared_ptr<VChocolate> first = mixer->GetChocolate();
    while (mixer->GetStep() != 4) {
        Step(station, 10);
    }
    // Free from step 3 on: the player takes the bucket and chooses again,
    // but no bucket is made while the mixer still runs.
    mixer->GetButton("button2")->OnClick();
    // The lock is off in step 4, so this choice is kept, unlike one made in steps 1 to 3.
    EXPECT_EQ(mixer->GetOption(), 1);
    ASSERT_TRUE(floor->Arrive(station));
    EXPECT_EQ(floor->player->hands[0], first);
    EXPECT_FALSE(mixer->GetChocolate());
    // Waits for steps 4 and 5 to pass instead of for step 0, because the next cycle starts at once
    // and the step goes from 5 to 1 as seen from here.
    while (mixer->GetStep() == 4 || mixer->GetStep() == 5) {
        Step(station, 10);
    }
    // The closing Reset started the next bucket without another arrival.
    ASSERT_TRUE(mixer->GetChocolate());
    EXPECT_NE(mixer->GetChocolate(), first);
    EXPECT_EQ(mixer->GetChocolate()->GetMixOption(), 1);
    EXPECT_EQ(mixer->GetStep(), 1);
    EXPECT_TRUE(station->IsSuspended());
}

TEST_F(MixerTest, FullHandsLeaveTheBucketAndMakeNoNewOne) {
    shop.services->Activate("kMixer1");
    Build();
    mixer->ChooseOption(0);
    Arrive();
    boost::shared_ptr<VChocolate> bucket = mixer->GetChocolate();
    RunCycle();
    // With both hands full the bucket cannot be taken, and while it stays in the mixer the new
    // option 1 cannot be made either. Step 0 at the end shows that no cycle began.
    floor->player->hands[0] = Bucket(1);
    floor->player->hands[1] = Bucket(2);
    mixer->ChooseOption(1);
    Arrive();
    EXPECT_EQ(mixer->GetChocolate(), bucket);
    EXPECT_EQ(mixer->GetStep(), 0);
}

TEST_F(MixerTest, UnlockedOptionWithoutItsButtonIsSkippedWithOneLine) {
    shop.services->Activate("kMixer1");
    shop.services->Activate("kMixer2");
    std::vector<std::string> lines;
    SetDbgSink(&Collect, &lines);
    Build(R"(def = { stationType = 2, machines = { mixer = { selections = { button1 = button(0, 'mix0'),
                                                                            second = button(1, 'mix1') } } } })");
    // The sink holds a pointer to the local vector, so it is removed before that goes out of
    // scope.
    SetDbgSink(nullptr, nullptr);
    // Only unlocked option 2 is reported. "button3" is missing too, but option 3 is locked and the
    // mixer's scan says nothing about it.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("button2"), std::string::npos) << lines[0];
    EXPECT_TRUE(mixer->IsUnlocked());
    EXPECT_TRUE(mixer->GetButton("button1")->IsVisible());
    // The scan finds buttons by their numbered names, so "second" is never shown although its id
    // is 1.
    EXPECT_FALSE(mixer->GetButton("second")->IsVisible());
    // The machine works all the same.
    mixer->ChooseOption(0);
    mixer->OnArrival(floor->player);
    EXPECT_EQ(mixer->GetStep(), 1);
}

// Each refusal has a single cause: what the check before lacked is supplied before the next call.
TEST_F(MixerTest, NoVendorNoOptionOrABucketMakeNothing) {
    shop.services->Activate("kMixer1");
    Build();
    EXPECT_FALSE(mixer->ProcessChocolate());  // no option
    mixer->ChooseOption(0);
    floor->vendor.reset();
    EXPECT_FALSE(mixer->ProcessChocolate());
    // Vendor and option are both there again, so the last refusal can only come from the attached
    // bucket.
    floor->vendor = vendor;
    ASSERT_TRUE(mixer->AttachChocolate(Bucket(2), 2, false));
    EXPECT_FALSE(mixer->ProcessChocolate());
    EXPECT_EQ(mixer->GetStep(), 0);
}

}  // namespace
