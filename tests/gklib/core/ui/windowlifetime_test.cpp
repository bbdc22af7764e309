// Window lifetime and the screen flow's robustness, through real scripts in
// the window script's state: what keeps a window past a call reads it
// through a handle the deletion clears (held messages, the window stack, a
// button's running command, the focus), the flow outlives errors of its
// commands and statements, and the window functions that looked in the
// wrong place or overflowed.
#include <algorithm>
#include <climits>
#include <functional>

#include <gtest/gtest.h>

#include "core/ui/button.h"
#include "core/ui/layeredwindow.h"
#include "core/ui/windowref.h"
#include "gklib/core/ui/scriptenv.h"
#include "gklib/support/dbgcapture.h"
#include "gklib/support/luapoison.h"

GK_POISON_LUA_MEMORY();

namespace {

typedef std::vector<std::string> Lines;

class WindowLifetimeTest : public ::testing::Test {
protected:
    // The message the Lua global holds (null when it holds none).
    TMessage* LuaMessage(const char* global) {
        lua_getglobal(env.L, global);
        TMessage* m =
            lua_isuserdata(env.L, -1) ? LPCD::Get(LPCD::TypeWrapper<TMessage*>(), env.L, -1) : nullptr;
        lua_pop(env.L, 1);
        return m;
    }
    size_t Count(const std::string& line) const { return std::count(env.log.begin(), env.log.end(), line); }
    bool Logged(const std::string& part) const {
        return std::any_of(env.log.begin(), env.log.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
    // The statement runs in the waiting flow, as native code runs one.
    void InFlow(const char* statement) { env.Script()->DoLuaString(statement); }

    TLog probeLog;
    TScriptEnv env;
};

// A flow that notes every message it gets and otherwise just waits.
const char kNotingFlow[] =
    "while true do\n"
    "  local m = WaitForMessage()\n"
    "  if m then note('got', m.name) end\n"
    "end";

TEST(WindowRefTest, AHandleReadsNullFromTheStartOfTheDeletion) {
    TWindow* w = new TWindow;
    TWindowRef ref(w);
    TWindowRef copy = ref;
    EXPECT_EQ(ref.Get(), w);
    EXPECT_TRUE(copy.Is(w));
    EXPECT_EQ(TWindowRef().Get(), nullptr);
    delete w;
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(copy.Get(), nullptr);
    EXPECT_FALSE(copy);
}

TEST_F(WindowLifetimeTest, AMessageLuaKeepsGoesOutUntargetedOnceItsWindowIsGone) {
    env.Flow(
        "Window{ name = 'w', w = 10, h = 10 }()\n"
        "while true do\n"
        "  local m = WaitForMessage()\n"
        "  if m and m.type == 1000 then\n"
        "    if gLastMessage then note('again', m.name) end\n"
        "    gLastMessage = m\n"
        "  end\n"
        "end");
    TWindow* w = env.Screen()->GetChildWindow("w", 1);
    ASSERT_NE(w, nullptr);
    env.Post(1000, "held", w);
    env.Pass();
    TMessage* held = LuaMessage("gLastMessage");
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->GetTarget(), w);

    InFlow("DestroyWindow('w')");
    env.Pass();  // the window is deleted
    EXPECT_EQ(env.Screen()->GetChildWindow("w", 1), nullptr);
    EXPECT_EQ(held->GetTarget(), nullptr) << "the deletion cleared the target of the message Lua keeps";

    // Posted again it goes out untargeted and finds the flow.
    InFlow("PostMessage(gLastMessage)");
    env.Pass();
    EXPECT_EQ(env.log, Lines({"again held"}));
}

TEST_F(WindowLifetimeTest, AButtonPressRunsTheCommandItBeganWithWhenTheFlowReplacesIt) {
    // The button's name statement wakes the waiting flow first (a command
    // without a message), which gives the button another command: the
    // running action is deleted under the press.
    env.Flow(
        "Button{ name = 'b', w = 20, h = 20, command = function() note('first') end }()\n"
        "while true do\n"
        "  local m = WaitForMessage()\n"
        "  if m then note('got', m.name)\n"
        "  elseif not gSwapped then\n"
        "    gSwapped = true\n"
        "    SetCommand('b', function() note('second', GetButtonName()) end)\n"
        "  end\n"
        "end");
    TWindow* w = env.Screen()->GetChildWindow("b", 1);
    TButton* button = w ? w->GetCast<TButton>() : nullptr;
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->DoCommand());
    env.Pass();
    EXPECT_EQ(env.log, Lines({"first", "got LuaAction:b", "got b"}));
    env.log.clear();
    EXPECT_FALSE(button->DoCommand());
    env.Pass();
    EXPECT_EQ(env.log, Lines({"second b", "got LuaAction:b", "got b"})) << "the new command from then on";
}

TEST_F(WindowLifetimeTest, AFailedDefinitionGivesTheWindowStackBack) {
    DbgCapture capture;
    EXPECT_EQ(env.Run("local ok = pcall(Window{ name = 'half', function() error('boom') end })\n"
                      "note('built', tostring(ok))\n"
                      "Window{ name = 'next' }()\n"
                      "gClose = CreateCloseMessage()"),
              "");
    EXPECT_EQ(env.log, Lines({"built false"}));
    TWindow* next = env.Screen()->GetChildWindow("next", -1);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->GetParent(), env.Screen()) << "not a child of the half-built window";
    EXPECT_EQ(env.Script()->GetWindowStack(), std::vector<TWindow*>({env.Screen()}));
    ASSERT_NE(LuaMessage("gClose"), nullptr);
    EXPECT_EQ(LuaMessage("gClose")->GetName(), env.Screen()->GetIdText())
        << "CloseWindow closes the screen's";
}

TEST_F(WindowLifetimeTest, AFileThatFailsLeavesNoWindowOnTheStackAndADeletedEntryLeavesIt) {
    DbgCapture capture;
    env.WriteAsset(
        "broken.lua",
        "Window{ name = 'outer', Window{ name = 'part', function() error('broken file') end } }()");
    env.Manager()->RunScript(env.Screen(), "assets/broken.lua");
    EXPECT_TRUE(capture.contains("broken file"));
    EXPECT_EQ(env.Script()->GetWindowStack(), std::vector<TWindow*>({env.Screen()}));

    // Native code deletes the half-built window; a close message made after
    // that names the window that is current now.
    TWindow* outer = env.Screen()->GetChildWindow("outer", 1);
    ASSERT_NE(outer, nullptr);
    env.Screen()->OrphanChild(outer);
    delete outer;
    EXPECT_EQ(env.Run("gClose = CreateCloseMessage()"), "");
    ASSERT_NE(LuaMessage("gClose"), nullptr);
    EXPECT_EQ(LuaMessage("gClose")->GetName(), env.Screen()->GetIdText());

    // A window deleted while it is an entry of the stack leaves it: the one
    // below is current.
    TWindow* inner = new TWindow;
    env.Screen()->AdoptChild(inner, false);
    env.Script()->PushWindow(inner);
    EXPECT_EQ(env.Script()->GetCurrentWindow(), inner);
    env.Screen()->OrphanChild(inner);
    delete inner;
    EXPECT_EQ(env.Script()->GetCurrentWindow(), env.Screen());
    EXPECT_EQ(env.Script()->GetWindowStack(), std::vector<TWindow*>({env.Screen()}));
}

TEST_F(WindowLifetimeTest, AnErrorInACommandOrStatementGoesToAlertAndTheFlowLivesOn) {
    EXPECT_EQ(env.Run("_ALERT = function(e) note('alert', e) end\n"
                      "function Broken() local x = nil; return x.field end"),
              "");
    env.Flow(kNotingFlow);
    env.Command("Broken");
    ASSERT_EQ(env.log.size(), 2u) << ::testing::PrintToString(env.log);
    EXPECT_NE(env.log[0].find("alert"), std::string::npos);
    EXPECT_NE(env.log[0].find("attempt to index"), std::string::npos) << "the error itself";
    EXPECT_NE(env.log[0].find("]:2: in function"), std::string::npos)
        << "where it was raised: " << env.log[0];
    EXPECT_NE(env.log[0].find("stack traceback:"), std::string::npos) << env.log[0];
    EXPECT_EQ(env.log[1], "got LuaAction:Broken") << "the flow goes on with the command's message";

    // Clicks after the error still reach the flow; nothing piles up.
    env.log.clear();
    for (int i = 0; i < 300; ++i) {
        env.Post(1000, "click");
        env.Pass();
    }
    EXPECT_EQ(Count("got click"), 300u);
    EXPECT_EQ(env.Eval("table.getn(gMessageQueue)"), "0");

    // A failing statement injected by native code runs exactly once.
    env.log.clear();
    InFlow("note('statement') error('statement failed')");
    EXPECT_EQ(Count("statement"), 1u) << ::testing::PrintToString(env.log);
    EXPECT_TRUE(Logged("statement failed"));
    env.Post(1000, "still");
    env.Pass();
    EXPECT_EQ(Count("got still"), 1u);
}

TEST_F(WindowLifetimeTest, AStatementGivenWhileTheFlowFlushesRuns) {
    env.Flow(std::string("FlushMessages() note('flushed')\n") + kNotingFlow);
    env.Post(1000, "dropped");
    env.Manager()->DispatchMessages();
    InFlow("note('statement')");
    EXPECT_EQ(env.log, Lines({"statement"})) << "run at once, and the flushing goes on";
    env.Pass(2);
    EXPECT_EQ(env.log, Lines({"statement", "flushed"}));
    env.Post(1000, "after");
    env.Pass();
    EXPECT_EQ(env.log, Lines({"statement", "flushed", "got after"}));
}

// The flow pushes a dialog with a focused window, then `removal` runs in
// it; an untargeted message posted before the next event must find the
// flow.
void WindowLifetimeTest_CheckFocusMoves(TScriptEnv& env, const char* removal) {
    env.Flow(std::string("PushModal('dialog') Window{ name = 'f', w = 10, h = 10 }() SetFocus('f')\n") +
             kNotingFlow);
    TModalWindow* dialog = env.Manager()->GetTopModalWindow();
    ASSERT_EQ(dialog->GetName(), str("dialog"));
    ASSERT_NE(env.Manager()->GetFocusWindow(), nullptr);
    ASSERT_EQ(env.Manager()->GetFocusWindow()->GetName(), str("f"));
    env.Script()->DoLuaString(removal);
    EXPECT_EQ(env.Manager()->GetFocusWindow(), dialog) << "the dialog (no default focus)";
    env.Post(1000, "after");  // the window is not deleted yet
    env.Manager()->DispatchMessages();
    EXPECT_EQ(env.log, Lines({"got after"}));
}

TEST_F(WindowLifetimeTest, DestroyingTheFocusedWindowMovesTheFocusAtOnce) {
    WindowLifetimeTest_CheckFocusMoves(env, "DestroyWindow('f')");
}

TEST_F(WindowLifetimeTest, ClearingTheDialogOfTheFocusedWindowMovesTheFocusAtOnce) {
    WindowLifetimeTest_CheckFocusMoves(env, "ClearModalChildren()");
}

// A focusable window whose press runs what the test gives it.
class TPressWindow : public TWindow {
public:
    explicit TPressWindow(std::function<void()> onPress) : mOnPress(onPress) {
        AddClassFlags(kWindowFocusable);
    }
    bool OnMouseDown(const TPoint&) override {
        mOnPress();
        return true;
    }

private:
    std::function<void()> mOnPress;
};

bool IsWithin(TWindow* w, TWindow* root) {
    for (; w; w = w->GetParent()) {
        if (w == root) {
            return true;
        }
    }
    return false;
}

TEST_F(WindowLifetimeTest, AFocusStepNeverLeavesTheTopModalWindow) {
    TWindowManager* wm = env.Manager();
    // The press pushes a dialog over the pressed window.
    TModalWindow* over = nullptr;
    TWindow* pusher = Place(new TPressWindow([&] {
                                over = new TModalWindow;
                                Place(over, 200, 200, 300, 300);
                                wm->PushModal(over);
                            }),
                            0, 0, 100, 100);
    env.Screen()->AdoptChild(pusher, false);
    env.Ui().Send(TEvent::kMouseDown, 10, 10);
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(wm->GetTopModalWindow(), over);
    EXPECT_TRUE(IsWithin(wm->GetFocusWindow(), over)) << "not the covered window";
    wm->PopModal(over->GetIdText());
    env.Pass();

    // The press pops the dialog it lies in.
    TModalWindow* dialog = Place(new TModalWindow, 0, 0, 800, 600)->GetCast<TModalWindow>();
    dialog->SetName("dialog");
    wm->PushModal(dialog);
    TWindow* popper = Place(new TPressWindow([&] { wm->PopModal("dialog"); }), 400, 400, 500, 500);
    dialog->AdoptChild(popper, false);
    env.Ui().Send(TEvent::kMouseDown, 450, 450);
    EXPECT_EQ(wm->GetTopModalWindow(), env.Screen());
    EXPECT_TRUE(IsWithin(wm->GetFocusWindow(), env.Screen())) << "not the popped dialog";
}

TEST_F(WindowLifetimeTest, SetButtonToggleStateReachesTheButtonOfEveryDialog) {
    EXPECT_EQ(env.Run("Button{ name = 'opt', type = kToggle, w = 10, h = 10 }()\n"
                      "PushModal('middle') Button{ name = 'opt', type = kToggle, w = 10, h = 10 }()\n"
                      "PushModal('top') Button{ name = 'opt', type = kToggle, w = 10, h = 10 }()\n"
                      "SetButtonToggleState('opt', true)"),
              "");
    int on = 0;
    int buttons = 0;
    for (TWindow* w = env.Manager()->GetTopModalWindow(); w; w = w->GetParent()) {
        for (TWindow* child : w->GetChildren()) {
            if (TButton* b = child->GetCast<TButton>()) {
                ++buttons;
                on += b->IsOn() ? 1 : 0;
            }
        }
    }
    EXPECT_EQ(buttons, 3);
    EXPECT_EQ(on, 3);
    EXPECT_EQ(env.Eval("GetButtonToggleState('opt')"), "true");
}

TEST_F(WindowLifetimeTest, PositionsAndSizesNearTheIntRangeHoldTheirEdges) {
    const struct {
        int x, y;
        unsigned w, h;
        TRect rect;
    } cases[] = {
        {INT_MAX - 5, 0, 100, 100, TRect(INT_MAX - 5, 0, INT_MAX, 100)},
        {0, INT_MAX, 100, 100, TRect(0, INT_MAX, 100, INT_MAX)},
        {10, 20, UINT_MAX, UINT_MAX, TRect(10, 20, INT_MAX, INT_MAX)},
        {INT_MIN, INT_MIN, 100, 100, TRect(INT_MIN, INT_MIN, INT_MIN + 100, INT_MIN + 100)},
    };
    for (const auto& c : cases) {
        TWindow w;
        w.SetWindowSize(c.w, c.h);
        w.SetWindowPos(c.x, c.y);
        w.SetWindowSize(c.w, c.h);
        EXPECT_EQ(w.GetRect(), c.rect) << c.x << " " << c.y << " " << c.w;
        EXPECT_GE(w.GetRect().right, w.GetRect().left);
    }
}

TEST_F(WindowLifetimeTest, AnEmptyNameMatchesNoWindow) {
    EXPECT_EQ(env.Run("Window{ w = 5, h = 5 }() DestroyWindow('') DestroyWindow(nil) DestroyWindow()"), "");
    env.Pass();
    EXPECT_EQ(env.Screen()->GetChildren().size(), 1u) << "the unnamed window stays";
    EXPECT_EQ(env.Screen()->GetChildWindow("", -1), nullptr);
}

TEST(WindowDeletionTest, AChildDeletedWhileStillListedLeavesItsParentsOwnListsToo) {
    TUiEnv ui;
    DbgCapture capture;
    TLayeredWindow parent(2);
    parent.SetCurrentLayer(1);
    TWindow* child = new TWindow;
    parent.AdoptChild(child, true);
    ASSERT_EQ(parent.GetLayer(1).size(), 1u);
    delete child;  // never orphaned
    EXPECT_TRUE(capture.contains("deleted while still a child"));
    EXPECT_TRUE(parent.GetChildren().empty());
    EXPECT_TRUE(parent.GetLayer(1).empty()) << "the layer list lets go as well";
    parent.SetCurrentLayer(0);  // walks the layers: nothing freed in them
}

}  // namespace
