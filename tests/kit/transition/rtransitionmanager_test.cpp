// The transition manager: its queue, the monitor's ticks, event swallowing,
// transition messages with their Lua strings, and DoTransition from Lua with
// the waiting coroutine anchored, resumed, and let go with the manager.
#include "kit/transition/rtransitionmanager.h"

#include <gtest/gtest.h>

#include "core/ui/message.h"
#include "gklib/support/dbgcapture.h"
#include "gklib/support/luapoison.h"
#include "kit/transition/rcolorfade.h"
#include "kit/transition/transitionenv.h"

GK_POISON_LUA_MEMORY();

namespace {

// The tests step through frames by hand, and a transition's end takes several of them: one frame
// draws it past its time, the next monitor tick handles the end. Most checks below depend on which
// of the two has happened.
class RTransitionManagerTest : public ::testing::Test {
protected:
    TTransitionEnv t;
};

TEST_F(RTransitionManagerTest, OneAtATimeFirstInFirstOut) {
    RTransitionManager* m = t.Manager();
    ASSERT_NE(m, nullptr);
    // True means started at once. False covers both a queued transition and a refused one, so the
    // queue's size below tells them apart: only 1002 is in it.
    EXPECT_TRUE(m->DoTransition(1001, str()));
    EXPECT_FALSE(m->DoTransition(1002, str())) << "queued";
    EXPECT_FALSE(m->DoTransition(999, str())) << "no such transition";
    EXPECT_FALSE(m->DoTransition(static_cast<ROverlay*>(nullptr)));
    ROverlay* first = m->GetCurrent();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetRect(), TRect(0, 0, 800, 600)) << "the whole game window";
    ASSERT_EQ(m->GetQueue().size(), 1u);
    ROverlay* second = m->GetQueue().front();
    EXPECT_EQ(t.env.Manager()->GetOverlayWindows().size(), 1u);

    // Time runs from the first drawing, so this frame adds none and the elapsed time after the
    // next 496 ms is exactly 496. One more frame then passes 500.
    t.Frame();  // its first drawing
    t.Frames(496);
    EXPECT_FALSE(first->IsDone());
    EXPECT_EQ(first->GetElapsed(), 496u);
    t.Frame();
    EXPECT_TRUE(first->IsDone()) << "500 ms of its drawing";
    EXPECT_EQ(m->GetCurrent(), first) << "handled at the next monitor tick";
    // The hand-over takes two ticks. In this one the second overlay opens while the finished one
    // stays, so two are listed; the next one removes the old overlay.
    t.Frame();
    EXPECT_EQ(m->GetCurrent(), second);
    EXPECT_EQ(m->GetFinished().front(), first) << "still on screen for one tick";
    EXPECT_EQ(t.env.Manager()->GetOverlayWindows().size(), 2u);
    EXPECT_EQ(second->GetElapsed(), 0u) << "its time starts at its own first drawing";
    t.Frame();
    EXPECT_TRUE(m->GetFinished().empty());
    EXPECT_EQ(t.env.Manager()->GetOverlayWindows().size(), 1u);
    // Long enough for the second transition to run out and for the tick that handles its end,
    // after which nothing is current or queued.
    t.Frames(540);
    EXPECT_EQ(m->GetCurrent(), nullptr);
    EXPECT_FALSE(m->IsBusy());
}

TEST_F(RTransitionManagerTest, InputIsSwallowedWhileATransitionRunsOrWaits) {
    RTransitionManager* m = t.Manager();
    const TEvent::EEventCode all[] = {TEvent::kIdle,          TEvent::kQuitRequest, TEvent::kMouseDown,
                                      TEvent::kExtendedMouse, TEvent::kMouseUp,     TEvent::kMouseMove,
                                      TEvent::kMouseLeave,    TEvent::kMouseHover,  TEvent::kKeyDown,
                                      TEvent::kKeyUp,         TEvent::kChar,        TEvent::kUnicodeChar,
                                      TEvent::kActivate};
    // The same events go through an idle manager first, which shows that it is the running
    // transition that swallows them below, not their type alone.
    for (TEvent::EEventCode type : all) {
        TEvent e(type, 0, 0, 0, 0);
        EXPECT_FALSE(m->HandleEvent(&e)) << "idle manager, type " << type;
    }
    m->DoTransition(1001, str());
    for (TEvent::EEventCode type : all) {
        TEvent e(type, 0, 0, 0, 0);
        // Codes 5 to 8 and 10 to 13 are swallowed; other codes pass even while a transition runs.
        // They are compared as plain numbers, so renumbering the event codes breaks this test.
        const bool input = type == 5 || type == 6 || type == 7 || type == 8 || type == 10 || type == 11 ||
                           type == 12 || type == 13;
        EXPECT_EQ(m->HandleEvent(&e), input) << "type " << type;
    }
    // Checked while a transition still runs, when an event's type would have to be read: a null
    // event is simply not handled.
    EXPECT_FALSE(m->HandleEvent(nullptr));
}

TEST_F(RTransitionManagerTest, MessagesStartTransitionsAndQueueTheirLuaAfterTheEnd) {
    TWindowManager* wm = t.env.Manager();
    // Of the three messages 1012 makes no transition and its Lua is dropped, 1001 starts at once
    // and 1004 has to wait behind it.
    wm->PostWindowMessage(new TMessage(1012, str("gNever = 1"), nullptr));
    // Counts its runs, so a value of 1 at the end means that it ran exactly once.
    wm->PostWindowMessage(new TMessage(1001, str("gAfter = (gAfter or 0) + 1"), nullptr));
    wm->PostWindowMessage(new TMessage(1004, str(), nullptr));
    wm->DispatchMessages();
    EXPECT_TRUE(wm->GetQueuedMessages().empty()) << "all consumed";
    RTransitionManager* m = t.Manager();
    ASSERT_NE(m->GetCurrent(), nullptr);
    EXPECT_EQ(m->GetCurrent()->GetCode(), 1001);
    EXPECT_EQ(m->GetCurrent()->GetWaitingThread(), nullptr) << "nobody waits for a message's transition";
    EXPECT_EQ(m->GetQueue().size(), 1u) << "1012 starts nothing";

    // Consuming a message and starting a transition are separate answers: 999 is left for others,
    // while 1013 is consumed although nothing is made for it.
    TMessage other(999, str(), nullptr);
    EXPECT_FALSE(m->OnMessage(&other));
    TMessage last(1013, str("gNever = 2"), nullptr);
    EXPECT_TRUE(m->OnMessage(&last)) << "consumed, making nothing";
    EXPECT_EQ(m->GetQueue().size(), 1u);

    t.Frame();
    // 512 ms after the first drawing the fade is past its 500 ms, but its Lua is queued only by
    // the tick that handles the end.
    t.Frames(512);
    EXPECT_EQ(LuaEval(t.L(), "table.getn(gCommandQueue)"), "0") << "done, handled at the next tick";
    t.Frame();
    EXPECT_EQ(LuaEval(t.L(), "table.getn(gCommandQueue)"), "1") << "queued once the fade ended";
    EXPECT_EQ(m->GetCurrent()->GetCode(), 1004) << "before the next one starts";
    // The queue holds functions. Nothing has called this one yet, so the test does, and only then
    // is gAfter set.
    EXPECT_EQ(LuaRun(t.L(), "gCommandQueue[1]()"), "");
    EXPECT_EQ(LuaEval(t.L(), "gAfter"), "1");
    EXPECT_EQ(LuaEval(t.L(), "gNever"), "nil");
}

TEST_F(RTransitionManagerTest, DoTransitionFromLuaWaitsUntilTheEnd) {
    // Both globals are assigned only when DoTransition returns, so "unset" means that the
    // coroutine is still suspended inside the call. The refused code 999 returns without
    // suspending.
    ASSERT_EQ(LuaRun(t.L(),
                     "gBad = 'unset'; gGood = 'unset';"
                     "coroutine.resume(coroutine.create(function() gBad = DoTransition(999) end));"
                     "coroutine.resume(coroutine.create(function() gGood = DoTransition(1001) end))"),
              "");
    EXPECT_EQ(LuaEval(t.L(), "gBad"), "false") << "at once";
    EXPECT_EQ(LuaEval(t.L(), "gGood"), "unset") << "waiting";
    ASSERT_NE(t.Manager()->GetCurrent(), nullptr);
    EXPECT_NE(t.Manager()->GetCurrent()->GetWaitingThread(), nullptr);

    // Nothing refers to that coroutine but the transition: it survives
    // full collections while it waits.
    t.Frame();
    // A full collection comes before each frame, so a coroutine that was not kept alive would be
    // lost long before the fade ends. The limit of 40 keeps a resume that never comes from looping
    // forever.
    for (int i = 0; i < 40; ++i) {
        ASSERT_EQ(LuaRun(t.L(), "collectgarbage('collect')"), "");
        t.Frame();
        if (LuaEval(t.L(), "gGood") != "unset") break;
    }
    EXPECT_EQ(LuaEval(t.L(), "gGood"), "true");
    // Lua by itself would convert '1001' to a number, so the argument's type has to be checked
    // strictly.
    EXPECT_EQ(LuaEval(t.L(), "Lua_DoTransition('1001')"), "false") << "a string is no code";
}

TEST_F(RTransitionManagerTest, ACallerThatCannotWaitGetsItsTransitionAtOnce) {
    DbgCapture log;
    // This text is not wrapped in a coroutine, so nothing can be suspended. The call answers true
    // while the transition has only begun, and no thread is noted for a later resume.
    t.env.Script()->DoLuaString(str("gNow = DoTransition(1002)"));
    EXPECT_EQ(LuaEval(t.L(), "gNow"), "true");
    ASSERT_NE(t.Manager()->GetCurrent(), nullptr);
    EXPECT_EQ(t.Manager()->GetCurrent()->GetCode(), 1002);
    EXPECT_EQ(t.Manager()->GetCurrent()->GetWaitingThread(), nullptr);
    EXPECT_TRUE(log.contains("without waiting"));
}

TEST_F(RTransitionManagerTest, AFailingResumeIsLogged) {
    // The error is raised after DoTransition returns, in the manager's resume at the transition's
    // end. The outer coroutine.resume has long returned by then, which is why this run reports no
    // error itself.
    ASSERT_EQ(
        LuaRun(t.L(), "coroutine.resume(coroutine.create(function() DoTransition(1003); error('boom') end))"),
        "");
    DbgCapture log;
    t.Frame();
    t.Frames(544);
    // A failed resume must not leave the manager stuck: the transition still counts as finished.
    EXPECT_FALSE(t.Manager()->IsBusy());
    EXPECT_TRUE(log.contains("boom")) << (log.lines().empty() ? "(nothing)" : log.lines().back());
}

TEST_F(RTransitionManagerTest, DeletingTheManagerClearsBothGlobals) {
    ASSERT_EQ(
        LuaRun(t.L(),
               "gWaited = 'no';"
               "coroutine.resume(coroutine.create(function() DoTransition(1001); gWaited = 'yes' end))"),
        "");
    // Now one transition runs with a coroutine waiting on it and another is queued, so the
    // deletion has to deal with both.
    t.Manager()->DoTransition(1002, str());
    EXPECT_EQ(LuaEval(t.L(), "type(DoTransition)"), "function");
    EXPECT_EQ(LuaEval(t.L(), "type(Lua_DoTransition)"), "function");
    RTransitionManager::DeleteTransitionManager();
    EXPECT_EQ(gTransitionManager, nullptr);
    EXPECT_EQ(LuaEval(t.L(), "type(DoTransition)"), "nil");
    EXPECT_EQ(LuaEval(t.L(), "type(Lua_DoTransition)"), "nil");
    EXPECT_TRUE(t.env.Manager()->GetOverlayWindows().empty());
    // Longer than the 500 ms the fade would have needed, so a resume that was still due would have
    // shown by now.
    t.Frames(600);
    EXPECT_EQ(LuaEval(t.L(), "gWaited"), "no") << "a deleted transition resumes nobody";
    // The abandoned coroutine may be collected now; the collection must run without an error.
    ASSERT_EQ(LuaRun(t.L(), "collectgarbage('collect')"), "");

    // Made again, replacing nothing; made twice, the first goes.
    RTransitionManager::CreateTransitionManager();
    RTransitionManager* first = gTransitionManager;
    // Gives the first manager an overlay, so that the empty list below shows that it was cleared
    // away. The pointer must not be used after the next call, which deletes that manager.
    first->DoTransition(1001, str());
    RTransitionManager::CreateTransitionManager();
    // Compared with null and not with the first pointer, because a new manager may be given the
    // same address.
    EXPECT_NE(gTransitionManager, nullptr);
    EXPECT_TRUE(t.env.Manager()->GetOverlayWindows().empty()) << "the first one's overlay went with it";
    EXPECT_EQ(LuaEval(t.L(), "type(DoTransition)"), "function");
}

TEST(RTransitionManagerShutdown, TheWindowManagerDeletesAListenerStillListed) {
    {
        // Declared before the environment and so destroyed after it.
        TCountingHost host;
        TWidgetEnv env;
        RTransitionManager::CreateTransitionManager();
        RTransitionManager* m = RTransitionManager::GetInstance();
        ASSERT_TRUE(m->DoTransition(1001, str()));
        // False because it is queued: the manager goes down with one overlay running and one
        // waiting.
        ASSERT_FALSE(m->DoTransition(1002, str()));
        // Not deleted here: the platform deletes its window manager, which
        // deletes its listeners, the manager with its overlays among them
        // (the sanitizer build sees a double deletion or a leak).
    }
    // Read after the block has ended, when the environment is already destroyed.
    EXPECT_EQ(RTransitionManager::GetInstance(), nullptr) << "the instance pointer went with it";
}

}  // namespace
