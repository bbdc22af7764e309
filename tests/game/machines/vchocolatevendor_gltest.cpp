// The shipped chocolates on a real OpenGL window: the production
// "chocolates" table (data/scripts/chocolates.lua over the built pictures)
// loads into the vendor through a real style; twenty orders on a fixed seed
// are each rebuilt as the machines make them (bucket, ingredient, press or
// infuser, topping), compare equal to their order and can be made; the
// orders and their rebuilt twins are shown side by side in a sprite window
// made by a window script, and the screen is written to
// build/machines_chocolates.png for a person to look at.
#include "game/machines/vchocolatevendor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/files/file.h"
#include "core/files/filesystem.h"
#include "core/render/renderer.h"
#include "core/script/luatable.h"
#include "core/script/script.h"
#include "core/ui/screen.h"
#include "core/ui/windowscript.h"
#include "game/app/vvaluemanager.h"
#include "game/machines/vchocolate.h"
#include "game/machines/vshopservices.h"
#include "game/scene/vassetmanager.h"
#include "game/scene/vluastyle.h"
#include "game/scene/vspritemanager.h"
#include "game/scene/vspritewindow.h"
#include "game/shop/vorderinfo.h"
#include "gklib/core/ui/probewindow.h"
#include "gklib/support/datatree.h"
#include "gklib/support/glenv.h"
#include "gklib/support/imagewriter.h"
#include "gklib/support/luaeval.h"
#include "gklib/support/oggtone.h"

namespace {

// Every station upgrade bought.
class AllBought : public VShopServices {
public:
    // The upgrade's name is ignored and just the category counts, so a caller that asks with
    // another category gets false.
    bool IsUpgradeActive(str, str category) override { return category == str("station"); }
    bool TutorialInEffect() override { return false; }
};

// The chocolate as the machines would make it from the order's layers.
boost::shared_ptr<VChocolate> Rebuilt(VChocolateVendor& vendor, const boost::shared_ptr<VChocolate>& order) {
    const int shape = order->GetShape();
    // The chocolate layer is read without a null check, so the order must have one; the test
    // asserts this before each call. The mix is read from it for infusions too.
    const int mix = order->GetLayer(kChocolateLayer)->GetOption();
    boost::shared_ptr<VChocolate> made = vendor.GetEmptyChocolate(mix, false);
    // An unfilled slot comes back as an empty pointer, so each optional layer is copied only if
    // the order has it. The ingredient goes in before any shaped layer, while the chocolate is
    // still a bucket.
    if (boost::shared_ptr<VChocolateLayer> ingredient = order->GetLayer(kIngredientLayer)) {
        made->AddIngredient(ingredient->GetOption());
    }
    const eChocolateType s = static_cast<eChocolateType>(shape);
    // An infusion gets its filling in place of the chocolate layer. Its mix is given once, to
    // GetEmptyChocolate above, and must survive from there for the comparison with the order to
    // hold.
    if (boost::shared_ptr<VChocolateLayer> filling = order->GetLayer(kInfusionLayer)) {
        made->AddLayer(s, kInfusionLayer, filling->GetOption());
    } else {
        made->AddLayer(s, kChocolateLayer, mix);
    }
    if (boost::shared_ptr<VChocolateLayer> topping = order->GetLayer(kToppingLayer)) {
        made->AddLayer(s, kToppingLayer, topping->GetOption());
    }
    return made;
}

std::string ReadBytes(const std::filesystem::path& path) {
    // Binary mode keeps the picture bytes unchanged on every platform. A file that can't be opened
    // gives an empty string here, not an error.
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The built chocolates pictures, their table and the transparent picture
// copied from the data folder into the test's tree.
bool CopyShippedChocolates(const TestDataTree& tree) {
    const std::filesystem::path assets = std::filesystem::path(GK_DATA_DIR) / "assets";
    // A data folder without built pictures returns false, which SetUp turns into a failure that
    // names the folder.
    if (!std::filesystem::is_directory(assets / "chocolates")) {
        return false;
    }
    for (const auto& entry : std::filesystem::directory_iterator(assets / "chocolates")) {
        tree.Write("assets/chocolates/" + entry.path().filename().string(), ReadBytes(entry.path()));
    }
    tree.Write("assets/scripts/chocolates.lua", ReadBytes(assets / "scripts" / "chocolates.lua"));
    tree.Write("assets/anim/transparent.png", ReadBytes(assets / "anim" / "transparent.png"));
    // The test finds this window by the name 'shelf' and later checks its background colour on
    // screen, so both values are tied to the test body.
    tree.Write("assets/machines/shelf.lua",
               "VSpriteWindow{ name = 'shelf', x = 0, y = 0, w = 800, h = 600, bgcolor = { 0.97, 0.93, 0.86, "
               "1 } }()\n");
    tree.Scan();
    return true;
}

class ShippedChocolatesGlTest : public ::testing::Test {
protected:
    // An ASSERT that fails here skips the test body, but gtest still runs TearDown, which
    // therefore has to cope with a setup that stopped halfway.
    void SetUp() override {
        ASSERT_TRUE(gl.Ready());
        ASSERT_TRUE(CopyShippedChocolates(tree)) << GK_DATA_DIR << " is not built";
        ASSERT_TRUE(TFile::Exists(str("chocolates/bar_dark.png")));
        ui.Manager()->SetScreen(new TScreen);
        ui.Manager()->SetDrawingDisabled(true);  // the test draws the frame it reads
        windowScript = new TWindowScript;
        ui.Manager()->AttachWindowScript(windowScript);  // the platform's task list owns it
        // The type name must be registered before shelf.lua runs, because that script creates its
        // window by this name.
        ui.Manager()->AddWindowType("VSpriteWindow", VSpriteWindow::ClassId());
        VShopServices::Install(boost::shared_ptr<VShopServices>(new AllBought));
        script = new TScript(nullptr);
    }
    void TearDown() override {
        VShopServices::Install(boost::shared_ptr<VShopServices>());
        VValueManager::DestroyInstance();
        // The style wraps a table that lives in the script's Lua state, so it has to be released
        // before the script that owns the state is deleted.
        style.reset();
        delete script;
        VAssetManager::GetInstance()->ReleaseAssets();
        // Read last, so an OpenGL error from drawing or from releasing the assets also fails the
        // test.
        EXPECT_EQ(gl.GLError(), 0u);
    }

    // One pass moves the clock on by 16, then runs the waiting tasks, then sends an idle event.
    // Work started by a script shows up only after passes have run.
    void Pass(int count = 1) {
        for (int i = 0; i < count; ++i) {
            ui.Advance(16);
            ui.Platform().GetTaskList()->DoAll(TTask::kEventPass);
            ui.Send(TEvent::kIdle);
        }
    }

    // Members are built in this order and destroyed in reverse, so the OpenGL environment and the
    // data tree outlive the UI that uses them.
    GLTestEnv gl;
    TestDataTree tree;
    TUiEnv ui;
    TWindowScript* windowScript = nullptr;
    TScript* script = nullptr;
    boost::shared_ptr<VLuaStyle> style;
};

TEST_F(ShippedChocolatesGlTest, TwentyOrdersRebuiltAsTheMachinesMakeThem) {
    ASSERT_EQ(LuaRun(script->GetState(), "chocolates = dofile('scripts/chocolates.lua')"), "");
    // This leaves the table on top of the Lua stack, where the TLuaTable built on the next line
    // picks it up; nothing may be pushed in between.
    lua_getglobal(script->GetState(), "chocolates");
    style = VLuaStyle::Adopt(new TLuaTable(script->GetState()), boost::shared_ptr<VLuaStyle>());
    ASSERT_TRUE(style->Exists());

    boost::shared_ptr<VChocolateVendor> vendor = VChocolateVendor::Create();
    vendor->LoadFromTable(style);
    vendor->UpdateCapability(true);
    EXPECT_EQ(vendor->GetCapabilityShapes().size(), 4u);
    ASSERT_TRUE(vendor->GetLayer(kNoShape, kBucketLayer, 0));
    for (int shape = 0; shape < 4; ++shape) {
        for (int option = 0; option < 3; ++option) {
            EXPECT_TRUE(vendor->GetLayer(static_cast<eChocolateType>(shape), kChocolateLayer, option));
            EXPECT_TRUE(vendor->GetLayer(static_cast<eChocolateType>(shape), kToppingLayer, option));
            // Ingredients exist for shapes 0 to 2 and fillings for shape 3 alone, so exactly one
            // of these two lookups succeeds for each shape and option. The cast is needed because
            // a shared pointer doesn't turn into a bool by itself in a comparison.
            EXPECT_EQ(static_cast<bool>(
                          vendor->GetLayer(static_cast<eChocolateType>(shape), kIngredientLayer, option)),
                      shape < 3);
            EXPECT_EQ(static_cast<bool>(
                          vendor->GetLayer(static_cast<eChocolateType>(shape), kInfusionLayer, option)),
                      shape == 3);
        }
    }

    windowScript->DoLuaString("return function() DoModal('machines/shelf.lua') end");
    Pass(2);
    TModalWindow* modal = ui.Manager()->GetTopModalWindow();
    ASSERT_TRUE(modal);
    TWindow* found = modal->GetChildWindow(str("shelf"), -1);
    ASSERT_TRUE(found);
    VSpriteWindow* window = found->GetCast<VSpriteWindow>();
    ASSERT_TRUE(window);

    // The vendor fills the open parts of an order at random, so the seed is set before the first
    // order to give the same twenty each run.
    ui.Platform().GetRandom().Seed(2024);
    int shown = 0;
    std::vector<boost::shared_ptr<VChocolate>> onShow;
    for (int n = 0; n < 20; ++n) {
        VOrderInfo order(kChocolateOrder);
        // Orders 1, 5, 9, 13 and 17 are infusions. Orders 2, 7, 12 and 17 fix the mix to 2, 1, 0
        // and 2, so each mix is asked for at least once and order 17 fixes both.
        if (n % 4 == 1) {
            order.mShape = kInfusion;
        }
        if (n % 5 == 2) {
            order.mMix = n % 3;
        }
        order.mLayerCount = n < 8 ? 3 : -1;
        boost::shared_ptr<VChocolate> ordered = vendor->GetChocolate(order, true);
        ASSERT_TRUE(ordered);
        // This guards Rebuilt, which reads the chocolate layer without testing it.
        ASSERT_TRUE(ordered->GetLayer(kChocolateLayer)) << n;
        boost::shared_ptr<VChocolate> made = Rebuilt(*vendor, ordered);
        EXPECT_TRUE(ordered->Compare(made)) << n << " " << made->ToString().c_str();
        EXPECT_TRUE(vendor->CanCreate(made)) << n;
        EXPECT_TRUE(vendor->CanCreate(ordered)) << n;

        // Five columns 160 apart and four rows 140 apart, with the twin 60 to the right. Order 7
        // stands at (380, 210) and its twin at (440, 210). The pixel check below repeats this
        // formula, so the two must change together.
        const float x = 60 + (n % 5) * 160, y = 70 + (n / 5) * 140;
        ordered->SetPosition(TVec2(x, y));
        made->SetPosition(TVec2(x + 60, y));
        window->AddObject(ordered);
        window->AddObject(made);
        onShow.push_back(ordered);
        onShow.push_back(made);
        ++shown;
    }
    // A bucket of each mix, one with an ingredient stirred in.
    for (int mix = 0; mix < 3; ++mix) {
        boost::shared_ptr<VChocolate> bucket = vendor->GetEmptyChocolate(mix, false);
        if (mix == 1) {
            bucket->AddIngredient(2);
        }
        // The buckets stand at x 300, 380 and 460, below the last row at y 490. They are there for
        // the picture; no check looks at them.
        bucket->SetPosition(TVec2(300 + mix * 80, 560));
        window->AddObject(bucket);
    }
    EXPECT_EQ(shown, 20);

    Pass(3);
    for (const boost::shared_ptr<VChocolate>& c : onShow) {
        // The lookup must return this very object, so two chocolates with the same name would fail
        // here.
        EXPECT_EQ(window->FindSpriteByName(c->GetName()), c) << c->GetName().c_str() << " is in the scene";
    }

    // SetUp turned normal drawing off, so this is the one frame drawn by hand, and its pixels are
    // read before it ends.
    gl.BeginFrame(0x000000);
    ui.Manager()->DrawLayer(TWindow::kDrawNormal);
    std::vector<uint32_t> pixels = gl.Pixels(0, 0, 800, 600);
    gl.EndFrame();
    // Blending can leave alpha below 255, which would make parts of the written picture
    // see-through. The lambda below masks alpha out, so the colour checks don't depend on this.
    for (uint32_t& p : pixels) p |= 0xFF000000u;
    WriteFileBytes(std::string(GK_BINARY_DIR) + "/machines_chocolates.png", MakeRgbaPng(800, 600, pixels));
    auto at = [&](int x, int y) { return pixels[size_t(y) * 800 + size_t(x)] & 0xFFFFFFu; };
    const uint32_t wall = at(30, 20);
    // The background of shelf.lua in bytes: 0.97, 0.93 and 0.86 times 255 are about 247, 237 and
    // 219, or F7, ED and DB. The sampled point lies above and to the left of the first chocolate.
    EXPECT_TRUE(Near(wall, 0xF7EDDB, 3)) << Hex(wall) << ": the window's background";
    // Each chocolate covers its centre; the space between them is the wall.
    int covered = 0;
    for (int n = 0; n < 20; ++n) {
        const int x = 60 + (n % 5) * 160, y = 70 + (n / 5) * 140;
        // Each comparison adds 0 or 1, so twenty orders and their twins must reach 40. A chocolate
        // that was not drawn leaves the plain wall at its centre and lowers the sum.
        covered += at(x, y) != wall;
        covered += at(x + 60, y) != wall;
    }
    EXPECT_EQ(covered, 40);
}

}  // namespace
