// Stations: which machines an arrival serves ({0, 1, 2 available} x {not
// clicked, clicked once, twice}), arrivals on hold, player points (a name,
// a list with facings, the fallbacks), the nearest point and ties, customer
// tables (custPoint, money, seating, leaving while hovered), the tabletop
// upgrades, and the hover passed to the primary machine.
#include "game/machines/vstation.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "core/platform/gamestate.h"
#include "game/machines/vmachine.h"
#include "game/machines/vmixer.h"
#include "game/scene/vobject.h"
#include "tests/game/machines/machinefixture.h"

namespace {

// Counts its arrivals; available as the test says.
class CountingMachine : public VMachine {
public:
    // GetCast turns the new object into a shared pointer at once. mUnlocked is set directly, which
    // a derived class may do, so the test decides availability without any upgrade.
    static boost::shared_ptr<CountingMachine> Make(const char* name, bool available) {
        boost::shared_ptr<CountingMachine> m = (new CountingMachine())->GetCast<CountingMachine>();
        m->SetName(name);
        m->mUnlocked = available;
        return m;
    }
    // Replaces the machine's own arrival, so a test sees only whether and how often the station
    // passes it on.
    void OnArrival(boost::shared_ptr<VShopPlayer>) override { ++arrivals; }
    int arrivals = 0;
};

// A station whose machines the test puts in.
class TestStation : public VStation {
public:
    static boost::shared_ptr<TestStation> Make(eStationType type) {
        return (new TestStation(type))->GetCast<TestStation>();
    }
    // 7 is the station's number; it appears as "station07" in the tutorial log.
    explicit TestStation(eStationType type) : VStation(7, type) {}
    // The key is the machine's name, so a machine must be named first and names must differ. The
    // tests call this before Init(), since they ask for the available count and the primary
    // machine right after it.
    void Put(boost::shared_ptr<VMachine> machine) {
        mMachines[machine->GetName()] = machine;
        AddChild(machine);
    }
};

// The state is kept as text, and atoi gives 0 for an empty one. The counter runs on from click to
// click, so tests compare it with a value read just before.
int TotalClicks() { return std::atoi(TGameState::GetInstance()->GetState(str("TotalValidClicks")).c_str()); }

class StationTest : public MachineFixture {};

TEST_F(StationTest, ArrivalServesThePrimaryMachineOrTheQueuedOnes) {
    // The available machines count from "a": 1 means only a, 2 means both. Clicks go to a alone,
    // so b must stay at 0 in every row.
    struct Case {
        int available;
        int clicks;  // on machine "a"
        int servedA;
        int servedB;
    } cases[] = {
        // One available machine is served whatever was clicked.
        {1, 0, 1, 0},
        {1, 1, 1, 0},
        {1, 2, 1, 0},
        // Two: only the queue, a machine clicked twice is served twice.
        {2, 0, 0, 0},
        {2, 1, 1, 0},
        {2, 2, 2, 0},
        // None available: the queue still serves (more than one machine).
        {0, 0, 0, 0},
        {0, 1, 1, 0},
        {0, 2, 2, 0},
    };
    for (const Case& c : cases) {
        boost::shared_ptr<TestStation> station = TestStation::Make(kStationNone);
        boost::shared_ptr<CountingMachine> a = CountingMachine::Make("a", c.available >= 1);
        boost::shared_ptr<CountingMachine> b = CountingMachine::Make("b", c.available >= 2);
        station->Put(a);
        station->Put(b);
        station->Init();
        EXPECT_EQ(station->GetNumAvailable(), c.available);
        // Of the two machines one is primary only when exactly one is available; with both, the
        // player has to choose by clicking.
        EXPECT_EQ(station->GetPrimaryMachine(), c.available == 1 ? a : boost::shared_ptr<VMachine>());
        EXPECT_EQ(station->GetMouse(), c.available > 0);
        EXPECT_EQ(a->GetStation(), station);
        for (int i = 0; i < c.clicks; ++i) {
            a->OnClick();
        }
        // A click on an unknown name must neither be served nor disturb the clicks queued before
        // it.
        station->OnMachineClick("nosuch");
        station->OnArrival(floor->player, boost::shared_ptr<ZonePoint>());
        EXPECT_EQ(a->arrivals, c.servedA) << c.available << " " << c.clicks;
        EXPECT_EQ(b->arrivals, c.servedB) << c.available << " " << c.clicks;
        // The arrival empties the queue even where it was not used: with one available machine and
        // two clicks, a is served once and nothing is left over.
        EXPECT_TRUE(station->GetClickedMachines().empty());
        EXPECT_EQ(floor->player->facing.back(), kFacingFront);  // no point given
    }
}

TEST_F(StationTest, SingleUnavailableMachineIsNeverServed) {
    boost::shared_ptr<TestStation> station = TestStation::Make(kStationNone);
    boost::shared_ptr<CountingMachine> a = CountingMachine::Make("a", false);
    station->Put(a);
    station->Init();
    EXPECT_FALSE(station->GetMouse());
    // With a single machine the queue does not help: unlike the {0, 1} row above, the click on an
    // unavailable machine brings no service.
    a->OnClick();
    station->OnArrival(floor->player, boost::shared_ptr<ZonePoint>());
    EXPECT_EQ(a->arrivals, 0);
}

TEST_F(StationTest, ArrivalOnHoldOnlyTurnsThePlayer) {
    boost::shared_ptr<TestStation> station = TestStation::Make(kStationCustomerTable);
    boost::shared_ptr<CountingMachine> a = CountingMachine::Make("a", true);
    station->Put(a);
    station->Init();
    boost::shared_ptr<RecordingTutorialListener> tutorial = RecordingTutorialListener::Make();
    station->AddListener(tutorial);
    station->Update(false);
    boost::shared_ptr<FixtureCustomer> customer = floor->Seat(station, boost::shared_ptr<VChocolate>());
    a->OnClick();

    // Puts the station on hold until Reset() below. The arrival then still turns the player and
    // drops the queued click, but reaches neither machine nor customer nor listener.
    station->Suspend(0);
    station->OnArrival(floor->player, boost::shared_ptr<ZonePoint>());
    EXPECT_EQ(a->arrivals, 0);
    EXPECT_EQ(customer->arrivals, 0);
    EXPECT_TRUE(tutorial->log.empty());
    EXPECT_TRUE(station->GetClickedMachines().empty());
    EXPECT_EQ(floor->player->facing.size(), 1u);

    // Not turned while further walks are queued; served once free again.
    floor->player->queue.push_back(boost::shared_ptr<ZonePoint>());
    station->Reset();
    station->OnArrival(floor->player, boost::shared_ptr<ZonePoint>());
    // The earlier click is gone, so a is served here as the only available machine. The player is
    // not turned again because a walk is queued: facing still has one entry.
    EXPECT_EQ(a->arrivals, 1);
    EXPECT_EQ(customer->arrivals, 1);
    EXPECT_EQ(tutorial->log, (std::vector<std::string>{"resume 0 station07", "arrival station07"}));
    EXPECT_EQ(floor->player->facing.size(), 1u);
}

TEST_F(StationTest, PlayerPointsByNameByListAndTheirFallbacks) {
    boost::shared_ptr<ZonePoint> a = floor->AddPoint("avatar", "A", 10, 0);
    boost::shared_ptr<ZonePoint> b = floor->AddPoint("avatar", "B", 0, 10);
    // Points named after a station are the fallback when playerPoint is absent or names no known
    // point. There is none for station05, so that row ends without a walk.
    floor->AddPoint("avatar", "station00", 50, 50);
    floor->AddPoint("avatar", "station03", 60, 60);

    // A list holds names, each with an optional facing after it. Here A gets 1, which is
    // kFacingRight, and B is followed by nothing.
    boost::shared_ptr<VStation> listed = Station(kStationNone, "def = { playerPoint = { 'A', 1, 'B' } }");
    ASSERT_EQ(listed->GetPlayerPoints().size(), 2u);
    listed->OnArrival(floor->player, a);
    EXPECT_EQ(floor->player->facing.back(), kFacingRight);
    listed->OnArrival(floor->player, b);
    EXPECT_EQ(floor->player->facing.back(), kFacingFront);  // facing missing after B: 2
    listed->OnArrival(floor->player, floor->AddPoint("avatar", "C", 0, 0));
    EXPECT_EQ(floor->player->facing.back(), kFacingLeft);  // a point without facing

    struct Case {
        const char* def;
        const char* point;  // "" none
    } cases[] = {
        {"def = { playerPoint = 'B' }", "B"},
        {"def = { playerPoint = 'nowhere' }", "station00"},
        {"def = { }", "station00"},
        // The fallback is the name the definition gives the station.
        {"def = { name = 'station03', playerPoint = 'nowhere' }", "station03"},
        {"def = { name = 'station05' }", ""},
        {"def = { playerPoint = { 'nowhere', 3, 'A' } }", "A"},
    };
    for (const Case& c : cases) {
        boost::shared_ptr<VStation> station = Station(kStationNone, c.def);
        floor->player->queue.clear();
        // Read afresh for each row, since the click is counted even where no point is found.
        const int clicks = TotalClicks();
        station->OnClick();
        EXPECT_EQ(TotalClicks(), clicks + 1) << c.def;
        if (*c.point) {
            ASSERT_EQ(floor->player->queue.size(), 1u) << c.def;
            EXPECT_EQ(floor->player->queue.front()->mName, str(c.point)) << c.def;
        } else {
            EXPECT_TRUE(floor->player->queue.empty()) << c.def;
        }
    }
}

TEST_F(StationTest, NearestPointStrictlyAndTiesKeepTheEarlier) {
    floor->AddPoint("avatar", "left", -10, 0);
    floor->AddPoint("avatar", "right", 10, 0);
    floor->AddPoint("avatar", "far", 0, 30);
    boost::shared_ptr<VStation> station =
        Station(kStationNone, "def = { playerPoint = { 'far', 0, 'left', 0, 'right', 0 } }");
    // The list order is far, left, right. At (0, 0) left and right are both 10 away and left
    // stays, being earlier. At (0, 15) far is 15 away against about 18 for the others; at (0, 10)
    // it is 20 against about 14, and left wins the tie.
    struct Case {
        float x, y;
        const char* expected;
    } cases[] = {{0, 0, "left"}, {1, 0, "right"}, {-1, 0, "left"},
                 {0, 25, "far"}, {0, 15, "far"},  {0, 10, "left"}};
    for (const Case& c : cases) {
        floor->player->queue.clear();
        floor->player->position = TVec2(c.x, c.y);
        station->OnClick();
        ASSERT_EQ(floor->player->queue.size(), 1u);
        EXPECT_EQ(floor->player->queue.front()->mName, str(c.expected)) << c.x << "," << c.y;
    }
    // Outside a level there is no player: the click is only counted.
    VShopFloor::Install(boost::shared_ptr<VShopFloor>());
    const int clicks = TotalClicks();
    station->OnClick();
    EXPECT_EQ(TotalClicks(), clicks + 1);
}

TEST_F(StationTest, CustomerTables) {
    floor->AddPoint("customers", "customer04", 3, 4);
    floor->AddPoint("customers", "seat", 5, 6);
    // Without custPoint the customer's place is found by the station number: 4 gives "customer04".
    boost::shared_ptr<VStation> table =
        Station(kStationCustomerTable, "def = { stationID = 4, stationType = 1, money = { 12, 34 } }");
    EXPECT_EQ(table->GetNumber(), 4);
    EXPECT_EQ(table->GetCustPoint()->mName, str("customer04"));
    EXPECT_EQ(table->GetMoneyPoint().x, 12.0f);
    EXPECT_EQ(table->GetMoneyPoint().y, 34.0f);
    EXPECT_FALSE(table->GetMouse());
    boost::shared_ptr<VStation> named =
        Station(kStationCustomerTable, "def = { stationType = 1, custPoint = 'seat', money = { 7 } }");
    EXPECT_EQ(named->GetCustPoint()->mName, str("seat"));
    // A missing second money coordinate reads as 0.
    EXPECT_EQ(named->GetMoneyPoint().y, 0.0f);

    boost::shared_ptr<VStation> display = Station(kStationDisplay, "def = { stationType = 11 }");
    // A display station takes no customer, and a table refuses an empty pointer; further down, a
    // table that is already occupied refuses a second customer.
    EXPECT_FALSE(display->AttachCustomer(boost::shared_ptr<VShopCustomer>(new FixtureCustomer)));
    EXPECT_FALSE(table->AttachCustomer(boost::shared_ptr<VShopCustomer>()));

    boost::shared_ptr<FixtureCustomer> customer = floor->Seat(table, boost::shared_ptr<VChocolate>());
    EXPECT_EQ(table->GetCustomer(), customer);
    EXPECT_TRUE(table->GetMouse());
    EXPECT_FALSE(table->AttachCustomer(boost::shared_ptr<VShopCustomer>(new FixtureCustomer)));
    customer->menu = VObject::Create("menu", "", 0);
    customer->money = VObject::Create("money", "", 0);
    // Menu and money hang on the table as children while the customer sits there, so
    // DetachCustomer() has to take them off again, or they would stay behind on the table.
    table->AddChild(customer->menu);
    table->AddChild(customer->money);

    // Leaving a hovered table without machines ends the hover.
    table->DoEvent(VSprite::kSpriteMouseEnter, TPoint(0, 0), TDrawSpec(), -1);
    EXPECT_TRUE(table->IsHover());
    EXPECT_EQ(table->DetachCustomer(), customer);
    EXPECT_FALSE(table->IsHover());
    EXPECT_FALSE(table->GetMouse());
    EXPECT_FALSE(customer->station.lock());
    EXPECT_FALSE(customer->menu->GetParent());
    EXPECT_FALSE(customer->money->GetParent());
    EXPECT_FALSE(table->DetachCustomer());
}

TEST_F(StationTest, TabletopFollowsTheAestheticUpgrades) {
    // The entry without a state is the default one; the others carry the state that an upgrade
    // selects, kStation1 giving upgrade1.
    const char* def =
        "def = { stationType = 1, assets = { tabletop = { { file = 'table.png' }, "
        "{ state = 'upgrade1', file = 'tank1.png' }, { state = 'upgrade2', file = 'tank2.png' } } } }";
    struct Case {
        const char* active;
        const char* state;
    } cases[] = {{"", "default"}, {"kStation1", "upgrade1"}, {"kStation2", "upgrade2"}};
    for (const Case& c : cases) {
        shop.services->active.clear();
        if (*c.active) {
            shop.services->Activate(c.active, "aesthetic");
        }
        boost::shared_ptr<VStation> table = Station(kStationCustomerTable, def);
        EXPECT_EQ(table->GetCurrentState(), str(c.state)) << c.active;
    }
}

TEST_F(StationTest, HoverGoesToThePrimaryMachine) {
    boost::shared_ptr<TestStation> station = TestStation::Make(kStationNone);
    boost::shared_ptr<CountingMachine> a = CountingMachine::Make("a", true);
    station->Put(a);
    station->Init();
    // The event goes to the station only; the machine must follow both on entering and on leaving.
    station->DoEvent(VSprite::kSpriteMouseEnter, TPoint(0, 0), TDrawSpec(), -1);
    EXPECT_TRUE(a->IsHover());
    station->DoEvent(VSprite::kSpriteMouseLeave, TPoint(0, 0), TDrawSpec(), -1);
    EXPECT_FALSE(a->IsHover());
}

TEST_F(StationTest, MachinesOfTheDefinitionTakeTheirKindAndName) {
    shop.services->Activate("kMixer1");
    // A machine takes the station's type 2 unless it has its own, as Other does with 0. Keys are
    // stored in lower case, so Mixer is found as "mixer", and skipped, being no table, makes no
    // machine: two remain.
    boost::shared_ptr<VStation> station = Station(kStationMixer, R"(def = { stationType = 2, machines = {
        Mixer = { selections = { button1 = button(0, 'mix0') } },
        Other = { stationType = 0 }, skipped = 5 } })");
    ASSERT_EQ(station->GetMachines().size(), 2u);
    EXPECT_TRUE(boost::dynamic_pointer_cast<VMixer>(station->GetMachine("mixer")));
    EXPECT_FALSE(boost::dynamic_pointer_cast<VMixer>(station->GetMachine("other")));
    EXPECT_EQ(station->GetMachine("mixer")->GetName(), str("mixer"));
    EXPECT_EQ(station->GetMachine("mixer")->GetParent(), station);
    // Only kMixer1 is active, so mixer is the single available machine and therefore the primary
    // one.
    EXPECT_EQ(station->GetPrimaryMachine(), station->GetMachine("mixer"));
}

}  // namespace
