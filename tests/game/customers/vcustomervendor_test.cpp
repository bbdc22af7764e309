// The customer catalogue: posse and locals by name, the random choice in
// name order, the skipped object keys, and the object templates' copies.
#include "game/customers/vcustomervendor.h"

#include <gtest/gtest.h>

#include "core/platform/platform.h"
#include "game/customers/vcustomer.h"
#include "game/customers/vthoughtbubble.h"
#include "game/machines/vcarriable.h"
#include "game/scene/vasset.h"
#include "tests/game/support/fixtureshop.h"

namespace {

// Loads the catalogue from small Lua tables and checks what its lookups return. Posse, locals and
// object templates are loaded by separate calls; a lookup by name tries the posse before the
// locals, while the random choice runs over both. Each test starts with a fresh shop, which
// supplies the tables and the seed.
class VendorTest : public ::testing::Test {
protected:
    FixtureShop shop;
};

TEST_F(VendorTest, ThePosseComesFirstAndObjectKeysAreSkipped) {
    boost::shared_ptr<VCustomerVendor> vendor = VCustomerVendor::Create();
    EXPECT_FALSE(vendor->GetRandomCustomer()) << "no kinds";
    // The name field is the key, not the table key: a is stored as "twin". The two object keys are
    // skipped although their letter case differs from the lower-case form used in the other test.
    vendor->LoadPosseFromTable(
        shop.Def("def = {a = {name = 'twin', tip = 1}, THOUGHT_BUBBLE = {name = 'bubble'}, anim_Menu = {name "
                 "= 'menu'},"
                 " b = {tip = 2}, c = {tip = 3}}"));
    vendor->LoadLocalsFromTable(shop.Def("def = {{name = 'twin', tip = 9}, {name = 'local', tip = 8}}"));
    EXPECT_EQ(vendor->GetPosse().size(), 2u) << "the object keys skipped, the unnamed ones share ''";
    EXPECT_EQ(vendor->GetPosse().count("bubble"), 0u);
    ASSERT_EQ(vendor->GetPosse().count(""), 1u);
    // Both lists have a twin. The tip of 1 comes from the posse, the 9 from the locals.
    EXPECT_EQ(vendor->GetCustomer("twin")->GetTip(), 1) << "the posse first";
    EXPECT_EQ(vendor->GetCustomer("local")->GetTip(), 8);
    EXPECT_EQ(vendor->GetLocals().size(), 2u) << "looking up changes nothing";

    // Candidates: posse "", "twin", then locals "local", "twin".
    const float tips[] = {vendor->GetPosse().at("")->GetTip(), 1, 8, 9};
    // A draw r picks candidate r modulo 4: r = 6 gives index 2, the local with tip 8. The local
    // twin, which a lookup by name cannot reach here, still has its place at index 3. The tip of
    // the unnamed entry is read from the posse, so the test does not rely on which of b and c was
    // kept.
    for (int draw = 0; draw < 8; ++draw) {
        shop.Seed(100 + draw);
        const uint32_t r = TPlatform::GetInstance()->Rand();
        // Reading r used up the draw, so the seed is set again for the real choice.
        shop.Seed(100 + draw);
        EXPECT_EQ(vendor->GetRandomCustomer()->GetTip(), tips[r % 4]) << draw;
    }

    vendor->LoadLocalsFromTable(boost::shared_ptr<VLuaStyle>());
    EXPECT_EQ(vendor->GetLocals().size(), 2u) << "an empty style changes nothing";
    // Unlike the locals, the posse is cleared before the style is looked at.
    vendor->LoadPosseFromTable(boost::shared_ptr<VLuaStyle>());
    EXPECT_TRUE(vendor->GetPosse().empty()) << "the posse is emptied all the same";
}

TEST_F(VendorTest, TemplateCopiesShowTheirAssets) {
    for (const char* file : {"clear.png", "bubble.png", "menu.png", "money.png"}) shop.Fake(file);
    boost::shared_ptr<VCustomerVendor> vendor = VCustomerVendor::Create();
    // Before the object tables are loaded there are no templates, so the getters return null.
    EXPECT_FALSE(vendor->GetThoughtBubble());
    EXPECT_FALSE(vendor->GetMenu());
    // The menu table also holds a second picture, so the check below shows that the one named menu
    // is chosen. Money and orderables have no table at all.
    vendor->LoadObjectsFromTable(
        shop.Def("def = {thought_bubble = {assets = {anim = false, transparent = {{file = 'clear.png'}},"
                 " bubble_single = {{file = 'bubble.png'}}}}, anim_menu = {assets = {anim = false, other = "
                 "{{file = 'money.png'}},"
                 " menu = {{file = 'menu.png'}}}}}"));
    boost::shared_ptr<VThoughtBubble> bubble = vendor->GetThoughtBubble();
    ASSERT_TRUE(bubble);
    EXPECT_STREQ(bubble->GetCurrentAsset()->GetName().c_str(), "transparent");
    EXPECT_TRUE(bubble->IsLeaf());
    // A new copy each time, so customers do not share a bubble.
    EXPECT_NE(vendor->GetThoughtBubble(), bubble);
    boost::shared_ptr<VObject> menu = vendor->GetMenu();
    EXPECT_STREQ(menu->GetCurrentAsset()->GetName().c_str(), "menu");
    ASSERT_TRUE(vendor->GetMoney()) << "a missing table leaves an empty template";
    EXPECT_FALSE(vendor->GetMoney()->GetCurrentAsset());
    boost::shared_ptr<VCarriable> orderables = vendor->GetOrderables();
    // The orderables need no table: they are there, with one hand, after a load that does not
    // mention them.
    ASSERT_TRUE(orderables);
    EXPECT_EQ(orderables->GetHands(), 1);

    // A customer made without a catalogue has no bubble. Init and AttachThought must get through
    // without one, and no order may appear.
    boost::shared_ptr<VCustomer> lone = VCustomer::Create(boost::shared_ptr<VCustomerVendor>());
    EXPECT_FALSE(lone->GetThought()) << "no catalogue, no bubble";
    lone->Init();
    lone->AttachThought(1);
    EXPECT_FALSE(lone->HasMoreOrders());
}

}  // namespace
