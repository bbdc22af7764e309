// The zeppelin: the flight in along its curve, hovering until the box is
// ready, the grab that resets the machine past the pickup's eighth frame,
// the flight out and back to idle; a ready flag left from an earlier box
// not taken for the new one; a second Pickup during the flight in; the
// engine loop stopped by Init and by the destructor.
#include "game/machines/bzeppelin.h"

#include <gtest/gtest.h>

#include "core/audio/soundinstance.h"
#include "core/platform/platform.h"
#include "core/sprite/animatedtexture.h"
#include "game/app/vsoundmanager.h"
#include "gklib/support/oggtone.h"
#include "tests/game/machines/machinefixture.h"
#include "tests/game/machines/zeppelinanims.h"

namespace {

// A machine that counts its resets.
class CountingMachine : public VMachine {
public:
    // Counts first and then runs the real reset, so the machine behaves as in the game and only
    // the number of calls is observed.
    void Reset() override {
        ++resets;
        VMachine::Reset();
    }
    int resets = 0;
};

// The cubic Bezier worked out separately from the zeppelin's own movement, from its four control
// points. At t = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8.
TVec2 Bezier(const BZeppelin& z, float t) {
    const float u = 1 - t;
    return (u * u * u) * z.GetPoint(0) + (3 * t * u * u) * z.GetPoint(1) + (3 * t * t * u) * z.GetPoint(2) +
           (t * t * t) * z.GetPoint(3);
}

class ZeppelinTest : public MachineFixture {
protected:
    // The animation files have to be written before the zeppelin is set up. Each one is checked to
    // load, because the tests compare texture pointers and two nulls would compare equal.
    ZeppelinTest() {
        WriteZeppelinAnims(tree);
        for (const char* name : {"zepp_no_box", "zepp_with_box", "zepp_pickup"}) {
            EXPECT_TRUE(Anim(name)) << name;
        }
        zeppelin = BZeppelin::Create("zeppelin");
        scene->AddObject(zeppelin);
        zeppelin->Init();
        machine = (new CountingMachine())->GetCast<CountingMachine>();
    }
    // Runs in 10 ms steps until the condition holds or `ms` pass; the time
    // it took.
    template <class Condition>
    unsigned Until(Condition done, unsigned ms) {
        // The condition is checked before each step, so one that already holds returns 0 without
        // moving time. On a timeout the result is `ms` rounded up to 10, and the caller has to
        // check the state itself.
        unsigned t = 0;
        while (t < ms && !done()) {
            Step(zeppelin, 10);
            t += 10;
        }
        return t;
    }
    static boost::shared_ptr<TAnimatedTexture> Anim(const std::string& name) {
        return TAnimatedTexture::Get(str(("anim/machines/delivery/" + name).c_str()));
    }
    void ExpectAt(const TVec2& where, const char* when) {
        // A fatal assertion in a helper leaves only the helper, so it guards the two reads below
        // but does not end the test.
        ASSERT_TRUE(zeppelin->GetBody()) << when;
        EXPECT_NEAR(zeppelin->GetBody()->GetPosition().x, where.x, 0.01) << when;
        EXPECT_NEAR(zeppelin->GetBody()->GetPosition().y, where.y, 0.01) << when;
    }

    TestDataTree tree;
    boost::shared_ptr<BZeppelin> zeppelin;
    boost::shared_ptr<CountingMachine> machine;
};

TEST_F(ZeppelinTest, IdleUntilPickupThenFliesInHoversGrabsAndLeaves) {
    EXPECT_EQ(zeppelin->GetSpriteLayer(), 3);
    EXPECT_EQ(zeppelin->GetType(), str("zeppelin"));
    EXPECT_FALSE(zeppelin->IsVisible());
    Step(zeppelin, 1000);
    EXPECT_EQ(zeppelin->GetState(), BZeppelin::kIdle);
    EXPECT_FALSE(zeppelin->IsVisible());

    zeppelin->Pickup();
    EXPECT_TRUE(zeppelin->IsVisible());
    EXPECT_TRUE(zeppelin->IsArriving());
    EXPECT_EQ(zeppelin->GetDuration(), 4500u);
    EXPECT_EQ(zeppelin->GetPoint(0).x, -116);
    // The start height and the inner control points are checked as ranges, since only the start's
    // x and the end point are fixed.
    EXPECT_GE(zeppelin->GetPoint(0).y, 0);
    EXPECT_LE(zeppelin->GetPoint(0).y, 300);
    EXPECT_EQ(zeppelin->GetPoint(3), TVec2(633, 145));
    EXPECT_GE(zeppelin->GetPoint(1).x, 50);
    EXPECT_LE(zeppelin->GetPoint(1).x, 450);
    EXPECT_GE(zeppelin->GetPoint(2).x, 550);
    EXPECT_LE(zeppelin->GetPoint(2).y, 200);

    // Half of the 4500 ms flight, so the curve parameter is 0.5.
    Step(zeppelin, 2250);
    EXPECT_TRUE(zeppelin->IsArriving());
    ExpectAt(Bezier(*zeppelin, 0.5f), "half way in");

    Step(zeppelin, 2250);
    EXPECT_FALSE(zeppelin->IsArriving());
    EXPECT_EQ(zeppelin->GetState(), BZeppelin::kHovering);
    EXPECT_EQ(zeppelin->GetDuration(), 1000u);
    // The hover curve starts and ends at the same point, so one loop runs into the next without a
    // jump.
    EXPECT_EQ(zeppelin->GetPoint(0), TVec2(590, 106));
    EXPECT_EQ(zeppelin->GetPoint(3), TVec2(590, 106));
    EXPECT_GE(zeppelin->GetPoint(1).x, 651);
    EXPECT_LE(zeppelin->GetPoint(1).x, 671);
    EXPECT_GE(zeppelin->GetPoint(1).y, 84);
    EXPECT_LE(zeppelin->GetPoint(1).y, 104);
    ExpectAt(TVec2(590, 106), "hover start");

    // Without a ready box it keeps looping.
    Step(zeppelin, 3500);
    // 3500 ms is three and a half loops of 1000 ms, so the box below becomes ready in the middle
    // of a loop.
    EXPECT_EQ(zeppelin->GetState(), BZeppelin::kHovering);
    EXPECT_EQ(machine->resets, 0);

    zeppelin->ReadyForPickup(machine);
    // The ready flag is acted on only when the running loop ends, so the wait is at most one full
    // loop.
    const unsigned toGrab = Until([&] { return zeppelin->GetState() == BZeppelin::kPickingUp; }, 2000);
    EXPECT_LE(toGrab, 1000u) << "at the end of the running loop";
    EXPECT_EQ(zeppelin->GetBody()->GetAnimatedTexture(), Anim("zepp_pickup"));
    EXPECT_EQ(machine->resets, 0);

    // The machine is reset once the pickup is past its eighth frame.
    Until([&] { return machine->resets > 0; }, 2000);
    EXPECT_EQ(machine->resets, 1);
    EXPECT_EQ(zeppelin->GetBody()->GetCurrentFrame(), 8);

    Until([&] { return zeppelin->IsLeaving(); }, 2000);
    ASSERT_TRUE(zeppelin->IsLeaving());
    EXPECT_EQ(zeppelin->GetState(), BZeppelin::kPickingUp) << "kept through the flight out";
    EXPECT_EQ(zeppelin->GetBody()->GetAnimatedTexture(), Anim("zepp_with_box"));
    // The way out begins at the point where the way in ended and leaves on the side it came from.
    EXPECT_EQ(zeppelin->GetPoint(0), TVec2(633, 145));
    EXPECT_EQ(zeppelin->GetPoint(3).x, -116);
    EXPECT_EQ(zeppelin->GetDuration(), 4500u);

    const unsigned out = Until([&] { return zeppelin->GetState() == BZeppelin::kIdle; }, 6000);
    // 4500 ms give or take one 10 ms step, as the state is only looked at between steps.
    EXPECT_GE(out, 4490u);
    EXPECT_LE(out, 4510u);
    EXPECT_FALSE(zeppelin->IsVisible());
    EXPECT_FALSE(zeppelin->IsLeaving());
    // The empty animation is back, so the next call does not fly in with a box already hanging.
    EXPECT_EQ(zeppelin->GetBody()->GetAnimatedTexture(), Anim("zepp_no_box"));
}

// When the box is made ready decides whether the zeppelin hovers on
// arrival. A flag left from an earlier box does not count for the boxing
// that calls the zeppelin again.
TEST_F(ZeppelinTest, ReadyFlagAtArrival) {
    const struct {
        const char* name;
        bool readyBeforePickup;
        bool readyDuringFlight;
        int stateOnArrival;
    } cases[] = {
        {"never ready", false, false, BZeppelin::kHovering},
        {"ready from an earlier box", true, false, BZeppelin::kHovering},
        {"ready during the flight in", false, true, BZeppelin::kPickingUp},
    };
    for (const auto& c : cases) {
        // The same zeppelin serves all rows, and each row leaves it hovering or picking up. Init
        // brings it back to idle, without which Pickup would not start from the same state.
        zeppelin->Init();
        if (c.readyBeforePickup) {
            zeppelin->ReadyForPickup(machine);
        }
        zeppelin->Pickup();
        // Pickup clears a flag set before it, so only a ReadyForPickup that comes after the call
        // counts.
        EXPECT_FALSE(zeppelin->IsReady()) << c.name;
        Step(zeppelin, 2000);
        if (c.readyDuringFlight) {
            zeppelin->ReadyForPickup(machine);
        }
        // 2000 + 2500 ms is exactly the flight in. A flag set on the way is kept until arrival and
        // then skips the hovering.
        Step(zeppelin, 2500);
        EXPECT_EQ(zeppelin->GetState(), c.stateOnArrival) << c.name;
    }
}

TEST_F(ZeppelinTest, PickupDuringTheFlightInKeepsTheFlight) {
    zeppelin->Pickup();
    const TVec2 start = zeppelin->GetPoint(0);
    Step(zeppelin, 3000);
    zeppelin->Pickup();
    EXPECT_EQ(zeppelin->GetPoint(0), start);
    // 3000 + 1500 ms completes the first flight. Had the second call restarted it, 3000 ms would
    // still be left.
    Step(zeppelin, 1500);
    EXPECT_EQ(zeppelin->GetState(), BZeppelin::kHovering) << "arrived 4500 ms after the first call";
}

TEST_F(ZeppelinTest, EngineLoopsWhileFlyingAndStopsAtInitAndDestruction) {
    // The sound file is added after the fixture was built, so the tree is scanned again. Sound and
    // its manager have to be up before Pickup, which starts the engine.
    tree.Write("assets/audio/sfx/zepplin_loop.ogg", EncodeOggTone(ToneSpec()));
    tree.Scan();
    TPlatform::GetInstance()->InitSound();
    VSoundManager::CreateSoundManager();

    zeppelin->Pickup();
    boost::shared_ptr<TSoundInstance> engine = zeppelin->GetEngineSound();
    ASSERT_TRUE(engine);
    EXPECT_EQ(engine->GetGroupId(), VSoundManager::kEffectGroup);
    Step(zeppelin, 1000);
    EXPECT_EQ(engine->GetGroupId(), VSoundManager::kEffectGroup) << "looped past its 250 ms";
    zeppelin->Init();
    // A group of -1 marks the stopped sound. The test's own pointer keeps the instance alive to be
    // asked after the zeppelin has let go of it.
    EXPECT_EQ(engine->GetGroupId(), -1);
    EXPECT_FALSE(zeppelin->GetEngineSound());

    zeppelin->Pickup();
    engine = zeppelin->GetEngineSound();
    ASSERT_TRUE(engine);
    // The scene holds a reference too. Both have to be dropped before the destructor runs and
    // stops the engine.
    scene->RemoveObject(zeppelin);
    zeppelin.reset();
    EXPECT_EQ(engine->GetGroupId(), -1);
    // The fixture does not delete the sound manager, so this test removes the one it made, after
    // the zeppelin is gone.
    VSoundManager::DeleteSoundManager();
}

}  // namespace
