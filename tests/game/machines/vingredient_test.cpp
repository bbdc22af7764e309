// The ingredient machine and the topping machine: the exchange on arrival
// as a table ({option or not} x {machine empty, unprocessed, finished} x
// {fitting, unfitting, nothing, no free hand}), the ingredient cycle with
// its lock per step, the containers' look by the highest ingredient, and
// the topping cycle (opaque particles at every start, the fade-out, what
// cannot be topped).
#include "game/machines/vingredient.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/machines/vmachinebutton.h"
#include "game/machines/vtopping.h"
#include "tests/game/machines/machinefixture.h"

namespace {

// tops() gives every top one default picture and three named states, upgrade1 to upgrade3, so the
// machine can switch the look of its containers without other children.
const char* const kIngredientDef = R"(
function tops(name)
  return { assets = { anim = { { file = 'top.png' }, { state = 'upgrade1', file = 'top1.png' },
                               { state = 'upgrade2', file = 'top2.png' }, { state = 'upgrade3', file = 'top3.png' } } } }
end
def = { name = 'ingredient', assets = { base = pic('ingredient') },
  selections = { button1 = button(0, 'i0'), button2 = button(1, 'i1'), button3 = button(2, 'i2') },
  children = { anim_intro = part('intro'), anim_top1 = tops(), anim_top2 = tops(), anim_pump = part('pump'),
               static_top1 = tops(), static_top2 = tops() } }
)";

const char* const kToppingDef = R"(
def = { name = 'topping', assets = { base = pic('topping') },
  selections = { button1 = button(0, 't0'), button2 = button(1, 't1'), button3 = button(2, 't2') },
  children = { anim_funnel = part('funnel'), anim_particles = part('particles') } }
)";

// Builds either machine with animated parts. The tests put chocolates in the player's hands or
// straight on the machine, start a cycle by OnArrival or ProcessChocolate, and step the time until
// the machine is back at step 0.
class ProcessingTest : public MachineFixture {
protected:
    ProcessingTest() {
        for (const char* file : {"ingredient.png", "intro.png", "pump.png", "top.png", "top1.png", "top2.png",
                                 "top3.png", "topping.png", "funnel.png", "particles.png"}) {
            shop.Fake(file);
        }
    }
    // Ingredients 1 and 2 are active and 3 is not, which is why the cycle test finds the
    // containers in state "upgrade2" and the third button hidden.
    boost::shared_ptr<VIngredient> Ingredient() {
        shop.services->Activate("kIngredient1");
        shop.services->Activate("kIngredient2");
        boost::shared_ptr<VIngredient> machine = Build<VIngredient>(kStationIngredient, kIngredientDef);
        for (const char* name : {"anim_intro", "anim_top1", "anim_top2", "anim_pump"}) {
            Animate(machine->GetChildObject(name));
        }
        return machine;
    }
    boost::shared_ptr<VTopping> Topping() {
        shop.services->Activate("kTopping1");
        shop.services->Activate("kTopping3");
        boost::shared_ptr<VTopping> machine = Build<VTopping>(kStationTopping, kToppingDef);
        Animate(machine->GetChildObject("anim_funnel"));
        // The particles play DoParticles instead of DoAnim, so they get a script of their own here
        // rather than the one from Animate().
        boost::shared_ptr<VObject> particles = machine->GetChildObject("anim_particles");
        particles->NewScript();
        particles->GetScript()->DoLuaString("function DoParticles() frames{1,2,3,4} end");
        return machine;
    }
    // Step 0 is the idle state. The limit of 400 ticks of 10 ends the loop even if the machine
    // never gets there; the caller's expectations then fail.
    void Finish(const boost::shared_ptr<VMachine>& machine) {
        for (int t = 0; t < 400 && machine->GetStep() != 0; ++t) {
            Step(machine, 10);
        }
    }
    // A bucket with a shaped chocolate layer: unfitting for the ingredient machine, which wants an
    // unshaped mix, but just what the topping machine works on.
    boost::shared_ptr<VChocolate> Pressed(int mix) {
        boost::shared_ptr<VChocolate> chocolate = Bucket(mix);
        chocolate->AddLayer(kTruffle, kChocolateLayer, mix);
        return chocolate;
    }
};

// All 24 combinations of 2 option states, 3 machine states and 4 states of the hands. In short, an
// option goes to work on a chocolate that can still take it, with a swap if the one on the machine
// is finished, while an arrival without an option puts down or picks up.
TEST_F(ProcessingTest, ExchangeOnArrivalTable) {
    enum Machine { kEmpty, kUnprocessed, kFinished };
    enum Hands { kFitting, kUnfitting, kNothing, kNoFreeHand };
    struct Case {
        bool option;
        Machine machine;
        Hands hands;
        // Holders after the arrival: machine, hand 1, hand 2 ("-" for none);
        // the step (1: a new cycle started).
        const char* onMachine;
        const char* hand1;
        const char* hand2;
        int step;
    } cases[] = {
        {false, kEmpty, kFitting, "P", "-", "-", 0},
        {false, kEmpty, kUnfitting, "-", "U", "-", 0},
        {false, kEmpty, kNothing, "-", "-", "-", 0},
        {false, kEmpty, kNoFreeHand, "P", "-", "U", 0},
        {false, kUnprocessed, kFitting, "-", "P", "M", 0},
        {false, kUnprocessed, kUnfitting, "-", "U", "M", 0},
        {false, kUnprocessed, kNothing, "-", "M", "-", 0},
        {false, kUnprocessed, kNoFreeHand, "M", "P", "U", 0},
        {false, kFinished, kFitting, "-", "P", "M", 0},
        {false, kFinished, kUnfitting, "-", "U", "M", 0},
        {false, kFinished, kNothing, "-", "M", "-", 0},
        {false, kFinished, kNoFreeHand, "M", "P", "U", 0},
        {true, kEmpty, kFitting, "P", "-", "-", 1},
        {true, kEmpty, kUnfitting, "-", "U", "-", 0},
        {true, kEmpty, kNothing, "-", "-", "-", 0},
        {true, kEmpty, kNoFreeHand, "P", "-", "U", 1},
        {true, kUnprocessed, kFitting, "M", "P", "-", 1},
        {true, kUnprocessed, kUnfitting, "M", "U", "-", 1},
        {true, kUnprocessed, kNothing, "M", "-", "-", 1},
        {true, kUnprocessed, kNoFreeHand, "M", "P", "U", 1},
        {true, kFinished, kFitting, "P", "M", "-", 1},
        {true, kFinished, kUnfitting, "M", "U", "-", 0},
        {true, kFinished, kNothing, "M", "-", "-", 0},
        {true, kFinished, kNoFreeHand, "P", "M", "U", 1},
    };
    for (const Case& c : cases) {
        // Names the failing row by its numbers: "1 2 3" is an option, a finished machine and no
        // free hand, the last row.
        SCOPED_TRACE(std::to_string(c.option) + " " + std::to_string(c.machine) + " " +
                     std::to_string(c.hands));
        // A new machine and new chocolates for each row, so no ingredient, lock or step carries
        // over.
        boost::shared_ptr<VIngredient> machine = Ingredient();
        // Keyed by raw pointer, which is fine because m, p and u keep their objects alive through
        // the row. An object not in the map would get an empty name and match no expected letter.
        std::map<VCarriable*, std::string> names;
        boost::shared_ptr<VChocolate> m = Bucket(0);
        boost::shared_ptr<VChocolate> p = Bucket(1);
        boost::shared_ptr<VChocolate> u = Pressed(2);
        names[m.get()] = "M";
        names[p.get()] = "P";
        names[u.get()] = "U";
        if (c.machine != kEmpty) {
            machine->AttachChocolate(m, 1, false);
        }
        if (c.machine == kFinished) {
            // M gets its ingredient through a real cycle, started without the player so that the
            // hands stay out of it. This is what makes it count as finished.
            machine->ChooseOption(2);
            ASSERT_TRUE(machine->ProcessChocolate());
            Finish(machine);
            ASSERT_TRUE(machine->IsProcessed());
        }
        // With no free hand, P is in hand 1 and U in hand 2. The unfitting case sets hand 1 to U
        // just below and leaves hand 2 empty.
        floor->player->hands[0] = c.hands == kFitting || c.hands == kNoFreeHand ? p : nullptr;
        if (c.hands == kUnfitting) {
            floor->player->hands[0] = u;
        }
        floor->player->hands[1] = c.hands == kNoFreeHand ? u : nullptr;
        // -1 stands for no option, 1 for the second selection. For {true, kFinished, kFitting} the
        // arrival then puts P on the machine, gives M to hand 1 and starts a cycle, hence "P",
        // "M", "-", 1.
        machine->ChooseOption(c.option ? 1 : -1);
        machine->OnArrival(floor->player);
        auto name = [&](const boost::shared_ptr<VCarriable>& object) {
            return object ? names[object.get()] : std::string("-");
        };
        EXPECT_EQ(name(machine->GetChocolate()), c.onMachine);
        EXPECT_EQ(name(floor->player->hands[0]), c.hand1);
        EXPECT_EQ(name(floor->player->hands[1]), c.hand2);
        EXPECT_EQ(machine->GetStep(), c.step);
        // Every arrival uses up the option, also when nothing could be done with it.
        EXPECT_EQ(machine->GetOption(), -1);
        if (c.step == 1) {
            // The ingredient is on the bucket from the start of the cycle, not from its end, so a
            // chocolate taken early would already carry it.
            EXPECT_GE(machine->GetChocolate()->GetIngredientOption(), 0);
        }
        if (machine->GetChocolate()) {
            // Left without an option at sprite layer 1; swapped in at 0.
            const bool swapped = c.option && std::string(c.onMachine) == "P";
            EXPECT_EQ(machine->GetChocolate()->GetSpriteLayer(), swapped ? 0 : 1);
        }
    }
}

TEST_F(ProcessingTest, IngredientCycleAndTheLookOfTheHighestIngredient) {
    boost::shared_ptr<VIngredient> machine = Ingredient();
    for (const char* name : {"static_top1", "static_top2", "anim_top1", "anim_top2"}) {
        EXPECT_EQ(machine->GetChildObject(name)->GetCurrentState(), str("upgrade2")) << name;
    }
    EXPECT_FALSE(machine->GetButton("button3")->IsVisible());
    boost::shared_ptr<VChocolate> bucket = Bucket(1);
    machine->AttachChocolate(bucket, 1, false);
    machine->ChooseOption(1);
    // The bucket already lies on the machine, so the arrival needs nothing from the player's hands
    // to start the work.
    machine->OnArrival(floor->player);
    EXPECT_EQ(bucket->GetIngredientOption(), 1);
    EXPECT_EQ(machine->GetStep(), 1);
    EXPECT_TRUE(machine->IsLocked());
    EXPECT_EQ(machine->GetWaitSprite(), machine->GetChildObject("anim_intro"));
    // The ingredient's overlay on the bucket is hidden until the pump runs.
    boost::shared_ptr<VObject> overlay = machine->GetWorkIcon();
    ASSERT_TRUE(overlay);
    // The work icon must be the very object inside the bucket's icon, not a copy; otherwise
    // showing it would change nothing on the bucket.
    EXPECT_EQ(overlay, bucket->GetLayer(kBucketLayer)->GetChildObject("icon")->GetChildObject("overlay"));
    EXPECT_FALSE(overlay->IsVisible());
    // Ends with the first tick that leaves step 1, so the suspend time read below is still the
    // full kPumpMs.
    while (machine->GetStep() == 1) {
        Step(machine, 10);
    }
    EXPECT_EQ(machine->GetStep(), 2);
    EXPECT_EQ(machine->GetSuspendTime(), VIngredient::kPumpMs);
    EXPECT_TRUE(overlay->IsVisible());
    EXPECT_FALSE(overlay->GetEffects().empty());
    EXPECT_TRUE(machine->GetChildObject("anim_pump")->IsVisible());
    EXPECT_TRUE(machine->GetChildObject("anim_pump")->IsLooping());
    EXPECT_FALSE(machine->GetChildObject("anim_intro")->IsVisible());
    EXPECT_TRUE(machine->IsLocked());
    // One long tick is enough to use up the pump's suspend time and reach the closing step, which
    // plays the intro in reverse with the machine unlocked.
    Step(machine, 1000);
    EXPECT_EQ(machine->GetStep(), 3);
    EXPECT_FALSE(machine->IsLocked());
    EXPECT_EQ(machine->GetChildObject("anim_intro")->GetAnimationName(), str("Reverse"));
    // Free while closing: the bucket may be taken, no new work starts.
    machine->ChooseOption(0);
    EXPECT_FALSE(machine->ProcessChocolate());
    Finish(machine);
    EXPECT_TRUE(machine->IsProcessed());
    EXPECT_TRUE(machine->GetChildObject("static_top1")->IsVisible());
    EXPECT_FALSE(machine->GetChildObject("anim_pump")->IsVisible());
    // A bucket with an ingredient takes no second one.
    machine->ChooseOption(2);
    EXPECT_FALSE(machine->ProcessChocolate());
}

// Two rounds on one machine, because only the second can show whether the particles' look from the
// first is undone.
TEST_F(ProcessingTest, ToppingCycleWithOpaqueParticlesEveryTime) {
    boost::shared_ptr<VTopping> machine = Topping();
    boost::shared_ptr<VObject> particles = machine->GetChildObject("anim_particles");
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        boost::shared_ptr<VChocolate> chocolate = Pressed(round);
        floor->player->hands[0] = chocolate;
        machine->ChooseOption(2);
        machine->OnArrival(floor->player);
        ASSERT_EQ(machine->GetChocolate(), chocolate);
        ASSERT_TRUE(chocolate->GetLayer(kToppingLayer));
        EXPECT_EQ(chocolate->GetLayer(kToppingLayer)->GetOption(), 2);
        // Here the work icon is the topping layer itself, whereas the ingredient machine uses an
        // overlay inside the bucket layer.
        EXPECT_EQ(machine->GetWorkIcon(), chocolate->GetLayer(kToppingLayer));
        // In the second round the alpha is 0.2 from the end of the first, so this passes only if
        // the start of the work sets it back to 1.
        EXPECT_EQ(particles->GetAlpha(), 1.0f);
        EXPECT_EQ(particles->GetAnimationName(), str("DoParticles"));
        EXPECT_TRUE(machine->GetChildObject("anim_funnel")->IsVisible());
        while (machine->GetStep() == 1) {
            Step(machine, 10);
        }
        EXPECT_EQ(machine->GetStep(), 2);
        EXPECT_EQ(machine->GetSuspendTime(), VTopping::kFadeOutMs);
        // The lock lasts through the fade-out as well, so the chocolate cannot be taken before the
        // machine is idle again.
        EXPECT_TRUE(machine->IsLocked());
        // The fade-out leaves the particles faint for the next round.
        particles->SetAlpha(0.2f);
        Finish(machine);
        EXPECT_FALSE(machine->IsLocked());
        EXPECT_TRUE(machine->IsProcessed());
        EXPECT_FALSE(machine->GetWorkIcon());
        // Topped: no second topping; handed back on the next arrival.
        machine->ChooseOption(0);
        EXPECT_FALSE(machine->ProcessChocolate());
        // The refused call above may leave its option set, and an arrival with an option would not
        // be the plain pick-up wanted here.
        machine->ChooseOption(-1);
        machine->OnArrival(floor->player);
        EXPECT_EQ(floor->player->hands[0], chocolate);
    }
}

TEST_F(ProcessingTest, ABucketOnTheToppingMachineIsGivenBack) {
    boost::shared_ptr<VTopping> machine = Topping();
    boost::shared_ptr<VChocolate> bucket = Bucket(0);
    // Attached directly, so the test starts with a bucket on the machine that has no shaped
    // chocolate for a topping to go on.
    machine->AttachChocolate(bucket, 1, false);
    machine->ChooseOption(0);
    EXPECT_FALSE(machine->ProcessChocolate());
    // It takes two arrivals: this one still has an option, which it uses up while the bucket
    // stays; the next has none and hands the bucket over.
    machine->OnArrival(floor->player);  // holding nothing that fits
    EXPECT_EQ(machine->GetOption(), -1);
    EXPECT_EQ(machine->GetChocolate(), bucket);
    machine->OnArrival(floor->player);
    EXPECT_EQ(floor->player->hands[0], bucket);
}

}  // namespace
