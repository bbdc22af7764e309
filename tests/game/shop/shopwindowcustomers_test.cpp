// The gameplay screen's customers: scripted arrivals at named or free
// tables, endless arrivals and their next arrival time, the removal of
// customers that are done, and the level's end mark.
#include <gtest/gtest.h>

#include "core/platform/gamestate.h"
#include "core/platform/platform.h"
#include "game/customers/vcustomer.h"
#include "game/customers/vcustomervendor.h"
#include "game/machines/vchocolate.h"
#include "game/machines/vchocolatevendor.h"
#include "game/machines/vstation.h"
#include "game/shop/vorderinfo.h"
#include "tests/game/shop/shopfixture.h"

namespace {

const char kStyle[] =
    "{ x = 0, y = 0, w = 800, h = 600,"
    "  location_grytviken = {"
    "    stations = { station_a = { name = 'station01', stationType = 1 },"
    "                 station_b = { name = 'Station02', stationType = 1 },"
    "                 station_c = { name = 'station03', stationType = 1 },"
    "                 station_m = { name = 'mixer', stationType = 2 }, other = { name = 'station04', "
    "stationType = 1 } },"
    "    customers = { { name = 'regular', decay = 1000000 } } },"
    "  posse = { { name = 'granny', decay = 1000000 } } }";

// Tests vary the customers and the minutes, while the stations stay the same: three customer
// tables and one mixer.
class ShopCustomersTest : public ShopFixture {
protected:
    // The order matters: the level text is written first, then the window is built and set up, and
    // only then do frames run. The window is a child of modal, so a caller must not simply delete
    // it.
    ShopWindow* Start(const std::string& customers, float minutes = 1) {
        char time[64];
        snprintf(time, sizeof time, "<minutes>%g</minutes>", minutes);
        Level(1, "<location>grytviken</location>" + std::string(time) + customers);
        ShopWindow* shop = Build(kStyle);
        shop->LevelSetup();
        Run(1100);  // the count-down
        EXPECT_FALSE(shop->IsCountdownActive());
        return shop;
    }
    // The start value is a percentage of the level's time, not a number of seconds: 50 in a
    // one-minute level means 30 s. The buffer cuts the text at 199 characters, so station names
    // must stay short.
    static std::string Customer(const char* station, int start = 0) {
        char text[200];
        snprintf(text, sizeof text,
                 "<customer><type>regular</type><station>%s</station><start>%d</start></customer>", station,
                 start);
        return text;
    }
    static boost::shared_ptr<VStation> TableOf(const boost::shared_ptr<VCustomer>& c) {
        return c->GetStation();
    }
    // Read before and after a step and compared as a difference, so a total left in the singleton
    // beforehand does not matter.
    int Count(const char* key) { return TGameState::GetInstance()->GetState(str(key)).to_int(); }
};

// Names are lower-cased on loading but not on lookup, so 'Station02' is reachable only as
// 'station02'. The four stations are station_a, station_b, station_c and station_m; the entry
// 'other' is skipped for its key, although it describes a full station.
TEST_F(ShopCustomersTest, StationsLoadByTheirLowerCasedNamesFromStationEntriesOnly) {
    ShopWindow* shop = Start("");
    EXPECT_TRUE(shop->GetStationByName("station01"));
    EXPECT_TRUE(shop->GetStationByName("station02"));
    EXPECT_FALSE(shop->GetStationByName("Station02")) << "looked up as passed";
    EXPECT_FALSE(shop->GetStationByName("station04")) << "not a station_ entry";
    EXPECT_EQ(shop->GetStations().size(), 4u);
    ASSERT_TRUE(shop->GetCustomerVendor());
    // The posse comes from the top level of the style, the locals from the location's own
    // customers list.
    EXPECT_EQ(shop->GetCustomerVendor()->GetPosse().count("granny"), 1u);
    EXPECT_EQ(shop->GetCustomerVendor()->GetLocals().count("regular"), 1u);
}

// All four customers are due at 0. The second wants the table the first has taken and stays
// scheduled, without holding up those behind it. 'mixer' is no customer table and 'nowhere' does
// not exist, so both customers fall back to free tables, station02 and station03.
TEST_F(ShopCustomersTest, ANamedTableWaitsWhenTakenAndAMixerCountsAsUnknown) {
    const int before = Count("TotalCustomers");
    ShopWindow* shop =
        Start(Customer("station01") + Customer("station01") + Customer("mixer") + Customer("nowhere"));
    Frame();
    ASSERT_EQ(shop->GetActiveCustomers().size(), 3u);
    EXPECT_EQ(shop->GetScheduledCustomers().size(), 1u) << "the second for station01 waits";
    auto it = shop->GetActiveCustomers().begin();
    EXPECT_EQ(TableOf(*it++), shop->GetStationByName("station01"));
    // Initialisers within one declaration run from left to right, so these are the second and
    // third list entries in order. The size check above keeps the iterator in range.
    const boost::shared_ptr<VStation> third = TableOf(*it++), fourth = TableOf(*it++);
    for (const boost::shared_ptr<VStation>& table : {third, fourth}) {
        ASSERT_TRUE(table);
        EXPECT_EQ(table->GetStationType(), kStationCustomerTable) << "never the mixer";
        EXPECT_NE(table, shop->GetStationByName("station01"));
    }
    EXPECT_NE(third, fourth);
    EXPECT_EQ(Count("TotalCustomers") - before, 3);
    EXPECT_EQ(shop->GetEndTimeMs(), 0u) << "customers remain";
}

TEST_F(ShopCustomersTest, AScheduledCustomerComesAtItsShareOfTheLevelTime) {
    // 50 per cent of 60000 ms is 30000 ms. Running 29000 ms on top of the little that Start left
    // on the clock stays below that; 1200 ms more brings it to at least 30200 ms.
    ShopWindow* shop = Start(Customer("station01", 50), 1);
    Run(29000);
    EXPECT_TRUE(shop->GetActiveCustomers().empty());
    Run(1200);
    EXPECT_EQ(shop->GetActiveCustomers().size(), 1u) << "from half of the minute";
}

TEST_F(ShopCustomersTest, GoneCustomersLeaveTheirTableAndAnEmptyShopEndsTheLevel) {
    ShopWindow* shop = Start(Customer("station01"));
    Frame();
    ASSERT_EQ(shop->GetActiveCustomers().size(), 1u);
    // This pointer keeps the customer alive past its removal, so the table can only be empty later
    // because it let go of the customer, not because the customer was destroyed.
    boost::shared_ptr<VCustomer> customer = shop->GetActiveCustomers().front();
    customer->SetState(kGone);
    Frame();
    EXPECT_TRUE(shop->GetActiveCustomers().empty());
    EXPECT_FALSE(shop->GetStationByName("station01")->GetCustomer());
    Frame();
    EXPECT_NE(shop->GetEndTimeMs(), 0u) << "nobody left, nobody scheduled";
}

TEST_F(ShopCustomersTest, TheZeppelinHoldsTheEndMark) {
    Level(1, "<location>grytviken</location><minutes>1</minutes>");
    ShopWindow* shop = Build(kStyle);
    shop->LevelSetup();
    // Raised before the first frame: with nobody scheduled, the level would otherwise get its end
    // mark right after the count-down.
    ShopWindow::WaitOnZeppelin(true);
    Run(1200);
    EXPECT_EQ(shop->GetEndTimeMs(), 0u);
    ShopWindow::WaitOnZeppelin(false);
    Run(64);
    EXPECT_NE(shop->GetEndTimeMs(), 0u);
}

// A customer due only after the clock has run out (start above 100) never
// comes, but keeps the level open until the clock runs out.
TEST_F(ShopCustomersTest, ACustomerNeverDueHoldsTheLevelUntilTheClockRunsOut) {
    // 150 per cent of 5000 ms is 7500 ms, which the level clock never gets to while the level is
    // open. Start is not used because it writes minutes only.
    Level(1, "<location>grytviken</location><minutes>0</minutes><seconds>5</seconds>" +
                 Customer("station01", 150));
    ShopWindow* shop = Build(kStyle);
    shop->LevelSetup();
    Run(1100);
    while (ShopWindow::GetTimer()->mElapsed < 4900) Frame();
    EXPECT_TRUE(shop->GetActiveCustomers().empty());
    EXPECT_EQ(shop->GetScheduledCustomers().size(), 1u);
    EXPECT_EQ(shop->GetEndTimeMs(), 0u) << "someone is still to come";
    // From at least 4900 ms this carries the clock past 5000 ms. The mark then comes although the
    // customer is still on the schedule.
    Run(200);
    EXPECT_NE(shop->GetEndTimeMs(), 0u) << "the clock has run out with the shop empty";
    EXPECT_EQ(shop->GetScheduledCustomers().size(), 1u);
}

// Every table taken: nobody sits down; story customers stay scheduled, and
// endless mode draws its next arrival time all the same.
TEST_F(ShopCustomersTest, WithEveryTableTakenNobodySitsDownAndTheNextArrivalIsStillDrawn) {
    ShopWindow* shop = Start(Customer("") + Customer("") + Customer("") + Customer(""));
    Run(2000);
    EXPECT_EQ(shop->GetActiveCustomers().size(), 3u) << "three customer tables";
    EXPECT_EQ(shop->GetScheduledCustomers().size(), 1u);
    // The first screen is cleared away completely before a second one is built within the same
    // test.
    modal->DestroyAllChildren();
    g.env.Manager()->ClearDestroyedWindows();

    gSettings->SetCurrentGameMode(TSettings::kEndlessEasy);
    g.WriteAsset("values.xml", Quoted("<values><value name='current_level' value='0' saved='true'/>"
                                      "<value name='customer_delay_modifier' value='1'/></values>"));
    shop = Start("");
    Run(3100);  // from 3 s a customer on every tick until the tables are full
    ASSERT_EQ(shop->GetActiveCustomers().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // With modifier 1 the wait is 0, so each draw sets the arrival to the clock of that frame.
        // A larger value than before proves a new draw, and one not beyond the clock proves that
        // no wait was added.
        const unsigned before = shop->GetNextArrivalMs();
        Frame();
        EXPECT_EQ(shop->GetActiveCustomers().size(), 3u);
        EXPECT_GT(shop->GetNextArrivalMs(), before) << "drawn again on every tick (no wait)";
        EXPECT_LE(shop->GetNextArrivalMs(), ShopWindow::GetTimer()->mElapsed);
    }
}

// Endless mode: the first customer at 3 s, the next after the drawn wait.
TEST_F(ShopCustomersTest, EndlessArrivalsAndTheirWait) {
    struct Row {
        float delay, variance, modifier;
        int64_t lo, hi;  // the wait after a draw
    } table[] = {
        {10000, 500, 0, 9750, 10249},  // the defaults
        {10000, 0, 0, 10000, 10000},   // no variance: no spread (and no division by it)
        {100, 500, 0, 0, 349},         // a delay below half the variance: clamped, no wrap-around
        {10000, 500, 1, 0, 0},         // modifier 1: no wait
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.delay + row.variance);
        gSettings->SetCurrentGameMode(TSettings::kEndlessEasy);
        g.WriteAsset(
            "values.xml",
            Quoted("<values><value name='current_level' value='0' saved='true'/>"
                   "<value name='customer_delay' value='" +
                   std::to_string(row.delay) + "'/><value name='customer_delay_variance' value='" +
                   std::to_string(row.variance) + "'/><value name='customer_delay_modifier' value='" +
                   std::to_string(row.modifier) + "'/></values>"));
        // Set up by hand instead of through Start, so that the first arrival time can be checked
        // before any frame has run.
        Level(1, "<location>grytviken</location><minutes>5</minutes>");
        ShopWindow* shop = Build(kStyle);
        shop->LevelSetup();
        EXPECT_EQ(shop->GetNextArrivalMs(), 3000u);
        Run(1100);
        // Together 4000 ms of frames have run, yet the level clock is still short of 3000 ms,
        // because it does not advance during the count-down.
        Run(2900);
        EXPECT_TRUE(shop->GetActiveCustomers().empty()) << "not before 3 s";
        while (ShopWindow::GetTimer()->mElapsed < 3000) Frame();
        ASSERT_EQ(shop->GetActiveCustomers().size(), 1u) << "at 3 s";
        // Signed arithmetic lets an arrival earlier than the clock show up as a negative wait
        // instead of a huge unsigned number. The rows with an exact wait hold only if it is added
        // to the clock of the arriving frame, not to the 3000 ms mark.
        const int64_t wait = static_cast<int64_t>(shop->GetNextArrivalMs()) -
                             static_cast<int64_t>(ShopWindow::GetTimer()->mElapsed);
        EXPECT_GE(wait, row.lo);
        EXPECT_LE(wait, row.hi);
        modal->DestroyAllChildren();
        g.env.Manager()->ClearDestroyedWindows();
    }
}

// Reaching the limit is enough: 1 of 2 keeps the level open, 2 of 2 ends it. At the first check
// the shop is empty and nobody is scheduled, yet there is no mark, so an empty floor does not end
// an endless level as it does a story level.
TEST_F(ShopCustomersTest, EndlessEndsAtTheAngryLimit) {
    gSettings->SetCurrentGameMode(TSettings::kEndlessEasy);
    ShopWindow* shop = Start("");
    VValueManager::GetInstance()->SetValue("angry_customer_limit", 2, false);
    VValueManager::GetInstance()->SetValue("angry_this_level", 1, false);
    Frame();
    EXPECT_EQ(shop->GetEndTimeMs(), 0u);
    VValueManager::GetInstance()->SetValue("angry_this_level", 2, false);
    Frame();
    EXPECT_NE(shop->GetEndTimeMs(), 0u);
}

}  // namespace

namespace {

// The search falls back to the first chocolate that is not null: a when both are given, b when a
// is null, and null when neither is there. The seated customer makes sure the search meets an
// occupied table that has no chocolate order.
TEST_F(ShopCustomersTest, WithoutAMatchingChocolateOrderTheFirstChocolateIsWorkedOn) {
    ShopWindow* shop = Start(Customer("station01"));
    Frame();
    ASSERT_EQ(shop->GetActiveCustomers().size(), 1u);
    boost::shared_ptr<VCustomer> customer = shop->GetActiveCustomers().front();
    VOrderInfo sauce(kSauceOrder);
    customer->AddOrder(sauce);  // no orderables in this shop: nothing ordered
    boost::shared_ptr<VChocolate> a = VChocolate::Create(boost::shared_ptr<VChocolateVendor>());
    boost::shared_ptr<VChocolate> b = VChocolate::Create(boost::shared_ptr<VChocolateVendor>());
    EXPECT_EQ(shop->FindOrderWithLayer(a, b, kToppingLayer, 1), a)
        << "a table without a chocolate order is passed over";
    EXPECT_EQ(shop->FindOrderWithLayer(boost::shared_ptr<VChocolate>(), b, kToppingLayer, 1), b);
    EXPECT_FALSE(shop->FindOrderWithLayer(boost::shared_ptr<VChocolate>(), boost::shared_ptr<VChocolate>(),
                                          kToppingLayer, 1));
}

}  // namespace
