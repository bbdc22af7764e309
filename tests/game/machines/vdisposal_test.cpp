// Disposal: throwing away what the player carries (hand 2 first) with the
// counters and the item list, empty hands, a tutorial keeping
// "num_disposed", the upgrade's visibility, and the factory's kind.
#include "game/machines/vdisposal.h"

#include <gtest/gtest.h>

#include "core/platform/gamestate.h"
#include "game/machines/vcarriable.h"
#include "tests/game/machines/machinefixture.h"

namespace {

// Each test calls OnArrival directly on one disposal station, then reads two stores: strings in
// the game state (TrashUsed, TrashUsedItemID) and numbers among the shop's values
// (disposed_this_level, num_disposed).
class DisposalTest : public MachineFixture {
protected:
    DisposalTest() {
        shop.services->Activate("kDisposal");
        // Both stores start from fixed values, so no result depends on what an earlier test left
        // in the shared TGameState. The list starts as "-1", which the tests tell apart from an
        // empty list.
        state()->SetState(str("TrashUsed"), 0);
        state()->SetState(str("TrashUsedItemID"), str("-1"));
        shop.SetValue("disposed_this_level", 0);
        shop.SetValue("num_disposed", 0);
        disposal = boost::dynamic_pointer_cast<VDisposal>(
            Station(kStationDisposal, "def = { stationID = 15, stationType = 9 }"));
    }
    static TGameState* state() { return TGameState::GetInstance(); }
    // Copies the text into a std::string, so the comparison is by content and no pointer into the
    // state is kept.
    static std::string Get(const char* key) { return state()->GetState(str(key)).c_str(); }
    boost::shared_ptr<VChocolate> Bar(int mix) {
        boost::shared_ptr<VChocolate> c = Bucket(mix);
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(c->AddLayer(kBar, kChocolateLayer, mix));
        return c;
    }

    boost::shared_ptr<VDisposal> disposal;
};

TEST_F(DisposalTest, FactoryMakesADisposalShownWithItsUpgrade) {
    ASSERT_TRUE(disposal);
    EXPECT_EQ(disposal->GetStationType(), kStationDisposal);
    EXPECT_TRUE(disposal->IsVisible());
    shop.services->Deactivate("kDisposal");
    // Init runs again because the station was already set up while the upgrade was active.
    disposal->Init();
    EXPECT_FALSE(disposal->IsVisible());
}

TEST_F(DisposalTest, TwoItemsHandTwoFirstThenEmptyHands) {
    floor->player->hands[0] = Bar(1);  // hand 1: milk
    floor->player->hands[1] = Bar(0);  // hand 2: dark
    disposal->OnArrival(floor->player, boost::shared_ptr<ZonePoint>());
    EXPECT_FALSE(floor->player->hands[0]);
    EXPECT_FALSE(floor->player->hands[1]);
    EXPECT_EQ(Get("TrashUsedItemID"), "chocolate(dark,bar),chocolate(milk,bar)");
    // The default of -1 differs from every expected count, so a key that was never written fails
    // here instead of passing.
    EXPECT_EQ(shop.GetValue("disposed_this_level", -1), 2);
    EXPECT_EQ(shop.GetValue("num_disposed", -1), 2);
    // TrashUsed counts arrivals, not items: two chocolates in one visit give 1, while both item
    // counters go to 2.
    EXPECT_EQ(Get("TrashUsed"), "1");

    // Empty hands: a use is counted, the list is stored back unchanged.
    disposal->OnArrival(floor->player, boost::shared_ptr<ZonePoint>());
    EXPECT_EQ(Get("TrashUsedItemID"), "chocolate(dark,bar),chocolate(milk,bar)");
    EXPECT_EQ(Get("TrashUsed"), "2");
    EXPECT_EQ(shop.GetValue("disposed_this_level", -1), 2);
}

TEST_F(DisposalTest, NothingThrownAwayTurnsMinusOneIntoAnEmptyList) {
    disposal->OnArrival(floor->player, boost::shared_ptr<ZonePoint>());
    EXPECT_EQ(Get("TrashUsedItemID"), "");
    EXPECT_EQ(Get("TrashUsed"), "1");
    EXPECT_EQ(shop.GetValue("disposed_this_level", -1), 0);
}

TEST_F(DisposalTest, TutorialKeepsNumDisposedAndAnyCarriableIsListedByType) {
    shop.services->tutorial = true;
    boost::shared_ptr<VCarriable> thing = VCarriable::Create(1);
    thing->SetType(str("bottle"));
    floor->player->hands[0] = thing;
    disposal->OnArrival(floor->player, boost::shared_ptr<ZonePoint>());
    EXPECT_EQ(shop.GetValue("num_disposed", -1), 0);
    EXPECT_EQ(shop.GetValue("disposed_this_level", -1), 1);
    EXPECT_EQ(Get("TrashUsedItemID"), "bottle");
}

TEST_F(DisposalTest, WithoutAPlayerNothingIsCounted) {
    disposal->OnArrival(boost::shared_ptr<VShopPlayer>(), boost::shared_ptr<ZonePoint>());
    // Without a player even the "-1" marker stays, unlike a visit with empty hands, which replaces
    // it by an empty list.
    EXPECT_EQ(Get("TrashUsedItemID"), "-1");
    EXPECT_EQ(Get("TrashUsed"), "0");
}

}  // namespace
