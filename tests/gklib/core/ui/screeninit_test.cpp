// The built-in window library, driven from Lua against the real window
// script host: a screen flow runs as the game's coroutine, on a fake clock,
// with a recording display and messages through the real window manager.
#include <gtest/gtest.h>

#include "core/ui/screeninitlibrary.h"
#include "gklib/core/ui/scriptenv.h"
#include "gklib/support/imagewriter.h"
#include "gklib/support/luapoison.h"

// Runs the window library's Lua code in a live script host and checks what it leaves behind.
// Library functions that need no waiting are called through Run and Eval, which hand back error
// text and values as strings. Anything that waits goes through Flow, which starts a coroutine and
// runs it up to its first real wait. From there Pass moves the clock, delivers what Post queued
// and lets the wait resume. The Lua side reports through note into env.log, so the order of the
// log lines shows which pass let the flow go on.
GK_POISON_LUA_MEMORY();

namespace {

typedef std::vector<std::string> Lines;

class ScreenInitTest : public ::testing::Test {
protected:
    // A new fixture is built for each test, so Lua globals, queues and the modal stack set by one
    // test never reach the next.
    TScriptEnv env;
};

TEST_F(ScreenInitTest, ConstantsAndGlobalsAreSetWhenTheLibraryLoads) {
    EXPECT_STREQ(kScreenInitChunkName, "gScreenInit");
    EXPECT_EQ(env.Eval("LUA_PATH"), "?;../?;../../?");
    EXPECT_EQ(env.Eval("kHAlignRight + kVAlignBottom"), "10");
    // Lua's .. turns numbers into text, so one string compares several constants at once.
    EXPECT_EQ(env.Eval("kPushButtonAlignment .. kRadioButtonAlignment .. kToggleButtonAlignment"), "545");
    EXPECT_EQ(env.Eval("kCenter .. ' ' .. kMax .. ' ' .. kDefault .. ' ' .. kAllLayers"),
              "80000 160000 128 -1");
    // The message numbers, one more each, in the framework's order.
    EXPECT_EQ(env.Eval("table.concat({kGeneric, kCloseWindow, kDefaultAction, kButtonPress, kPressAnyKey, "
                       "kQuitNow, kModalClosed, kTextEditChanged, kCommandOnly, kSliderValChanged, "
                       "kSliderMouseUp, kSliderPageUp, kSliderPageDown, kUserMessageBase}, ',')"),
              "0,1,2,3,4,5,6,7,8,9,10,11,12,1000");
    EXPECT_EQ(env.Eval("kMute .. kGameVersion .. kHiscoreAnonymous .. kCmdLine"),
              "muteversionhiscoreanoncmdline");
    // A table cannot be joined with .., so only the types of the three tables are put into the
    // text.
    EXPECT_EQ(
        env.Eval("gCurID .. gBeginGroup .. type(gParent) .. type(gClosedWindows) .. type(gDialogTable)"),
        "1000tabletabletable");
    EXPECT_EQ(env.Eval("gReturnValue"), "nil");
}

TEST_F(ScreenInitTest, ColoursAndDistribution) {
    EXPECT_EQ(env.Eval("table.concat(Color(255, 0, 0), ' ')"), "1 0 0 1");
    // Color takes channels of 0 to 255 and divides them: 51 / 255 is 0.2. Left out, as in the line
    // before, alpha becomes 1.
    EXPECT_EQ(env.Eval("Color(0, 0, 0, 51)[4]"), "0.2");
    EXPECT_EQ(env.Eval("Color(0, 0, 0, 0)[4]"), "0") << "an alpha of 0 is given, not missing";
    // FColor returns separate values instead of a table, so the braces gather them for
    // table.concat.
    EXPECT_EQ(env.Eval("table.concat({FColor(0.5, 0.5, 0.5)}, ' ')"), "0.5 0.5 0.5 1");
    // A false alpha counts as missing and gives 1, unlike the number 0, which is true in Lua.
    EXPECT_EQ(env.Eval("table.concat({FColor(1, 1, 1, false)}, ' ')"), "1 1 1 1");

    ASSERT_EQ(env.Run("gDialogWidth = 400; gDialogHeight = 90"), "");
    // The width is split into one part more than there are items: 400 / (3 + 1) = 100, and the
    // items stand at the multiples of it, leaving both edges free.
    EXPECT_EQ(env.Eval("table.concat(DistributeX(3), ' ')"), "100 200 300");
    // The divisor and the list remain as globals after the call, so they are read here before
    // DistributeY is run.
    EXPECT_EQ(env.Eval("divisor .. ' ' .. table.getn(d)"), "4 3");
    EXPECT_EQ(env.Eval("table.concat(DistributeY(2), ' ')"), "30 60");
}

TEST_F(ScreenInitTest, GetTagGoesFromTheTableToTheDefaultStyleAndItsParents) {
    // x lies one parent up and y two up, so finding y shows that the search follows the whole
    // chain.
    ASSERT_EQ(env.Run("gCurrentDefaultStyle = { parent = { x = 5, parent = { y = 7 } } }"), "");
    EXPECT_EQ(env.Eval("GetTag({}, 'x')"), "5");
    EXPECT_EQ(env.Eval("GetTag({}, 'y')"), "7");
    EXPECT_EQ(env.Eval("GetTag({ x = false }, 'x')"), "5") << "false is passed over like nil";
    EXPECT_EQ(env.Eval("GetTag({ x = 1 }, 'x')"), "1");
    EXPECT_EQ(env.Eval("GetTag({}, 'z')"), "nil");
    // The table's own parent is not consulted at the top level.
    EXPECT_EQ(env.Eval("GetTag({ parent = { z = 3 } }, 'z')"), "nil");
}

TEST_F(ScreenInitTest, StylesEntriesAndTheWindowStackOfTheLibrary) {
    // AppendStyle, SetStyle and BeginGroup each return a function, and the second pair of brackets
    // runs it. In a window's list the same functions stand as entries. The value of seen is taken
    // before SetStyle puts outer back, while both styles are in reach.
    ASSERT_EQ(env.Run("outer = { a = 1 }; inner = { b = 2 }; gCurrentDefaultStyle = outer\n"
                      "AppendStyle(inner)()\n"
                      "seen = GetTag({}, 'a') .. GetTag({}, 'b')\n"
                      "SetStyle(outer)()\n"
                      "BeginGroup()()\n"
                      "Push('w1'); Push('w2'); top = gParent[1]; Pop(); after = gParent[1]"),
              "");
    EXPECT_EQ(env.Eval("seen"), "12") << "the appended style's parent is the style before";
    EXPECT_EQ(env.Eval("gCurrentDefaultStyle == outer"), "true");
    EXPECT_EQ(env.Eval("gBeginGroup"), "1");
    // The newest window is at index 1 of gParent, so Pop brings w1 back to that place.
    EXPECT_EQ(env.Eval("top .. after"), "w2w1");
    EXPECT_EQ(env.Eval("SetDefault(1)()"), "nil");
}

TEST_F(ScreenInitTest, BeginGroupStartsARadioGroupAtTheNextWindowOnly) {
    // BeginGroup only leaves a mark in gBeginGroup. The first button made after it takes the mark
    // as a window flag and sets the global back to 0, so b gets none.
    ASSERT_EQ(env.Run("PushModal('dialog')\n"
                      "Window{ name = 'box', BeginGroup(),\n"
                      "  Button{ name = 'a', type = kRadio, w = 10, h = 10 },\n"
                      "  Button{ name = 'b', type = kRadio, w = 10, h = 10 } }()"),
              "");
    TModalWindow* dialog = env.Manager()->GetTopModalWindow();
    const uint32_t begins = TWindow::kWindowBeginGroup;
    // The buttons sit inside box, and -1 lets the search from the dialog reach them there. Masking
    // the flags keeps the buttons' other flags out of the comparison.
    EXPECT_EQ(dialog->GetChildWindow("a", -1)->GetFlags() & begins, begins);
    EXPECT_EQ(dialog->GetChildWindow("b", -1)->GetFlags() & begins, 0u);
    EXPECT_EQ(env.Eval("gBeginGroup"), "0");
}

TEST_F(ScreenInitTest, WaitForMessageTakesTheNewestQueuedMessageFirstAndCanLeaveTheQueue) {
    // The plain waits take from the end of gMessageQueue and return without yielding. With true as
    // the second argument the queue is left alone, and a timeout gives nil. The last loop asks
    // again after each nil, so only a message that really arrives can end it.
    env.Flow(
        "gMessageQueue = { CreateNamedMessage(1000, 'first'), CreateNamedMessage(1000, 'second') }\n"
        "note(WaitForMessage().name)\n"
        "local m = WaitForMessage(5, true)\n"
        "note(m == nil and 'timed out' or m.name, table.getn(gMessageQueue))\n"
        "note(WaitForMessage().name)\n"
        "local next\n"
        "repeat next = WaitForMessage(nil, true) until next\n"
        "note(next.name)");
    EXPECT_EQ(env.log, Lines({"second"}));
    // 4 of the 5 milliseconds have passed, so the timed wait still holds.
    env.Pass(4);
    EXPECT_EQ(env.log.size(), 1u) << "the queue flag waits even though the queue holds one";
    // The fifth millisecond ends the wait. The next call finds first in the queue and needs no
    // pass, so both lines are logged in this one.
    env.Pass(1);
    EXPECT_EQ(env.log, Lines({"second", "timed out 1", "first"}));
    env.Post(1000, "posted");
    env.Pass();
    EXPECT_EQ(env.log.back(), "posted");
}

TEST_F(ScreenInitTest, QueuedCommandsRunOnePerWaitNewestFirst) {
    // A command's return value is left in gYieldResult. The third wait finds no command, so the
    // global still holds the value from the second.
    env.Flow(
        "gCommandQueue = { function() return 'older' end, function() return 'newer' end }\n"
        "WaitForMessage(1); note(gYieldResult)\n"
        "WaitForMessage(1); note(gYieldResult)\n"
        "WaitForMessage(1); note(gYieldResult, table.getn(gCommandQueue))");
    env.Passes(3);
    EXPECT_EQ(env.log, Lines({"newer", "older", "older 0"}));
}

TEST_F(ScreenInitTest, PauseEndsOnAKeyAndKeepsOtherMessagesForLater) {
    // The pause may last 1000, but the key arrives in the third pass of 100, so 300 is measured.
    // The message that came earlier was put aside, and the following WaitForMessage gets it
    // without another pass.
    env.Flow(
        "local start = GetTimer()\n"
        "Pause(1000, true)\n"
        "note('paused', GetTimer() - start)\n"
        "note(WaitForMessage().name)");
    env.Pass(100);
    env.Post(1000, "other");
    env.Pass(100);
    EXPECT_TRUE(env.log.empty()) << "another message does not end the pause";
    env.Post(TMessage::kPressAnyKey, "raw:a");
    env.Pass(100);
    EXPECT_EQ(env.log, Lines({"paused 300", "other"}));
}

TEST_F(ScreenInitTest, PauseWithoutTheKeyFlagRunsItsTime) {
    env.Flow("local start = GetTimer(); Pause(250); note(GetTimer() - start)");
    env.Post(TMessage::kPressAnyKey, "raw:a");
    // Four passes of 50 make 200, short of the 250 asked for, and the key posted before them has
    // not ended the pause.
    env.Passes(4, 50);
    EXPECT_TRUE(env.log.empty());
    // The fifth pass reaches 250 and resumes the flow. Had it resumed only in the sixth, 300 would
    // be logged.
    env.Passes(2, 50);
    EXPECT_EQ(env.log, Lines({"250"}));
}

TEST_F(ScreenInitTest, DoModalReturnsTheDialogsValueOnce) {
    // The script builds its window inside the new modal and leaves CloseWithSeven as a global,
    // which Command looks up by name.
    env.WriteAsset("dialog.lua",
                   "Window{ name = 'body', w = 120, h = 40 }()\n"
                   "function CloseWithSeven() CloseWindow(7) end\n");
    env.Flow(
        "local depth = GetWindowDepth()\n"
        "note('depth', depth)\n"
        "local result = DoModal('dialog.lua')\n"
        "note('returned', result, gReturnValue, GetWindowDepth())");
    env.Pass();
    ASSERT_EQ(env.Manager()->GetModalStack().size(), 2u);
    TModalWindow* dialog = env.Manager()->GetTopModalWindow();
    // The modal carries the name of the script it was made from.
    EXPECT_STREQ(dialog->GetName().c_str(), "dialog.lua");
    EXPECT_NE(dialog->GetChildWindow("body", 1), nullptr);
    env.Command("CloseWithSeven");
    env.Passes(3);
    // DoModal hands over the 7 and clears gReturnValue, so a later dialog closed without a value
    // cannot return this one. The depth is back to what it was before.
    EXPECT_EQ(env.log, Lines({"depth 1", "returned 7 nil 1"}));
    EXPECT_EQ(env.Manager()->GetModalStack().size(), 1u);
}

TEST_F(ScreenInitTest, AnOuterCloseDuringAnInnerWaitEndsTheOuterWaitOnceTheInnerReturns) {
    env.WriteAsset("outer.lua", "function OpenInner() note('inner', DoModal('inner.lua')) end\n");
    env.WriteAsset("inner.lua", "function CloseInner() CloseWindow('done') end\n");
    // gOuterId is still nil when the flow starts. It is read after DoModal has returned, which
    // gives the test time to set it.
    env.Flow("note('outer', DoModal('outer.lua'), gClosedWindows[gOuterId])");
    env.Pass();
    // The id must be taken now, since the inner dialog will be the top modal after the next
    // command.
    const str outerId = env.Manager()->GetTopModalWindow()->GetIdText();
    env.Command("OpenInner");
    env.Pass();
    ASSERT_EQ(env.Manager()->GetModalStack().size(), 3u);
    // The outer dialog's close notice arrives while the inner one is awaited.
    env.Post(TMessage::kModalClosed, outerId.c_str());
    env.Pass();
    ASSERT_EQ(env.Run(std::string("gOuterId = '") + outerId.c_str() + "'"), "");
    // The inner wait does not take the notice for its own. It records the id in gClosedWindows,
    // where the outer wait can find it later.
    EXPECT_EQ(env.Eval("gClosedWindows[gOuterId]"), "true");
    EXPECT_TRUE(env.log.empty());
    env.Command("CloseInner");
    env.Passes(3);
    // The outer wait ends from the record alone. It returns nil because no value was given for it,
    // and its entry in gClosedWindows is removed.
    EXPECT_EQ(env.log, Lines({"inner done", "outer nil nil"}));
}

TEST_F(ScreenInitTest, DisplayDialogWithoutAScriptPushesNothing) {
    // The text is read while the script loads, so gDialogTable must be set before the file is run.
    env.WriteAsset("dd.lua", "gSeen = gDialogTable.text\nfunction Done() CloseWindow('ok') end\n");
    env.Flow(
        "note(DisplayDialog({}), DisplayDialog({ '' }), DisplayDialog({ false }), GetWindowDepth())\n"
        "note(DisplayDialog({ 'dd.lua', text = 'hello' }), gSeen)");
    // A missing, empty or false script name returns at once, so this line is there before any
    // pass. The depth of 1 shows that no modal was left behind.
    EXPECT_EQ(env.log, Lines({"nil nil nil 1"}));
    env.Pass();
    EXPECT_EQ(env.Manager()->GetModalStack().size(), 2u);
    env.Command("Done");
    env.Passes(3);
    EXPECT_EQ(env.log.back(), "ok hello");
}

TEST_F(ScreenInitTest, DoMainWindowRunsUntilItsModalIsPopped) {
    env.WriteAsset("main.lua", "Window{ name = 'menu', w = 10, h = 10 }()\n");
    env.Flow("DoMainWindow('main.lua'); note('left', gLastMessage.name, GetWindowDepth())");
    env.Pass();
    // An ordinary message wakes the wait but does not end the main window.
    env.Post(1000, "tick");
    env.Pass();
    EXPECT_TRUE(env.log.empty());
    // The modal is removed from the C++ side, without CloseWindow, and its close notice alone must
    // end the loop.
    env.Manager()->PopModal("main.lua");
    env.Passes(3);
    EXPECT_EQ(env.log.size(), 1u);
    // Only the start and the end of the line are compared, so the name of the last message is left
    // open.
    EXPECT_EQ(env.log.back().substr(0, 4), "left");
    EXPECT_EQ(env.log.back().substr(env.log.back().size() - 2), " 1");
}

TEST_F(ScreenInitTest, SwapToModalReusesTheTopModal) {
    env.WriteAsset("a.lua", "Window{ name = 'a', w = 300, h = 30 }()\n");
    env.WriteAsset("b.lua", "Window{ name = 'b', w = 20, h = 20 }()\n");
    // Fitting to a first makes the modal 300 wide. A size kept through the swap would then show up
    // against the 20 of b.
    env.Flow(
        "PushModal('screen'); ReadFile('a.lua'); DoFitToChildren(); SwapToModal('b.lua'); note('swapped')");
    EXPECT_EQ(env.log, Lines({"swapped"}));
    TModalWindow* top = env.Manager()->GetTopModalWindow();
    EXPECT_EQ(top->GetChildWindow("a", -1), nullptr);
    EXPECT_NE(top->GetChildWindow("b", 1), nullptr);
    EXPECT_EQ(top->GetWindowWidth(), 20u) << "cleared to 0, then fitted to the new children";
}

TEST_F(ScreenInitTest, FlushMessagesDropsWhatArrivesAndBothQueues) {
    // Both queues are filled beforehand. The command would log a line if it were run, so the log
    // also shows that it was dropped unrun.
    env.Flow(
        "gMessageQueue = { CreateNamedMessage(1000, 'q') }\n"
        "gCommandQueue = { function() note('must not run') end }\n"
        "FlushMessages()\n"
        "note('flushed', table.getn(gMessageQueue), table.getn(gCommandQueue))");
    env.Post(1000, "dropped");
    // No time passes here, so the message is the only thing that can wake the flush.
    env.Pass(0);
    EXPECT_TRUE(env.log.empty()) << "a message arrived: the flush goes on";
    // This pass brings no message, and that quiet turn is what ends the flush.
    env.Pass(1);
    EXPECT_EQ(env.log, Lines({"flushed 0 0"}));
}

TEST_F(ScreenInitTest, WrappersFillInTheirDefaults) {
    // These Lua functions replace the underscored globals that the wrappers call, and keep the
    // arguments in globals where Eval can read them.
    ASSERT_EQ(env.Run("function _SetState(k, v) stored = k .. '=' .. v end\n"
                      "function _GetString(...) return table.concat({...}, '|') end\n"
                      "function _SetBitmap(n, i, s) bitmap = n .. i .. s end\n"
                      "function _RegisterHotkey(k, b) hot = k .. b end"),
              "");
    // Booleans are passed on as 1 and 0, while numbers and strings go through unchanged. A raw
    // boolean would make the .. in _SetState raise an error.
    EXPECT_EQ(env.Run("SetState(kMute, true)"), "");
    EXPECT_EQ(env.Eval("stored"), "mute=1");
    EXPECT_EQ(env.Run("SetState('level', false)"), "");
    EXPECT_EQ(env.Eval("stored"), "level=0");
    EXPECT_EQ(env.Run("SetState(3, 4.5)"), "");
    EXPECT_EQ(env.Eval("stored"), "3=4.5");
    // The wrapper always passes five values after the id and turns nil and false into empty text,
    // which gives six fields and five bars. A nil among them would break table.concat.
    EXPECT_EQ(env.Eval("GetString('id', 'a', nil, false)"), "id|a||||");
    EXPECT_EQ(env.Run("SetBitmap('pic', 'x.png')"), "");
    EXPECT_EQ(env.Eval("bitmap"), "picx.png1");
    // Without a second argument the inner function is not called, so hot is still unset. This has
    // to come before the call that sets it.
    EXPECT_EQ(env.Run("RegisterHotkey('@x', nil)"), "");
    EXPECT_EQ(env.Eval("hot"), "nil");
    EXPECT_EQ(env.Run("RegisterHotkey('@x', 'ok')"), "");
    EXPECT_EQ(env.Eval("hot"), "@xok");
}

TEST_F(ScreenInitTest, DisplaySplashWithoutAMovieOrAnImagePopsItsOwnModal) {
    // The file exists but cannot be played, so finding it is not enough to start a movie.
    env.WriteAsset("movies/intro.swf", "not a movie");
    env.Flow(
        "DisplaySplash('movies/intro.swf', nil, 3000)\n"
        "note('done', inMovie, GetWindowDepth())");
    // The line is logged without a pass, so the 3000 is not waited out when there is nothing to
    // show.
    EXPECT_EQ(env.log, Lines({"done false 1"})) << "no movie plays here, and nothing is left on the stack";
    EXPECT_EQ(env.Manager()->GetModalStack().size(), 1u);
}

TEST_F(ScreenInitTest, DisplaySplashShowsItsImageForItsTimeOrUntilAKey) {
    env.WriteAsset("splash.png", MakeSolidPng(80, 60, 0xFFFFFF));
    env.Flow(
        "local start = GetTimer()\n"
        "DisplaySplash('movies/none.swf', 'splash.png', 1000)\n"
        "note('first', GetTimer() - start >= 1000, GetWindowDepth())\n"
        "start = GetTimer()\n"
        "DisplaySplash('', 'splash.png', 1000)\n"
        "note('second', GetTimer() - start < 1000, GetWindowDepth())");
    env.Pass(10);
    TModalWindow* splash = env.Manager()->GetTopModalWindow();
    ASSERT_STREQ(splash->GetName().c_str(), "DisplaySplash");
    TWindow* image = splash->GetChildWindow("splashimage", 1);
    ASSERT_NE(image, nullptr);
    // The image takes the picture's own size of 80 by 60.
    EXPECT_EQ(image->GetRect(), TRect(0, 0, 80, 60));
    // With the 10 before, these passes reach 1010, beyond the first splash's 1000. The second
    // splash starts in the same pass that ends the first.
    env.Passes(20, 50);
    EXPECT_EQ(env.log, Lines({"first true 1"}));
    // The second splash has been up for 250 when the message is posted, so ending now can only
    // come from the message. Its name does not matter, only its type.
    env.Passes(5, 50);
    env.Post(TMessage::kPressAnyKey, "mouse:up");
    env.Passes(3);
    EXPECT_EQ(env.log, Lines({"first true 1", "second true 1"}));
}

TEST_F(ScreenInitTest, DefinitionsBuildNestedWindowsWithStylesLastingToTheEndOfTheirList) {
    ASSERT_EQ(env.Run("gCurrentDefaultStyle = { h = 5 }"), "");
    // A window reads its own keys first and then runs its list in order, so SetStyle reaches the
    // entries after it but not the window that holds it. At the end of a list, a Group's included,
    // the style from before is put back.
    env.Flow(
        "PushModal('dialog')\n"
        "Window{ name = 'outer', w = 200,\n"
        "  SetStyle({ h = 30 }),\n"
        "  Window{ name = 'a', w = 10 },\n"
        "  Group{ SetStyle({ h = 40 }), Window{ name = 'b', w = 10 } },\n"
        "  Window{ name = 'c', w = 10 },\n"
        "}()\n"
        "note(gDialogWidth, gDialogHeight, GetTag({}, 'h'))");
    TModalWindow* dialog = env.Manager()->GetTopModalWindow();
    TWindow* outer = dialog->GetChildWindow("outer", 1);
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->GetWindowHeight(), 5u) << "the outer window's own style came before its entries";
    ASSERT_NE(outer->GetChildWindow("a", 1), nullptr);
    EXPECT_EQ(outer->GetChildWindow("a", 1)->GetWindowHeight(), 30u);
    // b is found in outer just as a and c are, so the Group adds no window of its own.
    EXPECT_EQ(outer->GetChildWindow("b", 1)->GetWindowHeight(), 40u);
    EXPECT_EQ(outer->GetChildWindow("c", 1)->GetWindowHeight(), 30u) << "the group's style ended with it";
    // The last window made was c; the default style is restored.
    EXPECT_EQ(env.log, Lines({"10 30 5"}));
    // Each window made becomes the current one for its list. After the last list the dialog must
    // be current again, or later windows would land in the wrong parent.
    EXPECT_EQ(env.Script()->GetCurrentWindow(), dialog);
}

}  // namespace
