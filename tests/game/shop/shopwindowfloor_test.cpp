// The gameplay screen as the stations' shop floor: installed while it runs
// and removed with it, its stations, player and walk graph reached through
// VShopFloor; the player's arrival at a station's point; and the end of
// the level 2000 ms after its mark.
#include <gtest/gtest.h>

#include "game/customers/customertypes.h"
#include "game/customers/vcustomer.h"
#include "game/machines/vshopfloor.h"
#include "game/machines/vstation.h"
#include "game/shop/shoplevelend.h"
#include "game/shop/shopwindowfloor.h"
#include "game/shop/vplayer.h"
#include "game/shop/zonecontroller.h"
#include "game/shop/zonepoint.h"
#include "tests/game/shop/shopfixture.h"

namespace {

// Runs a ShopWindow with a small walk graph and looks at it from the stations' side, through
// VShopFloor, VShopPlayer and VShopCustomer. SetUp writes the graph before a window is built, and
// Start then brings a level past its count-down. The installed floor is global state: a new screen
// replaces it, and a screen being destroyed takes away only its own. The remaining tests move the
// player to a table, read customer and player through their interfaces, and time the end of the
// level.
const char kZones[] =
    "<ZoneController>"
    "<zone name='avatar'>"
    "<point name='start' x='100' y='400'/><point name='station01' x='100' y='400'/>"
    "<point name='till' x='300' y='400'/>"
    "<connection first='start' second='till'/>"
    "</zone>"
    "</ZoneController>";

// station02 names its player point, 'till'; station01 names none and gets the point that bears its
// own name. 'start' belongs to no station, although it has the same coordinates as the point
// 'station01'.
const char kStyle[] =
    "{ x = 0, y = 0, w = 800, h = 600,"
    "  location_grytviken = {"
    "    player = { startZone = 'avatar', startPoint = 'start', baseY = 300 },"
    "    stations = { station_a = { name = 'station01', stationType = 1 },"
    "                 station_b = { name = 'station02', stationType = 1, playerPoint = 'till' } },"
    "    customers = { { name = 'regular', decay = 1000000 } } } }";

class ShopFloorTest : public ShopFixture {
protected:
    // The zone file has to be written before any test builds its screen, since the stations look
    // up their player points in that graph.
    void SetUp() override {
        ShopFixture::SetUp();
        g.WriteAsset("zones/zones.xml", Quoted(kZones));
    }
    // Without customers the level has nobody to wait for and gets its end mark at once, which the
    // last test relies on.
    ShopWindow* Start(const std::string& customers = "") {
        Level(1, "<location>grytviken</location><minutes>1</minutes>" + customers);
        ShopWindow* shop = Build(kStyle);
        shop->LevelSetup();
        Run(1100);  // the count-down
        return shop;
    }
};

TEST_F(ShopFloorTest, TheRunningScreenIsTheStationsFloor) {
    EXPECT_FALSE(VShopFloor::Get());
    ShopWindow* shop = Start();
    ASSERT_TRUE(shop->GetFloor());
    EXPECT_EQ(VShopFloor::Get(), shop->GetFloor());
    EXPECT_EQ(VShopFloor::Zones(), ShopWindow::GetZoneController());
    ASSERT_TRUE(ShopWindow::GetPlayer());
    // Shared pointers compare by address, so this has to be the very same player object, seen
    // through its base class.
    EXPECT_EQ(VShopFloor::Player(), boost::shared_ptr<VShopPlayer>(ShopWindow::GetPlayer()));
    EXPECT_EQ(VShopFloor::Vendor(), ShopWindow::GetChocolateVendor());
    EXPECT_FALSE(VShopFloor::EndlessMode());
    EXPECT_EQ(VShopFloor::StationByName(str("station02")), shop->GetStationByName("station02"));
    // The style gives no stationID, and number 1 still leads to 'station01'.
    EXPECT_EQ(VShopFloor::StationByNumber(1), shop->GetStationByName("station01"));
    EXPECT_FALSE(VShopFloor::StationByNumber(3));
    EXPECT_FALSE(VShopFloor::Get()->IsUpgradeAvailable(str("nothing"), str("aesthetic")));

    // The stations found their player points in the screen's walk graph.
    boost::shared_ptr<ZonePoint> till =
        ShopWindow::GetZoneController()->FindPointByName(str("avatar"), str("till"));
    ASSERT_TRUE(till);
    EXPECT_EQ(shop->GetStationByZonePoint(till), shop->GetStationByName("station02"));
    // A null point must match no station, not even one that has no player point. The start point
    // is refused too, so the match goes by the point itself and not by its position.
    EXPECT_FALSE(shop->GetStationByZonePoint(boost::shared_ptr<ZonePoint>()));
    EXPECT_FALSE(shop->GetStationByZonePoint(
        ShopWindow::GetZoneController()->FindPointByName(str("avatar"), str("start"))));
    EXPECT_FALSE(shop->HasCenterTable()) << "no station16";

    // Taken out of modal first, so that modal does not keep a pointer to the deleted window.
    modal->OrphanChild(shop);
    delete shop;
    EXPECT_FALSE(VShopFloor::Get()) << "the floor goes with its screen";
}

// Both screens exist at once, and the newer one has taken over the floor before the older is
// deleted. The destructor may therefore remove the floor only if it is still its own; clearing it
// regardless would leave the running screen's stations without one.
TEST_F(ShopFloorTest, AnOldScreenDestroyedLateLeavesTheNewFloor) {
    ShopWindow* old = Build(kStyle);
    ShopWindow* fresh = Add<ShopWindow>(modal, "shop2", "{ w = 800, h = 600 }");
    fresh->PostChildrenInit(g.env.Style("{ w = 800, h = 600 }"));
    ASSERT_EQ(VShopFloor::Get(), fresh->GetFloor());
    modal->OrphanChild(old);
    delete old;
    EXPECT_EQ(VShopFloor::Get(), fresh->GetFloor());
}

// The player hands over to the station of the point it reaches: the
// seated customer waiting for the menu starts reading it.
TEST_F(ShopFloorTest, ThePlayerArrivesAtTheStationOfItsPoint) {
    ShopWindow* shop =
        Start("<customer><type>regular</type><station>station01</station><start>0</start></customer>");
    Frame();
    ASSERT_EQ(shop->GetActiveCustomers().size(), 1u);
    boost::shared_ptr<VCustomer> customer = shop->GetActiveCustomers().front();
    boost::shared_ptr<VStation> table = shop->GetStationByName("station01");
    ASSERT_EQ(customer->GetStation(), table);
    ASSERT_EQ(table->GetPlayerPoints().size(), 1u);
    // The state is set directly, so the test does not depend on how long the customer takes to sit
    // down and get ready.
    customer->SetState(kWaitingForMenu);

    boost::shared_ptr<VPlayer> player = ShopWindow::GetPlayer();
    ASSERT_TRUE(player);
    boost::shared_ptr<VShopPlayer> asStation = player;
    asStation->QueueMovePoint(table->GetPlayerPoints().front());
    // The player starts on the same coordinates as the table's point, so a few frames are enough.
    // The limit of 20 turns a missing handover into a failed check instead of an endless loop.
    for (int i = 0; i < 20 && customer->GetState() == kWaitingForMenu; ++i) {
        Frame();
    }
    EXPECT_EQ(customer->GetState(), kReadingMenu);
}

// The conveyor and the tables read a seated customer's state and patience
// through VShopCustomer.
TEST_F(ShopFloorTest, ACustomerShowsItsTableItsStateAndPatience) {
    ShopWindow* shop =
        Start("<customer><type>regular</type><station>station01</station><start>0</start></customer>");
    Frame();
    ASSERT_EQ(shop->GetActiveCustomers().size(), 1u);
    boost::shared_ptr<VCustomer> customer = shop->GetActiveCustomers().front();
    customer->SetState(kReadingMenu);
    // No frame runs between setting and reading, so patience cannot decay in the meantime and the
    // exact comparison holds.
    customer->SetPatience(42.0f);
    boost::shared_ptr<VShopCustomer> seen = customer;
    EXPECT_EQ(seen->GetCustomerState(), kReadingMenu);
    EXPECT_EQ(seen->GetPatience(), 42.0f);
}

// The player through the stations' eyes: hands by number, a hand outside
// 0-3 empty.
TEST_F(ShopFloorTest, ThePlayerAnswersTheStationsQuestions) {
    Start();
    boost::shared_ptr<VShopPlayer> player = ShopWindow::GetPlayer();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->NumHandsFree(), 2);
    // Attaching nothing is refused, and the hand numbers 7 and -1 give an empty pointer instead of
    // reading outside the hands.
    EXPECT_FALSE(player->AttachObject(boost::shared_ptr<VCarriable>()));
    EXPECT_FALSE(player->GetCarried(7, nullptr));
    EXPECT_FALSE(player->DetachObject(-1));
    EXPECT_TRUE(player->IsPathEmpty());
    const TVec2 at = player->GetFloorPosition();
    EXPECT_EQ(at.x, ShopWindow::GetPlayer()->GetPosition().x);
}

TEST_F(ShopFloorTest, TheLevelEndsOnceMoreThan2000MsAfterItsMark) {
    ShopWindow* shop = Start();  // nobody scheduled: marked at once
    Frame();
    // The mark is a time on the fixture's timer, and 0 means there is none, so it must be non-zero
    // before it is subtracted below.
    const unsigned mark = shop->GetEndTimeMs();
    ASSERT_NE(mark, 0u);
    while (timer->mElapsed - mark < 1990) {
        Frame();
    }
    EXPECT_FALSE(ShopLevelEnd::HasEnded()) << "not before 2000 ms";
    // From at least 1990 ms after the mark this leads to 2090 ms or more, clearly past the 2000 ms
    // limit.
    Run(100);
    EXPECT_TRUE(ShopLevelEnd::HasEnded());
    EXPECT_FALSE(shop->OnTaskAnimate()) << "the animation stops";
}

}  // namespace
