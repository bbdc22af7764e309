// The window script host: message delivery and its queues, the wait with
// and without a delay, commands injected into a waiting screen flow, window
// creation from definitions, and the native window functions.
#include "core/ui/windowscript.h"

#include <gtest/gtest.h>

#include "core/files/stringtable.h"
#include "core/render/texture.h"
#include "core/ui/button.h"
#include "core/ui/image.h"
#include "core/ui/layeredwindow.h"
#include "core/ui/slider.h"
#include "core/ui/text.h"
#include "core/ui/textedit.h"
#include "core/ui/xsellwindow.h"
#include "gklib/core/ui/scriptenv.h"
#include "gklib/support/dbgcapture.h"
#include "gklib/support/imagewriter.h"
#include "gklib/support/luapoison.h"

// Drives the Lua window host with short scripts and compares what they log, return or leave in the
// window tree with fixed expectations. Run executes Lua outside the screen flow and gives back the
// error text, empty on success; Eval returns an expression as text; Flow starts a script that may
// suspend itself and be resumed by a delivery, a command or elapsed time. A script reports through
// note, which adds a line to env.log with its arguments joined by blanks. Two stacks are shared
// throughout: the manager's modal stack and the host's window stack, whose last entry is the
// parent of the next window made.
GK_POISON_LUA_MEMORY();

namespace {

typedef std::vector<std::string> Lines;

// A window that refuses every parent.
class TRefusingWindow : public TWindow {
public:
    // Static because the factory below takes no arguments, so a test cannot hand a counter to the
    // window it creates. The count outlives a single test, so a test must set it to zero before
    // using it.
    static int deleted;
    ~TRefusingWindow() override { ++deleted; }
    bool OnNewParent() override { return false; }
};
int TRefusingWindow::deleted = 0;
// A window type is registered by an id that FactoryId derives from a plain function, which is why
// creation is wrapped in one here.
TWindow* TRefusingWindowDynamicCreate() { return new TRefusingWindow; }

// gtest builds a new fixture for each test, so Lua globals, queues and stacks start afresh.
// Members are destroyed in reverse order of declaration; moving probeLog below env would leave
// dying probes with a destroyed log.
class WindowScriptTest : public ::testing::Test {
protected:
    TLog probeLog;  // outlives the probe windows, which go with env
    TScriptEnv env;
};

// The flow first parks in a wait that has no delay, so three passes leave the log empty. "hello"
// resumes it; the two SendNow calls then arrive while it is running and cannot resume it again, so
// both land in gMessageQueue. WaitForMessage takes from the end of that queue, which gives "two"
// before "one".
TEST_F(WindowScriptTest, AMessageReachesTheWaitingFlowAtOnceAndOneSentWhileLuaRunsIsQueued) {
    // A native function that Lua calls and that delivers a message at once,
    // as a window would from inside a native call.
    lua_pushlightuserdata(env.L, &env);
    // Only a lambda without captures converts to a lua_CFunction, so the environment travels as
    // upvalue 1, the light userdata pushed just before. The last argument, 1, is the number of
    // upvalues taken from the stack.
    lua_pushcclosure(
        env.L,
        [](lua_State* L) -> int {
            TScriptEnv* e = static_cast<TScriptEnv*>(lua_touserdata(L, lua_upvalueindex(1)));
            // The host takes charge of the new message, whether it is delivered, queued or
            // dropped. The null second argument means that no command comes with it.
            e->Script()->OnMessage(new TMessage(1000, lua_tostring(L, 1)), nullptr);
            return 0;
        },
        1);
    lua_setglobal(env.L, "SendNow");

    env.Flow(
        "local m = HandleGetMessage()\n"
        "note('got', m.type, m.name)\n"
        "SendNow('one'); SendNow('two')\n"
        "note('queued', table.getn(gMessageQueue))\n"
        "note(WaitForMessage().name, WaitForMessage().name)");
    EXPECT_TRUE(env.Script()->IsWaiting());
    env.Passes(3);
    EXPECT_TRUE(env.log.empty()) << "without a delay only a delivery resumes the wait";
    env.Post(1000, "hello");
    env.Ui().Send(TEvent::kMouseMove, 5, 5);
    EXPECT_EQ(env.log, Lines({"got 1000 hello", "queued 2", "two one"}));
}

// 99 and then 1 add up to exactly the delay of 100, so the wait ends on the boundary and not
// before. select('#') counts the returned values, which tells "nothing returned" (0) from a
// returned nil (1).
TEST_F(WindowScriptTest, AWaitWithADelayTimesOutWithNoValues) {
    env.Flow("note('timed out', select('#', HandleGetMessage(100)))");
    env.Pass(99);
    EXPECT_TRUE(env.log.empty());
    env.Pass(1);
    EXPECT_EQ(env.log, Lines({"timed out 0"}));
}

// An explicit nil is not the same as no argument: without an argument the wait has no time limit,
// while nil, a text and a negative number all act as a delay of zero. Pass(0) moves no time
// forward, and each one ends a single wait, hence three passes for three waits.
TEST_F(WindowScriptTest, ADelayThatIsNoNumberMeansTheNextPass) {
    env.Flow(
        "HandleGetMessage('soon'); note('a')\n"
        "HandleGetMessage(nil); note('b')\n"
        "HandleGetMessage(-5); note('c')");
    env.Pass(0);
    env.Pass(0);
    env.Pass(0);
    EXPECT_EQ(env.log, Lines({"a", "b", "c"}));
}

// The order of the log is the point: the command runs before the wait returns its message, and its
// return value is left in gYieldResult for the flow to read. The message made for the command has
// type 8 and the command's name after "LuaAction:".
TEST_F(WindowScriptTest, ACommandWithItsMessageRunsInsideTheWait) {
    ASSERT_EQ(env.Run("function Pressed() note('command'); return 'result' end"), "");
    env.Flow("local m = WaitForMessage(); note(m.type, m.name, gYieldResult)");
    env.Command("Pressed");
    EXPECT_EQ(env.log, Lines({"command", "8 LuaAction:Pressed result"}));
}

// Yield suspends the flow without entering a message wait, so the coroutine is active while
// IsWaiting is false. Resuming it with a message would hand that message to a yield that expects
// something else, so OnMessage runs the command, frees the message and returns false.
TEST_F(WindowScriptTest, ASuspendedFlowThatIsNotWaitingRunsOnlyTheCommandAndDropsTheMessage) {
    ASSERT_EQ(env.Run("function Pressed() note('ran') end"), "");
    env.Flow("Yield(); note('resumed')");
    ASSERT_FALSE(env.Script()->IsWaiting());
    int deleted = 0;
    // TLuaFunction is built from the value on top of the Lua stack, so the global must be pushed
    // immediately before it.
    lua_getglobal(env.L, "Pressed");
    TLuaFunction command(env.L);
    EXPECT_FALSE(env.Script()->OnMessage(new TCountedMessage(&deleted, 1000, "lost"), &command));
    EXPECT_EQ(env.log, Lines({"ran"}));
    EXPECT_EQ(deleted, 1) << "the dropped message is freed";
    EXPECT_TRUE(env.Script()->CoroutineActive()) << "the flow was not resumed";
}

TEST_F(WindowScriptTest, AFlowThatLeftItsWaitIsNotWaitingAnyMore) {
    // Suspended elsewhere after a wait (as in DoTransition), a delivery or a
    // call would be taken for what that yield waits for, and lost.
    ASSERT_EQ(env.Run("function Pressed() note('ran') end"), "");
    // The loop asks again when a wait returns nil, which happens when a command without a message
    // was run inside it. The Yield after it is the suspension that must not be mistaken for a
    // wait.
    env.Flow("local m; repeat m = WaitForMessage() until m; note('got', m.name); Yield(); note('resumed')");
    env.Post(1000, "first");
    env.Pass();
    ASSERT_EQ(env.log, Lines({"got first"}));
    EXPECT_FALSE(env.Script()->IsWaiting());
    int deleted = 0;
    lua_getglobal(env.L, "Pressed");
    TLuaFunction command(env.L);
    EXPECT_FALSE(env.Script()->OnMessage(new TCountedMessage(&deleted, 1000, "lost"), &command));
    EXPECT_EQ(deleted, 1);
    // Lua text is routed like a command: into the flow while it waits, otherwise run directly.
    // Here the wait is over, so "called" is logged at once and "resumed" is not.
    env.Script()->DoLuaString(str("note('called')"));
    EXPECT_EQ(env.log, Lines({"got first", "ran", "called"})) << "both run at once, the flow stays";
    EXPECT_TRUE(env.Script()->CoroutineActive());
}

// Nothing can receive the deliveries, so the three messages are appended in order and "first"
// stays at index 1. The command's own message is the third, while its function goes to
// gCommandQueue without being run; calling the entry by hand yields "later".
TEST_F(WindowScriptTest, WithoutAFlowMessagesAndCommandsAreQueuedNewestLast) {
    ASSERT_EQ(env.Run("function Later() return 'later' end"), "");
    env.Post(1000, "first");
    env.Post(1000, "second");
    env.Pass();
    env.Command("Later");
    EXPECT_EQ(env.Eval("table.getn(gMessageQueue) .. gMessageQueue[1].name .. gMessageQueue[3].name"),
              "3firstLuaAction:Later");
    EXPECT_EQ(env.Eval("gCommandQueue[1]()"), "later");
}

// The function runs on the flow's coroutine, as coroutine.running shows, not on the caller's side.
// The caller asked for one result and still gets one value, a nil, so its stack stays balanced;
// the real result, 42, goes to gYieldResult, and the wait returns nil because no message came.
TEST_F(WindowScriptTest, ACallMadeWhileTheFlowWaitsIsInjectedAsACommand) {
    ASSERT_EQ(env.Run("function Native() note('in the flow', coroutine.running() ~= nil); return 42 end"),
              "");
    env.Flow("local m = WaitForMessage(); note('woke', m, gYieldResult)");
    lua_getglobal(env.L, "Native");
    ASSERT_EQ(env.Script()->RunFunction(0, 1), 0);
    EXPECT_TRUE(lua_isnil(env.L, -1)) << "the caller gets nil in place of the result";
    lua_pop(env.L, 1);
    EXPECT_EQ(env.log, Lines({"in the flow true", "woke nil 42"}));
}

// Run has no coroutine to suspend, so the call has to fail. IsWaiting must still be false
// afterwards: a waiting mark left behind would send later messages and calls into a wait that does
// not exist.
TEST_F(WindowScriptTest, AWaitOutsideTheScreenFlowIsALuaErrorNotAHang) {
    DbgCapture capture;
    EXPECT_NE(env.Run("HandleGetMessage(1)").find("cannot wait outside the screen flow"), std::string::npos);
    EXPECT_FALSE(env.Script()->IsWaiting());
    // Across a native call inside the flow it cannot yield either.
    env.Flow("local ok, e = pcall(HandleGetMessage, 1); note(ok, e)");
    ASSERT_EQ(env.log.size(), 1u);
    EXPECT_EQ(env.log[0], "false HandleGetMessage: cannot wait outside the screen flow");
}

TEST_F(WindowScriptTest, HotkeysFromLabels) {
    struct Case {
        const char* call;
        const char* expected;
    };
    // TagHotKey uses the last character of the key text and marks its first match, ignoring case:
    // 'alt-S' marks the first s of "Press". StripKeyFromLabel returns the label and the key,
    // joined here by '|'; the trailing bar in "Save|" shows that a label without a key gives an
    // empty string, since table.concat would add no bar for a nil. With two arguments the second
    // is the label. A letter outside ASCII loses its "&" but yields no key.
    const Case cases[] = {
        {"TagHotKey('ctrl-o', 'Open')", "<u>O</u>pen"},
        {"TagHotKey('x', 'Open')", "Open"},
        {"TagHotKey('p', 'Open up')", "O<u>p</u>en up"},
        {"TagHotKey('', 'Open')", "Open"},
        {"TagHotKey('alt-S', 'Press this')", "Pre<u>s</u>s this"},
        {"table.concat({StripKeyFromLabel('&Save')}, '|')", "Save|@S"},
        {"table.concat({StripKeyFromLabel('Save')}, '|')", "Save|"},
        {"table.concat({StripKeyFromLabel('Save&')}, '|')", "Save|"},
        {"table.concat({StripKeyFromLabel('ignored', 'E&xit')}, '|')", "Exit|@x"},
        {"table.concat({StripKeyFromLabel('&\\195\\169t\\195\\169')}, '|')", "\xc3\xa9t\xc3\xa9|"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(env.Eval(c.call), c.expected) << c.call;
    }
}

// The key is registered as 'Ctrl-s' and looked up as "ctrl-S", so case does not matter. An empty
// key registers nothing, otherwise the second lookup would return "none".
TEST_F(WindowScriptTest, HotkeysAreRegisteredAtTheTopModal) {
    ASSERT_EQ(env.Run("RegisterHotkey('Ctrl-s', 'save'); _RegisterHotkey('', 'none')"), "");
    EXPECT_STREQ(env.Manager()->GetTopModalWindow()->GetHotkey("ctrl-S").c_str(), "save");
    EXPECT_STREQ(env.Manager()->GetTopModalWindow()->GetHotkey("").c_str(), "");
}

TEST_F(WindowScriptTest, StringsByIdOrLiteral) {
    const char table[] = "<Row><Cell><Data>greet</Data></Cell><Cell><Data>Hi %1%!</Data></Cell></Row>";
    // The size leaves out the terminating null of the array, which is not part of the table's
    // text.
    env.Ui().Platform().GetStringTable()->MergeStringBuffer(table, sizeof table - 1);
    // A leading '#' marks literal text and is stripped, so no table entry is needed. Without it
    // the text is an id: 'greet' finds "Hi %1%!" and the next argument replaces %1%, while an id
    // with no entry gives "#####".
    EXPECT_EQ(env.Eval("_GetString('#Hello')"), "Hello");
    EXPECT_EQ(env.Eval("GetString('greet', 'you')"), "Hi you!");
    EXPECT_EQ(env.Eval("GetString('missing')"), "#####");
}

// The definition gives a position and a size, the rectangle holds edges: x 10 plus w 100 makes the
// right edge 110, y 20 plus h 50 the bottom 70. The size is also left in gDialogWidth and
// gDialogHeight. Once built, the panel is off the window stack, so the next window would again go
// into the dialog.
TEST_F(WindowScriptTest, GenericCreateMakesRegisteredTypesInTheCurrentWindow) {
    env.Flow(
        "PushModal('dialog')\n"
        "Window{ name = 'panel', x = 10, y = 20, w = 100, h = 50 }()\n"
        "note(gDialogWidth, gDialogHeight)");
    TModalWindow* dialog = env.Manager()->GetTopModalWindow();
    TWindow* panel = dialog->GetChildWindow("panel", 1);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetRect(), TRect(10, 20, 110, 70));
    EXPECT_EQ(env.log, Lines({"100 50"}));
    EXPECT_EQ(env.Script()->GetWindowStack(), std::vector<TWindow*>({dialog}));
}

TEST_F(WindowScriptTest, EveryFunctionOfTheHostIsPublished) {
    // In the host's order; the four free functions are bound to no object.
    const char* const methods[] = {
        "PostCreate",
        "GetLabel",
        "_RegisterHotkey",
        "SetLabel",
        "TagHotKey",
        "_SetBitmap",
        "SetPosition",
        "SetCommand",
        "StripKeyFromLabel",
        "SetWindowName",
        "FillRect",
        "DoSelectLayer",
        "EnableWindow",
        "GetButtonToggleState",
        "SetButtonToggleState",
        "PopWindow",
        "RealSetFocus",
        "StringToClipboard",
        "UpdateWindow",
        "PushModal",
        "ClearModalChildren",
        "GetWindowDepth",
        "DoPopModal",
        "HandleGetMessage",
        "GenericCreate",
        "CreateCloseMessage",
        "PostMessage",
        "PostMessageToParent",
        "_GetString",
        "StartMovie",
        "IsMoviePlaying",
        "StopMovie",
        "ImageLoaded",
        "DestroyWindow",
        "DoFitToChildren",
    };
    for (const char* name : methods) {
        EXPECT_TRUE(LPCD::IsBoundTo(env.L, name, static_cast<TLuaPublisher*>(env.Script()))) << name;
    }
    // With no object to compare against, the check can ask no more than that a function stands
    // under each name.
    for (const char* name : {"GetTimer", "GetConfig", "IsEnabled", "CreateNamedMessage"}) {
        EXPECT_EQ(env.Eval(std::string("type(") + name + ")"), "function") << name;
    }
}

TEST_F(WindowScriptTest, TheFrameworksWindowTypesAreRegistered) {
    struct Type {
        const char* name;
        TWindowClassId id;
    } types[] = {{"Slider", TSlider::ClassId()},          {"Bitmap", TImage::ClassId()},
                 {"Button", TButton::ClassId()},          {"Text", TText::ClassId()},
                 {"TextEdit", TTextEdit::ClassId()},      {"Window", TWindow::ClassId()},
                 {"XSellWindow", TXSellWindow::ClassId()}};
    for (const Type& t : types) {
        EXPECT_EQ(env.Script()->GetWindowType(t.name), t.id) << t.name;
        EXPECT_EQ(env.Eval(std::string("type(") + t.name + ")"), "function") << t.name;
    }
    // The constructor's template: the table gets its type name and the
    // returned function builds it.
    ASSERT_EQ(env.Run("function Creating(name, t) seen = name .. (t.name or '') end\n"
                      "make = Slider{ name = 's' }"),
              "");
    // Creating is called when the constructor is, with the type name and the table, so "Slider"
    // and 's' join to "Sliders".
    EXPECT_EQ(env.Eval("seen"), "Sliders");
    EXPECT_EQ(env.Eval("type(make)"), "function");
    // The constructor only prepares the window; calling the returned function builds it. The
    // parent is therefore the window current at that moment, here the modal pushed after Slider{}
    // had already run.
    ASSERT_EQ(env.Run("PushModal('d'); make()"), "");
    TWindow* slider = env.Manager()->GetTopModalWindow()->GetChildWindow("s", 1);
    ASSERT_NE(slider, nullptr);
    EXPECT_NE(slider->GetCast<TSlider>(), nullptr);
}

TEST_F(WindowScriptTest, AnUnknownTypeCreatesNothingAndSaysWhich) {
    DbgCapture capture;
    env.Script()->AddWindowType("Known", TWindow::ClassId());
    ASSERT_EQ(env.Run("PushModal('dialog')\n"
                      "Window{ name = 'outer', Known{ name = 'k' }, Window{ name = 'inner' } }()\n"
                      "DoWindow({ typename = 'Nowhere', name = 'lost', Window{ name = 'orphan' } })"),
              "");
    EXPECT_TRUE(capture.contains("GenericCreate: no window type 'Nowhere'"));
    TModalWindow* dialog = env.Manager()->GetTopModalWindow();
    // 'k' was made inside 'outer', so the search has to go two levels down from the dialog; a
    // depth of 1 covers direct children.
    EXPECT_NE(dialog->GetChildWindow("k", 2), nullptr);
    // Its children land in the enclosing window, which took its name.
    EXPECT_NE(dialog->GetChildWindow("orphan", 1), nullptr);
    EXPECT_STREQ(dialog->GetName().c_str(), "lost");
}

// The functions in a definition run in order while its window is current, so the window stack
// starts as dialog, outer. The unknown type pushes nothing, yet its closing pop still runs and
// leaves just the dialog, which is why 'after' becomes a sibling of 'outer'.
TEST_F(WindowScriptTest, TheClosingPopOfAnUnknownTypeRemovesTheEnclosingWindow) {
    env.Flow(
        "PushModal('dialog')\n"
        "Window{ name = 'outer', function() DoWindow({ typename = 'Nowhere' }) end,"
        "        function() Window{ name = 'after' }() end }()");
    TWindow* outer = env.Manager()->GetTopModalWindow()->GetChildWindow("outer", 1);
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->GetChildWindow("after", 1), nullptr)
        << "the unknown type's PopWindow removed outer from the window stack";
    EXPECT_NE(env.Manager()->GetTopModalWindow()->GetChildWindow("after", 1), nullptr);
}

// The host created the window, so it must delete it when the parent is refused. The single stack
// entry left is the dialog: the closing pop has not taken it away, nor does a deleted window
// remain there.
TEST_F(WindowScriptTest, AWindowThatRefusesItsParentIsNotKept) {
    TRefusingWindow::deleted = 0;
    env.Script()->AddWindowType("Refusing", TWindow::FactoryId(&TRefusingWindowDynamicCreate));
    ASSERT_EQ(env.Run("PushModal('dialog'); Refusing{ name = 'r' }()"), "");
    EXPECT_EQ(TRefusingWindow::deleted, 1);
    EXPECT_EQ(env.Script()->GetWindowStack().size(), 1u);
}

// The stack holds the screen and a. The first PopWindow removes a, and the other two find a single
// entry and leave it, so scripts with too many pops still have a window to build in.
TEST_F(WindowScriptTest, TheWindowStackKeepsItsLastEntry) {
    TWindow* a = new TWindow;
    env.Screen()->AdoptChild(a, false);
    env.Script()->PushWindow(a);
    ASSERT_EQ(env.Run("PopWindow(); PopWindow(); PopWindow()"), "");
    EXPECT_EQ(env.Script()->GetWindowStack(), std::vector<TWindow*>({env.Screen()}));
    // A null modal empties the window stack, the one way here to have no current window. The
    // functions called next act on the current window and must do nothing, without a Lua error,
    // when there is none.
    env.Script()->NewModalWindow(nullptr);
    ASSERT_EQ(env.Run("PopWindow(); SetWindowName('x'); DoFitToChildren()"), "");
    EXPECT_TRUE(env.Script()->GetWindowStack().empty());
}

// The depth counts the modal stack including the screen: 2 after the first push and 3 after the
// second, joined as "23". Popping by the first dialog's id also removes the one above it, so the
// depth falls to 1 and the screen is current again.
TEST_F(WindowScriptTest, ModalFunctions) {
    ASSERT_EQ(env.Run("id = PushModal('first'); depth = GetWindowDepth()"), "");
    TModalWindow* first = env.Manager()->GetTopModalWindow();
    ASSERT_EQ(env.Run("PushModal('second')"), "");
    EXPECT_EQ(env.Eval("id"), first->GetIdText().c_str());
    EXPECT_EQ(env.Eval("string.len(id)"), "8");
    EXPECT_EQ(env.Eval("depth .. GetWindowDepth()"), "23");
    ASSERT_EQ(env.Run("DoPopModal(id)"), "");
    EXPECT_EQ(env.Eval("GetWindowDepth()"), "1");
    // The close message names the current window's id.
    const std::string name = env.Eval("CreateCloseMessage().name");
    EXPECT_EQ(name, env.Screen()->GetIdText().c_str());
    EXPECT_EQ(env.Eval("CreateCloseMessage().type"), "1");
}

// The modal stack is screen, game, dialog, and the message must reach game although dialog is on
// top. The probe is set to consume messages, and it logs what it was given. Posting only queues:
// the count is checked before the Pass that delivers.
TEST_F(WindowScriptTest, PostMessageToParentTargetsTheWindowTheTopModalSitsOn) {
    TModalProbe* game = new TModalProbe(&probeLog, "game");
    env.Manager()->PushModal(game);
    game->consumes = {"message"};
    ASSERT_EQ(env.Run("PushModal('dialog'); PostMessageToParent(CreateNamedMessage(1001, 'up'))"), "");
    ASSERT_EQ(env.Run("PostMessage(nil); PostMessage('not a message'); PostMessage()"), "");
    EXPECT_EQ(env.Manager()->GetQueuedMessages().size(), 1u) << "only a message is posted";
    env.Pass();
    EXPECT_EQ(probeLog.back(), "game message 1001 up");
}

// The window lies in the screen, not in the dialog, so finding it proves that the search goes on
// past the top modal. The return value says whether a window of that name was found, not whether
// its visibility changed.
TEST_F(WindowScriptTest, EnableWindowSearchesTheModalThenItsAncestors) {
    TWindow* below = new TWindow;
    below->SetName("below");
    env.Screen()->AdoptChild(below, false);
    ASSERT_EQ(env.Run("PushModal('dialog')"), "");
    EXPECT_EQ(env.Eval("EnableWindow('below', false)"), "true");
    EXPECT_EQ(below->GetFlags() & TWindow::kWindowVisible, 0u);
    EXPECT_EQ(env.Eval("EnableWindow('below', true)"), "true");
    EXPECT_NE(below->GetFlags() & TWindow::kWindowVisible, 0u);
    EXPECT_EQ(env.Eval("EnableWindow('nowhere', true)"), "false");
}

// A dialog with a text, a button with its label and a plain window.
const char kLabelledDialog[] =
    "PushModal('dialog')\n"
    "Text{ name = 't', w = 100, h = 20, label = 'Hello' }()\n"
    "Button{ name = 'b', w = 40, h = 20, Text{ name = 'label', w = 40, h = 20, label = 'Go' } }()\n"
    "Button{ name = 'tg', type = kToggle, w = 40, h = 20 }()\n"
    "Window{ name = 'w' }()";

TEST_F(WindowScriptTest, LabelsOfTextsAndButtons) {
    ASSERT_EQ(env.Run(kLabelledDialog), "");
    EXPECT_EQ(env.Eval("GetLabel('t') .. GetLabel('b')"), "HelloGo");
    // A wrong type or an unknown name is answered with a text that says so, not with a Lua error.
    // SetLabel on the same two names is silently ignored.
    EXPECT_EQ(env.Eval("GetLabel('w')"), "w_is_not_a_TText_window_or_TButton");
    EXPECT_EQ(env.Eval("GetLabel('n')"), "n_is_not_found");
    ASSERT_EQ(env.Run("SetLabel('t', 'Bye'); SetLabel('b', 'Stop'); SetLabel('w', 'x'); SetLabel('n', 'x')"),
              "");
    EXPECT_EQ(env.Eval("GetLabel('t') .. GetLabel('b')"), "ByeStop");
    EXPECT_STREQ(env.Manager()->GetTopModalWindow()->GetChildWindow("w", 1)->GetName().c_str(), "w");
}

TEST_F(WindowScriptTest, ACommandSetFromLuaRunsInTheFlowWhenTheButtonIsPressed) {
    ASSERT_EQ(env.Run(kLabelledDialog), "");
    ASSERT_EQ(env.Run("SetCommand('b', function() note('pressed', GetButtonName()) end)\n"
                      "SetCommand('w', function() note('never') end)"),
              "");
    // The button first sets GetButtonName through Lua text, which reaches
    // the waiting flow as a command of its own: the wait may return nil.
    env.Flow("local m; repeat m = WaitForMessage() until m; note(m.name)");
    TButton* b = env.Manager()->GetTopModalWindow()->GetChildWindow("b", 1)->GetCast<TButton>();
    ASSERT_NE(b, nullptr);
    // SetCommand attaches a command to a button; the call on the plain window 'w' has no effect
    // and raises no error.
    ASSERT_NE(b->GetCommand(), nullptr);
    b->Press();
    // The command runs inside the flow's wait, before the message that ends the loop is returned.
    // That message carries the button's name, not the name of a Lua function.
    EXPECT_EQ(env.log, Lines({"pressed b", "LuaAction:b"}));
}

TEST_F(WindowScriptTest, ToggleStatesByName) {
    ASSERT_EQ(env.Run(kLabelledDialog), "");
    // A toggle of the same name in the screen the dialog sits on, in front
    // of the dialog (so the screen's search finds it first).
    TButton* below = new TButton;
    below->SetName("tg");
    below->SetType(TButton::kToggle);
    env.Screen()->AdoptChild(below, false);
    ASSERT_EQ(env.Screen()->GetChildWindow("tg", -1), below);
    TButton* tg = env.Manager()->GetTopModalWindow()->GetChildWindow("tg", 1)->GetCast<TButton>();
    ASSERT_NE(tg, nullptr);
    EXPECT_EQ(env.Eval("GetButtonToggleState('tg')"), "false");
    ASSERT_EQ(env.Run("SetButtonToggleState('tg', true)"), "");
    EXPECT_TRUE(tg->IsOn());
    EXPECT_TRUE(below->IsOn()) << "and in every ancestor that has one";
    ASSERT_EQ(env.Run("SetButtonToggleState('tg', false)"), "");
    // The two buttons are set apart on purpose: the dialog's is off and the screen's on, so
    // "false" can only have been read from the dialog's own.
    below->SetOn(true);
    EXPECT_EQ(env.Eval("GetButtonToggleState('tg')"), "false") << "the dialog's own comes first";
    ASSERT_EQ(env.Run("SetButtonToggleState('tg', true)"), "");
    EXPECT_EQ(env.Eval("GetButtonToggleState('tg')"), "true");
    EXPECT_EQ(env.Eval("GetButtonToggleState('t')"), "false") << "a text is no button";
    EXPECT_EQ(env.Eval("GetButtonToggleState('none')"), "false");
}

TEST_F(WindowScriptTest, HidingAButtonUnderThePointerReleasesItsHover) {
    ASSERT_EQ(env.Run(kLabelledDialog), "");
    TButton* b = env.Manager()->GetTopModalWindow()->GetChildWindow("b", 1)->GetCast<TButton>();
    ASSERT_NE(b, nullptr);
    // The handler is called directly with a point inside the 40 by 20 button, which puts it into
    // hover and makes it a mouse listener. Hiding must undo both, or the hidden button would go on
    // receiving mouse moves and come back looking hovered.
    b->OnMouseMove(TPoint(5, 5));
    ASSERT_EQ(b->GetMouseState(), TButton::kStateHover);
    ASSERT_TRUE(env.Manager()->IsMouseListener(b));
    EXPECT_EQ(env.Eval("EnableWindow('b', false)"), "true");
    EXPECT_EQ(b->GetMouseState(), TButton::kStateNormal);
    EXPECT_FALSE(env.Manager()->IsMouseListener(b));
}

TEST_F(WindowScriptTest, SetPositionResolvesPositionCodesWithTheWindowsSize) {
    ASSERT_EQ(env.Run("PushModal('dialog'); Window{ name = 'box', w = 100, h = 40 }()"), "");
    TWindow* box = env.Manager()->GetTopModalWindow()->GetChildWindow("box", 1);
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(env.Run("SetPosition('box', kCenter, kMax)"), "");
    // kCenter leaves equal margins in a width of 800: (800 - 100) / 2 = 350, so the right edge is
    // 450. kMax puts the top edge at 600, without taking off the height of 40. Neither call
    // changes the window's size.
    EXPECT_EQ(box->GetRect(), TRect(350, 600, 450, 640));
    ASSERT_EQ(env.Run("SetPosition('box', 5, 6)"), "");
    EXPECT_EQ(box->GetRect(), TRect(5, 6, 105, 46));
}

TEST_F(WindowScriptTest, SetFocusMovesTheFocusWithinTheCurrentWindow) {
    TProbe* field = new TProbe(&probeLog, "field");
    env.Screen()->AdoptChild(field, false);
    ASSERT_EQ(env.Run("SetFocus('field')"), "");
    EXPECT_EQ(env.Manager()->GetFocusWindow(), field);
    EXPECT_EQ(probeLog.back(), "field focus");
    // A name that matches no window clears the focus and does not leave it on the previous window.
    ASSERT_EQ(env.Run("SetFocus('nothing')"), "");
    EXPECT_EQ(env.Manager()->GetFocusWindow(), nullptr);
}

TEST_F(WindowScriptTest, FillRectDrawsAtOnceClippedToTheScreen) {
    // Fills recorded before the test are dropped so that the counts below are the script's own. No
    // pass runs before they are checked, which is what shows that FillRect draws immediately.
    env.Ui().Display()->fills.clear();
    ASSERT_EQ(env.Run("FillRect({ -20, 100, 900, 200 }, { 1, 0.5, 0, 1 })"), "");
    ASSERT_EQ(env.Ui().Display()->fills.size(), 1u);
    // The rectangle from -20 to 900 is cut to 0 and 800, the screen's width. In the next call one
    // rectangle starts at 900, to the right of the screen, and the other is an empty table; both
    // are skipped and the count stays at 1.
    EXPECT_EQ(env.Ui().Display()->fills[0].rect, TRect(0, 100, 800, 200));
    EXPECT_FLOAT_EQ(env.Ui().Display()->fills[0].colour.g, 0.5f);
    ASSERT_EQ(env.Run("FillRect({ 900, 0, 950, 10 }, {}); FillRect({}, {})"), "");
    EXPECT_EQ(env.Ui().Display()->fills.size(), 1u) << "nothing of them lies on the screen";
}

TEST_F(WindowScriptTest, DestroyWindowRefusesWindowsTheStacksStillUse) {
    DbgCapture capture;
    ASSERT_EQ(env.Run("PushModal('dialog.lua'); Window{ name = 'doomed' }()"), "");
    TModalWindow* dialog = env.Manager()->GetTopModalWindow();
    TWindow* doomed = dialog->GetChildWindow("doomed", 1);
    ASSERT_NE(doomed, nullptr);
    // The current window here is the dialog; from the screen the dialog
    // itself can be named.
    env.Script()->PushWindow(env.Screen());
    ASSERT_EQ(env.Run("DestroyWindow('dialog.lua')"), "");
    EXPECT_TRUE(
        capture.contains("DestroyWindow: 'dialog.lua' is in use by the window stack or the modal stack"));
    EXPECT_FALSE(env.Manager()->IsQueuedForDeletion(dialog));
    // The screen is on both stacks here and can be named from itself, so it is refused in the same
    // way as the dialog.
    ASSERT_EQ(env.Run("DestroyWindow('_screen_')"), "");
    EXPECT_FALSE(env.Manager()->IsQueuedForDeletion(env.Screen()));
    env.Script()->PopWindow();
    ASSERT_EQ(env.Run("DestroyWindow('doomed')"), "");
    // DestroyWindow takes the window out of its parent at once but only queues the deletion, so
    // the pointer can still be asked about here, before the Pass at the end.
    EXPECT_TRUE(env.Manager()->IsQueuedForDeletion(doomed));
    EXPECT_EQ(dialog->GetChildWindow("doomed", 1), nullptr);
    env.Pass();
}

TEST_F(WindowScriptTest, ClearModalChildrenLeavesNoStackEntryInTheChildren) {
    env.Flow(
        "PushModal('dialog')\n"
        "Window{ name = 'panel', w = 50, h = 50, function() ClearModalChildren(); note(GetWindowDepth()) end,"
        "        function() Window{ name = 'next' }() end }()");
    TModalWindow* dialog = env.Manager()->GetTopModalWindow();
    // The panel clears the modal while it is still being built, when the stack is dialog, panel.
    // The entry for the panel must go with it, or the next function would build inside a removed
    // window. The panel's closing pop then finds the dialog as the last entry and leaves it.
    EXPECT_EQ(env.Script()->GetWindowStack(), std::vector<TWindow*>({dialog}));
    EXPECT_EQ(dialog->GetChildWindow("panel", 1), nullptr);
    EXPECT_NE(dialog->GetChildWindow("next", 1), nullptr) << "made in the modal, not in the window that went";
    EXPECT_EQ(env.log, Lines({"2"}));
    env.Pass();
    // Moved off the origin first, so that the rectangle expected below cannot simply be the
    // position the dialog already had. Its one child has no size, hence the empty result.
    dialog->SetWindowPos(30, 40);
    ASSERT_EQ(env.Run("SetPosition('next', 0, 0); DoFitToChildren(); ClearModalChildren()"), "");
    EXPECT_EQ(dialog->GetRect(), TRect(0, 0, 0, 0));
    EXPECT_TRUE(dialog->GetChildren().empty());
}

TEST_F(WindowScriptTest, BitmapsAreMadeShownAndAskedAfterByName) {
    env.WriteAsset("wide.png", MakeSolidPng(100, 40, 0x336699));
    ASSERT_EQ(env.Run("PushModal('dialog'); Bitmap{ name = 'pic' }(); Window{ name = 'plain' }()"), "");
    TImage* pic = env.Manager()->GetTopModalWindow()->GetChildWindow("pic", 1)->GetCast<TImage>();
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(env.Eval("ImageLoaded('pic')"), "false");
    ASSERT_EQ(env.Run("SetBitmap('pic', 'wide.png', 0.5); SetBitmap('plain', 'wide.png')"), "");
    // Comparing pointers works because TTexture::Get hands out the same texture for the same name
    // while it is in use. The scale of 0.5 turns the 100 by 40 image into a 50 by 20 window.
    EXPECT_EQ(pic->GetTexture(), TTexture::Get("wide.png"));
    EXPECT_EQ(pic->GetRect(), TRect(0, 0, 50, 20));
    EXPECT_EQ(env.Eval("ImageLoaded('pic')"), "true");
    EXPECT_EQ(env.Eval("ImageLoaded('plain')"), "false") << "not an image";
    EXPECT_EQ(env.Eval("ImageLoaded('nothing')"), "false");
}

TEST_F(WindowScriptTest, SelectLayerActsOnALayeredCurrentWindow) {
    TLayeredWindow* layered = new TLayeredWindow(2);
    env.Screen()->AdoptChild(layered, false);
    env.Script()->PushWindow(layered);
    // SelectLayer(1) returns a function, as the window constructors do, so that it can stand among
    // the children of a definition; the extra pair of brackets runs it. DoSelectLayer acts
    // directly. 'second' goes into layer 1 and is hidden once layer 0 is chosen again.
    ASSERT_EQ(env.Run("SelectLayer(1)(); Window{ name = 'second' }(); DoSelectLayer(0)"), "");
    EXPECT_EQ(layered->GetCurrentLayer(), 0);
    ASSERT_EQ(layered->GetLayer(1).size(), 1u);
    EXPECT_EQ(layered->GetLayer(1).front()->GetFlags() & TWindow::kWindowVisible, 0u);
    env.Script()->PopWindow();
    ASSERT_EQ(env.Run("DoSelectLayer(1)"), "") << "the screen is no layered window";
}

TEST_F(WindowScriptTest, WithoutAMoviePlayerNoMovieStarts) {
    // The file is really there, so the "false" from StartMovie comes from having no player and not
    // from a failed lookup.
    env.WriteAsset("movies/intro.swf", "data");
    EXPECT_EQ(env.Eval("StartMovie('movies/intro.swf', false, false)"), "false");
    EXPECT_EQ(env.Eval("StartMovie('', false, false)"), "false");
    EXPECT_EQ(env.Eval("IsMoviePlaying()"), "false");
    EXPECT_EQ(env.Run("StopMovie()"), "");
    EXPECT_EQ(env.Eval("StringToClipboard('text')"), "false");
}

// The flow sits in a plain Yield. Building a window sets Lua globals and runs Lua code, and if any
// of that resumed the coroutine, "woken" would be logged and the Yield would have ended for the
// wrong reason.
TEST_F(WindowScriptTest, WindowsMadeWhileTheFlowIsSuspendedDoNotWakeIt) {
    ASSERT_EQ(env.Run("function Build() Window{ name = 'made', w = 33, h = 44 }() end"), "");
    env.Flow("Yield(); note('woken')");
    lua_getglobal(env.L, "Build");
    TLuaFunction command(env.L);
    env.Script()->OnMessage(nullptr, &command);
    EXPECT_TRUE(env.log.empty()) << "the flow stays where it waits";
    EXPECT_EQ(env.Eval("gDialogWidth .. 'x' .. gDialogHeight"), "33x44") << "set at once";
    EXPECT_NE(env.Screen()->GetChildWindow("made", 1), nullptr);
}

// The global outlives the object it is bound to. Calling it must raise a Lua error, since going
// through the stored pointer would use freed memory.
TEST_F(WindowScriptTest, AManagerFunctionLuaKeptDiesWithItsManager) {
    TWindowManager* other = new TWindowManager;
    LPCD::Publish(env.L, "Kept", other, &TWindowManager::SetTopModalOnly);
    delete other;
    EXPECT_NE(env.Run("Kept(true)").find("object destroyed"), std::string::npos);
}

TEST_F(WindowScriptTest, TheHostDropsItsGlobalsOnlyWhileItHoldsThem) {
    // A second host on a thread of the same state publishes over the first.
    lua_State* thread = lua_newthread(env.L);
    // lua_newthread leaves the thread on the stack, and luaL_ref pops it and keeps it in the
    // registry. Without that reference the collector could free the thread while the second host
    // still uses it.
    const int anchor = luaL_ref(env.L, LUA_REGISTRYINDEX);
    TWindowScript* second = new TWindowScript(thread);
    EXPECT_TRUE(LPCD::IsBoundTo(env.L, "PushModal", static_cast<TLuaPublisher*>(second)));
    EXPECT_FALSE(LPCD::IsBoundTo(env.L, "PushModal", static_cast<TLuaPublisher*>(env.Script())));
    // Something published later under one of its names keeps it.
    ASSERT_EQ(env.Run("PushModal = function() return 'mine' end"), "");
    // The destructor clears a name only if it is still bound to this host: the script's own
    // PushModal stays, while GetWindowDepth becomes nil and does not go back to the first host.
    // The thread is released after this, because the host needs its Lua state while it is
    // destroyed.
    delete second;
    luaL_unref(env.L, LUA_REGISTRYINDEX, anchor);
    EXPECT_EQ(env.Eval("PushModal()"), "mine");
    EXPECT_EQ(env.Eval("GetWindowDepth"), "nil");
}

}  // namespace
