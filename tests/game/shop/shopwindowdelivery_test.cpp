// The gameplay screen as the zeppelin delivery's floor: the level's number
// and zeppelin orders, a thought bubble of the customers' kind, the scene
// the zeppelin joins, the payment of a delivered order; and a delivery
// machine in a running level whose shown order keeps the level open past
// its clock until the order is lost.
#include <gtest/gtest.h>

#include "game/customers/vthoughtbubble.h"
#include "game/machines/bzeppelin.h"
#include "game/machines/vchocolate.h"
#include "game/machines/vdelivery.h"
#include "game/machines/vshopbubble.h"
#include "game/machines/vshopfloor.h"
#include "game/machines/vstation.h"
#include "game/support/fixtureshop.h"
#include "gklib/support/imagewriter.h"
#include "tests/game/shop/shopfixture.h"

namespace {

const char kZones[] =
    "<ZoneController>"
    "<zone name='avatar'>"
    "<point name='start' x='100' y='400'/><point name='station18' x='590' y='300'/>"
    "<connection first='start' second='station18'/>"
    "</zone>"
    "</ZoneController>";

const char kStyle[] =
    "{ x = 0, y = 0, w = 800, h = 600,"
    "  location_grytviken = {"
    "    player = { startZone = 'avatar', startPoint = 'start', baseY = 300 },"
    "    chocolates = { c11 = { barType = 1, layerType = 2, option = 1,"
    "                           assets = { shape = { { file = 'c11.png' } } } },"
    "                   c02 = { barType = 0, layerType = 2, option = 2,"
    "                           assets = { shape = { { file = 'c02.png' } } } } },"
    "    stations = { station_d = { name = 'station18', stationType = 10, stationID = 18,"
    "      machines = { delivery = { assets = { base = { { file = 'delivery.png' } } },"
    "        bubble = { assets = { bubble_single = { { file = 'bubble.png' } } } },"
    "        children = { anim_boxing_front = { assets = { box = { { file = 'box.png' } } } },"
    "                     anim_boxing_back = { assets = { box = { { file = 'box.png' } } } } } } } } },"
    "    customers = { { name = 'regular', decay = 1000000 } } } }";

// Two truffle and bar orders; a customer due at the very end keeps the
// level from ending before its clock has run.
const char kLevel[] =
    "<location>grytviken</location><minutes>1</minutes>"
    "<customer><type>regular</type><station>station01</station><start>100</start></customer>"
    "<zeppelin><order type='chocolate' shape='truffle' mix='1' layers='1'/>"
    "<order type='chocolate' shape='bar' mix='2' layers='1'/></zeppelin>";

class ShopDeliveryTest : public ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        g.WriteAsset("zones/zones.xml", Quoted(kZones));
        for (const char* file : {"c11.png", "c02.png", "delivery.png", "bubble.png", "box.png"}) {
            g.WriteAsset(file, MakeSolidPng(8, 8, 0x603010));
        }
        services.reset(new FixtureServices);
        services->Activate("kDelivery1");
        VShopServices::Install(services);
    }
    void TearDown() override {
        VShopServices::Install(boost::shared_ptr<VShopServices>());
        ShopFixture::TearDown();
    }
    ShopWindow* Start() {
        Level(1, Quoted(kLevel));
        ShopWindow* shop = Build(kStyle);
        VValueManager::GetInstance()->SetValue(str("delivery_interval"), 500, false);
        VValueManager::GetInstance()->SetValue(str("delivery_variance"), 1, false);
        shop->LevelSetup();
        Run(1100);  // the count-down
        return shop;
    }

    boost::shared_ptr<FixtureServices> services;
};

TEST_F(ShopDeliveryTest, TheScreenAnswersTheDelivery) {
    Start();
    boost::shared_ptr<VShopFloor> floor = VShopFloor::Get();
    ASSERT_TRUE(floor);
    EXPECT_EQ(floor->GetLevelNumber(), 1);
    const std::list<VOrderInfo> orders = floor->GetZeppelinOrders();
    ASSERT_EQ(orders.size(), 2u);
    EXPECT_EQ(orders.front().mShape, kTruffle);
    EXPECT_EQ(orders.front().mMix, 1);
    EXPECT_EQ(orders.back().mShape, kBar);

    boost::shared_ptr<VObject> bubble = floor->CreateThoughtBubble();
    EXPECT_TRUE(boost::dynamic_pointer_cast<VThoughtBubble>(bubble));
    EXPECT_TRUE(boost::dynamic_pointer_cast<VShopBubble>(bubble));

    boost::shared_ptr<VSprite> kite = VSprite::Create("kite");
    floor->AddSceneObject(kite);
    EXPECT_EQ(kite->GetManager(), ShopWindow::GetSpriteManager());

    const float before = Value("current_level_total");
    floor->OrderComplete(40, TVec2(622, 246));
    EXPECT_EQ(Value("current_level_total"), before + 40);
    EXPECT_FALSE(floor->LevelIsComplete());
}

TEST_F(ShopDeliveryTest, AShownOrderHoldsTheLevelOpenUntilItIsLost) {
    ShopWindow* shop = Start();
    boost::shared_ptr<VStation> station = shop->GetStationByName("station18");
    ASSERT_TRUE(station);
    boost::shared_ptr<VDelivery> delivery =
        boost::dynamic_pointer_cast<VDelivery>(station->GetMachine(str("delivery")));
    ASSERT_TRUE(delivery);
    EXPECT_TRUE(delivery->IsVisible());
    EXPECT_EQ(delivery->GetZeppelin()->GetManager(), ShopWindow::GetSpriteManager());
    EXPECT_EQ(delivery->GetLevelNumber(), 1);

    for (unsigned t = 0; t < 3000 && delivery->GetState() != VDelivery::kOrderShown; t += 16) Frame();
    ASSERT_EQ(delivery->GetState(), VDelivery::kOrderShown);
    boost::shared_ptr<VThoughtBubble> bubble =
        boost::dynamic_pointer_cast<VThoughtBubble>(delivery->GetBubble());
    ASSERT_TRUE(bubble);
    ASSERT_EQ(bubble->GetBubbles().size(), 1u) << "the order icon in a bubble";
    EXPECT_EQ(delivery->GetOrder()->GetParent(), bubble->GetBubbles()[0].second);
    EXPECT_EQ(delivery->GetOrder()->GetShape(), kTruffle) << "the level's first order";

    // The clock runs out with the order shown: the level waits.
    Run(61000);
    EXPECT_TRUE(ShopWindow::LevelIsComplete());
    EXPECT_EQ(shop->GetEndTimeMs(), 0u);
    EXPECT_EQ(delivery->GetState(), VDelivery::kOrderShown);

    // Lost about 100 s after it showed; no new order once the level is
    // complete, and the level ends.
    for (unsigned t = 0; t < 45000 && shop->GetEndTimeMs() == 0; t += 16) Frame();
    EXPECT_NE(shop->GetEndTimeMs(), 0u);
    EXPECT_EQ(delivery->GetState(), VDelivery::kIdle);
    EXPECT_FALSE(delivery->GetOrder());
}

}  // namespace
