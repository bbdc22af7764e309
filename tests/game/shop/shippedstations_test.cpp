// The first location's shipped stations, loaded by the gameplay screen from
// the built data folder: the six customer tables, the mixer and the press,
// each with its machines and with walk points that exist in the floor's
// walk graph (zones/zones.xml).
#include <string>
#include <vector>

#include "game/machines/vmixer.h"
#include "game/machines/vpress.h"
#include "game/machines/vstation.h"
#include "game/shop/zonecontroller.h"
#include "game/shop/zonepoint.h"
#include "game/support/fixturefloor.h"
#include "tests/game/shop/shopfixture.h"

namespace {

class ShippedStationsTest : public ShopFixture {
protected:
    ShopWindow* Start() {
        for (const char* folder : {"scripts", "locations", "zones"}) {
            CopyBuilt(folder);
        }
        ShopWindow* shop = Build(
            "{ x = 0, y = 0, w = 800, h = 600, location_grytviken = "
            "ReadFile('locations/grytviken/style.lua') }");
        // The stations find their points through the shop floor; this one
        // answers with the shipped walk graph, as the screen reads it.
        floor = FixtureFloor::Install();
        floor->zones = ZoneController::Create(str("zones/zones.xml"));
        shop->LevelSetup();
        return shop;
    }
    void TearDown() override {
        ShopFixture::TearDown();
        VShopFloor::Install(boost::shared_ptr<VShopFloor>());
        floor.reset();
    }

    boost::shared_ptr<FixtureFloor> floor;
};

struct Expected {
    const char* name;
    eStationType type;
    const char* machine;  // its one machine, or none
    const char* custPoint;
};

TEST_F(ShippedStationsTest, EveryStationLoadsWithItsMachinesAndWalkPoints) {
    ShopWindow* shop = Start();
    ASSERT_TRUE(ShopWindow::GetZoneController());
    boost::shared_ptr<ZoneController> zones = floor->zones;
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
    };
    EXPECT_EQ(shop->GetStations().size(), sizeof expected / sizeof expected[0]);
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
        EXPECT_EQ(*station->GetPlayerPoints().begin(), point);

        if (e.custPoint) {
            boost::shared_ptr<ZonePoint> seat = zones->FindPointByName(str("customers"), str(e.custPoint));
            ASSERT_TRUE(seat) << e.custPoint << " is not in zones/zones.xml";
            EXPECT_EQ(station->GetCustPoint(), seat);
            EXPECT_EQ(station->GetNumber(), e.name[8] - '0');
            EXPECT_TRUE(station->GetMachines().empty());
            EXPECT_NE(station->GetMoneyPoint().y, 0.0f) << "the money lies on the table top";
        } else {
            ASSERT_EQ(station->GetMachines().size(), 1u);
            boost::shared_ptr<VMachine> machine = station->GetMachine(str(e.machine));
            ASSERT_TRUE(machine);
            EXPECT_EQ(machine->GetNumSelections(), 3);
            if (e.type == kStationMixer) {
                EXPECT_TRUE(boost::dynamic_pointer_cast<VMixer>(machine));
            } else {
                EXPECT_TRUE(boost::dynamic_pointer_cast<VPress>(machine));
            }
            // The parts its work plays.
            const std::vector<const char*> parts =
                e.type == kStationMixer
                    ? std::vector<const char*>{"anim_arm", "anim_tube", "anim_spray",
                                               "tank1",    "tank2",     "tank3"}
                    : std::vector<const char*>{"anim_fill",   "anim_door",   "anim_largeweight",
                                               "anim_wheel",  "static_door", "static_largeweight",
                                               "static_wheel"};
            for (const char* part : parts) {
                EXPECT_TRUE(machine->GetChildObject(str(part))) << part;
            }
        }
    }
}

}  // namespace
