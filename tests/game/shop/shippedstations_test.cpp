// The first location's shipped stations, loaded by the gameplay screen from
// the built data folder: the six customer tables, the mixer, the press,
// the processing machines (ingredient machine, infuser, topping machine,
// sauce and drink dispensers) and the special stations (belt, display
// case, disposal, delivery), each with its machines and with walk points
// that exist in the floor's
// walk graph (zones/zones.xml).
#include <dirent.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/machines/vdrink.h"
#include "game/machines/vinfuse.h"
#include "game/machines/vingredient.h"
#include "game/machines/vmixer.h"
#include "game/machines/vpress.h"
#include "game/machines/vsauce.h"
#include "game/machines/vstation.h"
#include "game/machines/vtopping.h"
#include "game/shop/zonecontroller.h"
#include "game/shop/zonepoint.h"
#include "game/support/fixturefloor.h"
#include "tests/game/shop/shopfixture.h"

namespace {

// Loads the first location's style into the gameplay screen and checks its stations against tables
// of expected names, types, machines and walk points. Start prepares the data, the screen and a
// shop floor that holds the walk graph, and then runs the level setup, in which the stations find
// their points. The tests look the same points up by name in that same graph and compare the
// pointers. One test covers the customer tables and the machine stations, the other the special
// stations; the first also checks the total of both groups.
class ShippedStationsTest : public ShopFixture {
protected:
    ShopWindow* Start() {
        // The folders must be in place before Build, whose definition reads the style file from
        // them.
        for (const char* folder : {"scripts", "locations", "zones"}) {
            CopyBuilt(folder);
        }
        ShopWindow* shop = Build(
            "{ x = 0, y = 0, w = 800, h = 600, location_grytviken = "
            "ReadFile('locations/grytviken/style.lua') }");
        // The stations find their points through the shop floor; this one
        // answers with the shipped walk graph, as the screen reads it.
        floor = FixtureFloor::Install();
        // The floor needs its graph before LevelSetup, or the stations would have nowhere to look
        // up their points. The tests use this same controller, because another one would hold
        // different point objects for the same names.
        floor->zones = ZoneController::Create(str("zones/zones.xml"));
        shop->LevelSetup();
        return shop;
    }
    void TearDown() override {
        // The screen goes first, while the floor it was set up with is still installed. Then the
        // installed floor is replaced by an empty pointer, so it does not leak into the next test,
        // and last the fixture lets go of its own reference.
        ShopFixture::TearDown();
        VShopFloor::Install(boost::shared_ptr<VShopFloor>());
        floor.reset();
    }

    // Held here so that the tests can reach the walk graph the stations were given.
    boost::shared_ptr<FixtureFloor> floor;
};

// In each row of the test's table exactly one of machine and custPoint is set: customer tables
// have a seat for the customer and no machine, the others a machine and no seat.
struct Expected {
    const char* name;
    eStationType type;
    const char* machine;  // its one machine, or none
    const char* custPoint;
};

// The special stations, each walked to from its own point of the walk
// graph and, but for the delivery, without machines: they take clicks
// themselves.
struct Special {
    const char* name;
    eStationType type;
    const char* point;
};
// Used by both tests: the first needs only its length, for the station count, and the second goes
// through its rows.
const Special kSpecial[] = {
    {"station07", kStationConveyor, "station07"},
    {"station14", kStationDisplay, "station14"},
    {"station15", kStationDisposal, "station15"},
    {"station18", kStationDelivery, "station18"},
};

TEST_F(ShippedStationsTest, EveryStationLoadsWithItsMachinesAndWalkPoints) {
    ShopWindow* shop = Start();
    ASSERT_TRUE(ShopWindow::GetZoneController());
    boost::shared_ptr<ZoneController> zones = floor->zones;
    // A point known to be in the graph is tried first, so a graph that did not load is reported
    // once and plainly, not as a missing point at some station.
    ASSERT_TRUE(zones->FindPointByName(str("avatar"), str("player_start"))) << "zones/zones.xml did not load";

    const Expected expected[] = {
        {"station01", kStationCustomerTable, nullptr, "customer01"},
        {"station02", kStationCustomerTable, nullptr, "customer02"},
        {"station03", kStationCustomerTable, nullptr, "customer03"},
        {"station04", kStationCustomerTable, nullptr, "customer04"},
        {"station05", kStationCustomerTable, nullptr, "customer05"},
        {"station06", kStationCustomerTable, nullptr, "customer06"},
        {"station08", kStationMixer, "mixer", nullptr},
        {"station13", kStationPress, "press", nullptr},
        {"station09", kStationIngredient, "ingredient", nullptr},
        {"station10", kStationInfuser, "infuser", nullptr},
        {"station11", kStationTopping, "topping", nullptr},
        {"station12", kStationSauce, "sauce", nullptr},
        {"station17", kStationDrink, "drink", nullptr},
    };
    // 13 rows above and 4 special ones make 17. A station added to or removed from the style fails
    // here until the tables follow.
    EXPECT_EQ(shop->GetStations().size(),
              sizeof expected / sizeof expected[0] + sizeof kSpecial / sizeof kSpecial[0]);
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.name);
        boost::shared_ptr<VStation> station = shop->GetStationByName(e.name);
        ASSERT_TRUE(station);
        EXPECT_EQ(station->GetStationType(), e.type);
        EXPECT_STREQ(station->GetName().c_str(), e.name);

        // The player's point is the walk graph's point of the station's name.
        ASSERT_EQ(station->GetPlayerPoints().size(), 1u);
        boost::shared_ptr<ZonePoint> point = zones->FindPointByName(str("avatar"), str(e.name));
        ASSERT_TRUE(point) << "no such point in zones/zones.xml";
        // This compares pointers: the station must hold the graph's own point, not another with
        // the same name or place.
        EXPECT_EQ(*station->GetPlayerPoints().begin(), point);

        if (e.custPoint) {
            // Seats are looked up in the "customers" group, the player's points in "avatar"; a
            // name is searched within its group.
            boost::shared_ptr<ZonePoint> seat = zones->FindPointByName(str("customers"), str(e.custPoint));
            ASSERT_TRUE(seat) << e.custPoint << " is not in zones/zones.xml";
            EXPECT_EQ(station->GetCustPoint(), seat);
            // Index 8 is the last digit, as in "station04", which gives 4. This works for
            // one-digit numbers only, and the tables end at 06.
            EXPECT_EQ(station->GetNumber(), e.name[8] - '0');
            EXPECT_TRUE(station->GetMachines().empty());
            EXPECT_NE(station->GetMoneyPoint().y, 0.0f) << "the money lies on the table top";
        } else {
            ASSERT_EQ(station->GetMachines().size(), 1u);
            boost::shared_ptr<VMachine> machine = station->GetMachine(str(e.machine));
            ASSERT_TRUE(machine);
            // The machine kind, its options and the parts its work plays.
            struct Kind {
                eStationType type;
                // A plain function pointer is enough, since the lambdas below capture nothing.
                // Each one tests for its own machine class with a dynamic cast.
                bool (*is)(const boost::shared_ptr<VMachine>&);
                int selections;
                std::vector<const char*> parts;
            };
            const Kind kinds[] = {
                {kStationMixer,
                 [](const boost::shared_ptr<VMachine>& m) {
                     // The double negation turns the pointer into the bool that the lambda must
                     // return; a shared pointer does not convert to it by itself in a return.
                     return !!boost::dynamic_pointer_cast<VMixer>(m);
                 },
                 3,
                 {"anim_arm", "anim_tube", "anim_spray", "tank1", "tank2", "tank3"}},
                {kStationPress,
                 [](const boost::shared_ptr<VMachine>& m) {
                     return !!boost::dynamic_pointer_cast<VPress>(m);
                 },
                 3,
                 {"anim_fill", "anim_door", "anim_largeweight", "anim_wheel", "static_door",
                  "static_largeweight", "static_wheel"}},
                {kStationIngredient,
                 [](const boost::shared_ptr<VMachine>& m) {
                     return !!boost::dynamic_pointer_cast<VIngredient>(m);
                 },
                 3,
                 {"anim_intro", "anim_top1", "anim_top2", "anim_pump", "static_top1", "static_top2"}},
                {kStationInfuser,
                 [](const boost::shared_ptr<VMachine>& m) {
                     return !!boost::dynamic_pointer_cast<VInfuse>(m);
                 },
                 3,
                 {"anim_top_working", "anim_base", "anim_door", "static_base", "static_top"}},
                {kStationTopping,
                 [](const boost::shared_ptr<VMachine>& m) {
                     return !!boost::dynamic_pointer_cast<VTopping>(m);
                 },
                 3,
                 {"anim_funnel", "anim_particles"}},
                {kStationSauce,
                 [](const boost::shared_ptr<VMachine>& m) {
                     // The second cast rules out a drink machine, which the first would let
                     // through if VDrink derives from VSauce. The two kinds therefore cannot stand
                     // in for each other.
                     return boost::dynamic_pointer_cast<VSauce>(m) && !boost::dynamic_pointer_cast<VDrink>(m);
                 },
                 0,
                 {"bottle", "anim_fill", "static_fill", "anim_dispenser", "static_dispenser", "anim_top",
                  "static_top", "anim_spray"}},
                {kStationDrink,
                 [](const boost::shared_ptr<VMachine>& m) {
                     return !!boost::dynamic_pointer_cast<VDrink>(m);
                 },
                 0,
                 {"bottle", "anim_fill", "static_fill", "anim_dispenser", "static_dispenser", "anim_top",
                  "static_top", "anim_spray", "anim_fill_steam"}},
            };
            // Stays null when no row fits the station's type, so a new machine type without a row
            // fails at the assertion below instead of reading through a null pointer.
            const Kind* kind = nullptr;
            for (const Kind& k : kinds) {
                if (k.type == e.type) kind = &k;
            }
            ASSERT_TRUE(kind);
            EXPECT_TRUE(kind->is(machine));
            // The sauce and drink dispensers offer no selections, the other five machines three
            // each.
            EXPECT_EQ(machine->GetNumSelections(), kind->selections);
            const std::vector<const char*>& parts = kind->parts;
            for (const char* part : parts) {
                // An expectation rather than an assertion, so one run names every missing part of
                // the machine.
                EXPECT_TRUE(machine->GetChildObject(str(part))) << part;
            }
        }
    }
}

TEST_F(ShippedStationsTest, TheSpecialStationsLoadWithTheirWalkPointsAndParts) {
    ShopWindow* shop = Start();
    boost::shared_ptr<ZoneController> zones = floor->zones;
    for (const Special& s : kSpecial) {
        SCOPED_TRACE(s.name);
        boost::shared_ptr<VStation> station = shop->GetStationByName(s.name);
        ASSERT_TRUE(station);
        EXPECT_EQ(station->GetStationType(), s.type);
        // Skips the seven letters of "station" and reads the rest as a decimal number: "07" gives
        // 7 and "14" gives 14. Unlike the single-digit reading in the other test, this handles two
        // digits.
        EXPECT_EQ(station->GetNumber(), std::atoi(s.name + 7));
        ASSERT_EQ(station->GetPlayerPoints().size(), 1u);
        boost::shared_ptr<ZonePoint> point = zones->FindPointByName(str("avatar"), str(s.point));
        ASSERT_TRUE(point) << s.point << " is not in zones/zones.xml";
        EXPECT_EQ(*station->GetPlayerPoints().begin(), point);
        // The delivery is the one special station with a machine, so its parts are checked on that
        // machine. The other three must have none and be clickable themselves.
        if (s.type == kStationDelivery) {
            ASSERT_EQ(station->GetMachines().size(), 1u);
            boost::shared_ptr<VMachine> machine = station->GetMachine(str("delivery"));
            ASSERT_TRUE(machine);
            for (const char* part : {"anim_boxing_back", "anim_boxing_front"}) {
                EXPECT_TRUE(machine->GetChildObject(str(part))) << part;
            }
        } else {
            EXPECT_TRUE(station->GetMachines().empty());
            EXPECT_TRUE(station->IsClickable());
        }
    }
    // The disposal's lid plays when something is thrown away.
    boost::shared_ptr<VStation> disposal = shop->GetStationByName("station15");
    ASSERT_TRUE(disposal);
    // Only the presence of the child object is checked here; nothing is thrown away and the
    // animation is not run.
    EXPECT_TRUE(disposal->GetChildObject(str("active")));
}

}  // namespace
