// Customer ordering on known random draws: how many orders, side orders of
// sauce and drink, the chocolates from the shop's vendor (and the ones the
// shop cannot make yet), and serving a chocolate against its order.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/platform/gamestate.h"
#include "core/platform/platform.h"
#include "game/machines/vchocolate.h"
#include "game/machines/vchocolatevendor.h"
#include "game/shop/vorderinfo.h"
#include "tests/game/customers/customerfixture.h"

namespace {

class FixtureFloor : public VShopFloor {
public:
    // There is no player on this floor, so a test that serves passes its own player to OnArrival.
    boost::shared_ptr<VShopPlayer> GetPlayer() override { return boost::shared_ptr<VShopPlayer>(); }
    boost::shared_ptr<ZoneController> GetZoneController() override {
        return boost::shared_ptr<ZoneController>();
    }
    // Null until the fixture's constructor fills the member, which it does before the floor is
    // installed.
    boost::shared_ptr<VChocolateVendor> GetChocolateVendor() override { return vendor; }
    bool IsEndlessMode() override { return false; }
    bool NeedPrelevel() override { return false; }
    bool IsUpgradeAvailable(str, str) override { return true; }
    // Gives back the first chocolate unchanged, whatever the layer and option asked for.
    boost::shared_ptr<VChocolate> FindOrderWithLayer(boost::shared_ptr<VChocolate> a,
                                                     boost::shared_ptr<VChocolate>, eChocolateLayer,
                                                     int) override {
        return a;
    }
    boost::shared_ptr<VChocolateVendor> vendor;
};

// Neither a sauce nor a drink machine is listed, so by default customers order only chocolates.
// Tests of side orders activate those machines themselves.
const char* const kMachines[] = {"kMixer1",      "kMixer2",    "kMixer3",   "kIngredient1", "kIngredient2",
                                 "kIngredient3", "kTopping1",  "kTopping2", "kTopping3",    "kInfusion1",
                                 "kInfusion2",   "kInfusion3", "kPress1",   "kPress2",      "kPress3"};

class OrderingTest : public CustomerTest {
protected:
    // The order matters: the vendor gets its chocolates, then the machines go on, and only then is
    // its capability updated, so that the update sees them. The floor is installed once its vendor
    // is complete.
    OrderingTest() : floor(new FixtureFloor) {
        floor->vendor = VChocolateVendor::Create();
        floor->vendor->LoadFromTable(shop.ChocolatesStyle());
        for (const char* name : kMachines) shop.services->Activate(name);
        floor->vendor->UpdateCapability(true);
        VShopFloor::Install(floor);
        shop.SetValue("current_level", 5);
    }
    // The floor is installed through a static call and would outlast the fixture, so a null one
    // takes its place.
    ~OrderingTest() override { VShopFloor::Install(boost::shared_ptr<VShopFloor>()); }

    // The first seed from 1 on whose first draws pass the test.
    unsigned SeedWhere(std::function<bool(const std::vector<uint32_t>&)> test) {
        // Each seed is tried on four draws, so a test may look at d[0] to d[3] and no further. If
        // no seed passes, the failure is recorded but the calling test runs on with 0 returned.
        for (unsigned seed = 1; seed < 100000; ++seed) {
            shop.Seed(seed);
            std::vector<uint32_t> draws;
            for (int i = 0; i < 4; ++i) draws.push_back(TPlatform::GetInstance()->Rand());
            if (test(draws)) {
                // The trial used up four draws. Seeding again lets the code under test receive the
                // same ones from the start.
                shop.Seed(seed);
                return seed;
            }
        }
        ADD_FAILURE() << "no seed";
        return 0;
    }
    // One letter for each order in list order, such as "c" for a chocolate or "s" for a sauce.
    // Call it before AttachThought, which takes the first order out of the list.
    std::string Kinds(const boost::shared_ptr<VCustomer>& customer) {
        std::string kinds;
        for (const boost::shared_ptr<VCarriable>& item : customer->GetOrders())
            kinds += item->GetType().c_str()[0];
        return kinds;
    }

    boost::shared_ptr<FixtureFloor> floor;
};

TEST_F(OrderingTest, TheChanceGrowsWithTheLevelWithinItsLocation) {
    // A first draw of 0 modulo 100 would pass any chance above zero, so a single order here shows
    // that the chance is zero.
    SeedWhere([](const std::vector<uint32_t>& d) { return d[0] % 100 == 0; });
    boost::shared_ptr<VCustomer> plain = Seated();
    plain->GenerateOrders();
    EXPECT_EQ(plain->GetOrders().size(), 1u) << "without a multi-order chance in the tuning file, one order";
    // Frees the table for the next customer, since the tests share one station.
    station->DetachCustomer();

    shop.SetValue("multi_order_chance", 25);
    shop.SetValue("multi_order_min_level", 3);  // level 5: (5 - 3 + 1) x 25 = 75
    const struct {
        bool below;  // the first draw modulo 100 is below 75
        size_t orders;
    } table[] = {{true, 2}, {false, 1}};
    for (const auto& row : table) {
        // The limit lies between 74, which still gives two orders, and 75, which gives one.
        SeedWhere([&](const std::vector<uint32_t>& d) { return (d[0] % 100 < 75) == row.below; });
        boost::shared_ptr<VCustomer> customer = Seated();
        customer->GenerateOrders();
        EXPECT_EQ(customer->GetOrders().size(), row.orders) << row.below;
        EXPECT_EQ(Kinds(customer), std::string(row.orders, 'c')) << "no side machines: chocolates only";
        station->DetachCustomer();
    }
    shop.SetValue("current_level", 10);  // k = 0, below the minimum
    // The luckiest draw again, so only a chance of zero or less can explain the single order.
    SeedWhere([](const std::vector<uint32_t>& d) { return d[0] % 100 == 0; });
    boost::shared_ptr<VCustomer> tenth = Seated();
    tenth->GenerateOrders();
    EXPECT_EQ(tenth->GetOrders().size(), 1u) << "the tenth level orders singly";
}

TEST_F(OrderingTest, SideOrdersOneInSixThenSauceOrDrinkEvenly) {
    // With sauce as the only side machine, the third draw is left free: the side order must be a
    // sauce whatever it is.
    shop.services->Activate("kSauce1");
    // One order (no multi chance); the side draw 0 modulo 6; sauce alone.
    SeedWhere([](const std::vector<uint32_t>& d) { return d[1] % 6 == 0; });
    boost::shared_ptr<VCustomer> customer = Seated();
    customer->GenerateOrders();
    EXPECT_EQ(Kinds(customer), "s");
    station->DetachCustomer();

    shop.services->Activate("kDrink1");
    const struct {
        bool odd;
        const char* kind;
    } table[] = {{true, "s"}, {false, "d"}};
    for (const auto& row : table) {
        // The third draw decides between the two: odd gives sauce, even gives drink. The
        // multi-order roll uses up d[0] even when no chance is set, which is why the side roll is
        // d[1].
        SeedWhere(
            [&](const std::vector<uint32_t>& d) { return d[1] % 6 == 0 && (d[2] % 2 == 1) == row.odd; });
        boost::shared_ptr<VCustomer> both = Seated();
        both->GenerateOrders();
        EXPECT_EQ(Kinds(both), row.kind);
        station->DetachCustomer();
    }
    shop.services->Deactivate("kSauce1");
    // The seed is held to the even half, the one that stands for the drink.
    SeedWhere([](const std::vector<uint32_t>& d) { return d[1] % 6 == 0 && d[2] % 2 == 0; });
    boost::shared_ptr<VCustomer> drinkOnly = Seated();
    drinkOnly->GenerateOrders();
    EXPECT_EQ(Kinds(drinkOnly), "d") << "a drink machine alone still draws between the two";

    // The five other remainders must leave a chocolate, even with the drink machine still on.
    SeedWhere([](const std::vector<uint32_t>& d) { return d[1] % 6 != 0; });
    station->DetachCustomer();
    boost::shared_ptr<VCustomer> chocolate = Seated();
    chocolate->GenerateOrders();
    EXPECT_EQ(Kinds(chocolate), "c");
}

TEST_F(OrderingTest, TheBubbleShowsTheOrdersAndTheFirstIsCurrent) {
    // Takes the first seed, just to make the run repeatable. With no multi-order chance and no
    // side machine, any draws give one order.
    SeedWhere([](const std::vector<uint32_t>&) { return true; });
    boost::shared_ptr<VCustomer> customer = Seated();
    customer->GenerateOrders();
    ASSERT_EQ(customer->GetOrders().size(), 1u);
    boost::shared_ptr<VCarriable> first = customer->GetOrders().front();
    // Moves the first order out of the list and makes it current. That is why the list is empty
    // below while HasMoreOrders still says true.
    customer->AttachThought(1);
    EXPECT_EQ(customer->GetCurrentOrder(), first);
    EXPECT_TRUE(customer->GetOrders().empty());
    EXPECT_TRUE(customer->HasMoreOrders()) << "the current order counts";
    // Each bubble is a pair: a flag that is 1 for an order the shop cannot make, and the object
    // the order hangs on as a child.
    ASSERT_EQ(customer->GetThought()->GetBubbles().size(), 1u);
    EXPECT_EQ(customer->GetThought()->GetBubbles()[0].first, 0) << "makeable: not reddish";
    EXPECT_EQ(first->GetParent(), customer->GetThought()->GetBubbles()[0].second);
}

// A chocolate the shop cannot make yet as the first order of a customer
// who would order one: a second is ordered, and the makeable one is asked
// for first. The vendor leans on the display, where a novelty lies that the
// shop cannot press without its third press.
TEST_F(OrderingTest, AnUnmakeableFirstChocolateBringsASecondOrderAndGoesLast) {
    shop.services->Deactivate("kPress3");
    // Needed again after the press goes, so that the vendor's idea of what it can make matches the
    // machines.
    floor->vendor->UpdateCapability(true);
    boost::shared_ptr<VChocolate> shown = VChocolate::Create(floor->vendor);
    shown->AddLayer(kNovelty, kChocolateLayer, 0);
    floor->vendor->AddDisplayChocolate(shown);
    shop.SetValue("display_influence_shape", 50);
    boost::shared_ptr<VCustomer> customer = Seated();

    // The draws of GenerateOrders: the multi-order roll, then the
    // chocolates in order.
    boost::shared_ptr<VChocolate> first, second;
    // Imitates GenerateOrders draw for draw, to foretell its chocolates from the same seed. No
    // side machine is on, so there is no side roll to copy. If GenerateOrders ever draws more,
    // fewer or in another order, this must change with it.
    auto draw = [&](int chocolates) {
        TPlatform::GetInstance()->Rand();
        first = floor->vendor->GetChocolate(VOrderInfo(kChocolateOrder), false);
        second = chocolates > 1 ? floor->vendor->GetChocolate(VOrderInfo(kChocolateOrder), false)
                                : boost::shared_ptr<VChocolate>();
    };
    // The second row shows that the swap does not depend on the second chocolate: even when
    // neither can be made, the first goes last.
    const struct {
        bool firstMakeable;
        bool secondMakeable;
    } table[] = {{false, true}, {false, false}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.secondMakeable);
        unsigned seed = 1;
        for (; seed < 10000; ++seed) {
            shop.Seed(seed);
            draw(2);
            if (floor->vendor->CanCreate(first) == row.firstMakeable &&
                floor->vendor->CanCreate(second) == row.secondMakeable)
                break;
        }
        // A seed of 10000 means that the loop ended without finding such a pair.
        ASSERT_LT(seed, 10000u);
        shop.Seed(seed);
        customer->GenerateOrders();
        // The same customer is used for both rows, so a count of two on the second pass also shows
        // that GenerateOrders replaces the old orders.
        ASSERT_EQ(customer->GetOrders().size(), 2u) << "one order would have come: one more";
        // The foretold chocolates are separate objects, so they are compared by content and not by
        // pointer.
        EXPECT_TRUE(customer->GetOrders().front()->GetCast<VChocolate>()->Compare(second));
        EXPECT_TRUE(customer->GetOrders().back()->GetCast<VChocolate>()->Compare(first))
            << "the unmakeable first goes last";
    }

    // A makeable first order stays single and first.
    unsigned seed = 1;
    for (; seed < 10000; ++seed) {
        shop.Seed(seed);
        // One chocolate is enough to foretell here, because a makeable first order brings no
        // second.
        draw(1);
        if (floor->vendor->CanCreate(first)) break;
    }
    shop.Seed(seed);
    customer->GenerateOrders();
    ASSERT_EQ(customer->GetOrders().size(), 1u);
    EXPECT_TRUE(customer->GetOrders().front()->GetCast<VChocolate>()->Compare(first));

    // In the bubble the unmakeable one is the reddish one.
    for (; seed < 10000; ++seed) {
        // The search goes on from the seed found above. That seed gives a makeable first
        // chocolate, so it fails the test below and the loop moves on.
        shop.Seed(seed);
        draw(2);
        if (!floor->vendor->CanCreate(first) && floor->vendor->CanCreate(second)) break;
    }
    shop.Seed(seed);
    customer->GenerateOrders();
    // The orders were swapped when they were generated, so bubble 0 holds the makeable second
    // chocolate and bubble 1 the unmakeable first.
    customer->AttachThought(1);
    const std::vector<VThoughtBubble::Bubble>& bubbles = customer->GetThought()->GetBubbles();
    ASSERT_EQ(bubbles.size(), 2u);
    EXPECT_EQ(bubbles[0].first, 0);
    EXPECT_EQ(bubbles[1].first, 1);
    EXPECT_TRUE(customer->GetCurrentOrder()->GetCast<VChocolate>()->Compare(second));
}

// The player's chocolate against the order: every layer must match. One
// option off is refused and stays in the hand, earning and counting nothing.
TEST_F(OrderingTest, AChocolateOneOptionOffIsRefusedAndStaysInTheHand) {
    shop.SetValue("layer_price", 6);
    boost::shared_ptr<VCustomer> customer = Seated();
    // Asks for a bar of two layers: chocolate with mix 0 under topping 1. Only made(0, 1) below
    // matches it.
    VOrderInfo order(kChocolateOrder);
    order.mShape = kBar;
    order.mMix = 0;
    order.mLayerCount = 2;
    order.mLayerOptions[kToppingLayer] = 1;
    customer->AddOrder(order);
    customer->AttachThought(1);
    // Set by hand to skip the menu and the reading. The order must already be current, so
    // AttachThought comes first.
    customer->SetState(kWaitingForOrder);
    ASSERT_TRUE(customer->GetCurrentOrder());
    auto made = [&](int mix, int topping) {
        boost::shared_ptr<VChocolate> chocolate = VChocolate::Create(floor->vendor);
        chocolate->AddLayer(kBar, kChocolateLayer, mix);
        chocolate->AddLayer(kBar, kToppingLayer, topping);
        return chocolate;
    };
    // Two layers at 6 each give 12. The price is read now, while the order is still the current
    // one.
    const float price = customer->GetCurrentOrder()->GetCast<VChocolate>()->GetCost();
    ASSERT_FLOAT_EQ(price, 12) << "two layers";
    TwoHandedPlayer player;
    // The player lives on the stack, so the shared pointer gets a deleter that does nothing. The
    // player is declared first and so outlives it.
    const boost::shared_ptr<VShopPlayer> arriving(&player, [](VShopPlayer*) {});
    // Each is wrong in one layer only: made(0, 2) in the topping, made(1, 1) in the mix.
    for (const auto& wrong : {made(0, 2), made(1, 1)}) {
        player.hands[0] = wrong;
        // Read afresh on each pass, so the check is on the change and not on a total that earlier
        // serving may have raised.
        const int completed = TGameState::GetInstance()->GetState(str("OrderCompleted")).to_int();
        customer->OnArrival(arriving);
        EXPECT_EQ(player.hands[0], wrong) << "refused: still held";
        EXPECT_EQ(customer->GetState(), kWaitingForOrder);
        EXPECT_FLOAT_EQ(customer->GetMoney(), 0);
        EXPECT_EQ(TGameState::GetInstance()->GetState(str("OrderCompleted")).to_int(), completed);
        EXPECT_EQ(customer->GetThought()->GetCurrent(), 0) << "the bubble stays";
    }
    // The refused made(1, 1) is still in the first hand, so the right chocolate must be found in
    // the other one.
    player.hands[1] = made(0, 1);
    customer->OnArrival(arriving);
    EXPECT_FALSE(player.hands[1]);
    EXPECT_TRUE(player.hands[0]) << "the wrong one is kept";
    EXPECT_FLOAT_EQ(customer->GetMoney(), price);
    EXPECT_EQ(customer->GetState(), kMoneyOnTable);
}

}  // namespace
