/*
 * Tests the window tree through probe windows that write what happens to them into a log as text
 * lines. The WindowTree fixture builds one tree from a table and pushes its root on a window
 * manager; its tests then send events or messages, or change the tree, and compare the log, the
 * child order or the screen's dirty state with expected values. The remaining tests build small
 * trees of their own for flags, class ids, ownership, animation and opacity. Time and input come
 * from the TUiEnv, so nothing moves until a test advances the clock or sends an event. The log has
 * to be declared before the environment, because windows still write to it while they are deleted.
 */
#include "core/ui/window.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/ui/getlargest.h"
#include "core/ui/modalwindow.h"
#include "core/ui/screen.h"
#include "core/ui/windowanim.h"
#include "core/ui/windowmanager.h"
#include "gklib/core/ui/probewindow.h"
#include "gklib/support/dbgcapture.h"

namespace {

// One tree for hit testing and bubbling, built from a table. Rectangles are
// in the parent's coordinates; later rows are adopted later, so they lie in
// front of their older siblings.
struct TNode {
    // Also the key under which the fixture's map finds the window, so it must be unique in the
    // table.
    const char* name;
    // Null for the root only. Otherwise it must name an earlier row, since SetUp looks the parent
    // up among the windows made so far.
    const char* parent;
    // Left, top, right, bottom; the right and bottom edges lie outside the window.
    TRect rect;
    // False clears kWindowVisible after the window is placed.
    bool visible;
    // Chooses the class SetUp makes: TModalProbe when true, TProbe when false.
    bool modal;
};

// Positions add up along the parents: A2 starts at 30 in A, A at 10 in M, so A2 starts at 40 on
// the screen. Many expected values below rest on these numbers and on the row order, so a changed
// row means tracing them again.
const TNode kTree[] = {
    {"M", nullptr, {0, 0, 400, 300}, true, true}, {"A", "M", {10, 10, 110, 110}, true, false},
    {"A1", "A", {10, 10, 50, 50}, true, false},    // screen 20..60
    {"A2", "A", {30, 30, 90, 90}, true, false},    // screen 40..100, in front of A1
    {"B", "M", {50, 50, 250, 250}, true, false},   // in front of A where they overlap
    {"B1", "B", {0, 0, 20, 20}, false, false},     // hidden
    {"H", "M", {300, 0, 400, 100}, false, false},  // hidden parent...
    {"H1", "H", {0, 0, 50, 50}, true, false},      // ...of a visible child
    {"N", "M", {0, 200, 100, 300}, true, true},    // a modal child
    {"N1", "N", {0, 0, 50, 50}, true, false},
};

// The windows are made anew for each test, so a test may hide, move or reorder them freely.
class WindowTree : public ::testing::Test {
protected:
    // Works through kTree in order: make the probe, hang it under its parent, place it, hide it if
    // asked, then record it by name for the rows that follow.
    void SetUp() override {
        for (const TNode& node : kTree) {
            // The casts give both branches of the conditional the same pointer type.
            TWindow* w = node.modal ? static_cast<TWindow*>(new TModalProbe(&log, node.name))
                                    : static_cast<TWindow*>(new TProbe(&log, node.name));
            if (node.parent) {
                windows[node.parent]->AdoptChild(w, false);
            }
            Place(w, node.rect.left, node.rect.top, node.rect.right, node.rect.bottom);
            if (!node.visible) {
                w->SetFlags(w->GetFlags() & ~TWindow::kWindowVisible);
            }
            windows[node.name] = w;
        }
        // The cast holds because row M is marked modal and was therefore made as a TModalProbe.
        root = static_cast<TModalProbe*>(windows["M"]);
        env.Manager()->PushModal(root);
        // Drops what building and pushing the tree wrote, so a test sees only its own lines.
        log.clear();
    }

    // Gives a null window a printable name, so that "nothing found" can stand in a table of
    // expected names.
    std::string Name(TWindow* w) { return w ? w->GetName().c_str() : "null"; }
    // The cast is unchecked: use it only for rows that are not modal. A name that is not in the
    // table would add a null entry to the map.
    TProbe* Probe(const char* name) { return static_cast<TProbe*>(windows[name]); }

    // Members are destroyed in reverse order, so the log declared first is still there when the
    // environment and its windows go.
    TLog log;
    TUiEnv env;
    // Plain pointers for lookup; the map deletes nothing.
    std::map<std::string, TWindow*> windows;
    TModalProbe* root = nullptr;
};

// A depth of -1 searches without a limit; otherwise it is the number of levels the search may
// descend. When a further child lies under the point but the levels are used up, the answer is
// null and not the window reached so far: at 25,25 the way is M, A, A1, so depth 2 gives A1 and
// depth 1 gives null. At 60,60 depth 1 is enough, because B is the end of the way.
TEST_F(WindowTree, HitTestingFindsTheDeepestVisibleWindow) {
    struct Case {
        TPoint point;
        int depth;
        const char* expected;
    } cases[] = {
        {{5, 5}, -1, "M"},      // no child there
        {{25, 25}, -1, "A1"},   // inside A, only A1
        {{45, 45}, -1, "A2"},   // A1 and A2 overlap: the front one
        {{60, 60}, -1, "B"},    // B lies in front of A; its hidden child is skipped
        {{60, 60}, 1, "B"},     // one level: B has nothing visible under the point
        {{25, 25}, 1, "null"},  // one level, but A has a child there: runs out
        {{25, 25}, 2, "A1"},   {{25, 25}, 0, "null"},
        {{310, 10}, -1, "M"},   // a hidden parent hides its visible child
        {{10, 210}, -1, "N1"},  // a modal child is a candidate like any other
        {{110, 110}, -1, "B"},  // right and bottom edges are outside A
        {{399, 299}, -1, "M"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Name(root->ChildWindowFromPoint(c.point, c.depth)), c.expected)
            << c.point.x << "," << c.point.y << " depth " << c.depth;
    }
    // Clears the visible bit along with the other state bits; N stays modal, as the class bits
    // cannot be cleared.
    windows["N"]->SetFlags(0);
    EXPECT_EQ(Name(root->ChildWindowFromPoint(TPoint(10, 210), -1)), "M") << "hidden modal hides its subtree";
    windows["A"]->SetFlags(0);
    EXPECT_EQ(Name(root->ChildWindowFromPoint(TPoint(25, 25), -1)), "M");
}

// Mouse positions are logged in the receiving window's own coordinates: 45,45 on the screen is 5,5
// in A2 (at 40), 25,25 in A1 (at 20) and 35,35 in A (at 10). B starts at 50 and so gets nothing.
// The "M focus" line between the first two shows that the focus moves after the pressed window was
// offered the press and before the windows behind it are.
TEST_F(WindowTree, EventsBubbleThroughSiblingsBehindThenParents) {
    struct Case {
        const char* name;
        TEvent::EEventCode type;
        TPoint point;
        int code;
        // The kinds of event A1 answers as taken, which ends the walk. In the two keyboard rows A1
        // would take the event if it were offered, so its absence from the log proves that the
        // mouse position plays no part.
        std::set<std::string> a1Consumes;
        const char* focus;  // focus window before the event, or null
        std::vector<std::string> expected;
    } cases[] = {
        {"press nobody takes",
         TEvent::kMouseDown,
         {45, 45},
         0,
         {},
         nullptr,
         {"A2 down 5,5", "M focus", "A1 down 25,25", "A down 35,35", "M down 45,45"}},
        {"press taken behind",
         TEvent::kMouseDown,
         {45, 45},
         0,
         {"down"},
         nullptr,
         {"A2 down 5,5", "M focus", "A1 down 25,25"}},
        {"release reaches the modal, which posts mouse:up",
         TEvent::kMouseUp,
         {45, 45},
         0,
         {},
         nullptr,
         {"A2 up 5,5", "A1 up 25,25", "A up 35,35", "M up 45,45", "M message 4 mouse:up"}},
        // The mouse lies over A1, but a key belongs to the focus chain.
        {"key goes up the focus chain only",
         TEvent::kKeyDown,
         {25, 25},
         'A',
         {"key"},
         "A2",
         // The posted raw:A goes to the focus window and up from there.
         {"A2 key A", "A key A", "M key A", "A2 message 4 raw:A", "A message 4 raw:A", "M message 4 raw:A"}},
        {"character likewise",
         TEvent::kChar,
         {25, 25},
         'x',
         {"char"},
         "A2",
         {"A2 char x", "A char x", "M char x"}},
    };
    for (const Case& c : cases) {
        Probe("A1")->consumes = c.a1Consumes;
        // Set before the log is cleared, so that focus lines caused by this preparation do not
        // count as part of the event.
        env.Manager()->SetFocusWindow(c.focus ? windows[c.focus] : nullptr);
        log.clear();
        env.Send(c.type, c.point.x, c.point.y, c.code);
        EXPECT_EQ(log, c.expected) << c.name;
    }
}

// A2 takes the press, so the walk ends there, and still the focus goes to the modal window. The
// second half turns on the overlay setting and checks that the modal no longer turns raw input
// into messages.
TEST_F(WindowTree, APressMovesTheFocusEvenWhenConsumedAndOverlayMouseSilencesTheModal) {
    Probe("A2")->consumes = {"down"};
    env.Manager()->SetFocusWindow(nullptr);
    env.Send(TEvent::kMouseDown, 45, 45);
    EXPECT_EQ(env.Manager()->GetFocusWindow(), root);
    // The focus was cleared before the press, so the root is told of no previous holder.
    EXPECT_EQ(root->lastFocusFrom, nullptr);

    TPlatform::SetConfig(TPlatform::kOverlayWindowMouseEvents, "1");
    // A release and a key are the two inputs that made M post mouse:up and raw:A in the bubbling
    // test. Here they are handed straight to the modal, so the empty queue speaks for its handler
    // alone.
    TEvent up(TEvent::kMouseUp, 0, 5, 5, 0);
    EXPECT_FALSE(root->HandleEvent(&up, false));
    TEvent key(TEvent::kKeyDown, 'A', 5, 5, 0);
    EXPECT_FALSE(root->HandleEvent(&key, false));
    EXPECT_TRUE(env.Manager()->GetQueuedMessages().empty()) << "the modal posts nothing in overlay mode";
}

// The steps build on one another: the sibling order and A2's rectangle carry over from one check
// to the next, so a step cannot be moved or removed without redoing those after it.
TEST_F(WindowTree, ChildLookupSiblingOrderAndFitting) {
    // The depth counts from the window asked: 0 is that window itself, 1 its children, -1 the
    // whole subtree. A2 is a grandchild of M, so depth 1 misses it.
    EXPECT_EQ(root->GetChildWindow("A2", -1), windows["A2"]);
    EXPECT_EQ(root->GetChildWindow("A2", 1), nullptr);
    EXPECT_EQ(root->GetChildWindow("M", 0), root);
    EXPECT_EQ(root->GetChildWindow("nothing", -1), nullptr);

    TWindow* m = root;
    // Lists the children front to back. The last adopted comes first, hence N before H, B and A at
    // the start.
    auto order = [m]() {
        std::string s;
        for (TWindow* w : m->GetChildren()) s += std::string(w->GetName().c_str()) + " ";
        return s;
    };
    EXPECT_EQ(order(), "N H B A ");
    windows["N"]->SetWindowDepth(TWindow::kDepthForward);   // already in front
    windows["A"]->SetWindowDepth(TWindow::kDepthBackward);  // already at the back
    EXPECT_EQ(order(), "N H B A ");
    // Forward and backward move by one place: B changes places with H.
    windows["B"]->SetWindowDepth(TWindow::kDepthForward);
    EXPECT_EQ(order(), "N B H A ");
    windows["N"]->SetWindowDepth(TWindow::kDepthBackward);
    EXPECT_EQ(order(), "B N H A ");
    windows["A"]->SetWindowDepth(TWindow::kDepthFront);
    EXPECT_EQ(order(), "A B N H ");
    windows["A"]->SetWindowDepth(TWindow::kDepthBack);
    EXPECT_EQ(order(), "B N H A ");
    // Given a window, the call puts A directly in front of that sibling, here between B and N.
    windows["A"]->SetWindowDepth(windows["N"]);
    EXPECT_EQ(order(), "B A N H ");
    windows["B"]->SetWindowDepth(windows["A1"]);  // not a sibling: to the back
    EXPECT_EQ(order(), "A N H B ");

    TWindow* a = windows["A"];
    a->FitToChildren();  // children end at 90: no shrinking below 100
    EXPECT_EQ(a->GetWindowWidth(), 100u);
    // A2 now ends at 150 across and 60 down. A's width grows from 100 to 150, while its height
    // stays at 100, since fitting only enlarges.
    Place(windows["A2"], 30, 30, 150, 60);
    a->FitToChildren();
    EXPECT_EQ(a->GetWindowWidth(), 150u);
    EXPECT_EQ(a->GetWindowHeight(), 100u);

    TRect r;
    windows["A2"]->GetWindowRect(&r);
    // A2's rectangle in A is 30, 30, 150, 60; A lies at 10, 10 on the screen, which adds 10 to
    // each edge.
    EXPECT_EQ(r, TRect(40, 40, 160, 70));
    // Both conversions change the point in place: 45,50 less A2's screen corner 40,40 is 5,10, and
    // the way back restores it.
    TPoint p(45, 50);
    windows["A2"]->ScreenToClient(&p);
    EXPECT_EQ(p, TPoint(5, 10));
    windows["A2"]->ClientToScreen(&p);
    EXPECT_EQ(p, TPoint(45, 50));
}

// A message is offered to its sender, then to the parents up to and including the first modal
// window, then to that window's default focus. From N1 the walk ends at N, which has no default
// focus of its own, so neither M nor B hears of it.
TEST_F(WindowTree, AMessageGoesUpToItsModalThenTheDefaultFocusThenAway) {
    TProbe* focus = Probe("B");
    root->SetDefaultFocus(focus);
    TWindow* loose = new TProbe(&log, "R");  // a tree without a modal window, as an overlay's
    TWindow* looseChild = new TProbe(&log, "R1");
    loose->AdoptChild(looseChild, false);
    struct Case {
        const char* name;
        TWindow* from;
        const char* consumer;  // the probe that takes it, or null
        std::vector<std::string> offered;
    } cases[] = {
        {"nobody takes it",
         windows["A1"],
         nullptr,
         {"A1 message 1000 x", "A message 1000 x", "M message 1000 x", "B message 1000 x"}},
        {"the default focus takes it",
         windows["A1"],
         "B",
         {"A1 message 1000 x", "A message 1000 x", "M message 1000 x", "B message 1000 x"}},
        {"an ancestor takes it", windows["A1"], "A", {"A1 message 1000 x", "A message 1000 x"}},
        {"a modal child ends the walk", windows["N1"], nullptr, {"N1 message 1000 x", "N message 1000 x"}},
        {"no modal window above", looseChild, nullptr, {"R1 message 1000 x", "R message 1000 x"}},
    };
    for (const Case& c : cases) {
        // A and B are the only consumers in the table; without this reset the choice of one row
        // would still hold in the next.
        for (const char* name : {"A", "B"}) {
            Probe(name)->consumes.clear();
        }
        if (c.consumer) {
            Probe(c.consumer)->consumes = {"message"};
        }
        int deleted = 0;
        log.clear();
        // Sending hands the message over: it is deleted once whether or not somebody took it, so
        // the sender must not touch it afterwards.
        c.from->SendWindowMessage(new TCountedMessage(&deleted, 1000, "x"));
        EXPECT_EQ(log, c.offered) << c.name;
        EXPECT_EQ(deleted, 1) << c.name << ": disposed of once (no window script here)";
    }
    // This tree was never given to the window manager, so the test deletes it itself.
    delete loose;
}

// The rows run in order on the same windows and each starts from the state the last one left. N,
// for example, goes to the back and to the front again, which is why moving it forward then
// changes nothing.
TEST_F(WindowTree, OnlyChangesOfWhatIsShownInvalidateTheScreen) {
    TCountingHost host;
    TWindow* a = windows["A"];
    // Adopted, orphaned and finally deleted by the rows; the deletion must stay last, as earlier
    // rows still use the window.
    TWindow* stranger = new TWindow;
    struct Case {
        const char* name;
        std::function<void()> change;
        bool invalidates;
    } cases[] = {
        {"hide", [&] { a->SetFlags(a->GetFlags() & ~TWindow::kWindowVisible); }, true},
        {"show", [&] { a->SetFlags(a->GetFlags() | TWindow::kWindowVisible); }, true},
        {"another state bit", [&] { a->SetFlags(a->GetFlags() | TWindow::kWindowOpaque); }, false},
        {"move", [&] { a->SetWindowPos(11, 11); }, true},
        {"resize", [&] { a->SetWindowSize(101, 101); }, true},
        {"adopt", [&] { root->AdoptChild(stranger, false); }, false},
        {"orphan", [&] { root->OrphanChild(stranger); }, true},
        {"orphan a window that is no child", [&] { root->OrphanChild(stranger); }, false},
        {"to the back", [&] { windows["N"]->SetWindowDepth(TWindow::kDepthBack); }, true},
        {"to the front", [&] { windows["N"]->SetWindowDepth(TWindow::kDepthFront); }, true},
        {"forward at the front", [&] { windows["N"]->SetWindowDepth(TWindow::kDepthForward); }, false},
        {"forward", [&] { a->SetWindowDepth(TWindow::kDepthForward); }, true},
        {"in front of another parent's child", [&] { a->SetWindowDepth(windows["A1"]); }, false},
        {"in front of a sibling", [&] { a->SetWindowDepth(windows["N"]); }, true},
        {"backward at the back", [&] { windows["B"]->SetWindowDepth(TWindow::kDepthBackward); }, false},
        {"backward", [&] { windows["N"]->SetWindowDepth(TWindow::kDepthBackward); }, true},
        {"delete", [&] { delete stranger; }, true},
    };
    for (const Case& c : cases) {
        env.Advance(20);
        // Drawing clears the dirty state. The assertion after it ends the test if that failed,
        // because a change cannot be judged on a screen that was dirty before.
        env.Manager()->DrawStack();
        ASSERT_FALSE(env.Manager()->IsScreenDirty()) << c.name;
        c.change();
        EXPECT_EQ(env.Manager()->IsScreenDirty(), c.invalidates) << c.name;
    }
}

// The low byte belongs to the class and SetFlags cannot change it; the upper 16 bits are not
// stored. So 0xFFFF0300 leaves 0x0300, and with the modal window's class byte 0x03 the result is
// 0x303. Even 0 leaves 0x3.
TEST(WindowFlags, ClassByteStaysAndHighBitsDrop) {
    TUiEnv env;
    TModalWindow modal;
    EXPECT_EQ(modal.GetFlags(), 0x103u);
    modal.SetFlags(0xFFFF0300u);
    EXPECT_EQ(modal.GetFlags(), 0x303u);
    modal.SetFlags(0);
    EXPECT_EQ(modal.GetFlags(), 0x3u);
}

// A plain TWindow can be made from its class id, while modal windows and screens cannot, and
// neither can ids without a factory: those give null. The type test accepts base classes, and
// GetCast answers null where the type does not fit.
TEST(WindowIdentity, ClassIdsFactoriesAndCasts) {
    TUiEnv env;
    TWindow* made = TWindow::CreateFromId(TWindow::ClassId());
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->GetTypeName(), "TWindow");
    delete made;
    EXPECT_EQ(TWindow::CreateFromId(TModalWindow::ClassId()), nullptr);
    EXPECT_EQ(TWindow::CreateFromId(TScreen::ClassId()), nullptr);
    EXPECT_EQ(TWindow::CreateFromId(0), nullptr);
    EXPECT_EQ(TWindow::CreateFromId(TWindow::ClassId() + 1), nullptr);

    TScreen screen;
    TWindow plain;
    EXPECT_STREQ(screen.GetTypeName(), "TScreen");
    EXPECT_TRUE(screen.IsKindOf(TScreen::ClassId()));
    EXPECT_TRUE(screen.IsKindOf(TModalWindow::ClassId()));
    EXPECT_TRUE(screen.IsKindOf(TWindow::ClassId()));
    EXPECT_FALSE(plain.IsKindOf(TModalWindow::ClassId()));
    EXPECT_EQ(screen.GetCast<TModalWindow>(), &screen);
    EXPECT_EQ(plain.GetCast<TModalWindow>(), nullptr);
    EXPECT_EQ(screen.GetName(), str("_screen_"));
    // The class byte is 0x07, a modal window's 0x03 with one bit more; the 0x900 above it is
    // state.
    EXPECT_EQ(screen.GetFlags(), static_cast<uint32_t>(0x907));
    EXPECT_NE(TModalWindow::ClassId(), TScreen::ClassId());
    // Holds only because the two windows are made one right after the other, the screen first; a
    // window made between them would break it.
    EXPECT_EQ(plain.GetId() + 0, screen.GetId() + 1) << "ids count up";
}

// A child whose OnNewParent adopts another window into its new parent and
// then refuses.
class TRefusingChild : public TWindow {
public:
    // The intruder is only remembered here; it joins the tree when this child is adopted.
    explicit TRefusingChild(TWindow* intruder) : mIntruder(intruder) {}
    // The parent is already set when this is called. The nested adoption changes the parent's
    // child list in the middle of the outer one, so undoing the outer one must look for this child
    // itself and not rely on its place in the list.
    bool OnNewParent() override {
        GetParent()->AdoptChild(mIntruder, false);
        return false;
    }

private:
    // Not deleted by this class; the new parent holds it after OnNewParent.
    TWindow* mIntruder;
};

TEST(WindowTreeOwnership, RefusedAdoptionRemovesTheRefusingChildOnly) {
    TUiEnv env;
    TWindow parent;
    TWindow* intruder = new TWindow;
    // On the stack, so the refusal must leave it without a parent: it still belongs to the test.
    TRefusingChild child(intruder);
    EXPECT_FALSE(parent.AdoptChild(&child, true));
    EXPECT_EQ(child.GetParent(), nullptr);
    ASSERT_EQ(parent.GetChildren().size(), 1u);
    EXPECT_EQ(parent.GetChildren().front(), intruder);
}

// A child should be orphaned before it is deleted. When it is not, a debug message says so, and
// the child still takes itself off the parent's list, which would otherwise keep a pointer to
// freed memory.
TEST(WindowTreeOwnership, DeletingALinkedChildIsCaughtAndUnlinked) {
    TLog log;  // outlives the windows that write to it
    TUiEnv env;
    TWindow parent;
    TWindow* child = new TProbe(&log, "c");
    parent.AdoptChild(child, false);
    // Has to exist before the deletion, since it is the deletion that writes the message.
    DbgCapture dbg;
    delete child;
    EXPECT_TRUE(dbg.contains("deleted while still a child")) << "the debug check";
    EXPECT_TRUE(parent.GetChildren().empty());
}

// The children leave the tree at once but are deleted only when the next event comes in, so a
// window may destroy its siblings or itself while it is still handling something.
TEST(WindowTreeOwnership, DestroyAllChildrenDefersTheDeletion) {
    TLog log;  // outlives the windows that write to it
    TUiEnv env;
    TModalProbe* modal = new TModalProbe(&log, "m");
    env.Manager()->PushModal(modal);
    log.clear();
    TProbe* child = new TProbe(&log, "c");
    child->AdoptChild(new TProbe(&log, "g"), false);
    modal->AdoptChild(child, false);
    modal->DestroyAllChildren();
    EXPECT_TRUE(modal->GetChildren().empty());
    EXPECT_EQ(child->GetParent(), nullptr);
    EXPECT_TRUE(log.empty()) << "still alive until the next event";
    env.Send(TEvent::kMouseMove, 1, 1);
    // The deletions, child before grandchild, come ahead of the delivery of the event that set
    // them off.
    EXPECT_EQ(log, (TLog{"c deleted", "g deleted", "m move 1,1"}));
}

// An animation is a task on the list of the nearest modal window and is timed by that window's
// clock. Both stand still while another modal lies on top, so a covered animation resumes without
// making up the lost time.
TEST(WindowAnimation, RunsOnTheEnclosingModalsClockOnlyWhileOnTop) {
    TLog log;  // outlives the windows that write to it
    TUiEnv env;
    TModalProbe* lower = new TModalProbe(&log, "lower");
    env.Manager()->PushModal(lower);
    TProbe* w = new TProbe(&log, "w");
    lower->AdoptChild(w, false);
    w->StartWindowAnimation(16, true, true, false);
    ASSERT_NE(w->GetWindowAnim(), nullptr);
    EXPECT_EQ(w->GetWindowAnim()->GetClock(), lower->GetClock());
    EXPECT_TRUE(lower->GetTaskList()->Contains(w->GetWindowAnim()));

    // Advancing the clock runs nothing by itself; the idle event lets the due tasks run.
    env.Advance(16);
    env.Send(TEvent::kIdle);
    EXPECT_EQ(w->animations, 1);

    TModalProbe* upper = new TModalProbe(&log, "upper");
    env.Manager()->PushModal(upper);
    // Read after the upper modal is pushed, so it is the time at which the lower clock stopped.
    const uint32_t frozen = lower->GetClock()->GetTime();
    for (int i = 0; i < 5; ++i) {
        env.Advance(16);
        env.Send(TEvent::kIdle);
    }
    EXPECT_EQ(w->animations, 1) << "covered: its modal's tasks do not run";
    EXPECT_EQ(lower->GetClock()->GetTime(), frozen) << "and its clock stands still";

    env.Manager()->PopModal(upper->GetIdText());
    env.Send(TEvent::kIdle);
    EXPECT_EQ(w->animations, 1) << "the covered time is not owed";
    env.Advance(16);
    env.Send(TEvent::kIdle);
    EXPECT_EQ(w->animations, 2);

    // The answer is given at the end of a run, so one more run is still counted before the task
    // goes.
    w->animateAgain = false;
    env.Advance(16);
    env.Send(TEvent::kIdle);
    EXPECT_EQ(w->animations, 3);
    env.Advance(16);
    env.Send(TEvent::kIdle);
    EXPECT_EQ(w->animations, 3) << "a false answer ended the task";
    EXPECT_EQ(lower->GetTaskList()->Count(), 0u);
    // This check is also a step: the call makes a new animation because the old one ended, and
    // that is the one task counted next.
    ASSERT_NE(w->GetWindowAnim(), nullptr) << "a new one is made on request";
    EXPECT_EQ(lower->GetTaskList()->Count(), 1u);
    // Stopping only detaches the task. It stays on the list until the modal's tasks run again,
    // hence the advance and the idle event before the count.
    w->StopWindowAnimation();
    env.Advance(16);
    env.Send(TEvent::kIdle);
    EXPECT_EQ(lower->GetTaskList()->Count(), 0u) << "a detached task ends on its next run";
}

// The opaque flag of a modal window follows from what covers it. It is set when an opaque
// descendant fills the window, passes to the windows of the same size below, and is taken back
// when that descendant leaves.
TEST(OpaqueChildren, AFullScreenOpaqueWindowCoversItsModalAndTheFullSizeModalsBelow) {
    TLog log;  // outlives the windows that write to it
    TUiEnv env;
    TScreen* screen = new TScreen;
    env.Manager()->SetScreen(screen);
    screen->SetWindowSize(800, 600);
    // The screen starts without the flag, so finding it set later can only come from the covering
    // window.
    screen->SetFlags(screen->GetFlags() & ~TWindow::kWindowOpaque);
    TModalProbe* full = new TModalProbe(&log, "full");
    env.Manager()->PushModal(full);  // takes the screen's size
    TModalProbe* top = new TModalProbe(&log, "top");
    env.Manager()->PushModal(top);
    EXPECT_EQ(top->GetWindowWidth(), 800u);
    EXPECT_FALSE(full->GetFlags() & TWindow::kWindowOpaque);

    TWindow* image = new TWindow;
    top->AdoptChild(image, false);
    // The window is marked opaque while it does not yet fill its parent; the resize that follows
    // completes the cover.
    image->SetFlags(image->GetFlags() | TWindow::kWindowOpaque);
    image->SetWindowSize(800, 600);
    EXPECT_TRUE(top->HasOpaqueChild(image));
    EXPECT_TRUE(top->GetFlags() & TWindow::kWindowOpaque);
    EXPECT_TRUE(full->GetFlags() & TWindow::kWindowOpaque) << "same size below: covered too";
    EXPECT_TRUE(screen->GetFlags() & TWindow::kWindowOpaque);

    // Removing the window is enough to take the flags back; its deletion plays no part in it.
    top->OrphanChild(image);
    delete image;
    EXPECT_FALSE(top->GetFlags() & TWindow::kWindowOpaque);
    EXPECT_FALSE(full->GetFlags() & TWindow::kWindowOpaque);

    // An opaque grandchild leaves with the panel it lies in.
    TWindow* panel = new TWindow;
    top->AdoptChild(panel, false);
    // The panel fills the modal but is not opaque itself; the cover comes from the window inside
    // it.
    Place(panel, 0, 0, 800, 600);
    TWindow* inner = new TWindow;
    panel->AdoptChild(inner, false);
    inner->SetFlags(inner->GetFlags() | TWindow::kWindowOpaque);
    inner->SetWindowSize(800, 600);
    EXPECT_TRUE(top->GetFlags() & TWindow::kWindowOpaque);
    top->OrphanChild(panel);
    EXPECT_FALSE(top->GetFlags() & TWindow::kWindowOpaque);
    // Once orphaned, the panel belongs to the test again, which has to delete it.
    delete panel;
}

}  // namespace
