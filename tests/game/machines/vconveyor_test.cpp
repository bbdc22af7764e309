// Conveyor belt: the arc's geometry from its definition (a table of start
// and end points on a synthetic circle, refused arcs), arrivals (hand 2
// first, never a bucket), riding to the end, the spacing behind an item
// ahead and the stop, a table's customer taking an item or being held back
// by a lower table with less patience, a decayed item leaving at its next
// zone, and "conveyor_max_this_level".
#include "game/machines/vconveyor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/game/machines/machinefixture.h"

namespace {

const float kPi = 3.14159265f;

// A half circle of radius 100 about (200, 200) from its right to its left
// end, with the zone "station07" just behind its start (where new items
// count as offered) and "station02" at its top (pi / 2).
std::string BeltDef(float velocity) {
    return "def = { stationID = 13, stationType = 12, arcCenter = {200, 200}, arcStart = {300, 200},"
           " arcEnd = {100, 200}, arcVelocity = " +
           std::to_string(velocity) + ", stations = { 'station07', {300, 201}, 'station02', {200, 100} } }";
}

class ConveyorTest : public MachineFixture {
protected:
    ConveyorTest() { shop.services->Activate("kConveyor1"); }
    boost::shared_ptr<VConveyor> Belt(const std::string& def) {
        return boost::dynamic_pointer_cast<VConveyor>(Station(kStationConveyor, def));
    }
    boost::shared_ptr<VChocolate> Bar(int mix) {
        boost::shared_ptr<VChocolate> c = Bucket(mix);
        EXPECT_TRUE(c->AddLayer(kBar, kChocolateLayer, mix));
        return c;
    }
    boost::shared_ptr<VStation> Table(int number) {
        return Station(kStationCustomerTable, "def = { stationID = " + std::to_string(number) +
                                                  ", stationType = 1, name = 'station0" +
                                                  std::to_string(number) + "' }");
    }
};

TEST_F(ConveyorTest, GeometryFromTheDefinition) {
    struct Case {
        const char* start;
        const char* end;
        float startAngle;
        float endAngle;
        float startRadius;
        float endRadius;
        bool valid;
    } cases[] = {
        // Right to left over the top.
        {"{300, 200}", "{100, 200}", 0.0f, kPi, 100.0f, 100.0f, true},
        // A start below the centre counts by its absolute offsets.
        {"{300, 250}", "{200, 100}", std::atan2(50.0f, 100.0f), kPi / 2, std::sqrt(12500.0f), 100.0f, true},
        {"{200, 300}", "{100, 200}", kPi / 2, kPi, 100.0f, 100.0f, true},
        // End below the centre on the left: a negative end angle, refused.
        {"{300, 200}", "{100, 300}", 0.0f, std::atan2(-100.0f, -100.0f), 100.0f, std::sqrt(20000.0f), false},
        // End equal to the start angle, refused.
        {"{300, 150}", "{300, 150}", std::atan2(50.0f, 100.0f), std::atan2(50.0f, 100.0f),
         std::sqrt(12500.0f), std::sqrt(12500.0f), false},
        // The start on the centre: zero radius, refused.
        {"{200, 200}", "{100, 200}", 0.0f, kPi, 0.0f, 100.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " " + c.end);
        boost::shared_ptr<VConveyor> belt = Belt(
            std::string("def = { stationType = 12, arcCenter = {200, 200}, arcStart = ") + c.start +
            ", arcEnd = " + c.end + ", arcVelocity = 3, stations = { 'a', {200, 100}, 'b', {100, 200} } }");
        ASSERT_TRUE(belt);
        EXPECT_NEAR(belt->GetStartAngle(), c.startAngle, 1e-4);
        EXPECT_NEAR(belt->GetEndAngle(), c.endAngle, 1e-4);
        EXPECT_NEAR(belt->GetStartRadius(), c.startRadius, 1e-3);
        EXPECT_NEAR(belt->GetEndRadius(), c.endRadius, 1e-3);
        EXPECT_EQ(belt->GetVelocity(), 3.0f);
        EXPECT_EQ(belt->IsValid(), c.valid);
        ASSERT_EQ(belt->GetZones().size(), 2u);
        EXPECT_NEAR(belt->GetZones().at(str("a")).second, kPi / 2, 1e-4);
        EXPECT_NEAR(belt->GetZones().at(str("b")).first, 100.0f, 1e-3);

        // A refused belt takes nothing and nothing turns NaN.
        floor->player->hands[1] = Bar(0);
        belt->OnArrival(floor->player, boost::shared_ptr<ZonePoint>());
        EXPECT_EQ(belt->GetItems().size(), c.valid ? 1u : 0u);
        Step(belt, 50);
        for (const VConveyor::VConveyorObject& item : belt->GetItems()) {
            EXPECT_FALSE(std::isnan(item.angle));
        }
        scene->RemoveAllObjects();
    }
}

TEST_F(ConveyorTest, ZonesAheadAndBehindAndTheRadiusBetween) {
    boost::shared_ptr<VConveyor> belt = Belt(
        "def = { stationType = 12, arcCenter = {0, 0}, arcStart = {100, -10}, arcEnd = {-100, 0},"
        " stations = { 'b', {0, -150}, 'a', {0, -150}, 'c', {-50, -50} } }");
    str ahead;
    str behind;
    belt->GetStationZones(0.5f, ahead, behind);
    EXPECT_EQ(ahead, str("a"));  // a tie: the first in name order
    EXPECT_EQ(behind, str());
    belt->GetStationZones(2.0f, ahead, behind);
    EXPECT_EQ(ahead, str("c"));
    EXPECT_EQ(behind, str("a"));
    belt->GetStationZones(3.0f, ahead, behind);
    EXPECT_EQ(ahead, str());
    EXPECT_EQ(behind, str("c"));

    // Halfway between the start (radius ~100.5) and zone a (150).
    const float start = belt->GetStartAngle();
    VConveyor::VConveyorObject item((start + kPi / 2) / 2, str(), boost::shared_ptr<VObject>());
    EXPECT_NEAR(belt->CalculateRadius(item, str("a"), str()), (belt->GetStartRadius() + 150.0f) / 2, 1e-2);
    // Past the last zone toward the end (radius 100).
    VConveyor::VConveyorObject late((3 * kPi / 4 + kPi) / 2, str(), boost::shared_ptr<VObject>());
    EXPECT_NEAR(belt->CalculateRadius(late, str(), str("c")), (std::sqrt(5000.0f) + 100.0f) / 2, 1e-2);
}

TEST_F(ConveyorTest, ArrivalPutsTheHandTwoChocolateOnNeverABucket) {
    boost::shared_ptr<VConveyor> belt = Belt(BeltDef(10));
    boost::shared_ptr<VChocolate> one = Bar(0);
    boost::shared_ptr<VChocolate> two = Bar(1);
    floor->player->hands[0] = one;
    floor->player->hands[1] = two;
    belt->OnArrival(floor->player, boost::shared_ptr<ZonePoint>());
    ASSERT_EQ(belt->GetItems().size(), 1u);
    EXPECT_EQ(belt->GetItems().front().object, two);
    EXPECT_EQ(belt->GetItems().front().station, str("station07"));
    EXPECT_EQ(two->GetParent(), belt);
    EXPECT_EQ(floor->player->hands[0], one);

    floor->player->hands[0] = Bucket(1);
    belt->OnArrival(floor->player, boost::shared_ptr<ZonePoint>());
    EXPECT_EQ(belt->GetItems().size(), 1u);
    EXPECT_TRUE(floor->player->hands[0]);
}

TEST_F(ConveyorTest, AnItemRidesTheArcToTheEndAndLeaves) {
    boost::shared_ptr<VConveyor> belt = Belt(BeltDef(10));
    boost::shared_ptr<VChocolate> bar = Bar(0);
    belt->AddItemToBelt(bar, 0.0f);
    // (10 / 100)^2 / pi rad per ms: about 0.32 rad per 100 ms.
    Step(belt, 500);
    ASSERT_EQ(belt->GetItems().size(), 1u);
    const float angle = belt->GetItems().front().angle;
    EXPECT_NEAR(angle, 0.01f / kPi * 500, 0.05f);
    EXPECT_NEAR(bar->GetPosition().x, 200 + 100 * std::cos(angle), 0.01);
    EXPECT_NEAR(bar->GetPosition().y, 200 - 100 * std::sin(angle), 0.01);
    Step(belt, 600);
    EXPECT_TRUE(belt->GetItems().empty());
    EXPECT_FALSE(bar->GetParent());
}

TEST_F(ConveyorTest, TheOldestItemMovesAndTheNextStopsWithinTheSpacing) {
    // Slow belt from angle 0: 0.00127 rad per 10 ms update, less than the
    // slowdown, so an item within 0.08 of the one ahead stands still.
    boost::shared_ptr<VConveyor> belt = Belt(BeltDef(2));
    belt->AddItemToBelt(Bar(0), 0.0f);
    belt->AddItemToBelt(Bar(1), 0.0f);
    Step(belt, 500);
    ASSERT_EQ(belt->GetItems().size(), 2u);
    EXPECT_NEAR(belt->GetItems().front().angle, 0.0004f / kPi * 500, 0.01f);  // not held by angle 0
    EXPECT_EQ(belt->GetItems().back().angle, 0.0f);
    // Once the lead is 0.08 ahead the item behind follows at that distance.
    Step(belt, 1000);
    EXPECT_NEAR(belt->GetItems().front().angle - belt->GetItems().back().angle, 0.08f, 0.003f);

    // A faster belt: the item behind moves 0.0015 less per update.
    boost::shared_ptr<VConveyor> fast = Belt(BeltDef(10));
    fast->AddItemToBelt(Bar(0), 0.0f);
    fast->AddItemToBelt(Bar(1), 0.0f);
    Step(fast, 100);
    const float lead = fast->GetItems().front().angle;
    const float behind = fast->GetItems().back().angle;
    EXPECT_NEAR(lead - behind, 10 * 0.0015f, 0.002f);
}

TEST_F(ConveyorTest, ACustomerTakesTheItemUnlessALowerTableWaitsWithLessPatience) {
    struct Case {
        float lowerPatience;
        int lowerState;
        bool taken;
    } cases[] = {
        {80, 3, true},   // more patient below: offered and taken
        {30, 3, false},  // less patient and waiting below: held back
        {30, 4, true},   // paying below: not waiting, offered
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lowerPatience);
        boost::shared_ptr<FixtureCustomer> lower = floor->Seat(Table(1), boost::shared_ptr<VChocolate>());
        lower->patience = c.lowerPatience;
        lower->state = c.lowerState;
        boost::shared_ptr<FixtureCustomer> upper = floor->Seat(Table(2), boost::shared_ptr<VChocolate>());
        upper->patience = 50;
        boost::shared_ptr<VConveyor> belt = Belt(BeltDef(10));
        boost::shared_ptr<VChocolate> bar = Bar(0);
        belt->AddItemToBelt(bar, 0.0f);
        Step(belt, 700);  // past the zone at pi / 2, not yet at the end
        EXPECT_EQ(upper->treats.size(), c.taken ? 1u : 0u);
        EXPECT_TRUE(lower->treats.empty());
        EXPECT_EQ(belt->GetItems().size(), c.taken ? 0u : 1u);
        if (!c.taken) {
            EXPECT_EQ(belt->GetItems().front().station, str("station02"));
        }
        scene->RemoveAllObjects();
        floor->stations.clear();
    }
}

TEST_F(ConveyorTest, ADecayedItemLeavesAtItsNextZone) {
    boost::shared_ptr<VConveyor> belt = Belt(BeltDef(10));
    boost::shared_ptr<VChocolate> bar = Bar(0);
    bar->SetDecays(false);
    belt->AddItemToBelt(bar, 0.0f);
    bar->SetFreshness(0.0f);
    Step(belt, 400);  // about 1.27 rad, before the zone
    EXPECT_EQ(belt->GetItems().size(), 1u);
    Step(belt, 200);  // past it
    EXPECT_TRUE(belt->GetItems().empty());
    EXPECT_FALSE(bar->GetParent());
}

TEST_F(ConveyorTest, MostItemsAtOnceAreRecorded) {
    shop.SetValue("conveyor_max_this_level", 0);
    boost::shared_ptr<VConveyor> belt = Belt(BeltDef(10));
    for (int i = 0; i < 3; ++i) {
        belt->AddItemToBelt(Bar(i), 0.0f);
    }
    Step(belt, 1500);
    EXPECT_TRUE(belt->GetItems().empty());
    belt->AddItemToBelt(Bar(0), 0.0f);
    EXPECT_EQ(shop.GetValue("conveyor_max_this_level", -1), 3);
}

TEST_F(ConveyorTest, HiddenWithoutItsUpgrade) {
    shop.services->Deactivate("kConveyor1");
    EXPECT_FALSE(Belt(BeltDef(10))->IsVisible());
}

}  // namespace
