// The machine base: the factories, reading a definition (selections as
// hidden buttons without the machine's glow), putting chocolates on and
// taking them off, handing over by free hands, options on a locked machine,
// the work's frame delay with and without the steam upgrade, decayed
// chocolates, and which hand should receive a layer.
#include "game/machines/vmachine.h"

#include <gtest/gtest.h>

#include "core/platform/gamestate.h"
#include "game/machines/vmachinebutton.h"
#include "game/machines/vmixer.h"
#include "game/machines/vstation.h"
#include "game/scene/vhoverglow.h"
#include "tests/game/machines/machinefixture.h"

namespace {

// Tests of the base class through a machine built on a station, as in the shop, since locking,
// clicks and stepping pass through the station. Plain() fills the station member and may be called
// again for a new pair.
class MachineTest : public MachineFixture {
protected:
    // A plain machine with three selections and a work animation, on a
    // station of two machines (so nothing is primary).
    boost::shared_ptr<VMachine> Plain() {
        // The keys "Press" and "Button1" are written with capitals on purpose: the lookups below
        // use lower case and must still find them. "junk" is a number among the selections and has
        // to be skipped.
        station = Station(kStationNone, R"(def = { machines = {
            Press = { stationType = 0, name = 'press',
                      selections = { Button1 = button(0, 'mix0'), button2 = button(1, 'mix1'), junk = 3 },
                      children = { anim_work = part('arm'), static_idle = part('idle') } },
            other = { stationType = 0, name = 'other' } } })");
        return station->GetMachine("press");
    }
    boost::shared_ptr<VStation> station;
};

// Counts hover glows in the sprite's effects, leaving out entries whose number is not above 0, so
// an effect that is listed but not in force does not count.
int Glows(const boost::shared_ptr<VSprite>& sprite) {
    int n = 0;
    for (const auto& effect : sprite->GetEffects()) {
        n += effect.second.second > 0 && boost::dynamic_pointer_cast<VHoverGlow>(effect.second.first) ? 1 : 0;
    }
    return n;
}

TEST_F(MachineTest, FactoriesByKind) {
    // Every type in the range, even -1, must give a machine, so callers get an object for kinds
    // without a class of their own. Only type 2 makes a VMixer, with a frame delay of 20 instead
    // of 30.
    for (int type = -1; type <= 13; ++type) {
        boost::shared_ptr<VMachine> machine = VMachine::Create(static_cast<eStationType>(type));
        ASSERT_TRUE(machine);
        EXPECT_EQ(static_cast<bool>(boost::dynamic_pointer_cast<VMixer>(machine)), type == 2) << type;
        EXPECT_EQ(machine->GetSpriteLayer(), 7);
        EXPECT_TRUE(machine->IsClickable());
        EXPECT_EQ(machine->GetFrameDelay(), type == 2 ? 20.0f : 30.0f);

        boost::shared_ptr<VStation> station = VStation::Create(4, static_cast<eStationType>(type));
        // The number is padded to two digits: 4 becomes "station04".
        EXPECT_EQ(station->GetName(), str("station04"));
        EXPECT_EQ(station->GetType(), str("station"));
        const bool glows = type == 1 || type == 9 || type == 11 || type == 12;
        EXPECT_EQ(Glows(station), glows ? 1 : 0) << type;
    }
}

TEST_F(MachineTest, SelectionsBecomeHiddenButtonsThatDoNotGlowWithTheMachine) {
    boost::shared_ptr<VMachine> machine = Plain();
    ASSERT_TRUE(machine);
    EXPECT_EQ(machine->GetNumSelections(), 2);  // "junk" is no table
    ASSERT_EQ(machine->GetButtons().size(), 2u);
    boost::shared_ptr<VMachineButton> first = machine->GetButton("button1");
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->IsVisible());
    EXPECT_EQ(first->GetButtonId(), 0);
    EXPECT_EQ(first->GetParent(), machine);
    // One glow each: a button that also took part in the machine's glow would show 2 on its own
    // count.
    EXPECT_EQ(Glows(machine), 1);
    EXPECT_EQ(Glows(first), 1);  // its own 0.05 glow only
    EXPECT_TRUE(machine->IsInitDone());

    // A second read keeps the button of the same key, drops the others.
    machine->LoadFromTable(Def("def = { selections = { BUTTON1 = button(2, 'mix2'), x = 'y' } }"));
    EXPECT_EQ(machine->GetNumSelections(), 1);
    EXPECT_EQ(machine->GetButton("button1"), first);
    EXPECT_EQ(first->GetButtonId(), 2);
    EXPECT_FALSE(machine->GetButton("button2"));

    // A selections table without a single valid entry leaves no buttons, rather than keeping those
    // of the read before.
    machine->LoadFromTable(Def("def = { selections = { a = 1, b = 'two' } }"));
    EXPECT_EQ(machine->GetNumSelections(), 0);
    EXPECT_TRUE(machine->GetButtons().empty());
}

TEST_F(MachineTest, AttachAnotherSameOrNone) {
    boost::shared_ptr<VMachine> machine = Plain();
    boost::shared_ptr<VChocolate> a = Bucket(0);
    boost::shared_ptr<VChocolate> b = Bucket(1);
    EXPECT_FALSE(machine->AttachChocolate(boost::shared_ptr<VChocolate>(), 2, false));
    EXPECT_TRUE(machine->AttachChocolate(a, 3, false));
    EXPECT_EQ(a->GetParent(), machine);
    EXPECT_EQ(a->GetSpriteLayer(), 3);
    EXPECT_EQ(a->GetAnchorName(), str("chocolate"));
    // An occupied machine refuses another chocolate and changes neither: a stays on it and b gets
    // no parent.
    EXPECT_FALSE(machine->AttachChocolate(b, 2, false));
    EXPECT_EQ(machine->GetChocolate(), a);
    EXPECT_FALSE(b->GetParent());
    // Attaching the chocolate that is already there succeeds and only moves it, here from sprite
    // layer 3 to 2.
    EXPECT_TRUE(machine->AttachChocolate(a, 2, false));
    EXPECT_EQ(a->GetSpriteLayer(), 2);
    EXPECT_EQ(machine->DetachChocolate(false), a);
    EXPECT_FALSE(a->GetParent());
    // Detaching from an empty machine gives a null pointer, so a caller can test the result
    // instead of asking first.
    EXPECT_FALSE(machine->DetachChocolate(false));
}

// Held chocolates fill the hands from the first up, so the finished one should go to hand 1, to
// hand 2 when one is held, and nowhere when both are full or the machine is locked.
TEST_F(MachineTest, ArrivalHandsOverByFreeHands) {
    struct Case {
        int held;
        bool locked;
        bool handed;
    } cases[] = {{0, false, true}, {1, false, true}, {2, false, false}, {0, true, false}};
    for (const Case& c : cases) {
        boost::shared_ptr<VMachine> machine = Plain();
        floor->player->hands[0].reset();
        floor->player->hands[1].reset();
        for (int h = 0; h < c.held; ++h) {
            floor->player->hands[h] = Bucket(2);
        }
        boost::shared_ptr<VChocolate> finished = Bucket(0);
        ASSERT_TRUE(machine->AttachChocolate(finished, 2, false));
        if (c.locked) {
            // Activate() locks the machine, which is all this row needs from it.
            machine->Activate();
        }
        machine->OnArrival(floor->player);
        EXPECT_EQ(machine->GetChocolate() == finished, !c.handed) << c.held << c.locked;
        // hands[] counts from 0: with one held, index 1 is the free hand, otherwise index 0 is
        // looked at. With two held that hand has another bucket, so the comparison is false as
        // expected.
        EXPECT_EQ(floor->player->hands[c.held == 1 ? 1 : 0] == finished, c.handed) << c.held << c.locked;
    }
}

TEST_F(MachineTest, LockedChooseOptionStillWalksTheClickOver) {
    boost::shared_ptr<VMachine> machine = Plain();
    // The walking point for station00 is added before the station is read and initialised again,
    // so that a click has somewhere to send the player.
    floor->AddPoint("avatar", "station00", 5, 5);
    station->LoadFromTable(
        Def("def = { machines = { press = { selections = { button1 = button(0, 'mix0') } } } }"));
    station->Init();
    // Fetched again after the reload instead of relying on the pointer from before it.
    machine = station->GetMachine("press");
    // The click counter lives in the shared game state and may not start at 0, so only the
    // difference of 2 is checked.
    const int clicks = std::atoi(TGameState::GetInstance()->GetState(str("TotalValidClicks")).c_str());

    machine->ChooseOption(1);
    EXPECT_EQ(machine->GetOption(), 1);
    machine->Activate();
    // Activate() clears a pending option, so the -1 after the next ChooseOption shows that a
    // locked machine does not take a new one.
    EXPECT_EQ(machine->GetOption(), -1);
    machine->ChooseOption(2);
    EXPECT_EQ(machine->GetOption(), -1);
    // Both clicks reach the station and the player's queue, the one on the locked machine too: the
    // lock stops the option, not the walk.
    EXPECT_EQ(station->GetClickedMachines(), (std::list<str>{str("press"), str("press")}));
    EXPECT_EQ(floor->player->queue.size(), 2u);
    EXPECT_EQ(std::atoi(TGameState::GetInstance()->GetState(str("TotalValidClicks")).c_str()), clicks + 2);
}

// Steam takes a tenth off the frame delay: 30 becomes 27, and the mixer's 20 becomes 18.
TEST_F(MachineTest, ActivateHoldsTheStationAndSteamSpeedsTheWork) {
    struct Case {
        eStationType type;
        bool steam;
        unsigned delay;
    } cases[] = {{kStationNone, false, 30},
                 {kStationNone, true, 27},
                 {kStationMixer, false, 20},
                 {kStationMixer, true, 18}};
    for (const Case& c : cases) {
        // Set both ways in each row, as the rows share one set of services and the row before may
        // have left steam on.
        if (c.steam) {
            shop.services->Activate("kSteam1", "gameplay");
        } else {
            shop.services->Deactivate("kSteam1", "gameplay");
        }
        shop.services->Activate("kMixer1");
        boost::shared_ptr<VStation> station = Station(kStationNone, str::getFormatted(R"(def = { machines = {
            m = { stationType = %d, selections = { button1 = button(0, 'mix0') },
                  children = { anim_arm = part('arm'), static_idle = part('idle') } } } })",
                                                                                      c.type)
                                                                        .c_str());
        boost::shared_ptr<VMachine> machine = station->GetMachine("m");
        boost::shared_ptr<VObject> arm = machine->GetChildObject("anim_arm");
        Animate(arm);
        // Steam is already active in two rows, yet the arm still has the plain delay: the upgrade
        // is applied by Activate(), not when the machine is set up.
        EXPECT_EQ(arm->GetDelay(), c.type == kStationMixer ? 20u : 30u);  // Init: no steam yet
        machine->Activate();
        EXPECT_EQ(arm->GetDelay(), c.delay) << c.type << c.steam;
        EXPECT_EQ(machine->GetDelay(), c.delay);
        EXPECT_TRUE(station->IsSuspended());
        // Suspended with a time of 0, so there is no countdown to wait for; it is Unlock() that
        // sets the station going again.
        EXPECT_EQ(station->GetSuspendTime(), 0u);
        EXPECT_TRUE(machine->IsLocked());
        EXPECT_FALSE(machine->GetChildObject("static_idle")->IsVisible());
        EXPECT_EQ(machine->GetPlayAnim(), str("DoAnim"));
        EXPECT_EQ(machine->GetReverseAnim(), str("Reverse"));
        machine->Unlock();
        EXPECT_FALSE(station->IsSuspended());
        // Unlock() frees the station, and Reset() then brings back the resting look: static
        // children shown, the working arm hidden.
        machine->Reset();
        EXPECT_TRUE(machine->GetChildObject("static_idle")->IsVisible());
        EXPECT_FALSE(arm->IsVisible());
    }
}

TEST_F(MachineTest, DecayedChocolateIsDropped) {
    boost::shared_ptr<VMachine> machine = Plain();
    boost::shared_ptr<VChocolate> chocolate = VChocolate::Create(vendor);
    ASSERT_TRUE(machine->AttachChocolate(chocolate, 2, false));
    // A first step with a fresh chocolate shows that stepping alone does not remove it, so the
    // loss after the next step comes from the freshness of 0.
    Step(station, 20);
    EXPECT_EQ(machine->GetChocolate(), chocolate);
    chocolate->SetFreshness(0);
    Step(station, 20);
    EXPECT_FALSE(machine->GetChocolate());
    // The decayed chocolate is also taken off as a child, not just forgotten by the machine.
    EXPECT_FALSE(chocolate->GetParent());
}

// GetWhichHand answers 1 or 2, or -1 for no hand, while the player's hands[] is indexed from 0: an
// answer of 2 means hands[1].
class WhichHandTest : public MachineTest {
protected:
    // A shaped chocolate of the mix, without bucket.
    boost::shared_ptr<VChocolate> Shaped(int mix) {
        boost::shared_ptr<VChocolate> c = VChocolate::Create(vendor);
        c->AddLayer(static_cast<eChocolateType>(0), kChocolateLayer, mix);
        return c;
    }
    // A table seating a customer who orders `order`.
    void Order(int number, boost::shared_ptr<VChocolate> order) {
        boost::shared_ptr<VStation> table = VStation::Create(number, kStationCustomerTable);
        table->LoadFromTable(
            Def(str::getFormatted("def = { stationID = %d, stationType = 1 }", number).c_str()));
        floor->AddStation(table);
        floor->Seat(table, order);
    }
};

TEST_F(WhichHandTest, OneChocolateTwoAndTheOrderThatDecides) {
    boost::shared_ptr<VMachine> machine = Plain();
    // The option is part of the question: an order matches a held chocolate if that chocolate plus
    // this option in the asked layer gives what was ordered.
    machine->ChooseOption(2);
    boost::shared_ptr<VChocolate> a = Shaped(0);
    boost::shared_ptr<VChocolate> b = Shaped(1);
    EXPECT_EQ(machine->GetWhichHand(boost::shared_ptr<VShopPlayer>(), kToppingLayer), -1);
    EXPECT_EQ(machine->GetWhichHand(floor->player, kToppingLayer), -1);  // empty hands

    floor->player->hands[1] = b;  // only the second hand holds one
    EXPECT_EQ(machine->GetWhichHand(floor->player, kToppingLayer), 2);
    // b already has its chocolate layer, and a filled layer takes no second one, so even the only
    // chocolate held is no candidate.
    EXPECT_EQ(machine->GetWhichHand(floor->player, kChocolateLayer), -1);  // it cannot take that layer

    floor->player->hands[0] = a;
    EXPECT_EQ(machine->GetWhichHand(floor->player, kToppingLayer), 1);  // no order: the first

    // Table 2 wants b with topping 2; table 1 orders something else.
    boost::shared_ptr<VChocolate> wantsB = Shaped(1);
    wantsB->AddLayer(static_cast<eChocolateType>(0), kToppingLayer, 2);
    boost::shared_ptr<VChocolate> other = Shaped(2);
    other->AddLayer(static_cast<eChocolateType>(0), kToppingLayer, 2);
    Order(1, other);
    Order(2, wantsB);
    // Table 1 wants mix 2, which neither hand holds. Table 2 wants mix 1 with topping 2, which is
    // b plus the chosen option, so the second hand wins over the default of the first.
    EXPECT_EQ(machine->GetWhichHand(floor->player, kToppingLayer), 2);
    EXPECT_EQ(floor->orderQuestions.back(), "4/2");

    // An earlier table that continues a decides for the first hand.
    boost::shared_ptr<VChocolate> wantsA = Shaped(0);
    wantsA->AddLayer(static_cast<eChocolateType>(0), kToppingLayer, 2);
    // The customer is removed before another is seated, so table 1 has one order, now for mix 0
    // with topping 2.
    floor->GetStationByNumber(1)->DetachCustomer();
    floor->Seat(floor->GetStationByNumber(1), wantsA);
    EXPECT_EQ(machine->GetWhichHand(floor->player, kToppingLayer), 1);

    // Outside a level (no shop floor) two candidates give no hand.
    VShopFloor::Install(boost::shared_ptr<VShopFloor>());
    // The floor member still holds the old floor and its player after the null was installed, so
    // the call can be made with two valid candidates.
    EXPECT_EQ(machine->GetWhichHand(floor->player, kToppingLayer), -1);
}

// Kept as the shop has it: an ordered chocolate has no bucket layer and the
// comparison below the ingredient slot looks at the bucket, so an order
// never decides at the ingredient machine and the first bucket wins even
// when only the second one's order is waiting.
TEST_F(WhichHandTest, IngredientMachineNeverPrefersTheSecondBucket) {
    boost::shared_ptr<VMachine> machine = Plain();
    machine->ChooseOption(1);
    floor->player->hands[0] = Bucket(0);
    floor->player->hands[1] = Bucket(1);
    boost::shared_ptr<VChocolate> wanted = VChocolate::Create(vendor);
    // Mix 1 with ingredient 1 is just what the bucket in the second hand would become with the
    // chosen option, yet the answer is the first hand.
    wanted->AddLayer(static_cast<eChocolateType>(0), kIngredientLayer, 1);
    wanted->AddLayer(static_cast<eChocolateType>(0), kChocolateLayer, 1);
    Order(1, wanted);
    EXPECT_EQ(machine->GetWhichHand(floor->player, kIngredientLayer), 1);
    // The floor was asked about the orders once, so the first hand is not the result of skipping
    // the question.
    EXPECT_EQ(floor->orderQuestions.size(), 1u);
}

}  // namespace
