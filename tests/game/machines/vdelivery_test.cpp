// The zeppelin delivery: the upgrade and endless mode, the order timeline
// (moods about 20, 40, 60 and 80 s after the order shows, lost near 100 s),
// the level's orders first and then random ones, a countdown of 0 or less
// due at once, the spread of the countdown (also of 0 or less), serving
// from hand 2 first with the payment and the smaller bar and novelty, and
// whole deliveries: the first zeppelin hovering until the box is ready and
// a second boxing that outlasts the flight in, with the level held open
// throughout.
#include "game/machines/vdelivery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/render/drawspec.h"
#include "game/machines/bzeppelin.h"
#include "tests/game/machines/machinefixture.h"
#include "tests/game/machines/zeppelinanims.h"

namespace {

// The delivery station with its one machine; the boxing parts play `%d`
// milliseconds a frame over 60 frames.
const char* const kDeliveryDef = R"(
def = { stationID = 18, stationType = 10,
  machines = { delivery = { name = 'delivery', assets = { base = pic('delivery') },
    bubble = { name = 'bubble', x = 20, y = -90 },
    children = { anim_boxing_front = part('boxfront'), anim_boxing_back = part('boxback') } } } }
)";

std::string Boxing(const char* function, int frameMs) {
    return std::string("function ") + function + "() delay(" + std::to_string(frameMs) +
           ") local t = {} for i = 1, 60 do t[i] = i end frames(t) end";
}

VOrderInfo Order(eChocolateType shape, int mix) {
    VOrderInfo order(kChocolateOrder);
    order.mShape = shape;
    order.mMix = mix;
    order.mLayerCount = 1;
    return order;
}

class DeliveryTest : public MachineFixture {
protected:
    DeliveryTest() {
        WriteZeppelinAnims(tree);
        for (const char* file : {"delivery.png", "boxfront.png", "boxback.png"}) {
            shop.Fake(file);
        }
        floor->scene = scene;
        shop.services->Activate("kDelivery1");
        shop.SetValue("delivery_interval", 1000);
        shop.SetValue("delivery_variance", 1);
        shop.SetValue("num_deliveries", 0);
        shop.SetValue("zeppelin_served_this_level", 0);
    }
    void Make(int boxingFrameMs = 50) {
        station = Station(kStationDelivery, kDeliveryDef);
        delivery = boost::dynamic_pointer_cast<VDelivery>(station->GetMachine("delivery"));
        ASSERT_TRUE(delivery);
        for (const char* part : {"anim_boxing_front", "anim_boxing_back"}) {
            boost::shared_ptr<VObject> child = delivery->GetChildObject(part);
            ASSERT_TRUE(child) << part;
            child->NewScript();
            child->GetScript()->DoLuaString(
                Boxing(part == std::string("anim_boxing_front") ? "DoFront" : "DoAnim", boxingFrameMs)
                    .c_str());
        }
        bubble = boost::dynamic_pointer_cast<FixtureBubble>(delivery->GetBubble());
        ASSERT_TRUE(bubble);
    }
    // A chocolate of the shape in the mix, as a press would make it.
    boost::shared_ptr<VChocolate> Made(eChocolateType shape, int mix) {
        boost::shared_ptr<VChocolate> c = Bucket(mix);
        EXPECT_TRUE(c->AddLayer(shape, kChocolateLayer, mix));
        return c;
    }
    // Scene time in steps of `step` ms until the condition holds or `ms`
    // pass; the time it took.
    template <class Condition>
    unsigned Until(Condition done, unsigned ms, unsigned step = 10) {
        unsigned t = 0;
        while (t < ms && !done()) {
            Step(station, step);
            t += step;
        }
        return t;
    }
    void Serve() { station->OnArrival(floor->player, boost::shared_ptr<ZonePoint>()); }
    bool Flying() const { return delivery->GetZeppelin()->GetState() != BZeppelin::kIdle; }
    bool Logged(const std::string& line) const {
        return std::find(bubble->log.begin(), bubble->log.end(), line) != bubble->log.end();
    }
    // Whether WaitOnZeppelin was told `wait` at every update from index
    // `from` to before `to`.
    ::testing::AssertionResult WaitsFrom(size_t from, bool wait, size_t to) const {
        if (from >= to) return ::testing::AssertionFailure() << "nothing told";
        for (size_t i = from; i < to; ++i) {
            if (floor->waits[i] != wait) {
                return ::testing::AssertionFailure() << "told " << !wait << " " << i - from << " updates in";
            }
        }
        return ::testing::AssertionSuccess();
    }

    TestDataTree tree;
    boost::shared_ptr<VStation> station;
    boost::shared_ptr<VDelivery> delivery;
    boost::shared_ptr<FixtureBubble> bubble;
};

TEST_F(DeliveryTest, TheUpgradeMakesTheMachineEndlessModeOnlyInitialisesIt) {
    const struct {
        const char* name;
        bool upgrade;
        bool endless;
        bool shown;
        bool initialised;
    } cases[] = {
        {"upgrade, story", true, false, true, true},
        {"upgrade, endless", true, true, true, true},
        {"no upgrade, story", false, false, false, false},
        {"no upgrade, endless", false, true, false, true},
    };
    for (const auto& c : cases) {
        scene->RemoveAllObjects();
        floor->endless = c.endless;
        if (c.upgrade) {
            shop.services->Activate("kDelivery1");
        } else {
            shop.services->Deactivate("kDelivery1");
        }
        Make();
        EXPECT_EQ(floor->sceneObjects.back(), delivery->GetZeppelin()) << c.name;
        EXPECT_EQ(delivery->GetZeppelin()->GetManager(), scene) << c.name;
        const size_t added = floor->sceneObjects.size();
        delivery->LoadFromTable(Def("def = def.machines.delivery"));
        EXPECT_EQ(floor->sceneObjects.size(), added) << "the zeppelin joins the scene once";
        EXPECT_EQ(delivery->IsVisible(), c.shown) << c.name;
        EXPECT_EQ(delivery->IsInitDone(), c.initialised) << c.name;
        EXPECT_EQ(delivery->IsUnlocked(), c.upgrade) << c.name;
        const size_t waits = floor->waits.size();
        Step(station, 1500);
        EXPECT_EQ(delivery->GetState() == VDelivery::kOrderShown, c.upgrade) << c.name;
        EXPECT_EQ(floor->waits.size() > waits, c.upgrade)
            << "an inactive machine keeps out of the level's end";
    }
}

TEST_F(DeliveryTest, AnOrderTurnsMoodEveryTwentySecondsAndIsLostAfterAHundred) {
    Make();
    EXPECT_EQ(delivery->GetCurrentFrame(), 1);
    const unsigned shownAfter =
        Until([&] { return delivery->GetState() == VDelivery::kOrderShown; }, 3000, 100);
    EXPECT_GE(shownAfter, 1000u);
    EXPECT_LE(shownAfter, 1100u);
    ASSERT_TRUE(delivery->GetOrder());
    EXPECT_FALSE(floor->waits.front()) << "nothing to wait for while counting down";
    EXPECT_TRUE(floor->waits.back());
    EXPECT_TRUE(delivery->GetBubble()->IsVisible());
    EXPECT_TRUE(Logged("add chocolate 1"));
    ASSERT_EQ(bubble->icons.size(), 1u);
    EXPECT_EQ(bubble->icons[0], delivery->GetOrder());
    EXPECT_TRUE(delivery->GetOrder()->mDrawSpec.mFlags & TDrawSpec::kMirrorHorizontal);
    EXPECT_EQ(floor->tutorials, std::vector<std::string>{"tutorial_zepplin"});
    EXPECT_EQ(delivery->GetMood(), 1);
    EXPECT_EQ(bubble->mood, 1);

    // The times (from the order's showing) at which each mood began, and
    // the loss.
    unsigned t = 0;
    unsigned began[6] = {0, 0, 0, 0, 0, 0};
    while (t < 110000 && delivery->GetState() == VDelivery::kOrderShown) {
        const int mood = delivery->GetMood();
        Step(station, 100);
        t += 100;
        if (delivery->GetState() == VDelivery::kOrderShown) {
            ASSERT_TRUE(floor->waits.back()) << "the level is held open while the order shows, " << t;
        }
        if (delivery->GetMood() != mood && delivery->GetState() == VDelivery::kOrderShown) {
            began[delivery->GetMood()] = t;
            EXPECT_EQ(bubble->mood, delivery->GetMood());
        }
    }
    const unsigned expected[] = {0, 0, 20000, 40000, 60000, 80000};
    for (int mood = 2; mood <= 5; ++mood) {
        EXPECT_GE(began[mood], expected[mood] - 200) << "mood " << mood;
        EXPECT_LE(began[mood], expected[mood] + 200) << "mood " << mood;
    }
    EXPECT_GE(t, 99800u);
    EXPECT_LE(t, 100200u);
    EXPECT_EQ(delivery->GetState(), VDelivery::kIdle);
    EXPECT_FALSE(delivery->GetOrder());
    EXPECT_EQ(delivery->GetPatience(), 100.0f);
    EXPECT_FALSE(floor->waits.back()) << "the level may end once the order is lost";

    // The bubble fades out, then goes; the next order follows the countdown.
    ASSERT_TRUE(delivery->GetBubbleFade());
    Step(station, 400);
    EXPECT_FALSE(delivery->GetBubbleFade());
    EXPECT_FALSE(delivery->GetBubble()->IsVisible());
    EXPECT_EQ(bubble->log.back(), "clear");
    const unsigned next = Until([&] { return delivery->GetState() == VDelivery::kOrderShown; }, 3000, 100);
    EXPECT_LE(next, 700u) << "1000 ms after the loss";
}

TEST_F(DeliveryTest, TheLevelsOrdersComeFirstThenRandomOnes) {
    shop.SetValue("delivery_interval", 0);
    floor->level = 7;
    floor->zeppelinOrders = {Order(kTruffle, 1), Order(kBar, 2)};
    Make();
    EXPECT_EQ(delivery->GetLevelNumber(), 7);
    EXPECT_EQ(delivery->GetOrders().size(), 2u);

    const boost::shared_ptr<VChocolate> expected[] = {Made(kTruffle, 1), Made(kBar, 2)};
    for (const auto& chocolate : expected) {
        Step(station, 10);
        ASSERT_EQ(delivery->GetState(), VDelivery::kOrderShown);
        EXPECT_TRUE(delivery->GetOrder()->Compare(chocolate)) << chocolate->ToString().c_str();
        delivery->Reset();  // the order is over
    }
    EXPECT_TRUE(delivery->GetOrders().empty());
    Step(station, 10);
    EXPECT_EQ(delivery->GetState(), VDelivery::kOrderShown);
    EXPECT_TRUE(delivery->GetOrder()) << "a random one";

    // Initialising again takes nothing twice.
    delivery->Init();
    EXPECT_TRUE(delivery->GetOrders().empty());

    // Endless levels have no scripted orders.
    floor->endless = true;
    Make();
    EXPECT_TRUE(delivery->GetOrders().empty());
    EXPECT_EQ(delivery->GetLevelNumber(), -1);
}

// As written, a countdown that starts at 0 or less was never counted down
// again, and the machine never ordered.
TEST_F(DeliveryTest, ACountdownOfZeroOrLessIsDueAtOnce) {
    const struct {
        const char* name;
        float interval;
        bool complete;
        unsigned shownBy;  // 0: never within 2 s
    } cases[] = {
        {"0", 0, false, 10},
        {"-250", -250, false, 10},
        {"1000", 1000, false, 1010},
        {"0, level complete", 0, true, 0},
        {"1000, level complete", 1000, true, 0},
    };
    for (const auto& c : cases) {
        scene->RemoveAllObjects();
        shop.SetValue("delivery_interval", c.interval);
        floor->complete = c.complete;
        Make();
        const unsigned t = Until([&] { return delivery->GetState() == VDelivery::kOrderShown; }, 2000);
        if (c.shownBy) {
            EXPECT_GE(t + 10, c.shownBy) << c.name;
            EXPECT_LE(t, c.shownBy) << c.name;
        } else {
            EXPECT_EQ(delivery->GetState(), VDelivery::kIdle) << c.name;
            EXPECT_FALSE(delivery->GetOrder()) << c.name;
        }
    }
}

// A spread v moves the countdown by -(v / 2) .. v - 1 - (v / 2); a spread
// of 0 or less (left open by the rule) moves it by nothing: as written it
// divided by zero, or wrapped a negative spread to a huge unsigned one.
TEST_F(DeliveryTest, TheSpreadOfTheCountdown) {
    shop.SetValue("delivery_interval", 10000);
    Make();
    const struct {
        int variance;
        int low;
        int high;
    } cases[] = {
        {-3, 10000, 10000}, {0, 10000, 10000}, {1, 10000, 10000}, {2, 9999, 10000}, {5, 9998, 10002}};
    shop.Seed(11);
    for (const auto& c : cases) {
        shop.SetValue("delivery_variance", static_cast<float>(c.variance));
        int low = 1 << 30;
        int high = -(1 << 30);
        for (int i = 0; i < 200; ++i) {
            delivery->Reset();
            low = std::min(low, delivery->GetNextOrderTime());
            high = std::max(high, delivery->GetNextOrderTime());
        }
        EXPECT_EQ(low, c.low) << c.variance;
        EXPECT_EQ(high, c.high) << c.variance;
    }
}

TEST_F(DeliveryTest, AnOtherChocolateLeavesTheOrderWaiting) {
    shop.SetValue("delivery_interval", 0);
    floor->level = 3;
    floor->zeppelinOrders = {Order(kTruffle, 1)};
    Make();
    Step(station, 10);
    floor->player->hands[0] = Made(kTruffle, 2);
    floor->player->hands[1] = Made(kBar, 1);
    Serve();
    EXPECT_EQ(delivery->GetState(), VDelivery::kOrderShown);
    EXPECT_TRUE(floor->player->hands[0]);
    EXPECT_TRUE(floor->player->hands[1]);
    EXPECT_TRUE(floor->payments.empty());
    EXPECT_FALSE(delivery->GetChocolate());
}

TEST_F(DeliveryTest, ServingTakesHandTwoFirstPaysAndBoxes) {
    const struct {
        eChocolateType shape;
        float scale;
    } cases[] = {{kBar, 0.8f}, {kTruffle, 1.0f}, {kNovelty, 0.8f}};
    shop.SetValue("delivery_interval", 0);
    for (const auto& c : cases) {
        scene->RemoveAllObjects();
        floor->payments.clear();
        floor->level = 10 + c.shape;
        floor->zeppelinOrders = {Order(c.shape, 0)};
        Make();
        Step(station, 10);
        ASSERT_EQ(delivery->GetState(), VDelivery::kOrderShown) << c.shape;
        const boost::shared_ptr<VChocolate> first = Made(c.shape, 0);
        const boost::shared_ptr<VChocolate> second = Made(c.shape, 0);
        floor->player->hands[0] = first;
        floor->player->hands[1] = second;
        Serve();

        EXPECT_EQ(floor->player->hands[0], first) << c.shape;
        EXPECT_FALSE(floor->player->hands[1]) << c.shape;
        EXPECT_EQ(delivery->GetChocolate(), second) << c.shape;
        EXPECT_EQ(second->GetScale().x, c.scale) << c.shape;
        EXPECT_EQ(second->GetScale().y, c.scale) << c.shape;
        EXPECT_EQ(second->GetSpriteLayer(), 1) << c.shape;
        EXPECT_EQ(delivery->GetState(), VDelivery::kBoxing) << c.shape;
        EXPECT_TRUE(delivery->IsLocked()) << c.shape;
        EXPECT_TRUE(station->IsSuspended()) << c.shape;
        ASSERT_EQ(floor->payments.size(), 1u) << c.shape;
        EXPECT_EQ(floor->payments[0].price, second->GetCost()) << c.shape;
        EXPECT_EQ(floor->payments[0].where, TVec2(622, 246)) << c.shape;
        EXPECT_EQ(shop.GetValue("zeppelin_served_this_level", 0), static_cast<float>(c.shape) + 1);
        EXPECT_TRUE(delivery->GetZeppelin()->IsArriving()) << c.shape;
        EXPECT_EQ(delivery->GetChildObject("anim_boxing_front")->GetAnimationName(), str("DoFront"));
        EXPECT_EQ(delivery->GetChildObject("anim_boxing_back")->GetAnimationName(), str("DoAnim"));
        EXPECT_TRUE(delivery->GetChildObject("anim_boxing_back")->IsVisible());
        ASSERT_TRUE(delivery->GetBubbleFade()) << "fading out";
        floor->player->hands[0].reset();
    }
}

// Two deliveries whose boxing (6 s) outlasts the flight in (4.5 s): the
// zeppelin hovers each time until the box is ready. As written, the ready
// flag of the first box stayed set, so the second zeppelin grabbed at its
// arrival and reset the machine mid-boxing: the chocolate stayed on the
// machine and the delivery went uncounted.
TEST_F(DeliveryTest, ZeppelinsHoverUntilTheBoxIsReadyEveryTime) {
    shop.SetValue("delivery_interval", 500);
    floor->level = 20;
    floor->zeppelinOrders = {Order(kTruffle, 1), Order(kBar, 2), Order(kBar, 0)};
    Make(100);
    const boost::shared_ptr<VObject> back = delivery->GetChildObject("anim_boxing_back");

    const eChocolateType shapes[] = {kTruffle, kBar};
    const int mixes[] = {1, 2};
    for (int n = 0; n < 2; ++n) {
        SCOPED_TRACE(n + 1);
        Until([&] { return delivery->GetState() == VDelivery::kOrderShown; }, 2000);
        ASSERT_EQ(delivery->GetState(), VDelivery::kOrderShown);
        const size_t from = floor->waits.size();
        const boost::shared_ptr<VChocolate> chocolate = Made(shapes[n], mixes[n]);
        floor->player->hands[1] = chocolate;
        Serve();
        ASSERT_EQ(delivery->GetChocolate(), chocolate);

        // Into the box after frame 57.
        Until([&] { return back->GetCurrentFrame() >= 57; }, 7000);
        Step(station, 10);
        EXPECT_TRUE(chocolate->IsVisible()) << "frame " << back->GetCurrentFrame();
        Until([&] { return back->GetCurrentFrame() > 57; }, 1000);
        Step(station, 10);
        EXPECT_FALSE(chocolate->IsVisible());

        // The zeppelin arrived at 4.5 s and hovers; the boxing goes on.
        EXPECT_EQ(delivery->GetZeppelin()->GetState(), BZeppelin::kHovering);
        EXPECT_EQ(delivery->GetState(), VDelivery::kBoxing);
        EXPECT_EQ(delivery->GetChocolate(), chocolate);

        Until([&] { return delivery->GetState() != VDelivery::kBoxing; }, 2000);
        EXPECT_EQ(delivery->GetState(), VDelivery::kBoxed);
        EXPECT_FALSE(delivery->GetChocolate()) << "boxed";
        EXPECT_FALSE(chocolate->GetParent());
        EXPECT_EQ(delivery->GetCurrentFrame(), 2);
        EXPECT_FALSE(back->IsVisible());
        EXPECT_EQ(shop.GetValue("num_deliveries", 0), n + 1.0f);

        // The grab at the end of the hover loop resets the machine.
        Until([&] { return delivery->GetState() == VDelivery::kIdle; }, 3000);
        EXPECT_EQ(delivery->GetState(), VDelivery::kIdle);
        EXPECT_EQ(delivery->GetZeppelin()->GetState(), BZeppelin::kPickingUp);
        EXPECT_FALSE(delivery->IsLocked());
        EXPECT_FALSE(station->IsSuspended());

        // The level stays open until the zeppelin has left.
        Until([&] { return !Flying(); }, 7000);
        ASSERT_FALSE(Flying());
        ASSERT_FALSE(floor->waits.back()) << "the zeppelin has gone";
        EXPECT_TRUE(WaitsFrom(from, true, floor->waits.size() - 1));
    }

    // A third order is taken.
    Until([&] { return delivery->GetState() == VDelivery::kOrderShown; }, 2000);
    floor->player->hands[1] = Made(kBar, 0);
    Serve();
    EXPECT_EQ(delivery->GetState(), VDelivery::kBoxing);
}

}  // namespace
