// The chocolate vendor: templates from the "chocolates" table, the
// capability from the station upgrades, display lists and their influence,
// copies of templates, the empty bucket, composed orders and makeability.
#include "game/machines/vchocolatevendor.h"

#include <gtest/gtest.h>

#include "game/machines/vchocolate.h"
#include "game/scene/vluastyle.h"
#include "game/shop/vorderinfo.h"
#include "game/support/fixtureshop.h"
#include "gklib/support/dbgcapture.h"

namespace {

// The digit is one more than the option it unlocks: kMixer2 stands for mix 1. For the presses it
// is one more than the shape, so kPress3 gives shape 2.
const char* const kAllUpgrades[] = {"kMixer1",      "kMixer2",    "kMixer3",   "kIngredient1", "kIngredient2",
                                    "kIngredient3", "kTopping1",  "kTopping2", "kTopping3",    "kInfusion1",
                                    "kInfusion2",   "kInfusion3", "kPress1",   "kPress2",      "kPress3"};

class VendorTest : public ::testing::Test {
protected:
    VendorTest() : vendor(VChocolateVendor::Create()) {
        vendor->LoadFromTable(shop.ChocolatesStyle());
        // Seeded for each test, so the random choices don't depend on which tests ran before.
        shop.Seed(4242);
    }
    void ActivateAll() {
        for (const char* name : kAllUpgrades) {
            shop.services->Activate(name);
        }
        // Upgrades take effect in the vendor only when the capability is updated, so this call has
        // to follow the loop.
        vendor->UpdateCapability(true);
    }
    static VOrderInfo Order(int shape, int count) {
        // The mix and the layer options keep their defaults; a test that wants them fixed sets
        // them on the returned order.
        VOrderInfo order(kChocolateOrder);
        order.mShape = shape;
        order.mLayerCount = count;
        return order;
    }
    // The filled slots 1..4 as a text, e.g. "2.4".
    static std::string Slots(const boost::shared_ptr<VChocolate>& c) {
        std::string slots;
        for (int slot = 1; slot < 5; ++slot) {
            if (c->GetLayer(slot)) {
                // The dot goes before each number except the first, and slots are visited in
                // rising order, so equal sets of layers give equal texts.
                slots += (slots.empty() ? "" : ".") + std::to_string(slot);
            }
        }
        return slots;
    }
    // A shaped chocolate on display (made as the machines make it).
    boost::shared_ptr<VChocolate> Made(int mix, eChocolateType shape, int topping) {
        boost::shared_ptr<VChocolate> c = vendor->GetEmptyChocolate(mix, false);
        c->AddLayer(shape, kChocolateLayer, mix);
        // A negative topping means a chocolate without one.
        if (topping >= 0) {
            c->AddLayer(shape, kToppingLayer, topping);
        }
        return c;
    }

    // Declared before the vendor, so it is built first and destroyed last.
    FixtureShop shop;
    boost::shared_ptr<VChocolateVendor> vendor;
};

TEST_F(VendorTest, TemplatesByShapeLayerAndOption) {
    const VChocolateVendor::TemplateMap& templates = vendor->GetTemplates();
    // The keys are shape, then layer, then option. Shape -1 holds the bucket, which belongs to no
    // shape; its presence is asserted first because at() throws on a missing key.
    ASSERT_EQ(templates.count(-1), 1u);
    EXPECT_EQ(templates.at(-1).at(0).size(), 1u);
    EXPECT_EQ(templates.at(0).at(2).size(), 3u);
    EXPECT_EQ(templates.at(3).count(1), 0u) << "no ingredient for infusions";
    EXPECT_EQ(templates.at(3).at(3).size(), 3u);

    boost::shared_ptr<VChocolateLayer> copy = vendor->GetLayer(kTruffle, kToppingLayer, 2);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetShape(), kTruffle);
    EXPECT_EQ(copy->GetLayer(), kToppingLayer);
    EXPECT_EQ(copy->GetOption(), 2);
    EXPECT_NE(copy, vendor->GetLayer(kTruffle, kToppingLayer, 2)) << "a fresh copy each time";
    // Three misses, one at each level: an option past the last, a layer the shape doesn't have,
    // and an unknown shape. Each gives an empty pointer.
    EXPECT_FALSE(vendor->GetLayer(kTruffle, kToppingLayer, 3));
    EXPECT_FALSE(vendor->GetLayer(kInfusion, kIngredientLayer, 0));
    EXPECT_FALSE(vendor->GetLayer(static_cast<eChocolateType>(9), kToppingLayer, 0));

    // Loading replaces what was there, so an empty style leaves no templates at all.
    vendor->LoadFromTable(boost::shared_ptr<VLuaStyle>());
    EXPECT_TRUE(vendor->GetTemplates().empty());
    // The vendor still returns a chocolate here, not null. A top layer of -1 tells it from a
    // bucket, whose top layer is 0.
    boost::shared_ptr<VChocolate> none = vendor->GetEmptyChocolate(1, true);
    EXPECT_EQ(none->GetTopLayer(), -1) << "no bucket template: no layer";
    EXPECT_TRUE(none->Decays());
}

TEST_F(VendorTest, ALayerKindWithoutSlotIsSkippedAndNeverIndexesAChocolate) {
    DbgCapture dbg;
    // Layer 7 and layer -1 lie outside the slots 0 to 4. The entry "good" in the same table must
    // still load, so a refused entry may not end the loading.
    vendor->LoadFromTable(
        shop.Def("def = {odd = {barType = 0, layerType = 7, option = 0}, low = {barType = 0, layerType = -1},"
                 " good = {barType = 0, layerType = 4, option = 1}, note = 'not a table'}"));
    EXPECT_EQ(dbg.lines().size(), 2u);
    EXPECT_TRUE(dbg.contains("(0, 7, 0)"));
    EXPECT_EQ(vendor->GetTemplates().at(0).count(7), 0u);
    EXPECT_TRUE(vendor->GetLayer(kBar, kToppingLayer, 1));

    // A layer of such a kind handed to a chocolate is refused.
    boost::shared_ptr<VChocolate> c = VChocolate::Create(vendor);
    // This layer is made directly and never passes the check done on loading, so AddLayer has to
    // test the slot itself. No child may remain either, or the refused layer would still be part
    // of the chocolate.
    c->AddLayer(VChocolateLayer::Create(static_cast<eChocolateLayer>(7), kBar, 0));
    EXPECT_EQ(c->GetTopLayer(), -1);
    EXPECT_TRUE(c->GetChildren().empty());
}

TEST_F(VendorTest, CapabilityFollowsTheSixteenUpgradeChecks) {
    vendor->UpdateCapability(true);
    // kInfusion1 is asked twice, first for filling 0 and at the end for shape 3 itself. Infusions
    // have no press, so their first upgrade also unlocks the shape.
    const std::vector<std::string> order = {
        "kMixer1/station",      "kMixer2/station",      "kMixer3/station",    "kIngredient1/station",
        "kIngredient2/station", "kIngredient3/station", "kTopping1/station",  "kTopping2/station",
        "kTopping3/station",    "kInfusion1/station",   "kInfusion2/station", "kInfusion3/station",
        "kPress1/station",      "kPress2/station",      "kPress3/station",    "kInfusion1/station"};
    EXPECT_EQ(shop.services->asked, order);
    EXPECT_TRUE(vendor->GetCapabilityShapes().empty());

    shop.services->Activate("kMixer2");
    shop.services->Activate("kInfusion2");
    shop.services->Activate("kPress3");
    shop.services->Activate("kInfusion1");
    vendor->UpdateCapability(true);
    EXPECT_EQ(vendor->GetCapabilityShapes(), (std::set<int>{2, 3}));
    // Mix 1 is entered for all four shapes, although just shapes 2 and 3 can be made at this
    // point. Options and shapes are recorded apart, so a check of makeability needs both.
    for (int shape = 0; shape < 4; ++shape) {
        EXPECT_EQ(vendor->GetCapability().at(shape).at(2), (std::set<int>{1})) << shape;
    }
    EXPECT_EQ(vendor->GetCapability().at(3).at(3), (std::set<int>{0, 1}));
    EXPECT_EQ(vendor->GetCapability().at(0).count(3), 0u) << "infusions only for shape 3";

    shop.services->Deactivate("kInfusion1");
    shop.services->Deactivate("kMixer2");
    vendor->UpdateCapability(true);
    // Without kInfusion1 shape 3 is gone, yet filling 1 stays listed for it through kInfusion2.
    // The update also drops what is no longer bought; the mix set for shape 0 remains as an empty
    // set.
    EXPECT_EQ(vendor->GetCapabilityShapes(), (std::set<int>{2}));
    EXPECT_TRUE(vendor->GetCapability().at(0).at(2).empty());
    EXPECT_EQ(vendor->GetCapability().at(3).at(3), (std::set<int>{1}));

    // Lookups never enter anything.
    const VChocolateVendor::CapabilityMap before = vendor->GetCapability();
    EXPECT_FALSE(vendor->GetRandomLayer(kNoShape, kToppingLayer, true));
    EXPECT_FALSE(vendor->GetRandomLayer(kBar, kInfusionLayer, true));
    EXPECT_FALSE(vendor->CanCreate(vendor->GetEmptyChocolate(0, false)));
    EXPECT_EQ(vendor->GetCapability(), before);
}

TEST_F(VendorTest, MaxLayersClampAndFollowTheEndlessClock) {
    EXPECT_EQ(vendor->GetMaxLayers(), 3);
    // Values are held within 1 to 3: -4 and 0 become 1, and 7 becomes 3.
    const int counts[][2] = {{0, 1}, {-4, 1}, {1, 1}, {2, 2}, {3, 3}, {7, 3}};
    for (const auto& c : counts) {
        vendor->SetMaxLayers(c[0]);
        EXPECT_EQ(vendor->GetMaxLayers(), c[1]) << c[0];
    }
    shop.SetValue("endless_two_layers", 2);
    shop.SetValue("endless_three_layers", 5);
    // Both limits are inclusive: 1.5 minutes still gives one layer, 2 gives two and 5 gives three.
    // The first row also shows that the clock can lower the count, since the loop above left it at
    // 3.
    const float minutes[][2] = {{0, 1}, {1.5f, 1}, {2, 2}, {4, 2}, {5, 3}, {30, 3}};
    for (const auto& m : minutes) {
        vendor->UpdateMaxLayers(m[0]);
        EXPECT_EQ(vendor->GetMaxLayers(), m[1]) << m[0];
    }
}

TEST_F(VendorTest, DisplayListsAndTheirInfluence) {
    // The two differ in mix and shape in opposite ways, mix 0 with shape 1 and mix 1 with shape 0,
    // and share topping 2. This shows below which value a list holds.
    boost::shared_ptr<VChocolate> a = Made(0, kTruffle, 2);
    boost::shared_ptr<VChocolate> b = Made(1, kBar, 2);
    vendor->AddDisplayChocolate(a);
    vendor->AddDisplayChocolate(b);
    vendor->AddDisplayChocolate(vendor->GetEmptyChocolate(2, false));  // buckets are not shown
    vendor->AddDisplayChocolate(boost::shared_ptr<VChocolate>());
    EXPECT_EQ(vendor->GetDisplayLists().at(0), (std::set<int>{0, 1}));
    EXPECT_EQ(vendor->GetDisplayLists().at(2), (std::set<int>{0, 1}));
    EXPECT_EQ(vendor->GetDisplayLists().at(4), (std::set<int>{2}));
    vendor->RemoveDisplayChocolate(a);
    EXPECT_TRUE(vendor->GetDisplayLists().at(4).empty()) << "a set: the shared topping goes";
    // List 2 holds shapes, not mixes: taking away the truffle, shape 1 with mix 0, leaves the
    // bar's shape 0. A list of mixes would have kept 1.
    EXPECT_EQ(vendor->GetDisplayLists().at(2), (std::set<int>{0}));

    EXPECT_EQ(vendor->GetDisplayInfluence(kToppingLayer, -7), -7) << "empty list";
    EXPECT_EQ(vendor->GetDisplayInfluence(static_cast<eChocolateLayer>(5), -7), -7);
    EXPECT_EQ(vendor->GetDisplayInfluence(kChocolateLayer, -7), -7) << "weight 0 wins only on a roll of 0";
    shop.SetValue("display_influence_shape", 100);
    // The outcome depends on a roll, so it is repeated. With weight 100 the display wins each time
    // and gives 0, the one shape left on show.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(vendor->GetDisplayInfluence(kChocolateLayer, -7), 0);
    }
    vendor->ClearDisplayChocolates();
    // The weight is still 100, but with nothing on show the caller's own value comes back.
    EXPECT_EQ(vendor->GetDisplayInfluence(kChocolateLayer, -7), -7);
}

TEST_F(VendorTest, TheEmptyBucketShowsItsMix) {
    boost::shared_ptr<VChocolate> c = vendor->GetEmptyChocolate(1, true);
    ASSERT_TRUE(c->GetLayer(kBucketLayer));
    EXPECT_EQ(c->GetTopLayer(), 0);
    // The mix is known although the chocolate slot is still empty; the bucket's icon takes its
    // state from it, "option_1" for mix 1.
    EXPECT_EQ(c->GetMixOption(), 1);
    EXPECT_TRUE(c->Decays());
    boost::shared_ptr<VObject> icon = c->GetLayer(kBucketLayer)->GetChildObject("icon");
    ASSERT_TRUE(icon);
    EXPECT_TRUE(icon->IsVisible());
    EXPECT_STREQ(icon->GetCurrentState().c_str(), "option_1");
    // Mix 9 has no picture state, so the icon falls back to "default" and the bucket is still
    // made.
    boost::shared_ptr<VObject> odd = vendor->GetEmptyChocolate(9, false)->GetLayer(0)->GetChildObject("icon");
    EXPECT_STREQ(odd->GetCurrentState().c_str(), "default");
}

TEST_F(VendorTest, ComposedOrdersOnAFixedSeed) {
    ActivateAll();
    // Order kinds other than chocolate give an empty pointer, so callers must test the result.
    EXPECT_FALSE(vendor->GetChocolate(VOrderInfo(kSauceOrder), true)) << "sauce";
    EXPECT_FALSE(vendor->GetChocolate(VOrderInfo(kDrinkOrder), true));

    bool sawIngredient = false;
    bool sawTopping = false;
    for (int i = 0; i < 40; ++i) {
        // A bar of two layers: the chocolate and an ingredient or a topping.
        boost::shared_ptr<VChocolate> bar = vendor->GetChocolate(Order(kBar, 2), true);
        const std::string slots = Slots(bar);
        EXPECT_TRUE(slots == "1.2" || slots == "2.4") << slots;
        sawIngredient |= slots == "1.2";
        sawTopping |= slots == "2.4";
        EXPECT_EQ(bar->GetShape(), kBar);
        EXPECT_TRUE(vendor->CanCreate(bar));

        // An infusion of one layer carries its filling.
        EXPECT_EQ(Slots(vendor->GetChocolate(Order(kInfusion, 1), true)), "2.3");

        // Three layers with an ingredient asked with any option: added once.
        VOrderInfo anyIngredient = Order(kNovelty, 3);
        anyIngredient.mLayerOptions[kIngredientLayer] = VOrderInfo::kAnyOption;
        // The requested ingredient counts towards the three layers, which leaves one place for the
        // topping. Had it been counted twice, slot 4 would be missing.
        EXPECT_EQ(Slots(vendor->GetChocolate(anyIngredient, true)), "1.2.4");

        // Three layers with a topping asked with any option.
        VOrderInfo anyTopping = Order(kTruffle, 3);
        anyTopping.mLayerOptions[kToppingLayer] = VOrderInfo::kAnyOption;
        EXPECT_EQ(Slots(vendor->GetChocolate(anyTopping, true)), "1.2.4");

        // Any shape of three layers.
        boost::shared_ptr<VChocolate> any = vendor->GetChocolate(Order(VOrderInfo::kAnyShape, 3), true);
        // The shape is free here, so the filled slots vary and only their number can be compared.
        EXPECT_EQ(any->GetNumLayers(), 3) << Slots(any);
    }
    EXPECT_TRUE(sawIngredient && sawTopping) << "the coin falls both ways";

    // Requests that do not fit the shape are dropped.
    VOrderInfo infusedIngredient = Order(kInfusion, 2);
    // An infusion has no ingredient, so the request is ignored and the second layer is the
    // filling.
    infusedIngredient.mLayerOptions[kIngredientLayer] = 1;
    EXPECT_EQ(Slots(vendor->GetChocolate(infusedIngredient, true)), "2.3");
    VOrderInfo barInfusion = Order(kBar, 1);
    barInfusion.mLayerOptions[kInfusionLayer] = 2;
    // The order is still filled without the unsuitable filling: what remains is a plain bar, not
    // an empty pointer.
    EXPECT_EQ(Slots(vendor->GetChocolate(barInfusion, true)), "2");

    // Fixed options and mix are kept.
    VOrderInfo fixed = Order(kNovelty, 2);
    fixed.mMix = 2;
    fixed.mLayerOptions[kToppingLayer] = 1;
    boost::shared_ptr<VChocolate> exact = vendor->GetChocolate(fixed, true);
    // The named topping takes the second place each time, where an open order of two layers would
    // leave ingredient or topping to chance.
    EXPECT_EQ(Slots(exact), "2.4");
    EXPECT_EQ(exact->GetLayer(kChocolateLayer)->GetOption(), 2);
    EXPECT_EQ(exact->GetLayer(kToppingLayer)->GetOption(), 1);
}

TEST_F(VendorTest, WithoutCapabilityAnyShapeIsNoneAndHasNoLayers) {
    // No upgrade is active and the capability was never updated, so there is no shape to choose
    // from. The result is still an object, unlike the empty pointer for a sauce order, and
    // CanCreate is what turns it down.
    boost::shared_ptr<VChocolate> c = vendor->GetChocolate(Order(VOrderInfo::kAnyShape, 2), true);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->GetShape(), kNoShape);
    EXPECT_EQ(c->GetNumLayers(), 0);
    EXPECT_FALSE(vendor->CanCreate(c));
    EXPECT_TRUE(vendor->GetCapability().empty()) << "nothing entered by the lookups";
}

TEST_F(VendorTest, ATruffleOnShowWinsEveryShapeButInfusion) {
    ActivateAll();
    vendor->AddDisplayChocolate(Made(1, kTruffle, -1));
    shop.SetValue("display_influence_shape", 100);
    for (int i = 0; i < 20; ++i) {
        // The display overrides even a shape the order names: a bar is asked for and a truffle
        // comes. An ordered infusion is exempt and keeps its shape.
        EXPECT_EQ(vendor->GetChocolate(Order(kBar, 1), true)->GetShape(), kTruffle);
        EXPECT_EQ(vendor->GetChocolate(Order(VOrderInfo::kAnyShape, 2), true)->GetShape(), kTruffle);
        EXPECT_EQ(vendor->GetChocolate(Order(kInfusion, 1), true)->GetShape(), kInfusion);
    }
}

TEST_F(VendorTest, CanCreateTestsShapeAndEveryLayerOption) {
    // These three unlock shape 0, mix 0 and topping 0. Each refused chocolate below departs from
    // the accepted one in topping, mix or shape, so each part of the test is seen to refuse by
    // itself.
    shop.services->Activate("kPress1");
    shop.services->Activate("kMixer1");
    shop.services->Activate("kTopping1");
    vendor->UpdateCapability(true);
    EXPECT_FALSE(vendor->CanCreate(boost::shared_ptr<VChocolate>()));
    EXPECT_TRUE(vendor->CanCreate(Made(0, kBar, 0)));
    EXPECT_FALSE(vendor->CanCreate(Made(0, kBar, 1))) << "topping 1 not bought";
    EXPECT_FALSE(vendor->CanCreate(Made(1, kBar, -1))) << "milk not bought";
    EXPECT_FALSE(vendor->CanCreate(Made(0, kTruffle, -1))) << "no truffle press";
}

}  // namespace
