// Chocolate layers and chocolates: loading and comparing layers, the slots a
// chocolate may still take, shaping, the ingredient on the bucket, the
// comparisons with an order, the price, decay and the description.
#include "game/machines/vchocolate.h"

#include <gtest/gtest.h>

#include "game/machines/vchocolatevendor.h"
#include "game/scene/valphaeffect.h"
#include "game/scene/vluastyle.h"
#include "game/shop/vorderinfo.h"
#include "game/support/fixtureshop.h"

namespace {

class ChocolateTest : public ::testing::Test {
protected:
    // The vendor needs the shop's chocolates table, so `shop` has to stay declared before it.
    ChocolateTest() : vendor(VChocolateVendor::Create()) { vendor->LoadFromTable(shop.ChocolatesStyle()); }

    // An empty chocolate of the mix, put on the shop's clock so that shop.Advance decides how much
    // it ages. It does not decay unless asked to.
    boost::shared_ptr<VChocolate> Bucket(int mix, bool decays = false) {
        boost::shared_ptr<VChocolate> c = vendor->GetEmptyChocolate(mix, decays);
        c->SetClock(&shop.clock);
        return c;
    }
    // A bucket of `mix` shaped into `shape`.
    boost::shared_ptr<VChocolate> Shaped(int mix, eChocolateType shape, bool decays = false) {
        boost::shared_ptr<VChocolate> c = Bucket(mix, decays);
        EXPECT_TRUE(c->AddLayer(shape, kChocolateLayer, mix));
        return c;
    }

    FixtureShop shop;
    boost::shared_ptr<VChocolateVendor> vendor;
};

TEST_F(ChocolateTest, LayersLoadTheirKeysAndCompareByKindShapeAndOption) {
    // Created as a topping on purpose: loading an empty table has to overwrite the kind with the
    // default and not keep the one given to Create.
    boost::shared_ptr<VChocolateLayer> plain = VChocolateLayer::Create(kToppingLayer, kBar, 2);
    plain->LoadFromTable(shop.Def("def = {}"));
    EXPECT_EQ(plain->GetLayer(), kBucketLayer) << "no layerType: a bucket layer";
    EXPECT_EQ(plain->GetSpriteLayer(), 0);

    const struct {
        int kind;
        int spriteLayer;
    } kinds[] = {{0, 0}, {1, 2}, {2, 1}, {3, 3}, {4, 4}, {7, 0}};
    // Sprite layers do not follow the kinds in order: an ingredient (1) gets 2 and the chocolate
    // (2) gets 1. An unknown kind such as 7 is kept as it is but gets sprite layer 0. Create and
    // LoadFromTable have to agree on this.
    for (const auto& k : kinds) {
        boost::shared_ptr<VChocolateLayer> layer = VChocolateLayer::Create(kNoLayer, kNoShape, -1);
        layer->LoadFromTable(
            shop.Def(str::getFormatted("def = {layerType = %d, barType = 1, option = 2}", k.kind).c_str()));
        EXPECT_EQ(layer->GetLayer(), k.kind);
        EXPECT_EQ(layer->GetShape(), kTruffle);
        EXPECT_EQ(layer->GetOption(), 2);
        EXPECT_EQ(layer->GetSpriteLayer(), k.spriteLayer) << k.kind;
        EXPECT_EQ(VChocolateLayer::Create(static_cast<eChocolateLayer>(k.kind), kBar, 0)->GetSpriteLayer(),
                  k.spriteLayer);
    }

    boost::shared_ptr<VChocolateLayer> a = VChocolateLayer::Create(kBucketLayer, kNoShape, 0);
    boost::shared_ptr<VChocolateLayer> b = VChocolateLayer::Create(kBucketLayer, kNoShape, 1);
    EXPECT_FALSE(a->Compare(b));
    EXPECT_FALSE(a->Compare(boost::shared_ptr<VChocolateLayer>()));
    // Starts out different in kind and option, so the match below can only come from CopyTo.
    boost::shared_ptr<VChocolateLayer> copy = VChocolateLayer::Create(kNoLayer, kNoShape, -1);
    b->CopyTo(copy);
    EXPECT_TRUE(copy->Compare(b));
}

TEST_F(ChocolateTest, NewChocolatesAreNamedByTheCounter) {
    // The counter is static and goes up with chocolates made anywhere in the process, so it is set
    // to 0 for the names to be predictable. It is raised before use: the first name ends in 1.
    VChocolate::mChocCnt = 0;
    boost::shared_ptr<VChocolate> first = VChocolate::Create(vendor);
    boost::shared_ptr<VChocolate> second = VChocolate::Create(vendor);
    EXPECT_STREQ(first->GetName().c_str(), "chocolate_1");
    EXPECT_STREQ(second->GetName().c_str(), "chocolate_2");
    EXPECT_STREQ(first->GetType().c_str(), "chocolate");
    EXPECT_EQ(first->GetSpriteLayer(), 2);
    EXPECT_TRUE(first->IsLeaf());
    EXPECT_EQ(first->GetHands(), 1);
}

TEST_F(ChocolateTest, CanAddLayerByState) {
    boost::shared_ptr<VChocolate> fresh = VChocolate::Create(vendor);
    boost::shared_ptr<VChocolate> bucket = Bucket(1);
    boost::shared_ptr<VChocolate> stirred = Bucket(1);
    stirred->AddIngredient(0);
    boost::shared_ptr<VChocolate> shaped = Shaped(1, kBar);
    boost::shared_ptr<VChocolate> infused = Bucket(1);
    infused->AddLayer(kInfusion, kInfusionLayer, 0);
    boost::shared_ptr<VChocolate> topped = Shaped(1, kBar);
    topped->AddLayer(kBar, kToppingLayer, 0);
    // The index in `can` is the layer kind: bucket, ingredient, chocolate, infusion, topping. A
    // plain bucket may take any of the middle three, but once an ingredient is in, only shaping is
    // left. A shaped or infused chocolate takes just a topping, and after that nothing more.
    const struct {
        const char* state;
        boost::shared_ptr<VChocolate> chocolate;
        bool can[5];
    } cases[] = {
        {"new", fresh, {true, true, true, true, false}},
        {"bucket", bucket, {false, true, true, true, false}},
        {"bucket with ingredient", stirred, {false, false, true, false, false}},
        {"shaped", shaped, {false, false, false, false, true}},
        {"infusion", infused, {false, false, false, false, true}},
        {"topped", topped, {false, false, false, false, false}},
    };
    for (const auto& c : cases) {
        for (int layer = 0; layer < 5; ++layer) {
            EXPECT_EQ(c.chocolate->CanAddLayer(static_cast<eChocolateLayer>(layer)), c.can[layer])
                << c.state << " layer " << layer;
        }
    }
    EXPECT_EQ(infused->GetTopLayer(), 3);
    // One AddLayer call on a bucket gives a count of 2 here, while a bucket by itself counts 0.
    EXPECT_EQ(infused->GetNumLayers(), 2);
    EXPECT_TRUE(bucket->IsBucket());
    EXPECT_TRUE(stirred->IsBucket());
    EXPECT_FALSE(shaped->IsBucket());
}

TEST_F(ChocolateTest, TheIngredientShowsOnTheBucketAndComesWithTheShape) {
    boost::shared_ptr<VChocolate> c = Bucket(2);
    boost::shared_ptr<VObject> icon = c->GetLayer(kBucketLayer)->GetChildObject("icon");
    ASSERT_TRUE(icon);
    EXPECT_TRUE(icon->IsVisible());
    EXPECT_STREQ(icon->GetCurrentState().c_str(), "option_2");
    EXPECT_EQ(c->GetMixOption(), 2);

    c->AddIngredient(1);
    // Until the chocolate is shaped, the ingredient is only an overlay on the bucket's icon, with
    // its option as the state.
    boost::shared_ptr<VObject> overlay = icon->GetChildObject("overlay");
    ASSERT_TRUE(overlay);
    EXPECT_STREQ(overlay->GetCurrentState().c_str(), "option_1");
    EXPECT_EQ(c->GetNumLayers(), 0) << "no ingredient layer yet";

    // Shaping drops the bucket and turns the waiting ingredient into a real layer with the same
    // shape, so a single call fills two slots.
    c->AddLayer(kNovelty, kChocolateLayer, 2);
    EXPECT_FALSE(c->GetLayer(kBucketLayer));
    ASSERT_TRUE(c->GetLayer(kIngredientLayer));
    EXPECT_EQ(c->GetLayer(kIngredientLayer)->GetShape(), kNovelty);
    EXPECT_EQ(c->GetLayer(kIngredientLayer)->GetOption(), 1);
    EXPECT_EQ(c->GetNumLayers(), 2);
    EXPECT_EQ(c->GetShape(), kNovelty);
    EXPECT_EQ(c->GetChildren().size(), 2u);

    // Removing the top layer brings the top down to the highest filled slot.
    c->RemoveLayer(kChocolateLayer);
    // The ingredient's slot 1 is the highest one left after slot 2 is emptied; with no layer at
    // all the top is -1.
    EXPECT_EQ(c->GetTopLayer(), 1);
    c->RemoveLayer(kIngredientLayer);
    EXPECT_EQ(c->GetTopLayer(), -1);
}

TEST_F(ChocolateTest, TheConsoleTintColoursLayersAddedAfterwards) {
    boost::shared_ptr<VChocolate> before = Shaped(0, kBar);
    // The tint is looked up by layer kind when a layer is added, so the bar made above keeps its
    // colour. Pure red has no green, which is why green is the channel compared.
    VChocolateLayer::mChocTint[kToppingLayer] = TColor(1, 0, 0, 1);
    boost::shared_ptr<VChocolateLayer> top = before->AddLayer(kBar, kToppingLayer, 0);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->GetTint().g, 0.0f);
    EXPECT_EQ(before->GetLayer(kChocolateLayer)->GetTint().g, 1.0f) << "only the named kind";
    // The table is static, so a tint left in it would colour the toppings of later tests.
    VChocolateLayer::mChocTint.clear();
}

TEST_F(ChocolateTest, CompareSlotBySlotAndOneSidedSlotsDiffer) {
    boost::shared_ptr<VChocolate> a = Shaped(1, kBar);
    boost::shared_ptr<VChocolate> b = Shaped(1, kBar);
    EXPECT_TRUE(a->Compare(b));
    EXPECT_FALSE(a->Compare(boost::shared_ptr<VChocolate>()));
    b->AddLayer(kBar, kToppingLayer, 2);
    EXPECT_FALSE(a->Compare(b)) << "other has a topping, this one none";
    EXPECT_FALSE(b->Compare(a)) << "this one has a topping, other none";
    // Both have a topping now, but options 1 and 2 differ.
    a->AddLayer(kBar, kToppingLayer, 1);
    EXPECT_FALSE(a->Compare(b));

    // An order continues a carried bar at the topping with option 2.
    boost::shared_ptr<VChocolate> carried = Shaped(1, kBar);
    // Asks whether the carried chocolate would match this one once a layer of the given kind and
    // option is put on it. The milk bar plus topping 2 is exactly `b`. Another option, another
    // kind, nothing carried or a different mix underneath all fail.
    EXPECT_TRUE(b->CompareWithLayer(carried, kToppingLayer, 2));
    EXPECT_FALSE(b->CompareWithLayer(carried, kToppingLayer, 1));
    EXPECT_FALSE(b->CompareWithLayer(carried, kToppingLayer, -1));
    EXPECT_FALSE(b->CompareWithLayer(carried, kBucketLayer, 0));
    EXPECT_FALSE(b->CompareWithLayer(boost::shared_ptr<VChocolate>(), kToppingLayer, 2));
    EXPECT_FALSE(b->CompareWithLayer(Shaped(0, kBar), kToppingLayer, 2)) << "another mix below";
}

TEST_F(ChocolateTest, PriceByLayersAndQualityUpgrades) {
    // Each counted layer costs 10, and an active quality upgrade for its option adds 10 x 0.5 = 5.
    // The bar with its topping costs 20, then 25 with the topping upgrade. A bucket has no counted
    // layers and costs nothing.
    shop.SetValue("layer_price", 10);
    shop.SetValue("layer_quality_modifier", 0.5f);
    boost::shared_ptr<VChocolate> c = Shaped(1, kBar);
    EXPECT_FLOAT_EQ(Bucket(1)->GetCost(), 0.0f);
    c->AddLayer(kBar, kToppingLayer, 2);
    EXPECT_FLOAT_EQ(c->GetCost(), 20.0f);
    // The upgrade's number is one above the option: topping 2 goes with Q3, and mix 1 with Q2
    // further down.
    shop.services->Activate("kToppingQ3");
    EXPECT_FLOAT_EQ(c->GetCost(), 25.0f);

    // An ordered chocolate has no machine-set mix: the chocolate layer's
    // own option names its quality upgrade.
    VOrderInfo order(kChocolateOrder);
    order.mShape = kBar;
    order.mMix = 1;
    order.mLayerCount = 1;
    boost::shared_ptr<VChocolate> ordered = vendor->GetChocolate(order, true);
    EXPECT_EQ(ordered->GetNumLayers(), 1);
    EXPECT_FLOAT_EQ(ordered->GetCost(), 10.0f);
    shop.services->Activate("kMixerQ2");
    EXPECT_FLOAT_EQ(ordered->GetCost(), 15.0f);
}

TEST_F(ChocolateTest, DecayCountsOnceAndEndsWithTheFade) {
    // Freshness starts at 100, and 100 / 0.015625 = 6400. Each 800 ms step takes off 12.5, which
    // is exact in binary, so eight steps land on 0 without rounding.
    shop.SetValue("chocolate_decay_rate", 0.015625f);  // exact in binary: 6400 ms
    shop.SetValue("chocolate_fade_time", 500);
    boost::shared_ptr<VChocolate> c = Shaped(0, kTruffle, true);
    boost::shared_ptr<VChocolate> keeps = Shaped(0, kTruffle, false);
    boost::shared_ptr<VChocolate> bucket = Bucket(0, true);
    shop.Advance(100);  // an update at clock time 0 reads as none
    // This first update only gives each chocolate its starting time; the ageing is counted from
    // here.
    for (const auto& each : {c, keeps, bucket}) {
        each->Update(false);
    }
    unsigned elapsed = 0;
    // The 20000 ms limit makes a chocolate that never decays fail the check below and not hang the
    // test.
    while (c->GetFreshness() > 0 && elapsed < 20000) {
        shop.Advance(800);
        elapsed += 800;
        for (const auto& each : {c, keeps, bucket}) {
            each->Update(false);
        }
    }
    EXPECT_EQ(elapsed, 6400u);
    EXPECT_FLOAT_EQ(keeps->GetFreshness(), 100.0f);
    // This one was made with decay switched on, so it stays fresh because it is still a bucket:
    // only shaped chocolates age.
    EXPECT_FLOAT_EQ(bucket->GetFreshness(), 100.0f);
    ASSERT_TRUE(c->GetFadeEffect());
    EXPECT_FALSE(c->HasDecayed()) << "still fading";
    EXPECT_FLOAT_EQ(shop.GetValue("decayed_this_level", 0), 1.0f);

    // Cancelling effects keeps the fade.
    c->CancelEffects();
    EXPECT_TRUE(c->HasEffect(c->GetFadeEffect()));

    // Four steps of 200 ms take the fade past its 500 ms. The chocolate is in no scene, so the
    // test updates the effect itself, and before the chocolate, which then sees it finished.
    for (int i = 0; i < 4; ++i) {
        shop.Advance(200);
        c->GetFadeEffect()->OnUpdate(false);
        c->Update(false);
    }
    EXPECT_TRUE(c->HasDecayed());
    EXPECT_FLOAT_EQ(shop.GetValue("decayed_this_level", 0), 1.0f) << "counted once";

    // Paused updates keep the freshness.
    boost::shared_ptr<VChocolate> paused = Shaped(0, kBar, true);
    paused->Update(true);
    // Unpaused, this second would cost 1000 x 0.015625 = 15.625 points of freshness.
    shop.Advance(1000);
    paused->Update(true);
    EXPECT_FLOAT_EQ(paused->GetFreshness(), 100.0f);
}

TEST_F(ChocolateTest, Descriptions) {
    boost::shared_ptr<VChocolate> bar = Bucket(1);
    // The ingredient has to go in before the shape, as a shaped chocolate no longer takes one.
    bar->AddIngredient(1);
    bar->AddLayer(kBar, kChocolateLayer, 1);
    bar->AddLayer(kBar, kToppingLayer, 2);
    // Mix, ingredient, shape and topping in the order they were added. Mixes appear by name (0
    // dark, 1 milk, 2 white), ingredients and toppings by number. Parts that are absent are left
    // out, down to the empty brackets of a new chocolate.
    EXPECT_STREQ(bar->ToString().c_str(), "(milk,ingredient:1,bar,topping:2)");

    boost::shared_ptr<VChocolate> infused = Bucket(2);
    infused->AddLayer(kInfusion, kInfusionLayer, 0);
    // An infusion's option is written as its filling, after the shape.
    EXPECT_STREQ(infused->ToString().c_str(), "(white,infusion,filling:0)");
    EXPECT_STREQ(Bucket(0)->ToString().c_str(), "(dark)");
    EXPECT_STREQ(VChocolate::Create(vendor)->ToString().c_str(), "()");
}

}  // namespace
