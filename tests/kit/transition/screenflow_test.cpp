// The kit in a running screen flow (the window library of the window
// script): a transition awaited by DoTransition, a transition asked for by a
// window definition with its Lua string run by the flow afterwards, Escape
// in a game root opening the pause dialog, and an alert closing its dialog.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gklib/core/ui/scriptenv.h"
#include "gklib/support/dbgcapture.h"
#include "kit/transition/roverlay.h"
#include "kit/transition/rtransitionmanager.h"
#include "kit/util/rutil.h"
#include "kit/window/ralert.h"
#include "kit/window/rgame.h"
#include "kit/window/rwindow.h"

namespace {

class ScreenFlow : public ::testing::Test {
protected:
    void SetUp() override {
        s.Manager()->AddWindowType(str("RWindow"), RWindow::ClassId());
        s.Manager()->AddWindowType(str("RGame"), RGame::ClassId());
        s.Manager()->AddWindowType(str("RAlert"), RAlert::ClassId());
        RTransitionManager::CreateTransitionManager();
    }
    void TearDown() override { RTransitionManager::DeleteTransitionManager(); }
    bool Logged(const std::string& line) const {
        for (const std::string& l : s.log) {
            if (l == line) return true;
        }
        return false;
    }
    std::string Top() {
        TModalWindow* top = s.Manager()->GetTopModalWindow();
        return top ? top->GetName().c_str() : "";
    }

    TCountingHost host;  // frames open, so overlays are drawn and timed
    TScriptEnv s;
};

TEST_F(ScreenFlow, DoTransitionWaitsInTheFlowUntilTheTransitionEnds) {
    s.Flow(
        "note('before'); local r = DoTransition(1001); note('after', tostring(r)); "
        "note('bad', tostring(DoTransition(12))); WaitForMessage()");
    EXPECT_EQ(s.log, (std::vector<std::string>{"before"}));
    RTransitionManager* m = RTransitionManager::GetInstance();
    ASSERT_NE(m->GetCurrent(), nullptr);
    EXPECT_NE(m->GetCurrent()->GetWaitingThread(), nullptr);
    s.Passes(20, 16);
    EXPECT_EQ(s.log, (std::vector<std::string>{"before"})) << "still fading";
    s.Passes(30, 16);
    EXPECT_EQ(s.log, (std::vector<std::string>{"before", "after true", "bad false"}));
    EXPECT_FALSE(m->IsBusy());
}

TEST_F(ScreenFlow, DoTransitionInACommandWaitsAndTheFlowThenGoesOn) {
    // A command runs guarded (on a coroutine of its own inside the flow):
    // the transition's end must still resume it, and through the flow.
    DbgCapture capture;
    EXPECT_EQ(s.Run("function Fade() note('fading'); note('faded', tostring(DoTransition(1001))) end"), "");
    s.Flow("while true do local m = WaitForMessage() if m then note('got', m.name) end end");
    s.Command("Fade");
    EXPECT_EQ(s.log, (std::vector<std::string>{"fading"}));
    s.Passes(50, 16);
    EXPECT_EQ(s.log, (std::vector<std::string>{"fading", "faded true", "got LuaAction:Fade"}));
    s.Post(2000, "next");
    s.Pass();
    EXPECT_TRUE(Logged("got next")) << "the flow waits for messages again";
    EXPECT_FALSE(capture.contains("Lua error"))
        << "no error on the way: " << ::testing::PrintToString(capture.lines());
}

TEST_F(ScreenFlow, StatementsQueuedWhileTheFlowWaitsForATransitionAreNotLost) {
    // A transition from a message (with its Lua string) plays; the flow
    // asks for another one behind it and waits in DoTransition, not in its
    // message wait. The first one's statement and an alert's close queued
    // meanwhile must still reach the flow once it waits for messages again.
    s.Post(1003, "note('lua after')");
    s.Pass(16);
    RTransitionManager* m = RTransitionManager::GetInstance();
    ASSERT_NE(m->GetCurrent(), nullptr);
    s.Flow("note('before'); DoTransition(1002); note('after'); while true do WaitForMessage() end");
    ASSERT_EQ(m->GetQueue().size(), 1u);
    RUtil::DoLuaString(str("note('queued meanwhile')"));
    s.Passes(40, 16);  // the first transition ends, its statement is queued
    EXPECT_FALSE(Logged("after")) << "still waiting for the second transition";
    s.Passes(40, 16);
    EXPECT_TRUE(Logged("after"));
    EXPECT_TRUE(Logged("lua after"));
    EXPECT_TRUE(Logged("queued meanwhile"));
    EXPECT_EQ(s.Eval("table.getn(gCommandQueue)"), "0");
}

TEST_F(ScreenFlow, AWindowDefinitionAsksForATransition) {
    s.WriteAsset(
        "scripts/fx.lua",
        "RWindow{ name = 'fx', w = 100, h = 100, effect = 1001, luastring = \"note('lua after')\" }()");
    s.Flow("DoModal('scripts/fx.lua'); note('closed')");
    s.Pass(16);
    RTransitionManager* m = RTransitionManager::GetInstance();
    ASSERT_NE(m->GetCurrent(), nullptr) << "the definition's message made it";
    EXPECT_EQ(m->GetCurrent()->GetLuaString(), str("note('lua after')"));
    TEvent click(TEvent::kMouseDown, 0, 1, 1, 0);
    EXPECT_TRUE(m->HandleEvent(&click)) << "swallowed meanwhile";
    s.Passes(40, 16);
    EXPECT_FALSE(m->IsBusy());
    // The flow takes the queued statement when its wait next returns.
    s.Post(1234, "wake");
    s.Passes(2, 16);
    EXPECT_TRUE(Logged("lua after"));
}

TEST_F(ScreenFlow, EscapeInAGameOpensThePauseDialog) {
    s.WriteAsset("scripts/game.lua", "RGame{ name = 'game', w = 800, h = 600 }()");
    s.WriteAsset("scripts/pause.lua", "note('paused')");
    s.Flow("DoModal('scripts/game.lua')");
    s.Pass(16);
    ASSERT_EQ(Top(), "scripts/game.lua");
    TWindow* focus = s.Manager()->GetFocusWindow();
    ASSERT_NE(focus, nullptr);
    EXPECT_STREQ(focus->GetTypeName(), "RGame");
    s.Ui().Send(TEvent::kKeyDown, 0, 0, 27);
    s.Pass(16);
    EXPECT_TRUE(Logged("paused"));
    EXPECT_EQ(Top(), "scripts/pause.lua");
}

TEST_F(ScreenFlow, AnAlertClosesItsDialogOnce) {
    s.WriteAsset("scripts/alert.lua", "RAlert{ name = 'alert', w = 200, h = 100, delay = 200 }()");
    s.Flow("DoModal('scripts/alert.lua'); note('closed'); WaitForMessage()");
    s.Pass(16);
    ASSERT_EQ(Top(), "scripts/alert.lua");
    s.Passes(20, 16);
    s.Post(1234, "wake");  // the flow takes queued statements when its wait returns
    s.Passes(3, 16);
    EXPECT_TRUE(Logged("closed"));
    EXPECT_NE(Top(), "scripts/alert.lua");
    EXPECT_EQ(s.Eval("table.getn(gCommandQueue)"), "0");
}

}  // namespace
