// Every story level's customers as the gameplay screen schedules them, in
// the shipped shop of the level's location (styles, customer kinds and the
// posse from the built data folder): no customer is dropped for a kind the
// shop does not know, and a customer sent to a table of its own is sent to
// one of the shop's customer tables.
#include <string>

#include "core/files/file.h"
#include "game/customers/vcustomer.h"
#include "game/customers/vcustomervendor.h"
#include "game/machines/estationtype.h"
#include "game/machines/vstation.h"
#include "game/shop/vcustomerdata.h"
#include "game/shop/zonecontroller.h"
#include "game/support/fixturefloor.h"
#include "gklib/support/datatree.h"
#include "tests/game/shop/shopfixture.h"

namespace {

const char* const kLocations[] = {"grytviken", "namche", "krakatoa", "kamchatka", "iquitos", "gaberoun"};

class LevelCustomersTest : public ShopFixture {
protected:
    ShopWindow* Start() {
        const std::string into = g.Tree().Root() + "/assets/";
        for (const char* folder : {"scripts", "locations", "zones", "levels"}) {
            EXPECT_EQ(TestDataTree::Run("cp -r " GK_DATA_DIR "/assets/" + std::string(folder) + " " + into),
                      0)
                << folder << " is not built";
        }
        g.Tree().Scan();
        // Each location's own style, as scripts/shop.lua hands them to the
        // screen (a location still without one shows the first shop).
        std::string style =
            "{ x = 0, y = 0, w = 800, h = 600, posse = select(3, dofile('scripts/customers.lua'))";
        for (const char* location : kLocations) {
            const std::string own = std::string("locations/") + location + "/style.lua";
            const std::string file = TFile::Exists(str(own.c_str())) ? own : "locations/grytviken/style.lua";
            style += std::string(", location_") + location + " = ReadFile('" + file + "')";
        }
        ShopWindow* shop = Build(style + " }");
        floor = FixtureFloor::Install();
        floor->zones = ZoneController::Create(str("zones/zones.xml"));
        return shop;
    }
    void TearDown() override {
        ShopFixture::TearDown();
        VShopFloor::Install(boost::shared_ptr<VShopFloor>());
        floor.reset();
    }

    boost::shared_ptr<FixtureFloor> floor;
};

TEST_F(LevelCustomersTest, EveryLevelSchedulesAllItsCustomersAtTheShopsTables) {
    ShopWindow* shop = Start();
    for (int n = 1; n <= 60; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        VLevelManager::GetInstance()->SetCurrentLevel(n);
        shop->LevelSetup();
        boost::shared_ptr<SFLevel> level = VLevelManager::GetInstance()->GetLevelObject()->GetCast<SFLevel>();
        ASSERT_TRUE(level);
        ASSERT_EQ(level->mLevel, n);
        EXPECT_STREQ(level->mLocation.c_str(), kLocations[(n - 1) / 10]);
        ASSERT_FALSE(level->mCustomers.empty()) << "nobody would come";
        for (const boost::shared_ptr<VCustomerData>& record : level->mCustomers) {
            EXPECT_TRUE(shop->GetCustomerVendor()->GetCustomer(record->mType))
                << "the shop of " << level->mLocation.c_str() << " has no kind \"" << record->mType.c_str()
                << "\"";
            if (record->mStation.length() > 0) {
                boost::shared_ptr<VStation> table = shop->GetStationByName(record->mStation);
                ASSERT_TRUE(table) << record->mStation.c_str();
                EXPECT_EQ(table->GetStationType(), kStationCustomerTable) << record->mStation.c_str();
            }
        }
        EXPECT_EQ(shop->GetScheduledCustomers().size(), level->mCustomers.size());
        for (const boost::shared_ptr<VCustomer>& customer : shop->GetScheduledCustomers()) {
            EXPECT_TRUE(customer->GetCustomerData()) << "a scheduled customer carries its record";
        }
    }
}

}  // namespace
