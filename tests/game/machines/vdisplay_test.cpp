// Display case: the table of one or two places x {empty, holding} x the
// player's hands {empty, one item, full}; a pick by clicking an item; the
// lowest free place filled again; a decayed chocolate leaving the case and
// the vendor's display lists; visibility and "++DisplayUsed".
#include "game/machines/vdisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "core/platform/gamestate.h"
#include "game/machines/vcarriable.h"
#include "game/machines/vdisplaylistener.h"
#include "tests/game/machines/machinefixture.h"

namespace {

const char* const kDisplayDef = "def = { stationID = 16, stationType = 11 }";

class DisplayTest : public MachineFixture {
protected:
    boost::shared_ptr<VDisplay> Make(bool two) {
        shop.services->Activate("kDisplay1");
        if (two) {
            shop.services->Activate("kDisplay2");
        } else {
            shop.services->Deactivate("kDisplay2");
        }
        return boost::dynamic_pointer_cast<VDisplay>(Station(kStationDisplay, kDisplayDef));
    }
    boost::shared_ptr<VChocolate> Bar(int mix) {
        boost::shared_ptr<VChocolate> c = Bucket(mix);
        EXPECT_TRUE(c->AddLayer(kBar, kChocolateLayer, mix));
        return c;
    }
    void Arrive(const boost::shared_ptr<VDisplay>& display) {
        display->OnArrival(floor->player, boost::shared_ptr<ZonePoint>());
    }
    static int Used() { return std::atoi(TGameState::GetInstance()->GetState(str("DisplayUsed")).c_str()); }
    // The mixes on display (the tests' chocolates differ by mix).
    size_t Displayed() {
        const VChocolateVendor::DisplayMap& lists = vendor->GetDisplayLists();
        VChocolateVendor::DisplayMap::const_iterator mixes = lists.find(kBucketLayer);
        return mixes == lists.end() ? 0 : mixes->second.size();
    }
};

TEST_F(DisplayTest, ArrivalsByPlacesContentsAndHands) {
    struct Case {
        bool two;
        bool holding;  // the case holds one chocolate (place 1)
        int carried;   // 0 empty hands, 1 one chocolate, 2 both hands full
        bool click;    // the station clicked (a one-place case picks its item)
        int countAfter;
        int handsFreeAfter;
    } cases[] = {
        // One place, empty: a carried item goes in, empty hands do nothing.
        {false, false, 0, true, 0, 2},
        {false, false, 1, true, 1, 2},
        {false, false, 2, true, 1, 1},
        // One place holding: the click picks it; free hands take it, full
        // hands cannot and the full case takes nothing.
        {false, true, 0, true, 0, 1},
        {false, true, 1, true, 0, 0},
        {false, true, 2, true, 1, 0},
        // Two places, empty: as one place (nothing is picked).
        {true, false, 0, true, 0, 2},
        {true, false, 1, true, 1, 2},
        {true, false, 2, true, 1, 1},
        // Two places holding one: without a pick the carried item fills
        // place 2.
        {true, true, 0, true, 1, 2},
        {true, true, 1, true, 2, 2},
        {true, true, 2, true, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.two << c.holding << c.carried);
        boost::shared_ptr<VDisplay> display = Make(c.two);
        ASSERT_TRUE(display);
        EXPECT_EQ(display->GetCapacity(), c.two ? 2 : 1);
        floor->player->hands[0].reset();
        floor->player->hands[1].reset();
        if (c.holding) {
            display->AttachCarriable(Bar(0));
        }
        for (int i = 0; i < c.carried; ++i) {
            floor->player->hands[i] = Bar(1);
        }
        if (c.click) {
            display->OnClick();
        }
        Arrive(display);
        EXPECT_EQ(display->GetCount(), c.countAfter);
        EXPECT_EQ(floor->player->NumHandsFree(), c.handsFreeAfter);
        EXPECT_FALSE(display->GetPicked());
        EXPECT_EQ(Displayed(), static_cast<size_t>(c.countAfter));
        scene->RemoveAllObjects();
    }
}

TEST_F(DisplayTest, ClickedItemIsPickedAndTheLowestFreePlaceFillsAgain) {
    boost::shared_ptr<VDisplay> display = Make(true);
    boost::shared_ptr<VChocolate> first = Bar(0);
    boost::shared_ptr<VChocolate> second = Bar(1);
    const int used = Used();
    display->AttachCarriable(first);
    display->AttachCarriable(second);
    EXPECT_EQ(Used(), used + 2);
    EXPECT_EQ(display->GetSlots()[0], first);
    EXPECT_EQ(display->GetSlots()[1], second);
    EXPECT_TRUE(first->IsClickable());
    EXPECT_FALSE(first->IsLeaf());
    EXPECT_EQ(first->GetSpriteLayer(), 2);
    // A third item is refused.
    display->AttachCarriable(Bar(2));
    EXPECT_EQ(display->GetCount(), 2);

    // The click on the first item reaches the listener, which picks it.
    first->CleanUpListeners();
    for (const auto& listener : first->GetListeners()) {
        if (boost::dynamic_pointer_cast<VDisplayListener>(listener)) {
            listener->OnClick(first);
        }
    }
    EXPECT_EQ(display->GetPicked(), first);
    Arrive(display);
    EXPECT_EQ(floor->player->hands[0], first);
    EXPECT_FALSE(first->IsClickable());
    EXPECT_TRUE(first->IsLeaf());
    EXPECT_FALSE(display->GetSlots()[0]);
    EXPECT_EQ(display->GetCount(), 1);

    // Arriving again with it puts it back in place 1.
    Arrive(display);
    EXPECT_EQ(display->GetSlots()[0], first);
    EXPECT_EQ(display->GetCount(), 2);
}

TEST_F(DisplayTest, PickedTwoHandedItemWithTooFewHandsFallsBackToPuttingIn) {
    boost::shared_ptr<VDisplay> display = Make(true);
    boost::shared_ptr<VCarriable> big = VCarriable::Create(2);
    display->AttachCarriable(big);
    floor->player->hands[0] = Bar(1);
    display->PickupCarriable(big);
    Arrive(display);
    EXPECT_EQ(display->GetCount(), 2);
    EXPECT_EQ(display->GetSlots()[0], big);
    EXPECT_EQ(floor->player->NumHandsFree(), 2);
    // Only chocolates reach the vendor's lists.
    EXPECT_EQ(Displayed(), 1u);
}

TEST_F(DisplayTest, DecayedChocolateLeavesTheCaseAndTheLists) {
    boost::shared_ptr<VDisplay> display = Make(true);
    boost::shared_ptr<VChocolate> fresh = Bar(0);
    boost::shared_ptr<VChocolate> stale = Bar(1);
    display->AttachCarriable(fresh);
    display->AttachCarriable(stale);
    EXPECT_EQ(Displayed(), 2u);
    display->Update(true);  // paused: nothing leaves
    stale->SetFreshness(0.0f);
    display->Update(true);
    EXPECT_EQ(display->GetCount(), 2);
    Step(display, 20);
    EXPECT_EQ(display->GetCount(), 1);
    EXPECT_FALSE(display->GetSlots()[1]);
    EXPECT_FALSE(stale->GetParent());
    EXPECT_EQ(Displayed(), 1u);
}

TEST_F(DisplayTest, InvisibleWithoutTheUpgrade) {
    shop.services->Deactivate("kDisplay1");
    boost::shared_ptr<VStation> display = Station(kStationDisplay, kDisplayDef);
    ASSERT_TRUE(boost::dynamic_pointer_cast<VDisplay>(display));
    EXPECT_FALSE(display->IsVisible());
    shop.services->Activate("kDisplay1");
    display->Init();
    EXPECT_TRUE(display->IsVisible());
}

}  // namespace
