// The sauce and drink dispensers: the twin table (unlocking, top frames,
// spray and steam, cooldown names), taking the bottle and the whole refill
// cycle with one clink, the rescale of a running countdown, and the
// countdowns that as written would never refill (rescaled to nothing, a
// cooldown of 0 or under 1 ms, a refill due while the last cycle holds the
// dispenser).
#include "game/machines/vsauce.h"

#include <gtest/gtest.h>

#include <string>

#include "game/machines/vcarriable.h"
#include "game/machines/vdrink.h"
#include "tests/game/machines/machinefixture.h"

namespace {

// The name is a parameter because it takes part in unlocking: machine_sauce needs kSauce1,
// machine_sauce_2 needs kSauce3.
std::string DispenserDef(const char* name) {
    return std::string("def = { name = '") + name + R"(', assets = { base = pic('dispenser') },
  children = { bottle = part('bottle'), anim_fill = part('fill'), static_fill = part('fill'),
               anim_dispenser = part('arm'), static_dispenser = part('arm'), anim_top = part('top'),
               static_top = part('top'), anim_spray = part('spray'), anim_fill_steam = part('steam') } }
)";
}

class DispenserTest : public MachineFixture {
protected:
    DispenserTest() {
        for (const char* file : {"dispenser.png", "bottle.png", "fill.png", "top.png", "steam.png"}) {
            shop.Fake(file);
        }
    }
    // Both kinds come back as VSauce and both get the full set of scripts, so a spray or steam
    // function being there proves nothing; which one plays is the dispenser's choice.
    boost::shared_ptr<VSauce> Make(bool drink, const char* name = "machine_sauce") {
        boost::shared_ptr<VSauce> d = drink ? Build<VSauce>(kStationDrink, DispenserDef(name))
                                            : Build<VSauce>(kStationSauce, DispenserDef(name));
        // The arm has to run on past kClinkAfterFrame, or RefillCycleWithOneClink would have no
        // later frame to catch the clink at.
        Script(d, "anim_dispenser",
               "function DoAnim() frames{1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,"
               "22,23,24,25} end");
        // The arm passes frame 22 before the top (which the step waits on) ends.
        Script(d, "anim_top",
               "function DoAnim() for i = 1, 30 do frames{i} end end function Reverse() frames{3,2,1} end");
        Script(d, "anim_fill", "function Reverse() frames{3,2,1} end");
        Script(d, "anim_spray",
               "function DoSauceFill() frames{1,2} end function DoDrinkFill() frames{1,2} end");
        Script(d, "anim_fill_steam", "function DoDrinkSteam() frames{1,2} end");
        return d;
    }
    void Script(const boost::shared_ptr<VSauce>& d, const char* part, const char* code) {
        boost::shared_ptr<VObject> child = d->GetChildObject(part);
        ASSERT_TRUE(child);
        child->NewScript();
        child->GetScript()->DoLuaString(code);
    }
    // Allows 10 s, enough for the default countdown of 5000 ms and the cycle after it. Giving up
    // is silent, so the check after the call must show it.
    void Until(const boost::shared_ptr<VSauce>& d, int step) {
        for (int t = 0; t < 1000 && d->GetStep() != step; ++t) {
            Step(d, 10);
        }
    }
};

TEST_F(DispenserTest, TwinTable) {
    // The upgrades are separated by spaces. The second sauce machine needs kSauce3 without
    // kDrink1: with both active it stays locked. The drink needs kDrink1, and the sauce upgrades
    // do not help it.
    struct Case {
        bool drink;
        const char* name;
        const char* upgrades;
        bool unlocked;
    } cases[] = {
        {false, "machine_sauce", "kSauce1", true},    {false, "machine_sauce", "", false},
        {false, "machine_sauce", "kSauce3", false},   {false, "machine_sauce_2", "kSauce3", true},
        {false, "machine_sauce_2", "kSauce1", false}, {false, "machine_sauce_2", "kSauce3 kDrink1", false},
        {true, "machine_drink", "kDrink1", true},     {true, "machine_drink", "kSauce1 kSauce3", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.upgrades);
        shop.services->active.clear();
        floor->player->hands[0].reset();
        std::string upgrades = c.upgrades;
        // Splits at the spaces: for "kSauce3 kDrink1" the first round takes 7 characters from 0
        // and goes on at 8; the second finds no space, takes the rest up to 15 and ends the loop
        // with at = 16. An empty string activates nothing.
        for (size_t at = 0; at < upgrades.size();) {
            size_t end = upgrades.find(' ', at);
            end = end == std::string::npos ? upgrades.size() : end;
            shop.services->Activate(upgrades.substr(at, end - at));
            at = end + 1;
        }
        boost::shared_ptr<VSauce> d = Make(c.drink, c.name);
        EXPECT_EQ(static_cast<bool>(boost::dynamic_pointer_cast<VDrink>(d)), c.drink);
        EXPECT_EQ(d->IsUnlocked(), c.unlocked);
        EXPECT_EQ(d->IsVisible(), c.unlocked);
        // A locked dispenser is hidden and holds no bottle, so the rest of the round, which takes
        // one, is left out.
        EXPECT_EQ(static_cast<bool>(d->GetItem()), c.unlocked);
        if (!c.unlocked) {
            continue;
        }
        EXPECT_STREQ(d->GetKind().cooldownName, c.drink ? "drink_cooldown" : "sauce_cooldown");
        EXPECT_TRUE(d->GetItem()->IsVisible());
        EXPECT_EQ(d->GetChildObject("static_top")->GetCurrentFrame(), c.drink ? 28 : 1);
        EXPECT_EQ(d->GetChildObject("static_fill")->GetCurrentFrame(), VSauce::kFullFrame);
        // Take the bottle; a cooldown of 100 ms brings the refill cycle.
        shop.SetValue(c.drink ? "drink_cooldown" : "sauce_cooldown", 100);
        d->OnArrival(floor->player);
        EXPECT_EQ(floor->player->hands[0]->GetHands(), 1);
        EXPECT_FALSE(d->GetItem());
        // Taking the bottle starts the countdown at once from the current cooldown, so the value
        // has to be set before the arrival.
        EXPECT_EQ(d->GetRefillTime(), 100);
        EXPECT_TRUE(d->GetChildObject("anim_fill")->IsVisible());
        Until(d, 2);
        // The static top moves on by one frame for the filling, 28 to 29 for the drink and 1 to 2
        // for the sauce, and is back at its first frame in step 0.
        EXPECT_EQ(d->GetChildObject("static_top")->GetCurrentFrame(), c.drink ? 29 : 2);
        EXPECT_EQ(d->GetChildObject("anim_spray")->GetAnimationName(),
                  str(c.drink ? "DoDrinkFill" : "DoSauceFill"));
        EXPECT_EQ(d->GetChildObject("anim_fill_steam")->GetAnimationName(),
                  str(c.drink ? "DoDrinkSteam" : ""));
        // The drink's steam shows while it fills (an "anim_" part left
        // hidden by the cycle's Reset would never be seen); the sauce has none.
        EXPECT_EQ(d->GetChildObject("anim_fill_steam")->IsVisible(), c.drink);
        EXPECT_TRUE(d->HasClinked());
        Until(d, 3);
        EXPECT_FALSE(d->GetChildObject("anim_fill_steam")->IsVisible());
        Until(d, 0);
        ASSERT_TRUE(d->GetItem());
        EXPECT_TRUE(d->GetItem()->IsVisible());
        EXPECT_FALSE(d->HasClinked());
        EXPECT_EQ(d->GetChildObject("static_top")->GetCurrentFrame(), c.drink ? 28 : 1);
    }
}

TEST_F(DispenserTest, RefillCycleWithOneClink) {
    shop.services->Activate("kSauce1");
    boost::shared_ptr<VSauce> d = Make(false);
    shop.SetValue("sauce_cooldown", 200);
    d->OnArrival(floor->player);
    ASSERT_TRUE(floor->player->hands[0]);
    // No free hand: nothing; a second arrival finds no bottle.
    d->OnArrival(floor->player);
    EXPECT_FALSE(floor->player->hands[1]);
    Until(d, 1);
    EXPECT_EQ(d->GetRefillTime(), 0);
    EXPECT_TRUE(d->IsLocked());
    // The new bottle exists from step 1 on but is hidden while the dispenser is locked; by step 3
    // it is visible and the lock is released.
    ASSERT_TRUE(d->GetItem());
    EXPECT_FALSE(d->GetItem()->IsVisible());
    EXPECT_EQ(d->GetChildObject("static_fill")->GetCurrentFrame(), VSauce::kRefillFrame);
    boost::shared_ptr<VObject> arm = d->GetChildObject("anim_dispenser");
    int clinkedAt = -1;
    // Stepped by hand in place of Until() to note the arm's frame in the first round that reports
    // the clink; clinkedAt stays -1 till then and is not overwritten afterwards.
    while (d->GetStep() == 1) {
        Step(d, 10);
        if (clinkedAt < 0 && d->HasClinked()) {
            clinkedAt = arm->GetCurrentFrame();
        }
    }
    EXPECT_GT(clinkedAt, VSauce::kClinkAfterFrame);
    EXPECT_TRUE(d->HasClinked());
    Until(d, 3);
    EXPECT_FALSE(d->IsLocked());
    EXPECT_TRUE(d->GetItem()->IsVisible());
    Until(d, 0);
    EXPECT_FALSE(d->HasClinked());
    EXPECT_TRUE(d->GetChildObject("static_fill")->IsVisible());
    EXPECT_FALSE(d->GetChildObject("anim_fill")->IsVisible());
}

TEST_F(DispenserTest, ACooldownChangeRescalesTheTimeLeft) {
    shop.services->Activate("kDrink1");
    boost::shared_ptr<VSauce> d = Make(true);
    Step(d, 10);  // the first update measures no time
    d->OnArrival(floor->player);
    // No cooldown was set, so the countdown starts at the default of 5000 ms.
    EXPECT_EQ(d->GetRefillTime(), 5000);
    EXPECT_EQ(d->GetCooldown(), 5000.0f);
    Step(d, 3000);
    EXPECT_EQ(d->GetRefillTime(), 2000);
    // The time left is scaled by the new cooldown over the old one: 2000 * 2500 / 5000 = 1000.
    shop.SetValue("drink_cooldown", 2500);
    d->Update(false);  // no time has passed
    EXPECT_EQ(d->GetRefillTime(), 1000);
    EXPECT_EQ(d->GetCooldown(), 2500.0f);
    // 990 of the 1000 ms leave 10, so the dispenser still waits; the next 10 ms make the refill
    // due.
    Step(d, 990);
    EXPECT_EQ(d->GetStep(), 0);
    Step(d, 10);
    EXPECT_EQ(d->GetStep(), 1);
}

TEST_F(DispenserTest, CountdownsThatWouldNeverRefill) {
    shop.services->Activate("kSauce1");
    // In the first row at most 5000 ms are left when the cooldown drops, and 5000 * 0.1 / 5000 is
    // 0.1 ms. The other rows come to 0 or start under 1 ms. A countdown that reaches nothing
    // without running down must still start the refill.
    struct Case {
        const char* what;
        float cooldown;
        float changedTo;  // < -1: no change
    } cases[] = {
        {"rescaled to nothing", 5000, 0.1f},
        {"rescaled to zero", 5000, 0},
        {"zero cooldown", 0, -2},
        {"under 1 ms", 0.5f, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        floor->player->hands[0].reset();
        shop.SetValue("sauce_cooldown", c.cooldown);
        boost::shared_ptr<VSauce> d = Make(false);
        d->OnArrival(floor->player);
        ASSERT_TRUE(floor->player->hands[0]);
        Step(d, 20);
        // -2 marks a row whose cooldown stays as it is; 0 is a real change and has to pass.
        if (c.changedTo > -2) {
            shop.SetValue("sauce_cooldown", c.changedTo);
        }
        Step(d, 20);
        EXPECT_EQ(d->GetRefillTime(), 0);
        EXPECT_EQ(d->GetStep(), 1);
        EXPECT_TRUE(d->GetItem());
        Until(d, 0);
        EXPECT_TRUE(d->GetItem()->IsVisible());
    }
}

TEST_F(DispenserTest, ARefillDueWhileTheLastCycleHoldsRunsAtTheFirstChance) {
    shop.services->Activate("kSauce1");
    boost::shared_ptr<VSauce> d = Make(false);
    shop.SetValue("sauce_cooldown", 10);
    d->OnArrival(floor->player);
    Until(d, 3);
    // Taken while the arm retracts: the countdown runs out during the step.
    floor->player->hands[0].reset();
    // Step 3 has released the lock, so the bottle can be taken while the cycle is still running.
    d->OnArrival(floor->player);
    ASSERT_TRUE(floor->player->hands[0]);
    EXPECT_FALSE(d->GetItem());
    Step(d, 20);
    EXPECT_EQ(d->GetRefillTime(), 0);
    // 20 ms outlast the 10 ms countdown, but step 3 still holds the dispenser. The refill is kept
    // as pending instead of being lost, and starts when the step is over.
    EXPECT_TRUE(d->IsRefillPending());
    EXPECT_EQ(d->GetStep(), 3);
    for (int t = 0; t < 100 && d->GetStep() != 1; ++t) {
        Step(d, 10);
    }
    EXPECT_EQ(d->GetStep(), 1);
    EXPECT_FALSE(d->IsRefillPending());
    Until(d, 0);
    ASSERT_TRUE(d->GetItem());
    EXPECT_TRUE(d->GetItem()->IsVisible());
}

}  // namespace
