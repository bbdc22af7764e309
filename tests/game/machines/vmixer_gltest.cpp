// The shipped mixer and a customer table in a sprite window on a real
// OpenGL window, from their production definitions (data/scripts/mixer.lua,
// data/scripts/customertable.lua) over the built pictures and animations.
// A real click on the milk button goes through the window manager and the
// scene manager to ChooseOption; the walk is queued and completed at the
// mixer, whose five steps then run (the station held until step 3); a
// second click walks the player back and that arrival puts the milk bucket
// into the player's hand. Screenshots at step 3 and at the end go to
// build/machines_mixer_step3.png and build/machines_mixer_end.png for a
// person to look at.
#include "game/machines/vmixer.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/script/luatable.h"
#include "core/script/script.h"
#include "core/ui/screen.h"
#include "core/ui/windowscript.h"
#include "game/app/vvaluemanager.h"
#include "game/app/windowtypes.h"
#include "game/machines/vchocolate.h"
#include "game/machines/vchocolatevendor.h"
#include "game/machines/vmachinebutton.h"
#include "game/machines/vstation.h"
#include "game/scene/vassetmanager.h"
#include "game/scene/vluastyle.h"
#include "game/scene/vspritemanager.h"
#include "game/scene/vspritewindow.h"
#include "game/shop/zonepoint.h"
#include "game/support/fixturefloor.h"
#include "game/support/fixtureshop.h"
#include "gklib/core/ui/probewindow.h"
#include "gklib/support/datatree.h"
#include "gklib/support/glenv.h"
#include "gklib/support/imagewriter.h"
#include "gklib/support/luaeval.h"
#include "gklib/support/oggtone.h"
#include "kit/support/kitface.h"

namespace {

const char* const kWindow =
    "VSpriteWindow{ name = 'shop', x = 0, y = 0, w = 800, h = 600, bgcolor = { 0.97, 0.93, 0.86, 1 } }()";

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Copies the built data files below `folder` of the data folder's assets.
void CopyBuilt(const TestDataTree& tree, const std::string& folder) {
    const std::string from = std::string(GK_DATA_DIR) + "/assets/" + folder;
    DIR* dir = opendir(from.c_str());
    ASSERT_TRUE(dir) << from << " is not built";
    while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        if (entry->d_type == DT_DIR) {
            CopyBuilt(tree, folder + "/" + name);
        } else {
            tree.Write("assets/" + folder + "/" + name, ReadFile(from + "/" + name));
        }
    }
    closedir(dir);
}

class MixerGlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.Ready());
        ASSERT_TRUE(CopyKitFace(tree));
        for (const char* folder : {"machines", "stations", "chocolates", "anim", "scripts"}) {
            CopyBuilt(tree, folder);
        }
        tree.Write("assets/shop/machines.lua", kWindow);
        tree.Scan();
        ui.Manager()->SetScreen(new TScreen);
        ui.Manager()->SetDrawingDisabled(true);
        windowScript = new TWindowScript;
        ui.Manager()->AttachWindowScript(windowScript);
        RegisterWindowTypes(ui.Manager());
        services.reset(new FixtureServices);
        for (const char* mix : {"kMixer1", "kMixer2", "kMixer3"}) {
            services->Activate(mix);
        }
        VShopServices::Install(services);
        floor = FixtureFloor::Install();
        script = new TScript(nullptr);
    }
    void TearDown() override {
        if (window) {
            window->GetManager()->RemoveAllObjects();
        }
        VShopFloor::Install(boost::shared_ptr<VShopFloor>());
        VShopServices::Install(boost::shared_ptr<VShopServices>());
        VValueManager::DestroyInstance();
        delete script;
        VAssetManager::GetInstance()->ReleaseAssets();
        EXPECT_EQ(gl.GLError(), 0u);
    }
    boost::shared_ptr<VLuaStyle> Load(const char* code) {
        EXPECT_EQ(LuaRun(script->GetState(), code), "");
        lua_getglobal(script->GetState(), "def");
        return VLuaStyle::Adopt(new TLuaTable(script->GetState()), boost::shared_ptr<VLuaStyle>());
    }
    void Pass(int count = 1) {
        for (int i = 0; i < count; ++i) {
            ui.Advance(16);
            ui.Platform().GetTaskList()->DoAll(TTask::kEventPass);
            ui.Send(TEvent::kIdle);
        }
    }
    void Click(int x, int y) {
        ui.Send(TEvent::kMouseMove, x, y);
        Pass();
        ui.Send(TEvent::kMouseDown, x, y);
        ui.Send(TEvent::kMouseUp, x, y);
        Pass();
    }
    std::vector<uint32_t> Shot(const char* file) {
        gl.BeginFrame(0x000000);
        ui.Manager()->DrawLayer(TWindow::kDrawNormal);
        std::vector<uint32_t> pixels = gl.Pixels(0, 0, 800, 600);
        gl.EndFrame();
        for (uint32_t& p : pixels) p |= 0xFF000000u;
        WriteFileBytes(std::string(GK_BINARY_DIR) + "/" + file, MakeRgbaPng(800, 600, pixels));
        return pixels;
    }

    GLTestEnv gl;
    TestDataTree tree;
    TUiEnv ui;
    TWindowScript* windowScript = nullptr;
    TScript* script = nullptr;
    boost::shared_ptr<FixtureServices> services;
    boost::shared_ptr<FixtureFloor> floor;
    VSpriteWindow* window = nullptr;
};

TEST_F(MixerGlTest, MilkFromAButtonClickToThePlayersHand) {
    windowScript->DoLuaString("return function() DoModal('shop/machines.lua') end");
    Pass(2);
    TModalWindow* modal = ui.Manager()->GetTopModalWindow();
    ASSERT_TRUE(modal);
    TWindow* found = modal->GetChildWindow(str("shop"), -1);
    ASSERT_TRUE(found);
    window = found->GetCast<VSpriteWindow>();
    ASSERT_TRUE(window);

    boost::shared_ptr<VChocolateVendor> vendor = VChocolateVendor::Create();
    vendor->LoadFromTable(Load("def = dofile('scripts/chocolates.lua')"));
    floor->vendor = vendor;
    floor->AddPoint("avatar", "mixing", 300, 470);
    floor->AddPoint("avatar", "station01", 600, 470);
    floor->player->position = TVec2(450, 520);

    boost::shared_ptr<VStation> mixerStation = VStation::Create(0, kStationMixer);
    mixerStation->LoadFromTable(Load("def = dofile('scripts/mixer.lua'); def.playerPoint = 'mixing'"));
    mixerStation->Init();
    mixerStation->SetPosition(TVec2(300, 440));
    boost::shared_ptr<VStation> table = VStation::Create(1, kStationCustomerTable);
    table->LoadFromTable(
        Load("def = dofile('scripts/customertable.lua'); def.stationID = 1; def.name = 'station01'"));
    table->Init();
    table->SetPosition(TVec2(600, 440));
    floor->AddStation(mixerStation);
    floor->AddStation(table);
    window->AddObject(mixerStation);
    window->AddObject(table);

    boost::shared_ptr<VMixer> mixer = boost::dynamic_pointer_cast<VMixer>(mixerStation->GetMachine("mixer"));
    ASSERT_TRUE(mixer);
    ASSERT_TRUE(mixer->IsUnlocked());
    EXPECT_EQ(mixerStation->GetPrimaryMachine(), mixer);
    boost::shared_ptr<VMachineButton> milk = mixer->GetButton("button2");
    ASSERT_TRUE(milk);
    EXPECT_EQ(milk->GetButtonId(), 1);
    EXPECT_TRUE(milk->IsVisible());
    Pass(3);

    // A real click on the milk button.
    Click(300 + 18, 440 - 178);
    EXPECT_EQ(mixer->GetOption(), 1);
    ASSERT_EQ(floor->player->queue.size(), 1u);
    EXPECT_EQ(floor->player->queue.front()->mName, str("mixing"));

    // The walk ends at the mixer: a milk bucket, the cycle starts.
    ASSERT_TRUE(floor->Arrive(mixerStation));
    boost::shared_ptr<VChocolate> bucket = mixer->GetChocolate();
    ASSERT_TRUE(bucket);
    EXPECT_EQ(bucket->GetMixOption(), 1);
    EXPECT_EQ(bucket->GetPosition().x, 0.0f);  // at the anchor "chocolate"
    EXPECT_EQ(bucket->GetPosition().y, -42.0f);
    EXPECT_EQ(mixer->GetStep(), 1);
    EXPECT_TRUE(mixerStation->IsSuspended());
    EXPECT_TRUE(mixer->GetChildObject("anim_arm")->IsPlaying(-1));

    std::vector<std::string> seen;
    bool shotAtThree = false;
    for (int frame = 0; frame < 400 && (seen.empty() || mixer->GetStep() != 0); ++frame) {
        const std::string now =
            std::to_string(mixer->GetStep()) + (mixerStation->IsSuspended() ? " held" : " open");
        if (seen.empty() || seen.back() != now) {
            seen.push_back(now);
        }
        if (mixer->GetStep() == 3 && !shotAtThree) {
            Pass(25);  // about half of the fill
            std::vector<uint32_t> pixels = Shot("machines_mixer_step3.png");
            shotAtThree = true;
            // The spray runs between the nozzle and the bucket.
            EXPECT_TRUE(mixer->GetChildObject("anim_spray")->IsVisible());
            EXPECT_NE(pixels[size_t(440 - 66) * 800 + 300] & 0xFFFFFFu, 0xF8EDDBu);
        }
        Pass();
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"1 held", "2 held", "3 held", "4 open", "5 open"}));
    EXPECT_EQ(mixer->GetStep(), 0);
    EXPECT_FALSE(mixerStation->IsSuspended());
    EXPECT_TRUE(shotAtThree);
    EXPECT_EQ(mixer->GetChocolate(), bucket);
    Shot("machines_mixer_end.png");

    // A second click on the mixer walks the player back; that arrival takes
    // the milk bucket.
    EXPECT_EQ(floor->player->NumHandsFree(), 2);
    Click(300, 440 - 8);  // the mixer's foot
    ASSERT_EQ(floor->player->queue.size(), 1u);
    ASSERT_TRUE(floor->Arrive(mixerStation));
    EXPECT_EQ(floor->player->hands[0], bucket);
    EXPECT_FALSE(mixer->GetChocolate());
    EXPECT_EQ(floor->player->facing.back(), kFacingLeft);
}

}  // namespace
