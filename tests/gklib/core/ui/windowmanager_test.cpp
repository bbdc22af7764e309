/*
 * Exercises the window manager by sending it synthetic events and comparing a shared text log with
 * the exact lines expected. Probe windows, listeners and tasks append to that log or bump
 * counters, so one comparison checks who was called, in what order and with which local
 * coordinates. The fixture gives each test a fresh environment with a root screen already set, and
 * the last two tests build their own to control lifetime and configuration. Tests usually clear
 * the log just before the event under test, because pushing modals and moving the focus write
 * lines too. Simulated time moves through the environment's Advance, which the drawing tests need
 * to get past the throttle.
 */
#include "core/ui/windowmanager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/platform/tasklist.h"
#include "core/ui/messagelistener.h"
#include "core/ui/modalwindow.h"
#include "core/ui/screen.h"
#include "gklib/core/ui/probewindow.h"

namespace {

// Notes every untargeted message; consumes those of one type, and posts a
// follow-up for another.
class TRecordingListener : public TMessageListener {
public:
    // The log is borrowed and must outlive the listener. A consumeType of -1 serves as "consume
    // nothing", since no message the tests send through such a listener has that type.
    TRecordingListener(TLog* log, int consumeType) : mLog(log), mConsume(consumeType) {}
    bool OnMessage(TMessage* m) override {
        mLog->push_back("listener " + std::string(m->GetName().c_str()));
        // The follow-up carries the type this listener consumes, so it comes back here and stops.
        // That shows in the log as a "listener follow-up" line with no "dialog message" line after
        // it.
        if (m->GetName() == str("first") && TWindowManager::GetInstance()) {
            TWindowManager::GetInstance()->PostWindowMessage(new TMessage(mConsume, "follow-up"));
        }
        return m->GetType() == mConsume;
    }

private:
    TLog* mLog;
    int mConsume;
};

// Posts two messages from its mouse-down handler.
class TPostingWindow : public TProbe {
public:
    using TProbe::TProbe;
    // The base call comes first so that "button down" is logged before anything the posts cause.
    // Returning true consumes the press, so the dialog logs no mouse-down of its own.
    bool OnMouseDown(const TPoint& p) override {
        TProbe::OnMouseDown(p);
        TWindowManager::GetInstance()->PostWindowMessage(new TMessage(1000, "first"));
        TWindowManager::GetInstance()->PostWindowMessage(new TMessage(1000, "second"));
        return true;
    }
};

// Counts its draw-pass runs: one per drawing that the throttle let through.
class TDrawCounter : public TTask {
public:
    explicit TDrawCounter(int* count) : mCount(count) {}
    // Being ready in the draw pass alone keeps other task passes from raising the count.
    bool Ready(ETaskContext context) override { return context == kDrawPass; }
    bool DoTask() override {
        ++*mCount;
        return true;
    }

private:
    int* mCount;
};

// Supplies a manager with a root screen and a log shared by the probes. The screen counts as a
// modal, so a test that pushes three windows sees a stack of four.
class WindowManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        screen = new TScreen;
        wm()->SetScreen(screen);
        log.clear();
    }
    TWindowManager* wm() { return env.Manager(); }
    // The returned pointer is for inspection: the test must not delete it while the manager still
    // has it on the stack. Pushing also hands over the focus, which logs a line such as "dialog
    // focus".
    TModalProbe* Push(const char* name) {
        TModalProbe* m = new TModalProbe(&log, name);
        wm()->PushModal(m);
        return m;
    }

    // Declared before env on purpose. Members are destroyed in reverse order, so the log is still
    // there when the environment goes down and the remaining probes write their "deleted" lines.
    TLog log;
    TUiEnv env;
    TScreen* screen = nullptr;
};

// Both messages have type 1000 and the listener consumes 1001, so each is heard by the listener
// and then passed to the dialog. The queue holds "second" when "first" is dispatched, so the
// follow-up lines up behind it: first, second, follow-up.
TEST_F(WindowManagerTest, MessagesGoOutFirstInFirstOutWithinTheSameEvent) {
    TModalProbe* dialog = Push("dialog");
    TPostingWindow* button = new TPostingWindow(&log, "button");
    dialog->AdoptChild(button, false);
    Place(button, 0, 0, 50, 50);
    wm()->AdoptMessageListener(new TRecordingListener(&log, 1001));
    log.clear();
    env.Send(TEvent::kMouseDown, 10, 10);
    // The follow-up, posted while "first" was dispatched, goes out in the
    // same call and is consumed by the listener.
    EXPECT_EQ(log, (TLog{"button down 10,10", "dialog focus", "listener first", "dialog message 1000 first",
                         "listener second", "dialog message 1000 second", "listener follow-up"}));
    EXPECT_TRUE(wm()->GetQueuedMessages().empty());
}

TEST_F(WindowManagerTest, MouseListenersCaptureAndOneThatLeavesIsNotServed) {
    TModalProbe* dialog = Push("dialog");
    TProbe* pressed = new TProbe(&log, "pressed");
    dialog->AdoptChild(pressed, false);
    Place(pressed, 100, 100, 150, 150);
    // Consuming "up" and "move" ends the routing at this probe, which is why the dialog logs
    // neither event.
    pressed->consumes = {"up", "move"};
    wm()->AddMouseListener(pressed);
    // Registered twice on purpose: the release below must still be delivered once.
    wm()->AddMouseListener(pressed);
    log.clear();
    // The point lies outside the 100..150 square, so the listener first hears a leave, then the
    // release in its own coordinates: 300 - 100 = 200 on both axes.
    env.Send(TEvent::kMouseUp, 300, 300);
    EXPECT_EQ(log, (TLog{"pressed leave", "pressed up 200,200"})) << "released outside, still delivered";

    // A listener whose OnMouseLeave removes it gets nothing more.
    class TLeaving : public TProbe {
    public:
        using TProbe::TProbe;
        bool OnMouseLeave() override {
            TProbe::OnMouseLeave();
            TWindowManager::GetInstance()->RemoveMouseListener(this);
            return false;
        }
    };
    TLeaving* leaving = new TLeaving(&log, "leaving");
    dialog->AdoptChild(leaving, false);
    Place(leaving, 0, 0, 10, 10);
    wm()->AddMouseListener(leaving);
    log.clear();
    // The pointer is outside the 0..10 square, so "leaving" gets its leave and drops off the list
    // while the manager is serving it. The probe from the first half is still listening and takes
    // the move at 120 - 100 = 20.
    env.Send(TEvent::kMouseMove, 120, 120);
    EXPECT_EQ(log, (TLog{"leaving leave", "pressed move 20,20"}));
}

// The field belongs to the lower modal, yet with the focus it gets the key although "upper" is on
// top. A key that nobody consumes also turns into a message of type 4, "raw:Q"; the field consumes
// its key, so the second log has no such line.
TEST_F(WindowManagerTest, KeysGoToTheFocusWindowElseTheTopModal) {
    TModalProbe* lower = Push("lower");
    TProbe* field = new TProbe(&log, "field");
    lower->AdoptChild(field, false);
    field->consumes = {"key"};
    Push("upper");
    wm()->SetFocusWindow(nullptr);
    log.clear();
    env.Send(TEvent::kKeyDown, 0, 0, 'Q');
    EXPECT_EQ(log, (TLog{"upper key Q", "upper message 4 raw:Q"}));
    wm()->SetFocusWindow(field);
    log.clear();
    env.Send(TEvent::kKeyDown, 0, 0, 'Q');
    EXPECT_EQ(log, (TLog{"field key Q"}));
}

// Opens a dialog on the key-down of Escape, as a level opens its pause.
class TPausingModal : public TModalProbe {
public:
    using TModalProbe::TModalProbe;
    bool OnKeyDown(char c, unsigned modifiers) override {
        TModalProbe::OnKeyDown(c, modifiers);
        if (c == TEvent::kEscape) {
            pause = new TModalProbe(log, "pause");
            TWindowManager::GetInstance()->PushModal(pause);
            // Pushing the pause gave it the focus. Clearing that makes later keys reach the pause
            // as the top modal, not as the focus window.
            TWindowManager::GetInstance()->SetFocusWindow(nullptr);
        }
        return false;
    }
    // Must be set before Escape is sent, because the pause probe is built with it.
    TLog* log = nullptr;
    TModalProbe* pause = nullptr;
};

TEST_F(WindowManagerTest, AKeysCharacterGoesNowhereWhenItsKeyDownChangedTheTopDialog) {
    TPausingModal* level = new TPausingModal(&log, "level");
    level->log = &log;
    wm()->PushModal(level);
    wm()->SetFocusWindow(nullptr);
    // A key that opens nothing: its character follows it to the same dialog.
    log.clear();
    env.Send(TEvent::kKeyDown, 0, 0, 'Q');
    env.Send(TEvent::kChar, 0, 0, 'q');
    EXPECT_EQ(log, (TLog{"level key Q", "level message 4 raw:Q", "level char q"}));

    // Escape opens the pause on its key-down; its character is the same press
    // and must not reach the pause (whose cancel button would close it).
    log.clear();
    env.Send(TEvent::kKeyDown, 0, 0, TEvent::kEscape);
    env.Send(TEvent::kChar, 0, 0, TEvent::kEscape);
    ASSERT_TRUE(level->pause);
    EXPECT_EQ(wm()->GetTopModalWindow(), level->pause);
    // Only the character is barred from the pause. Other lines, such as its focus line, may
    // appear, so the log is searched and not compared whole.
    for (const std::string& line : log) {
        EXPECT_EQ(line.find("pause char"), std::string::npos) << line;
    }
    // The next press is the pause's own.
    log.clear();
    env.Send(TEvent::kKeyDown, 0, 0, 'R');
    env.Send(TEvent::kChar, 0, 0, 'r');
    EXPECT_EQ(log, (TLog{"pause key R", "pause message 4 raw:R", "pause char r"}));
    // A character that comes alone (typed text without its key-down) goes
    // to the top as before.
    log.clear();
    env.Send(TEvent::kChar, 0, 0, 's');
    EXPECT_EQ(log, (TLog{"pause char s"}));
}

// Closing b from the stack screen, a, b, c takes c off first and then b. The focus therefore steps
// down one window at a time, giving "b focus" and then "a focus", and a child of a closed modal is
// told that it was popped.
TEST_F(WindowManagerTest, PopModalByIdClosesEverythingAboveAndResumesTheClockBelow) {
    TModalProbe* a = Push("a");
    TModalProbe* b = Push("b");
    TProbe* inB = new TProbe(&log, "inB");
    b->AdoptChild(inB, false);
    Push("c");
    EXPECT_TRUE(a->GetClock()->IsPaused());
    EXPECT_EQ(b->GetParent(), a);

    wm()->PopModal("nobody");
    EXPECT_EQ(wm()->GetModalStack().size(), 4u) << "an unknown name closes nothing";

    log.clear();
    wm()->PopModal(b->GetIdText());
    EXPECT_EQ(wm()->GetTopModalWindow(), a);
    EXPECT_FALSE(a->GetClock()->IsPaused());
    EXPECT_EQ(wm()->GetFocusWindow(), a);
    EXPECT_EQ(b->GetParent(), nullptr);
    EXPECT_TRUE(wm()->IsQueuedForDeletion(b));
    EXPECT_EQ(log, (TLog{"b focus", "a focus", "inB popped"}));
    log.clear();

    // Deleted at the next event; their destructors post kModalClosed with
    // the "%8x" ids.
    TLog closed;
    wm()->AdoptMessageListener(new TRecordingListener(&closed, -1));
    // Copied now because the next event deletes b, after which its id can no longer be read.
    const std::string bId = b->GetIdText().c_str();
    env.Send(TEvent::kMouseMove, 1, 1);
    EXPECT_EQ(log.front(), "c deleted");
    // One message per closed modal, in order of deletion: c is closed[0] and b is closed[1].
    ASSERT_EQ(closed.size(), 2u);
    EXPECT_EQ(closed[1], "listener " + bId);
    // The format pads with spaces to eight characters: 42 is 2a in hex, so six spaces come first.
    EXPECT_EQ(str::getFormatted("%8x", 42u), str("      2a"));

    // A close message names the window to close.
    wm()->PostWindowMessage(new TMessage(TMessage::kCloseWindow, "a"));
    env.Send(TEvent::kMouseMove, 1, 1);
    EXPECT_EQ(wm()->GetTopModalWindow(), screen);
}

// Fixes the order inside one mouse event: queued windows are deleted, the move is routed, then
// messages go out. By then the target of "to inner" is gone, so the message is delivered as if it
// had none and, with no focus window, lands on the top modal.
TEST_F(WindowManagerTest, DestroyedWindowsLiveUntilTheNextEventAndTheirMessagesGoUntargeted) {
    TModalProbe* dialog = Push("dialog");
    TProbe* doomed = new TProbe(&log, "doomed");
    TProbe* inner = new TProbe(&log, "inner");
    doomed->AdoptChild(inner, false);
    dialog->AdoptChild(doomed, false);
    wm()->AddMouseListener(doomed);
    wm()->SetFocusWindow(nullptr);
    log.clear();

    // Queued from inside a message delivery, with a message still to come.
    wm()->PostWindowMessage(new TMessage(1000, "to inner", inner));
    // The window is taken from its parent before it is queued, so that the dialog no longer holds
    // it when the manager deletes it.
    dialog->OrphanChild(doomed);
    wm()->SafeDestroyWindow(doomed);
    EXPECT_FALSE(wm()->IsMouseListener(doomed));
    inner->Note("still alive");
    env.Send(TEvent::kMouseMove, 5, 5);
    EXPECT_EQ(log, (TLog{"inner still alive", "doomed deleted", "inner deleted", "dialog move 5,5",
                         "dialog message 1000 to inner"}));
}

// Calling DispatchMessages directly skips the deletion step, so inner still exists when "late"
// goes out. Being a child of a window queued for deletion is enough to lose the message.
TEST_F(WindowManagerTest, AMessageForAWindowOnItsWayOutGoesOutUntargeted) {
    TModalProbe* dialog = Push("dialog");
    TProbe* doomed = new TProbe(&log, "doomed");
    TProbe* inner = new TProbe(&log, "inner");
    doomed->AdoptChild(inner, false);
    dialog->AdoptChild(doomed, false);
    dialog->OrphanChild(doomed);
    wm()->SafeDestroyWindow(doomed);
    // Posted after the window was queued, dispatched while it still lives.
    wm()->PostWindowMessage(new TMessage(1000, "late", inner));
    log.clear();
    wm()->DispatchMessages();
    EXPECT_EQ(log, (TLog{"dialog message 1000 late"}));

    // A window deleted another way than through the queue, with a message
    // still waiting for it.
    TProbe* gone = new TProbe(&log, "gone");
    dialog->AdoptChild(gone, false);
    wm()->PostWindowMessage(new TMessage(1000, "orphaned", gone));
    dialog->OrphanChild(gone);
    // Deleted directly, bypassing the queue. The waiting message must lose its target here, or the
    // dispatch below would call into freed memory.
    delete gone;
    log.clear();
    env.Send(TEvent::kMouseMove, 5, 5);
    EXPECT_EQ(log,
              (TLog{"doomed deleted", "inner deleted", "dialog move 5,5", "dialog message 1000 orphaned"}));
}

// Takes itself off the manager's list and goes when it hears a message.
class TLeavingListener : public TMessageListener {
public:
    explicit TLeavingListener(TLog* log) : mLog(log) {}
    ~TLeavingListener() override { mLog->push_back("leaving listener deleted"); }
    // Leaves the manager's list before deleting itself, so that the list keeps no dangling
    // pointer. After the delete nothing may touch a member; returning a constant is still fine,
    // and false lets the message travel on.
    bool OnMessage(TMessage*) override {
        TWindowManager::GetInstance()->OrphanMessageListener(this);
        delete this;
        return false;
    }

private:
    TLog* mLog;
};

// The leaving listener is registered first, so the list shrinks while the manager is walking it.
// The recorder behind it must be neither skipped nor lost, and the dialog still gets the message
// last.
TEST_F(WindowManagerTest, AListenerMayLeaveWhileItIsAsked) {
    Push("dialog");
    wm()->AdoptMessageListener(new TLeavingListener(&log));
    wm()->AdoptMessageListener(new TRecordingListener(&log, -1));
    wm()->PostWindowMessage(new TMessage(1000, "news"));
    log.clear();
    wm()->DispatchMessages();
    EXPECT_EQ(log, (TLog{"leaving listener deleted", "listener news", "dialog message 1000 news"}));
}

// Runs one table row per event type and sorts the resulting log lines into three findings: was the
// queued window deleted, did the waiting message go out, and which lines are left as routing. The
// setup is repeated for each row, since an event may use it up.
TEST_F(WindowManagerTest, EachEventTypeClearsDispatchesAndRoutesAsItSays) {
    TModalProbe* dialog = Push("dialog");
    TProbe* field = new TProbe(&log, "field");
    dialog->AdoptChild(field, false);
    TProbe* listening = new TProbe(&log, "listening");
    dialog->AdoptChild(listening, false);
    Place(listening, 0, 0, 800, 600);  // under every point
    struct Case {
        int type;
        int code;
        bool clears;      // windows queued for deletion are deleted
        bool dispatches;  // queued messages go out
        std::vector<std::string> routed;
    } cases[] = {
        {2, 0, false, false, {}},
        {TEvent::kActivate, 0, true, false, {}},
        {3, 0, true, true, {}},
        {19, 0, true, true, {}},
        // Only the listeners hear the pointer leave the window.
        {TEvent::kMouseLeave, 0, true, true, {"listening leave"}},
        // A typed character that is one byte long reaches OnChar too.
        {TEvent::kUnicodeChar, 'x', true, true, {"field char x", "dialog char x"}},
        {TEvent::kUnicodeChar, 0xE9, true, true, {}},
    };
    for (const Case& c : cases) {
        wm()->SafeDestroyWindow(new TProbe(&log, "doomed"));
        wm()->PostWindowMessage(new TMessage(1000, "waiting"));
        wm()->AddMouseListener(listening);
        // An untargeted message goes to the focus window before any modal, which is why the loop
        // below looks for "field message 1000 waiting" as proof of dispatch.
        wm()->SetFocusWindow(field);
        log.clear();
        TEvent e(static_cast<TEvent::EEventCode>(c.type), c.code, 5, 5, 0);
        wm()->HandleEvent(&e);
        std::vector<std::string> routed;
        bool cleared = false, dispatched = false;
        for (const std::string& line : log) {
            if (line == "doomed deleted") {
                cleared = true;
            } else if (line == "field message 1000 waiting") {
                dispatched = true;
            } else if (line.find("message") == std::string::npos) {
                routed.push_back(line);
            }
        }
        EXPECT_EQ(cleared, c.clears) << "type " << c.type;
        EXPECT_EQ(dispatched, c.dispatches) << "type " << c.type;
        EXPECT_EQ(routed, c.routed) << "type " << c.type << " code " << c.code;
        // Some rows neither delete nor dispatch. Flushing both queues here keeps their leftovers
        // from counting in the next row.
        wm()->ClearDestroyedWindows();
        wm()->DispatchMessages();
    }
}

TEST_F(WindowManagerTest, QuitNowEndsTheProgramAndAnEmptyStackDropsEverything) {
    Push("dialog");
    int deleted = 0;
    // The counted message bumps the counter when it is destroyed, so a value of 1 shows that the
    // manager freed it after acting on it.
    wm()->PostWindowMessage(new TCountedMessage(&deleted, TMessage::kQuitNow, "bye"));
    log.clear();
    env.Send(TEvent::kMouseMove, 1, 1);
    EXPECT_EQ(deleted, 1);
    EXPECT_TRUE(env.Platform().IsExitRequested());
    EXPECT_EQ(log, (TLog{"dialog move 1,1"})) << "no window is offered it";

    // Declared before the second environment so that it outlives it. The same holds for the
    // deleted counter, which the undispatched message still points to.
    TLog emptyLog;
    TUiEnv empty;
    TWindowManager* manager = empty.Manager();
    manager->SafeDestroyWindow(new TProbe(&emptyLog, "queued"));
    manager->PostWindowMessage(new TCountedMessage(&deleted, TMessage::kQuitNow, "kept"));
    // With no modal window the event still deletes queued windows, but the quit message stays in
    // the queue and has no effect.
    empty.Send(TEvent::kIdle);
    EXPECT_EQ(emptyLog, (TLog{"queued deleted"}));
    EXPECT_EQ(manager->GetQueuedMessages().size(), 1u) << "no modal window: nothing is dispatched";
    EXPECT_FALSE(empty.Platform().IsExitRequested());
}

// Follows the link between a modal and its default-focus window. Setting the default moves the
// focus only if the modal itself holds it at that moment; otherwise the new default waits until
// the modal is next given the focus through MoveFocus or PushModal.
TEST_F(WindowManagerTest, TheDefaultFocusTakesTheFocusItsModalGets) {
    TModalProbe* lower = Push("lower");
    TProbe* lowerField = new TProbe(&log, "lowerField");
    lower->AdoptChild(lowerField, false);
    lower->SetDefaultFocus(lowerField);
    EXPECT_EQ(wm()->GetFocusWindow(), lowerField) << "the modal had the focus: it moves on";
    EXPECT_EQ(lowerField->lastFocusFrom, lower);

    TModalProbe* dialog = new TModalProbe(&log, "dialog");
    TProbe* first = new TProbe(&log, "first");
    TProbe* second = new TProbe(&log, "second");
    dialog->AdoptChild(first, false);
    dialog->AdoptChild(second, false);
    dialog->SetDefaultFocus(first);
    log.clear();
    wm()->PushModal(dialog);
    EXPECT_EQ(log, (TLog{"dialog focus", "first focus"}));
    EXPECT_EQ(first->lastFocusFrom, dialog);

    dialog->SetDefaultFocus(second);
    EXPECT_EQ(wm()->GetFocusWindow(), first) << "the dialog itself has not the focus";
    wm()->MoveFocus(dialog);
    EXPECT_EQ(wm()->GetFocusWindow(), second);
    // Puts the focus on the dialog itself, so that the change of default below applies at once: a
    // null default leaves no focus window.
    wm()->SetFocusWindow(dialog);
    dialog->SetDefaultFocus(nullptr);
    EXPECT_EQ(wm()->GetFocusWindow(), nullptr);

    // A default-focus window that goes is forgotten by every modal window.
    dialog->SetDefaultFocus(second);
    dialog->OrphanChild(second);
    delete second;
    lower->OrphanChild(lowerField);
    delete lowerField;
    EXPECT_EQ(dialog->GetDefaultFocus(), nullptr);
    EXPECT_EQ(lower->GetDefaultFocus(), nullptr);
}

// Walks through the throttle in simulated time: at least 12 ms between drawings in the foreground
// and 200 ms in the background. The steps build on each other, so changing one Advance shifts
// every later count.
TEST_F(WindowManagerTest, DrawingIsThrottledAndOnlyFromIdleAndRedraw) {
    TCountingHost host;
    int draws = 0;
    TModalProbe* dialog = Push("dialog");
    dialog->AdoptTask(new TDrawCounter(&draws));

    env.Advance(12);
    env.Send(TEvent::kIdle);
    EXPECT_EQ(draws, 1);
    EXPECT_FALSE(wm()->IsScreenDirty());
    env.Advance(5);
    wm()->InvalidateScreen();
    env.Send(TEvent::kIdle);
    env.Send(TEvent::kMouseMove, 1, 1);
    EXPECT_EQ(draws, 1) << "idle events less than 12 ms apart draw once";
    // 5 + 7 = 12 ms since the last drawing, just enough. The screen is still dirty from the call
    // above, because the refused attempt did not clear it.
    env.Advance(7);
    env.Send(TEvent::kIdle);
    EXPECT_EQ(draws, 2);
    env.Advance(50);
    env.Send(TEvent::kIdle);
    EXPECT_EQ(draws, 2) << "nothing invalidated the screen";

    env.Platform().SetForeground(false);
    env.Send(TEvent::kRedraw);
    EXPECT_EQ(draws, 2) << "background: 200 ms";
    // The 50 ms advanced earlier count as well: 50 + 150 = 200 since the last drawing.
    env.Advance(150);
    env.Send(TEvent::kRedraw);
    EXPECT_EQ(draws, 3);

    // A frame that cannot be opened keeps the screen dirty for the next one.
    env.Platform().SetForeground(true);
    // The draw pass still runs its tasks when the frame cannot be opened, so this attempt raises
    // the count to 4 and the successful one below to 5.
    host.open = false;
    wm()->InvalidateScreen();
    env.Advance(20);
    env.Send(TEvent::kIdle);
    EXPECT_TRUE(wm()->IsScreenDirty());
    host.open = true;
    env.Advance(20);
    env.Send(TEvent::kIdle);
    EXPECT_FALSE(wm()->IsScreenDirty());

    // While a movie plays nothing is drawn.
    wm()->SetDrawingDisabled(true);
    wm()->InvalidateScreen();
    env.Advance(20);
    env.Send(TEvent::kIdle);
    EXPECT_EQ(draws, 5);
    wm()->SetDrawingDisabled(false);
    // No Advance is needed: the attempt made while drawing was disabled did not restart the
    // throttle, so the 20 ms from before still count.
    env.Send(TEvent::kIdle);
    EXPECT_EQ(draws, 6);
}

// Notes when it is drawn, with the viewport and clip it draws in.
class TDrawProbe : public TModalProbe {
public:
    using TModalProbe::TModalProbe;
    // Does not call the base Draw; the log line is all it produces. The viewport gives the
    // window's origin and the clip the part of it that may be painted.
    void Draw() override {
        TRect v;
        TRenderer::GetInstance()->GetViewport(&v);
        const TURect c = TRenderer::GetInstance()->GetClippingRectangle();
        Note("draw " + std::to_string(v.left) + "," + std::to_string(v.top) + " clip " +
             std::to_string(c.left) + "," + std::to_string(c.top) + "," + std::to_string(c.right) + "," +
             std::to_string(c.bottom));
    }
};

TEST_F(WindowManagerTest, DrawLayerStartsAtTheTopmostOpaqueFullScreenModal) {
    TCountingHost host;
    screen->SetWindowSize(800, 600);
    TDrawProbe* game = new TDrawProbe(&log, "game");
    wm()->PushModal(game);
    TDrawProbe* dialog = new TDrawProbe(&log, "dialog");
    wm()->PushModal(dialog);
    // The viewport keeps its origin at 700,500, while the clip is cut at the screen edge to
    // 800,600.
    Place(dialog, 700, 500, 900, 700);                  // runs off the screen
    TDrawProbe* panel = new TDrawProbe(&log, "panel");  // a modal-class window drawn as a child
    dialog->AdoptChild(panel, false);

    log.clear();
    env.Advance(12);
    env.Send(TEvent::kIdle);
    // Not opaque: everything from the screen up; the screen is not on top,
    // so the frame starts cleared; children of a modal that are modal are
    // drawn only by the manager.
    EXPECT_EQ(log, (TLog{"game draw 0,0 clip 0,0,800,600", "dialog draw 700,500 clip 700,500,800,600"}));
    ASSERT_NE(env.Display(), nullptr);
    // The single fill is the clear at the start of the frame, as neither probe paints anything.
    ASSERT_EQ(env.Display()->fills.size(), 1u);
    EXPECT_EQ(env.Display()->fills[0].rect, TRect(0, 0, 800, 600));

    TWindow* cover = new TWindow;
    game->AdoptChild(cover, false);
    // The flag goes on a child, not on the modal. Once the child also fills the screen, the game
    // modal reports itself opaque, which the assertion below relies on.
    cover->SetFlags(cover->GetFlags() | TWindow::kWindowOpaque);
    cover->SetWindowSize(800, 600);
    ASSERT_TRUE(game->GetFlags() & TWindow::kWindowOpaque);
    log.clear();
    env.Display()->fills.clear();
    env.Advance(12);
    env.Send(TEvent::kIdle);
    EXPECT_EQ(log, (TLog{"game draw 0,0 clip 0,0,800,600", "dialog draw 700,500 clip 700,500,800,600"}));
    EXPECT_TRUE(env.Display()->fills.empty()) << "the opaque game screen covers everything";

    // Leaves the game out although it is opaque and full screen. The dialog covers just a corner,
    // so the frame has to be cleared again.
    wm()->SetTopModalOnly(true);
    log.clear();
    wm()->InvalidateScreen();
    env.Advance(12);
    env.Send(TEvent::kIdle);
    EXPECT_EQ(log, (TLog{"dialog draw 700,500 clip 700,500,800,600"}));
    EXPECT_EQ(env.Display()->fills.size(), 1u) << "a small top-only modal: the rest is cleared";
}

TEST_F(WindowManagerTest, TheRootScreenClearsOnlyWhenItIsOnTop) {
    TCountingHost host;
    screen->SetWindowSize(800, 600);
    screen->SetFillColour(TColor(0, 0, 0, 0));
    env.Advance(12);
    env.Send(TEvent::kIdle);
    ASSERT_EQ(env.Display()->fills.size(), 1u);
    EXPECT_EQ(env.Display()->fills[0].rect, TRect(0, 0, 800, 600));
    EXPECT_EQ(env.Display()->fills[0].colour, TColor(0, 0, 0, 0));

    TModalProbe* dialog = Push("dialog");
    Place(dialog, 10, 10, 20, 20);
    env.Display()->fills.clear();
    // Called directly, outside the manager's drawing, so that a clear made by the manager cannot
    // be mistaken for one made by the screen.
    screen->Draw();
    EXPECT_TRUE(env.Display()->fills.empty());
}

TEST(WindowManagerLifetime, OverlaysAndListenersStillListedAreDeletedWithTheManager) {
    // Lives outside the block so that it can still be read after the environment, and the manager
    // with it, is gone.
    TLog log;
    {
        TUiEnv env;
        env.Manager()->SetScreen(new TScreen);
        TProbe* kept = new TProbe(&log, "kept");
        TProbe* taken = new TProbe(&log, "taken");
        env.Manager()->AdoptOverlayWindow(kept);
        env.Manager()->AdoptOverlayWindow(taken);
        // Orphaning hands the window back to the caller, who must delete it. A second call finds
        // it no longer listed and returns false.
        EXPECT_TRUE(env.Manager()->OrphanOverlayWindow(taken));
        EXPECT_FALSE(env.Manager()->OrphanOverlayWindow(taken));
        delete taken;
        env.Manager()->PostWindowMessage(new TMessage(1000, "queued"));
        log.clear();
    }
    EXPECT_EQ(log, (TLog{"kept deleted"}));
}

// The overlay is asked first wherever the pointer is, in its own coordinates: 500 - 100 = 400, and
// 5 - 100 = -95. What it does not consume goes on to the modal.
TEST(WindowManagerOverlays, WithOverlayMouseAnOverlayTakesEveryMouseEventItAnswers) {
    TLog log;
    TUiEnv env;
    TPlatform::SetConfig(TPlatform::kOverlayWindowMouseEvents, "1");
    TModalProbe* top = new TModalProbe(&log, "top");
    env.Manager()->PushModal(top);
    Place(top, 0, 0, 800, 600);
    TProbe* overlay = new TProbe(&log, "overlay");
    Place(overlay, 100, 100, 110, 110);
    overlay->consumes = {"down", "up"};
    env.Manager()->AdoptOverlayWindow(overlay);
    log.clear();
    env.Send(TEvent::kMouseDown, 500, 400);  // far outside the overlay
    env.Send(TEvent::kMouseUp, 105, 105);
    env.Send(TEvent::kMouseMove, 5, 5);  // not taken: on to the modal
    EXPECT_EQ(log, (TLog{"overlay down 400,300", "overlay up 5,5", "overlay move -95,-95", "top move 5,5"}));
    overlay->consumes.clear();
    log.clear();
    // With nothing consuming the release, it passes the overlay and the modal and ends as a
    // message of type 4, "mouse:up", much as an unused key does.
    env.Send(TEvent::kMouseUp, 5, 5);
    EXPECT_EQ(log, (TLog{"overlay up -95,-95", "top up 5,5", "top message 4 mouse:up"}));
}

}  // namespace
