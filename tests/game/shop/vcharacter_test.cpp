// Walking characters: the step and its speed, exact arrival, the paused
// gap, trips along the walk graph and straight without a start point, the
// queue with and without a tutorial, the gradual turn and the facing it
// chooses, the zero direction, idle animations and special animations.
#include "game/shop/vcharacter.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "game/scene/vluastyle.h"
#include "game/shop/zone.h"
#include "game/shop/zonecontroller.h"
#include "game/shop/zonepoint.h"
#include "game/support/fixtureshop.h"

namespace {

typedef boost::shared_ptr<ZonePoint> PointRef;

// Notes every facing it is given and every arrival.
class Walker : public VCharacter {
public:
    static boost::shared_ptr<Walker> Make(boost::shared_ptr<ZoneController> graph) {
        return boost::static_pointer_cast<Walker>((new Walker(graph))->GetRef());
    }
    explicit Walker(boost::shared_ptr<ZoneController> graph) : VCharacter(graph) {}
    void SetFacing(eFacing facing) override {
        facings.push_back(facing);
        VCharacter::SetFacing(facing);
    }
    void AtDestination() override {
        arrivals.push_back(mDestination);
        VCharacter::AtDestination();
    }
    void SetAngle(float angle) { mAngle = angle; }
    std::vector<int> facings;
    std::vector<PointRef> arrivals;
};

class CharacterTest : public ::testing::Test {
protected:
    void SetUp() override {
        graph = ZoneController::Create(str());
        zone = graph->AddZone(str("floor"));
        start = zone->AddPoint(TPoint(0, 0), str("start"), false, false);
        right = zone->AddPoint(TPoint(12, 0), str("right"), false, false);
        down = zone->AddPoint(TPoint(0, 100), str("down"), false, false);
        zone->ConnectPoints(start, right, false);
        zone->ConnectPoints(start, down, false);
    }
    boost::shared_ptr<Walker> Make(const char* def = "def = { startZone = 'floor', startPoint = 'start' }") {
        boost::shared_ptr<Walker> w = Walker::Make(graph);
        w->SetClock(&shop.clock);
        w->LoadFromTable(shop.Def(def));
        w->Init();
        w->Update(false);  // the first update stamps the time
        return w;
    }
    void Step(const boost::shared_ptr<Walker>& w, unsigned ms) {
        shop.Advance(ms);
        w->Update(false);
    }

    FixtureShop shop;
    boost::shared_ptr<ZoneController> graph;
    boost::shared_ptr<Zone> zone;
    PointRef start, right, down;
};

TEST_F(CharacterTest, StandsAtItsStartPointFacingTheFront) {
    boost::shared_ptr<Walker> w = Make();
    EXPECT_EQ(w->GetStartPoint(), start);
    EXPECT_EQ(w->GetLastNode(), start);
    EXPECT_EQ(w->GetFacing(), VCharacter::kFacingFront);
    EXPECT_FALSE(w->IsBusy());
    EXPECT_EQ(w->GetSpeed(), 5.0f);
    boost::shared_ptr<Walker> lost = Make("def = { startZone = 'floor', startPoint = 'nowhere' }");
    EXPECT_FALSE(lost->GetStartPoint()) << "a pair the graph does not know leaves no start point";
}

// Sideways 5 px per 10 ms, straight down 4.75; the last step ends exactly
// on the point and arrives in the same frame.
TEST_F(CharacterTest, WalksAtItsSpeedAndArrivesExactly) {
    struct Case {
        PointRef* goal;
        float x, y;
    } cases[] = {{&right, 5.0f, 0.0f}, {&down, 0.0f, 4.75f}};
    for (const Case& c : cases) {
        boost::shared_ptr<Walker> w = Make();
        w->TravelTo(*c.goal);
        Step(w, 10);  // the start point itself is reached at once
        ASSERT_TRUE(w->IsMoving());
        const TVec2 before = w->GetPosition();
        Step(w, 10);
        EXPECT_FLOAT_EQ(w->GetPosition().x - before.x, c.x);
        EXPECT_FLOAT_EQ(w->GetPosition().y - before.y, c.y);
    }
    boost::shared_ptr<Walker> w = Make();
    w->TravelTo(right);
    for (int i = 0; i < 4 && w->arrivals.empty(); ++i) Step(w, 10);
    EXPECT_EQ(w->GetPosition().x, 12.0f) << "no overshoot";
    EXPECT_EQ(w->GetPosition().y, 0.0f);
    ASSERT_EQ(w->arrivals.size(), 1u);
    EXPECT_EQ(w->arrivals[0], right);
    EXPECT_FALSE(w->IsMoving());
    EXPECT_EQ(w->GetLastNode(), right);
}

TEST_F(CharacterTest, AFrameAfterAThreeSecondGapMovesNothing) {
    boost::shared_ptr<Walker> w = Make();
    w->TravelTo(down);
    Step(w, 10);
    const TVec2 before = w->GetPosition();
    Step(w, 3000);
    EXPECT_EQ(w->GetPosition().y, before.y);
    Step(w, 10);
    EXPECT_FLOAT_EQ(w->GetPosition().y - before.y, 4.75f);
}

// Without a start point there is no last node to search from: the
// character walks straight to the point instead of standing still.
TEST_F(CharacterTest, WithoutAStartPointItWalksStraight) {
    boost::shared_ptr<Walker> w = Make("def = {}");
    ASSERT_FALSE(w->GetLastNode());
    w->SetPosition(TVec2(0, 90));
    w->TravelTo(down);
    EXPECT_TRUE(w->IsMoving());
    EXPECT_EQ(w->GetTarget(), down);
    EXPECT_TRUE(graph->IsPathEmpty());
    for (int i = 0; i < 5 && w->arrivals.empty(); ++i) Step(w, 10);
    ASSERT_EQ(w->arrivals.size(), 1u);
    EXPECT_EQ(w->GetLastNode(), down) << "from now on it is on the graph";
}

TEST_F(CharacterTest, WithoutAGraphItDoesNotTravel) {
    boost::shared_ptr<Walker> w = Walker::Make(boost::shared_ptr<ZoneController>());
    w->SetClock(&shop.clock);
    w->LoadFromTable(shop.Def("def = { startZone = 'floor', startPoint = 'start' }"));
    w->Init();
    w->TravelTo(right);
    EXPECT_FALSE(w->IsMoving());
    EXPECT_FALSE(w->GetDestination());
    w->QueueMovePoint(PointRef());
    EXPECT_TRUE(w->IsPathEmpty());
}

// The same point queued twice: once while a tutorial runs, twice (and two
// arrivals, the second without length) otherwise.
TEST_F(CharacterTest, ATutorialDropsRepeatedRequests) {
    for (bool tutorial : {true, false}) {
        shop.services->tutorial = tutorial;
        boost::shared_ptr<Walker> w = Make();
        w->QueueMovePoint(right);
        w->QueueMovePoint(right);
        EXPECT_EQ(w->GetMoveQueue().size(), tutorial ? 1u : 2u);
        for (int i = 0; i < 20; ++i) Step(w, 10);
        EXPECT_EQ(w->arrivals.size(), tutorial ? 1u : 2u);
        EXPECT_EQ(w->GetPosition().x, 12.0f);
    }
    // On its way with an empty queue: the destination again is dropped.
    shop.services->tutorial = true;
    boost::shared_ptr<Walker> w = Make();
    w->QueueMovePoint(right);
    Step(w, 10);
    Step(w, 10);
    ASSERT_TRUE(w->IsMoving());
    w->QueueMovePoint(right);
    EXPECT_TRUE(w->IsPathEmpty());
}

// From 0 toward pi/2 at 0.2 per update: seven full turns, then the rest;
// the facing goes from right to front on the 6th update.
TEST_F(CharacterTest, TurnsGraduallyAndChoosesItsFacing) {
    boost::shared_ptr<Walker> w = Make();
    w->SetAngle(0.0f);
    w->SetDirection(VCharacter::kFacingRight);
    w->UpdateFacing();
    ASSERT_EQ(w->GetFacing(), VCharacter::kFacingRight);
    w->SetDirection(VCharacter::kFacingFront);
    w->facings.clear();
    int frontAt = 0;
    for (int update = 1; update <= 8; ++update) {
        w->UpdateFacing();
        if (!frontAt && w->GetFacing() == VCharacter::kFacingFront) frontAt = update;
        if (update == 7) {
            EXPECT_NEAR(w->GetAngle(), 1.4f, 1e-5f);
        }
    }
    EXPECT_EQ(frontAt, 6);
    EXPECT_EQ(w->GetAngle(), 1.5707964f);
    w->UpdateFacing();
    EXPECT_EQ(w->GetAngle(), 1.5707964f) << "arrived: no more turning";
    // Asking for the front while facing it still chooses once.
    w->facings.clear();
    w->SetDirection(VCharacter::kFacingFront);
    w->UpdateFacing();
    w->UpdateFacing();
    EXPECT_EQ(w->facings, std::vector<int>{2});
}

TEST_F(CharacterTest, TheFacingFollowsTheAngle) {
    struct Case {
        float angle;
        int facing;
    } cases[] = {{0.0f, 1},        {1.0471976f, 1}, {1.2f, 2},        {2.0943952f, 0}, {3.1f, 0},
                 {-0.7853982f, 1}, {-1.0f, 3},      {-2.3561945f, 0}, {-3.0f, 0}};
    shop.SetValue("player_turn_speed", 0.0f);
    boost::shared_ptr<Walker> w = Make();
    for (const Case& c : cases) {
        w->SetAngle(c.angle);
        w->SetDirection(VCharacter::kFacingFront);
        w->UpdateFacing();
        EXPECT_EQ(w->GetFacing(), c.facing) << c.angle;
    }
}

// A zero vector has no direction: the old one stays (no NaN).
TEST_F(CharacterTest, AZeroDirectionKeepsTheOldOne) {
    boost::shared_ptr<Walker> w = Make();
    w->SetDirection(TVec2(3, 4));
    w->SetDirection(TVec2(0, 0));
    EXPECT_FLOAT_EQ(w->GetDirection().x, 0.6f);
    EXPECT_FLOAT_EQ(w->GetDirection().y, 0.8f);
    w->UpdateFacing();
    EXPECT_FALSE(std::isnan(w->GetAngle()));
}

TEST_F(CharacterTest, IdleAnimationsNeedACooldown) {
    const char* def =
        "def = { startZone = 'floor', startPoint = 'start',"
        "  children = { idle_yawn = { name = 'idle_yawn' } } }";
    boost::shared_ptr<Walker> w = Make(def);
    ASSERT_EQ(w->GetIdleAnims().size(), 1u);
    EXPECT_FALSE(w->GetIdleAnims()[0]->IsVisible()) << "idle animations start hidden";
    for (int i = 0; i < 50; ++i) Step(w, 20);
    EXPECT_FALSE(w->GetCurrentIdle()) << "a cooldown of 0 plays nothing";
    shop.SetValue("player_idle_cooldown", 100.0f);
    w->PlayRandomIdleAnim();
    ASSERT_TRUE(w->GetCurrentIdle());
    EXPECT_TRUE(w->GetCurrentIdle()->IsVisible());
    EXPECT_FALSE(w->IsSelfVisible());
    w->StopCurrentIdle();
    EXPECT_FALSE(w->GetCurrentIdle());
    EXPECT_TRUE(w->IsSelfVisible());
    EXPECT_FALSE(w->GetIdleAnims()[0]->IsVisible());
}

TEST_F(CharacterTest, ASpecialAnimationNeedsItsAsset) {
    boost::shared_ptr<Walker> w = Make();
    w->PlaySpecialAnim(str("wave"), false);
    EXPECT_FALSE(w->IsPlayingSpecial());
}

}  // namespace
