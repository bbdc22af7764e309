// Customer ordering on known random draws: how many orders, side orders of
// sauce and drink, and the chocolates from the shop's vendor.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/platform/platform.h"
#include "game/machines/vchocolate.h"
#include "game/machines/vchocolatevendor.h"
#include "game/shop/vorderinfo.h"
#include "tests/game/customers/customerfixture.h"

namespace {

class FixtureFloor : public VShopFloor {
public:
    boost::shared_ptr<VShopPlayer> GetPlayer() override { return boost::shared_ptr<VShopPlayer>(); }
    boost::shared_ptr<ZoneController> GetZoneController() override {
        return boost::shared_ptr<ZoneController>();
    }
    boost::shared_ptr<VChocolateVendor> GetChocolateVendor() override { return vendor; }
    bool IsEndlessMode() override { return false; }
    bool NeedPrelevel() override { return false; }
    bool IsUpgradeAvailable(str, str) override { return true; }
    boost::shared_ptr<VChocolate> FindOrderWithLayer(boost::shared_ptr<VChocolate> a,
                                                     boost::shared_ptr<VChocolate>, eChocolateLayer,
                                                     int) override {
        return a;
    }
    boost::shared_ptr<VChocolateVendor> vendor;
};

const char* const kMachines[] = {"kMixer1",      "kMixer2",    "kMixer3",   "kIngredient1", "kIngredient2",
                                 "kIngredient3", "kTopping1",  "kTopping2", "kTopping3",    "kInfusion1",
                                 "kInfusion2",   "kInfusion3", "kPress1",   "kPress2",      "kPress3"};

class OrderingTest : public CustomerTest {
protected:
    OrderingTest() : floor(new FixtureFloor) {
        floor->vendor = VChocolateVendor::Create();
        floor->vendor->LoadFromTable(shop.ChocolatesStyle());
        for (const char* name : kMachines) shop.services->Activate(name);
        floor->vendor->UpdateCapability(true);
        VShopFloor::Install(floor);
        shop.SetValue("current_level", 5);
    }
    ~OrderingTest() override { VShopFloor::Install(boost::shared_ptr<VShopFloor>()); }

    // The first seed from 1 on whose first draws pass the test.
    unsigned SeedWhere(std::function<bool(const std::vector<uint32_t>&)> test) {
        for (unsigned seed = 1; seed < 100000; ++seed) {
            shop.Seed(seed);
            std::vector<uint32_t> draws;
            for (int i = 0; i < 4; ++i) draws.push_back(TPlatform::GetInstance()->Rand());
            if (test(draws)) {
                shop.Seed(seed);
                return seed;
            }
        }
        ADD_FAILURE() << "no seed";
        return 0;
    }
    std::string Kinds(const boost::shared_ptr<VCustomer>& customer) {
        std::string kinds;
        for (const boost::shared_ptr<VCarriable>& item : customer->GetOrders())
            kinds += item->GetType().c_str()[0];
        return kinds;
    }

    boost::shared_ptr<FixtureFloor> floor;
};

TEST_F(OrderingTest, TheChanceGrowsWithTheLevelWithinItsLocation) {
    SeedWhere([](const std::vector<uint32_t>& d) { return d[0] % 100 == 0; });
    boost::shared_ptr<VCustomer> plain = Seated();
    plain->GenerateOrders();
    EXPECT_EQ(plain->GetOrders().size(), 1u) << "without a multi-order chance in the tuning file, one order";
    station->DetachCustomer();

    shop.SetValue("multi_order_chance", 25);
    shop.SetValue("multi_order_min_level", 3);  // level 5: (5 - 3 + 1) x 25 = 75
    const struct {
        bool below;  // the first draw modulo 100 is below 75
        size_t orders;
    } table[] = {{true, 2}, {false, 1}};
    for (const auto& row : table) {
        SeedWhere([&](const std::vector<uint32_t>& d) { return (d[0] % 100 < 75) == row.below; });
        boost::shared_ptr<VCustomer> customer = Seated();
        customer->GenerateOrders();
        EXPECT_EQ(customer->GetOrders().size(), row.orders) << row.below;
        EXPECT_EQ(Kinds(customer), std::string(row.orders, 'c')) << "no side machines: chocolates only";
        station->DetachCustomer();
    }
    shop.SetValue("current_level", 10);  // k = 0, below the minimum
    SeedWhere([](const std::vector<uint32_t>& d) { return d[0] % 100 == 0; });
    boost::shared_ptr<VCustomer> tenth = Seated();
    tenth->GenerateOrders();
    EXPECT_EQ(tenth->GetOrders().size(), 1u) << "the tenth level orders singly";
}

TEST_F(OrderingTest, SideOrdersOneInSixThenSauceOrDrinkEvenly) {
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
        SeedWhere(
            [&](const std::vector<uint32_t>& d) { return d[1] % 6 == 0 && (d[2] % 2 == 1) == row.odd; });
        boost::shared_ptr<VCustomer> both = Seated();
        both->GenerateOrders();
        EXPECT_EQ(Kinds(both), row.kind);
        station->DetachCustomer();
    }
    shop.services->Deactivate("kSauce1");
    SeedWhere([](const std::vector<uint32_t>& d) { return d[1] % 6 == 0 && d[2] % 2 == 0; });
    boost::shared_ptr<VCustomer> drinkOnly = Seated();
    drinkOnly->GenerateOrders();
    EXPECT_EQ(Kinds(drinkOnly), "d") << "a drink machine alone still draws between the two";

    SeedWhere([](const std::vector<uint32_t>& d) { return d[1] % 6 != 0; });
    station->DetachCustomer();
    boost::shared_ptr<VCustomer> chocolate = Seated();
    chocolate->GenerateOrders();
    EXPECT_EQ(Kinds(chocolate), "c");
}

TEST_F(OrderingTest, TheBubbleShowsTheOrdersAndTheFirstIsCurrent) {
    SeedWhere([](const std::vector<uint32_t>&) { return true; });
    boost::shared_ptr<VCustomer> customer = Seated();
    customer->GenerateOrders();
    ASSERT_EQ(customer->GetOrders().size(), 1u);
    boost::shared_ptr<VCarriable> first = customer->GetOrders().front();
    customer->AttachThought(1);
    EXPECT_EQ(customer->GetCurrentOrder(), first);
    EXPECT_TRUE(customer->GetOrders().empty());
    EXPECT_TRUE(customer->HasMoreOrders()) << "the current order counts";
    ASSERT_EQ(customer->GetThought()->GetBubbles().size(), 1u);
    EXPECT_EQ(customer->GetThought()->GetBubbles()[0].first, 0) << "makeable: not reddish";
    EXPECT_EQ(first->GetParent(), customer->GetThought()->GetBubbles()[0].second);
}

}  // namespace
