// The shipped customers on a real OpenGL window: the location's "objects"
// and "customers" tables and the posse (data/scripts/customers.lua over the
// built pictures) load into the catalogue; five customers sit at five
// tables in the five moods, one reading the menu card, one with two
// orders (the second reddish: the drink machine is not bought), one with a
// dark bar the shop can make and a truffle it cannot press yet (reddish),
// one leaving its coins; a payment and a combo text float above. The frame
// is compared with a golden image and written to build/customers_shop.png.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/files/file.h"
#include "core/files/filesystem.h"
#include "core/platform/clock.h"
#include "core/render/renderer.h"
#include "core/script/luatable.h"
#include "core/script/script.h"
#include "game/app/vvaluemanager.h"
#include "game/customers/vcustomer.h"
#include "game/customers/vcustomervendor.h"
#include "game/customers/vthoughtbubble.h"
#include "game/machines/estationtype.h"
#include "game/machines/vchocolatevendor.h"
#include "game/machines/vshopfloor.h"
#include "game/machines/vshopservices.h"
#include "game/machines/vstation.h"
#include "game/scene/vassetmanager.h"
#include "game/scene/vluastyle.h"
#include "game/scene/vspritemanager.h"
#include "game/shop/vcombotext.h"
#include "game/shop/vorderinfo.h"
#include "game/shop/vpaymenttext.h"
#include "gklib/core/ui/probewindow.h"
#include "gklib/support/glenv.h"
#include "gklib/support/golden.h"
#include "gklib/support/imagewriter.h"
#include "gklib/support/luaeval.h"
#include "gklib/support/oggtone.h"

namespace {

// The sauce machine and the first location's first machines: the dark mix
// and the bar press.
class FirstMachines : public VShopServices {
public:
    bool IsUpgradeActive(str name, str category) override {
        return category == str("station") &&
               (name == str("kSauce1") || name == str("kMixer1") || name == str("kPress1"));
    }
    bool TutorialInEffect() override { return false; }
};

// The shop floor as the customers see it: only its chocolate vendor.
class VendorFloor : public VShopFloor {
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

class ShippedCustomersGlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.Ready());
        ASSERT_TRUE(gkSetWorkingFolder(GK_DATA_DIR));
        TFile::ScanForResources();
        ASSERT_TRUE(TFile::Exists(str("customers/regular_base.png"))) << GK_DATA_DIR << " is not built";
        VShopServices::Install(boost::shared_ptr<VShopServices>(new FirstMachines));
        script = new TScript(nullptr);
        clock.Start();
    }
    void TearDown() override {
        VShopFloor::Install(boost::shared_ptr<VShopFloor>());
        VShopServices::Install(boost::shared_ptr<VShopServices>());
        VValueManager::DestroyInstance();
        delete script;
        VAssetManager::GetInstance()->ReleaseAssets();
        EXPECT_EQ(gl.GLError(), 0u);
    }
    boost::shared_ptr<VLuaStyle> Global(const char* name) {
        lua_getglobal(script->GetState(), name);
        return VLuaStyle::Adopt(new TLuaTable(script->GetState()), boost::shared_ptr<VLuaStyle>());
    }

    GLTestEnv gl;
    TUiEnv ui;
    TScript* script = nullptr;
    TClock clock;
};

TEST_F(ShippedCustomersGlTest, FiveMoodsTheMenuTwoOrdersAndCoins) {
    ASSERT_EQ(LuaRun(script->GetState(), "objects, customers, posse = dofile('scripts/customers.lua')"), "");
    boost::shared_ptr<VCustomerVendor> vendor = VCustomerVendor::Create();
    vendor->LoadObjectsFromTable(Global("objects"));
    vendor->LoadLocalsFromTable(Global("customers"));
    vendor->LoadPosseFromTable(Global("posse"));
    ASSERT_EQ(vendor->GetLocals().count("regular"), 1u) << "the first location's scripted kind";
    EXPECT_EQ(vendor->GetPosse().size(), 2u);

    ASSERT_EQ(LuaRun(script->GetState(), "chocolates = dofile('scripts/chocolates.lua')"), "");
    boost::shared_ptr<VendorFloor> floor(new VendorFloor);
    floor->vendor = VChocolateVendor::Create();
    floor->vendor->LoadFromTable(Global("chocolates"));
    floor->vendor->UpdateCapability(true);
    VShopFloor::Install(floor);

    ui.Platform().GetRandom().Seed(38);  // the coins' places
    boost::shared_ptr<VSpriteManager> scene = VSpriteManager::Create();
    scene->SetClock(&clock);
    const float patience[] = {100, 70, 50, 30, 10};
    std::vector<boost::shared_ptr<VCustomer>> seated;
    for (int i = 0; i < 5; ++i) {
        boost::shared_ptr<VStation> table = VStation::Create(0, kStationCustomerTable);
        table->SetClock(&clock);
        table->SetPosition(TVec2(90 + 155 * i, 330));
        scene->AddObject(table);
        boost::shared_ptr<VCustomer> customer = vendor->GetCustomer(i == 4 ? "granny" : "regular");
        ASSERT_TRUE(customer);
        customer->SetClock(&clock);
        scene->AddObject(customer);
        customer->SetActive(table, patience[i]);
        customer->SetPosition(TVec2(90 + 155 * i, 300));
        customer->UpdateMood();
        seated.push_back(customer);
    }
    // The second orders a sauce and a drink; the drink machine is missing.
    VOrderInfo sauce(kSauceOrder), drink(kDrinkOrder);
    seated[1]->AddOrder(sauce);
    seated[1]->AddOrder(drink);
    seated[1]->SetState(kWaitingForOrder);
    seated[1]->AttachThought(1);
    seated[1]->SetMood(seated[1]->GetMood());
    // The fourth wants a dark bar, then a truffle the shop cannot press.
    VOrderInfo bar(kChocolateOrder), truffle(kChocolateOrder);
    bar.mShape = kBar;
    bar.mMix = 0;
    bar.mLayerCount = 1;
    truffle.mShape = kTruffle;
    truffle.mMix = 0;
    truffle.mLayerCount = 1;
    seated[3]->AddOrder(bar);
    seated[3]->AddOrder(truffle);
    seated[3]->SetState(kWaitingForOrder);
    seated[3]->AttachThought(1);
    seated[3]->SetMood(seated[3]->GetMood());
    // The third reads the menu.
    seated[2]->SetState(kReadingMenu);
    seated[2]->SetMood(seated[2]->GetMood());
    seated[2]->GetThought()->NextBubble();
    // The fifth leaves: money on the table.
    seated[4]->SetMoney(30);
    seated[4]->SetState(kServed);
    seated[4]->Payout();

    for (int t = 0; t < 700; t += 16) {
        ui.Advance(16);
        scene->UpdateObjects();
        gl.BeginFrame(0xC8B89A);
        TRenderer::GetInstance()->Begin2d();
        scene->Draw();
        TRenderer::GetInstance()->End2d();
        gl.EndFrame();
    }
    EXPECT_EQ(seated[1]->GetThought()->GetBubbles().size(), 2u);
    EXPECT_EQ(seated[1]->GetThought()->GetBubbles()[1].first, 1) << "the drink is reddish";
    ASSERT_EQ(seated[3]->GetThought()->GetBubbles().size(), 2u);
    EXPECT_EQ(seated[3]->GetThought()->GetBubbles()[0].first, 0) << "the bar can be made";
    EXPECT_EQ(seated[3]->GetThought()->GetBubbles()[1].first, 1) << "the truffle cannot";
    EXPECT_EQ(seated[4]->GetState(), kMoneyOnTable);
    EXPECT_EQ(seated[4]->GetMoneyObject()->GetChildren().size(), 3u) << "30 gives three coins";

    VPaymentText payment(30, TPoint(710, 250));
    payment.Update(500);
    VComboText combo(2, 3, "Service", TPoint(240, 560));
    combo.Update(400);

    gl.BeginFrame(0xC8B89A);
    TRenderer::GetInstance()->Begin2d();
    scene->Draw();
    payment.Draw();
    combo.Draw();
    TRenderer::GetInstance()->End2d();
    std::vector<uint32_t> pixels = gl.Pixels(0, 0, 800, 600);
    gl.EndFrame();
    for (uint32_t& p : pixels) p |= 0xFF000000u;
    WriteFileBytes(std::string(GK_BINARY_DIR) + "/customers_shop.png", MakeRgbaPng(800, 600, pixels));
    auto at = [&](int x, int y) { return pixels[size_t(y) * 800 + size_t(x)] & 0xFFFFFFu; };
    EXPECT_NE(at(90, 290), 0xC8B89Au) << "the first customer covers its seat";
    EXPECT_EQ(at(5, 5), 0xC8B89Au);
    EXPECT_TRUE(MatchesGolden("game/customers/golden/customers_shop.png", 800, 600, pixels, 24));
}

}  // namespace
