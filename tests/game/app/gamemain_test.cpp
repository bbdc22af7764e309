// The game's spine without a window: the start-up steps (configuration,
// play statistics, settings with the windowed switch, title, window types,
// the screen flow, the kept textures), the event loop's table of events
// with a recording window on top, and the teardown.
#include "game/app/gamemain.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/asset/assetmap.h"
#include "core/files/prefs.h"
#include "core/platform/gamestate.h"
#include "core/platform/platform.h"
#include "core/platform/platformdata.h"
#include "core/ui/windowscript.h"
#include "game/app/tsettings.h"
#include "game/app/vsoundmanager.h"
#include "game/app/vvaluemanager.h"
#include "game/app/windowtypes.h"
#include "game/levels/vlevelmanager.h"
#include "game/support/gametestenv.h"
#include "gklib/support/imagewriter.h"
#include "kit/transition/rtransitionmanager.h"

namespace {

std::string State(const char* key) { return TGameState::GetInstance()->GetState(str(key)).c_str(); }

class GameMainTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The script stands in for the real quit dialog and counts its runs; "or 0" lets the first
        // run start from an unset global.
        g.WriteAsset("scripts/quitverify.lua", "gQuitVerifies = (gQuitVerifies or 0) + 1");
        EXPECT_EQ(LuaRun(g.L(), "function Yield() return coroutine.yield() end"), "");
    }
    // StartUpAndTeardown has already called GameTeardown when this runs, so a second teardown in a
    // row must be harmless.
    void TearDown() override { GameTeardown(); }

    // The settings and the transition manager as the start-up leaves them,
    // and a recording dialog on top.
    void Loop() {
        TSettings::CreateSettings();
        RTransitionManager::CreateTransitionManager();
        probe = new TModalProbe(&g.env.log, "top");
        Place(probe, 0, 0, 800, 600);
        g.env.Manager()->PushModal(probe);
        // Cleared last, so that entries logged while the dialog is set up do not count in the
        // checks.
        g.env.log.clear();
    }
    // Passes on the handler's answer: true keeps the event loop going, false ends it.
    bool Send(TEvent::EEventCode type, int code = 0) {
        TEvent event(type, code, 10, 10, 0);
        return GameHandleEvent(&event);
    }
    int Queued() { return std::stoi(LuaEval(g.L(), "table.getn(gCommandQueue)")); }
    int Verifies() { return std::stoi(LuaEval(g.L(), "gQuitVerifies or 0")); }
    // Counts whole lines that are equal, not lines that contain the text.
    int Seen(const std::string& line) {
        int n = 0;
        for (const std::string& l : g.env.log) {
            n += l == line ? 1 : 0;
        }
        return n;
    }

    GameTestEnv g;
    TModalProbe* probe = nullptr;
};

TEST_F(GameMainTest, TheLoopsEventTable) {
    Loop();
    TSettings* settings = gSettings;

    EXPECT_FALSE(Send(TEvent::kQuit)) << "the quit event ends the loop";
    EXPECT_TRUE(g.env.log.empty()) << "and is offered to nobody";

    EXPECT_TRUE(Send(TEvent::kQuitRequest));
    EXPECT_EQ(Verifies(), 1);
    settings->SetQuitting(true);
    EXPECT_TRUE(Send(TEvent::kQuitRequest));
    EXPECT_EQ(Verifies(), 1) << "quitting: no second verification";

    EXPECT_TRUE(Send(TEvent::kKeyDown, TEvent::kEscape));
    EXPECT_EQ(Queued(), 0) << "Escape outside a level queues nothing";
    EXPECT_EQ(Seen("top key \x1b"), 1) << "and goes on like any key";

    // Escape queues a pause only while this flag is on, and clears it in doing so; later steps
    // that expect another pause therefore set it again.
    settings->InsideGame(true);
    EXPECT_TRUE(Send(TEvent::kKeyDown, TEvent::kEscape));
    EXPECT_EQ(Queued(), 1);
    EXPECT_FALSE(settings->AreInsideGame());
    EXPECT_EQ(Seen("top key \x1b"), 2) << "never consumed";
    EXPECT_EQ(LuaEval(g.L(), "gCommandQueue[1] ~= nil"), "true");

    settings->InsideGame(true);
    EXPECT_TRUE(Send(TEvent::kActivate, 0));
    EXPECT_EQ(Queued(), 2);
    // The first deactivation has cleared the flag, so this one finds no running level to pause.
    EXPECT_TRUE(Send(TEvent::kActivate, 0));
    EXPECT_EQ(Queued(), 2) << "a second deactivation before the level resumes";
    // Set again so that the unchanged count shows activation itself is ignored, rather than the
    // flag being off.
    settings->InsideGame(true);
    EXPECT_TRUE(Send(TEvent::kActivate, 1));
    EXPECT_EQ(Queued(), 2) << "becoming active does nothing here";
    EXPECT_TRUE(settings->AreInsideGame());

    // The event carries no mode, so the handler has to take it from the platform. The default of
    // -1 in the checks tells a missing preference from a stored 0.
    g.Platform().SetFullscreen(false);
    EXPECT_TRUE(Send(TEvent::kFullscreenChanged));
    EXPECT_EQ(settings->GetPrefs()->GetInt(str("fullscreen"), -1, -1), 0);
    g.Platform().SetFullscreen(true);
    EXPECT_TRUE(Send(TEvent::kFullscreenChanged));
    EXPECT_EQ(settings->GetPrefs()->GetInt(str("fullscreen"), -1, -1), 1);

    // While a transition runs: input is swallowed, but Escape during a
    // level still pauses and the quit event still ends the loop.
    ASSERT_TRUE(RTransitionManager::GetInstance()->DoTransition(1001, str()));
    EXPECT_TRUE(Send(TEvent::kKeyDown, 'A'));
    EXPECT_EQ(Seen("top key A"), 0);
    // The flag is still on from the activation step, so the queue grows from 2 to 3, while the
    // count of Escapes seen by the dialog stays at 2.
    EXPECT_TRUE(Send(TEvent::kKeyDown, TEvent::kEscape));
    EXPECT_EQ(Queued(), 3);
    EXPECT_EQ(Seen("top key \x1b"), 2);
    EXPECT_FALSE(Send(TEvent::kQuit));
}

TEST_F(GameMainTest, TheQueuedPauseOpensThePauseDialog) {
    Loop();
    gSettings->InsideGame(true);
    Send(TEvent::kKeyDown, TEvent::kEscape);
    // DoModal is replaced after the pause was queued and still receives the call, so the queued
    // function looks the global up only when it runs. The stub records the file name instead of
    // opening anything.
    EXPECT_EQ(LuaRun(g.L(), "DoModal = function(file) gOpened = file end gCommandQueue[1]()"), "");
    EXPECT_EQ(LuaEval(g.L(), "gOpened"), "scripts/pause.lua");
}

TEST_F(GameMainTest, StartUpAndTeardown) {
    // Loading the script sets gMainLoopRan; gFlowRan would be set only by calling the function it
    // returns.
    g.WriteAsset("scripts/mainloop.lua", "gMainLoopRan = true return function() gFlowRan = true end");
    g.WriteAsset("strings/en/strings.xml",
                 "<Workbook><Table><Row><Cell><Data>app_title</Data></Cell><Cell><Data>Chocolate "
                 "Shop</Data></Cell></Row></Table></Workbook>");
    for (const char* texture : {"ui/buttons/oval_lt_blue_up.png", "ui/buttons/oval_lt_blue_down.png",
                                "ui/backgrounds/split9_dialog_small.png", "cursor/chocolate_cursor_2.png"}) {
        g.WriteAsset(texture, MakeSolidPng(8, 8, 0x804020));
    }
    {
        // The stored preference says fullscreen while the arguments below say windowed, so the
        // checks can tell the mode in use from the saved choice. The inner block ends this TPrefs
        // before the start-up runs.
        TPrefs prefs(true);
        prefs.SetInt(str("fullscreen"), 1, -1, true);
    }
    TAssetMap textures;
    GameStartUp(&textures, "--cheat=x --windowed ");
    EXPECT_EQ(std::string(TPlatform::GetConfig(str("gamename"), str()).c_str()), "sugarloafexpedition");
    EXPECT_EQ(std::string(TPlatform::GetConfig(str("vsync"), str()).c_str()), "1");
    EXPECT_EQ(State("SessionTime"), "1");
    EXPECT_EQ(State("add-timer"), "StoryModePlayTime") << "the last write of each directive stays";
    EXPECT_EQ(State("add-state"), "LatestLevelStory");
    EXPECT_EQ(State("begin-elapsed(59)"), "Progress-59");
    EXPECT_EQ(State("end-session"), "SessionData");
    ASSERT_NE(gSettings, nullptr);
    EXPECT_FALSE(g.Platform().IsFullscreen()) << "--windowed";
    EXPECT_EQ(gSettings->GetPrefs()->GetInt(str("fullscreen"), -1, -1), 1) << "the preference is kept";
    EXPECT_EQ(std::string(g.Platform().GetPlatformData()->GetWindowTitle().c_str()), "Chocolate Shop");
    EXPECT_NE(RTransitionManager::GetInstance(), nullptr);
    EXPECT_NE(VSoundManager::GetInstance(), nullptr);
    for (size_t i = 0; i < kWindowTypeCount; ++i) {
        const TWindowTypeEntry& entry = kWindowTypes[i];
        // A table entry without a classId function must be registered as 0; the others must give
        // the id their function returns.
        EXPECT_EQ(g.env.Script()->GetWindowType(str(entry.luaName)), entry.classId ? entry.classId() : 0)
            << entry.luaName;
    }
    EXPECT_EQ(LuaEval(g.L(), "gMainLoopRan"), "true");
    // Four pictures were written above, but three are expected in the map.
    EXPECT_EQ(textures.GetCount(), 3u) << "the dialog textures stay loaded";
    EXPECT_NE(VValueManager::Peek(), nullptr) << "made by the settings' first load";

    // Makes sure a level manager exists, so that the null check after the teardown proves it was
    // destroyed.
    VLevelManager::GetInstance();  // made when a player's progress is first loaded

    GameTeardown();
    EXPECT_EQ(gSettings, nullptr);
    EXPECT_EQ(VLevelManager::Peek(), nullptr);
    EXPECT_EQ(RTransitionManager::GetInstance(), nullptr);
    EXPECT_EQ(gSoundManager, nullptr);
    EXPECT_EQ(VValueManager::Peek(), nullptr);
    // The Lua state itself outlives the teardown, since it still evaluates this; what must be gone
    // are the functions the game had registered in it.
    EXPECT_EQ(LuaEval(g.L(), "GetNumUsers == nil and PlaySFX == nil and GetManagedInt == nil"), "true");
}

// The switch must be bounded by a space or by the end of the text on both sides: "--windowedx "
// fails behind it, "x--windowed " in front. A null pointer counts as no arguments.
TEST(GameMainSwitch, WindowedIsOneWholeArgument) {
    EXPECT_TRUE(HasWindowedSwitch("--windowed "));
    EXPECT_TRUE(HasWindowedSwitch("a --windowed b "));
    EXPECT_TRUE(HasWindowedSwitch("--windowed"));
    EXPECT_FALSE(HasWindowedSwitch("--windowedx "));
    EXPECT_FALSE(HasWindowedSwitch("x--windowed "));
    EXPECT_FALSE(HasWindowedSwitch(""));
    EXPECT_FALSE(HasWindowedSwitch(nullptr));
}

}  // namespace
