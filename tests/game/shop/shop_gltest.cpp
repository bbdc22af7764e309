// The shop of level 1 on a real OpenGL window, built as the game builds it:
// the built data folder, the window script's gameplay screen
// (scripts/shop.lua with its in-level display), LevelSetup on a new
// player's first level, then the one-second count-down and the first
// customer's arrival at a table.
// The frame is compared with a golden image and written to
// build/shop_level1.png; GK_UPDATE_GOLDEN=1 writes a new golden, to be
// looked at before it is committed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/files/file.h"
#include "core/files/stringtable.h"
#include "core/platform/platform.h"
#include "core/render/renderer.h"
#include "core/ui/windowmanager.h"
#include "core/ui/windowscript.h"
#include "game/app/tsettings.h"
#include "game/app/vsoundmanager.h"
#include "game/app/vvaluemanager.h"
#include "game/app/windowtypes.h"
#include "game/levels/vlevelmanager.h"
#include "game/progress/vupgrademanager.h"
#include "game/progress/vupgradeshopservices.h"
#include "game/scene/vassetmanager.h"
#include "game/shop/shopwindow.h"
#include "game/shop/vplayer.h"
#include "game/support/gametestenv.h"
#include "gklib/support/glenv.h"
#include "gklib/support/golden.h"
#include "gklib/support/imagewriter.h"
#include "gklib/support/oggtone.h"

namespace {

class ShopGlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.Ready());
        // The built data as the game's own folder (its pictures, fonts,
        // strings, values, levels, walk graph and scripts).
        const std::filesystem::path built = std::filesystem::path(GK_DATA_DIR) / "assets";
        ASSERT_TRUE(std::filesystem::exists(built / "shop/player/walkfront.xml")) << built << " is not built";
        std::filesystem::copy(
            built, g.Tree().Root() + "/assets",
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        g.Tree().Scan();
        ASSERT_TRUE(g.Platform().GetStringTable()->LoadStringTable(str("strings.xml")));
        g.env.Manager()->EnableStringTable(true);
        g.env.Manager()->SetDrawingDisabled(true);  // the test draws the frame it reads
        g.Platform().GetRandom().Seed(37);          // the customers' choices
        RegisterWindowTypes(g.env.Manager());
        TSettings::CreateSettings();
        gSettings->CreateNewUser(str("Ann"));
        VSoundManager::CreateSoundManager();
        VUpgradeShopServices::Install();
    }
    void TearDown() override {
        if (TModalWindow* modal = g.env.Manager()->GetTopModalWindow()) {
            modal->DestroyAllChildren();
        }
        g.env.Manager()->ClearDestroyedWindows();
        VAssetManager::GetInstance()->ReleaseAssets();
        VUpgradeShopServices::Remove();
        TSettings::DeleteSettings();
        VSoundManager::DeleteSoundManager();
        VLevelManager::DestroyInstance();
        VValueManager::DestroyInstance();
        VUpgradeManager::DestroyInstance();
        EXPECT_EQ(gl.GLError(), 0u);
    }

    // Frames of 16 ms as the game runs them: the platform's tasks (the
    // window script), an idle pass, which runs the windows' animations (the
    // level's tick), and the frame drawn (pictures load as they are drawn).
    void Run(unsigned ms) {
        for (unsigned t = 0; t < ms; t += 16) {
            g.env.ui.Advance(16);
            g.Platform().GetTaskList()->DoAll(TTask::kEventPass);
            g.env.ui.Send(TEvent::kIdle);
            Draw();
        }
    }
    std::vector<uint32_t> Draw() {
        gl.BeginFrame(0x000000);
        g.env.Manager()->DrawLayer(TWindow::kDrawNormal);
        std::vector<uint32_t> pixels = gl.Pixels(0, 0, 800, 600);
        gl.EndFrame();
        for (uint32_t& p : pixels) p |= 0xFF000000u;  // the screen's alpha is not part of the picture
        return pixels;
    }

    GLTestEnv gl;
    GameTestEnv g;
};

TEST_F(ShopGlTest, LevelOneAfterTheCountDown) {
    // What the start screen's Play does.
    g.env.Script()->DoLuaString(
        str("return function() PushModal('shop') ReadFile('scripts/shop.lua') LevelSetup() "
            "ReadyForPrelevel() end"));
    Run(32);
    ShopWindow* shop = ShopWindow::GetInstance();
    ASSERT_TRUE(shop) << "scripts/shop.lua made no gameplay screen";
    ASSERT_TRUE(shop->IsCountdownActive());
    Run(1040);
    ASSERT_FALSE(shop->IsCountdownActive()) << "the count-down ends after a second";
    // The first customer comes in at once and has faded in a second later.
    Run(1200);
    ASSERT_TRUE(shop->GetStationByName("station08")) << "the mixer, given on level 1";
    ASSERT_TRUE(shop->GetStationByName("station13")) << "the press, given on level 1";
    boost::shared_ptr<VPlayer> player = ShopWindow::GetPlayer();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->GetPosition().x, 400.0f) << "in front of the door";
    EXPECT_EQ(player->GetPosition().y, 330.0f);

    const std::vector<uint32_t> pixels = Draw();
    WriteFileBytes(std::string(GK_BINARY_DIR) + "/shop_level1.png", MakeRgbaPng(800, 600, pixels));
    auto at = [&](int x, int y) { return pixels[size_t(y) * 800 + size_t(x)] & 0xFFFFFFu; };
    EXPECT_EQ(at(400, 190), 0xFBF3E4u) << "the shopkeeper's toque over the door";
    EXPECT_EQ(at(40, 250), 0x6B4428u) << "the back wall's base";
    EXPECT_TRUE(MatchesGolden("game/shop/golden/shop_level1.png", 800, 600, pixels, 24));
}

}  // namespace
