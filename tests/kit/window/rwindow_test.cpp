// RWindow and RGame without a display: class identity, style keys, the
// transition message, the elapsed time on the modal window's clock, the
// borrowed start of the animation and Escape in a game root.
#include "kit/window/rwindow.h"

#include <string>

#include <gtest/gtest.h>

#include "core/ui/windowanim.h"
#include "gklib/core/ui/widgetenv.h"
#include "kit/window/rgame.h"

namespace {

// Builds kit windows from Lua style tables under a pushed modal window and checks their state
// without drawing pixels. Make adopts a window and takes it through both init steps; Run then
// sends frames, whose idle events tick the windows on the modal window's clock. Elapsed time
// therefore depends on which modal window is on top, and several tests push a cover or start
// outside every modal window to show it. Lua functions and the manager's message queue serve as
// the places where effects are observed.
class RWindowTest : public ::testing::Test {
protected:
    void SetUp() override { modal = env.PushDialog(); }
    // Runs frames until the modal windows' tasks have seen `ms` more ms.
    void Run(int ms) {
        // Time goes in whole frames of 16 ms, rounded up: 48 gives three ticks and 50 would give
        // four.
        for (int t = 0; t < ms; t += 16) {
            env.ui.Advance(16);
            env.ui.Send(TEvent::kIdle);
        }
    }
    // An RWindow adopted by `parent` and initialised from the style.
    template <class W = RWindow>
    W* Make(TWindow* parent, const std::string& style) {
        W* w = new W;
        if (parent) {
            // Adoption comes before the init steps, so the parent is known when they run. With a
            // null parent the window stays on its own.
            parent->AdoptChild(w, true);
        }
        TWindowStyle& s = env.Style(style);
        w->Init(s);
        w->PostChildrenInit(s);
        return w;
    }

    TLog log;  // outlives the windows, which write to it when they go
    TWidgetEnv env;
    TModalWindow* modal = nullptr;
};

TEST_F(RWindowTest, ClassIdentity) {
    const struct {
        TWindowClassId id;
        const char* name;
    } classes[] = {{RWindow::ClassId(), "RWindow"}, {RGame::ClassId(), "RGame"}};
    for (const auto& c : classes) {
        TWindow* w = TWindow::CreateFromId(c.id);
        ASSERT_NE(w, nullptr) << c.name;
        EXPECT_STREQ(w->GetTypeName(), c.name);
        EXPECT_TRUE(w->IsKindOf(c.id));
        EXPECT_TRUE(w->IsKindOf(RWindow::ClassId()));
        EXPECT_TRUE(w->IsKindOf(TImage::ClassId()));
        EXPECT_TRUE(w->IsKindOf(TWindow::ClassId()));
        // Comparing with the flag itself, and not with zero, holds even if the constant has more
        // than one bit.
        EXPECT_EQ(w->GetFlags() & TWindow::kWindowCacheable, TWindow::kWindowCacheable);
        delete w;
    }
    RWindow plain;
    // The kind test goes from a class to its bases and not down to derived ones, and the cast
    // gives null accordingly.
    EXPECT_FALSE(plain.IsKindOf(RGame::ClassId()));
    EXPECT_EQ(plain.GetCast<RGame>(), nullptr);
    // This window has no parent at all, so its clock can only come from the modal window on top.
    EXPECT_EQ(plain.GetWindowClock(), modal->GetClock()) << "the clock of the modal on top";
}

TEST_F(RWindowTest, BackgroundQuadIsSizedWhenTheColourIsSet) {
    RWindow* none = Make(modal, "{ w = 40, h = 30 }");
    EXPECT_FALSE(none->HasBgColor());

    RWindow* w = Make(modal, "{ w = 40, h = 30, bgcolor = { 1, 0, 0, 0.5 } }");
    ASSERT_TRUE(w->HasBgColor());
    const TTransformedLitVert* q = w->GetBgQuad();
    // The corners run top left, top right, bottom left, bottom right, the order of a triangle
    // strip.
    const float xy[4][2] = {{0, 0}, {40, 0}, {0, 30}, {40, 30}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(q[i].position.x, xy[i][0]) << i;
        EXPECT_EQ(q[i].position.y, xy[i][1]) << i;
        EXPECT_EQ(q[i].position.z, 1.0f);
        EXPECT_EQ(q[i].rhw, 0.5f);
        // Alpha is the top byte: 0.5 * 255 = 127.5 is cut to 0x7F, followed by full red.
        EXPECT_EQ(q[i].diffuse.value, 0x7FFF0000u);
        EXPECT_EQ(q[i].specular.value, 0u);
    }
    w->SetWindowSize(100, 100);
    // Vertex 3 is the bottom right corner. It keeps the width of 40 from the time the colour was
    // set, although the window is now 100 wide.
    EXPECT_EQ(w->GetBgQuad()[3].position.x, 40.0f) << "a resize keeps the quad";
}

TEST_F(RWindowTest, StyleKeys) {
    RWindow* faded = Make(modal, "{ imagealpha = 0.25 }");
    EXPECT_FLOAT_EQ(faded->GetAlpha(), 0.25f);
    RWindow* kept = Make(modal, "{ imagealpha = -3 }");
    // A value below the range is ignored, not clamped: clamping -3 would have given 0.
    EXPECT_FLOAT_EQ(kept->GetAlpha(), 1.0f);

    RWindow* hidden = new RWindow;
    modal->AdoptChild(hidden, true);
    TWindow* child = new TProbe(&log, "child");
    hidden->AdoptChild(child, false);
    TWindowStyle& s = env.Style("{ disable = true }");
    hidden->Init(s);
    hidden->PostChildrenInit(s);
    // The disable key clears all eight state bits of the window but leaves the child's visible bit
    // alone. The child disappears because its parent's DoDraw stops before reaching it.
    EXPECT_EQ(hidden->GetFlags() & 0xFF00u, 0u) << "the whole state byte";
    EXPECT_NE(child->GetFlags() & TWindow::kWindowVisible, 0u);
    EXPECT_FALSE(hidden->DoDraw(TWindow::kDrawNormal)) << "hidden with its children";
}

TEST_F(RWindowTest, EffectPostsOneTransitionMessage) {
    // Effect 1000 posts nothing, even with a luastring. For 1001 and 1005 the effect number
    // becomes the message type and the luastring its name, empty if the style has none.
    const struct {
        const char* style;
        int messages;
        int type;
        const char* name;
    } cases[] = {
        {"{}", 0, 0, ""},
        {"{ effect = 1000, luastring = 'x()' }", 0, 0, ""},
        {"{ effect = 1001 }", 1, 1001, ""},
        {"{ effect = 1005, luastring = 'Go()' }", 1, 1005, "Go()"},
    };
    for (const auto& c : cases) {
        // The queue is emptied before each window is made, so the count belongs to that style
        // alone.
        env.Manager()->DispatchMessages();
        ASSERT_TRUE(env.Manager()->GetQueuedMessages().empty());
        Make(modal, c.style);
        const auto& queued = env.Manager()->GetQueuedMessages();
        ASSERT_EQ(static_cast<int>(queued.size()), c.messages) << c.style;
        if (c.messages) {
            EXPECT_EQ(queued.front()->GetType(), c.type);
            EXPECT_STREQ(queued.front()->GetName().c_str(), c.name);
            EXPECT_EQ(queued.front()->GetTarget(), nullptr);
        }
    }
}

TEST_F(RWindowTest, ElapsedTimeRunsOnTheModalClock) {
    RWindow* w = Make(modal, "{}");
    ASSERT_NE(w->GetWindowAnim(), nullptr);
    EXPECT_EQ(w->GetWindowAnim()->GetClock(), modal->GetClock());
    Run(16);
    // The first tick only takes the start time. The next 160 ms are ten ticks of 16 ms and all
    // count.
    EXPECT_EQ(w->GetLastTickDelta(), 0u) << "the first tick";
    EXPECT_EQ(w->GetTotalElapsed(), 0u);
    Run(160);
    EXPECT_EQ(w->GetTotalElapsed(), 160u);
    EXPECT_EQ(w->GetLastTickDelta(), 16u);

    // Covered by another modal window: its clock stands, so does the count.
    TModalWindow* cover = env.PushDialog("cover");
    Run(320);
    EXPECT_EQ(w->GetTotalElapsed(), 160u);
    env.Manager()->PopModal(str("cover"));
    (void)cover;
    Run(32);
    // 160 + 32 = 192: the 320 ms under the cover are not made up for on the first tick after it.
    EXPECT_EQ(w->GetTotalElapsed(), 192u);
}

// Refuses every new parent, as a window may.
class TRefusingWindow : public RWindow {
public:
    bool OnNewParent() override { return false; }
};

TEST_F(RWindowTest, AWindowOutsideEveryModalBorrowsTheTopOne) {
    TWindow* holder = Place(new TProbe(&log, "holder"), 0, 0, 200, 200);  // in no modal yet
    holder->AdoptChild(new TProbe(&log, "sibling"), false);
    RWindow* w = Make(holder, "{}");
    EXPECT_EQ(w->GetParent(), holder);
    // Being lent to the top modal window and returned changes the order among siblings: the window
    // now stands before the sibling that was adopted first.
    EXPECT_EQ(holder->GetChildren().front(), w) << "back at the front";
    ASSERT_NE(w->GetWindowAnim(), nullptr);
    EXPECT_EQ(w->GetWindowAnim()->GetClock(), modal->GetClock());
    Run(48);
    // Three frames of 16 ms, of which the first only takes the start time.
    EXPECT_EQ(w->GetTotalElapsed(), 32u) << "ticks from the top modal window's list";

    // A window that refuses its parent is not left out of the tree.
    TRefusingWindow* refusing = new TRefusingWindow;
    // The refusal applies to the borrowing as well, so this checks that the window ends up under
    // its holder and still gets an animation on the modal window's clock.
    holder->AdoptChild(refusing, false);
    TWindowStyle& s = env.Style("{}");
    refusing->Init(s);
    refusing->PostChildrenInit(s);
    EXPECT_EQ(refusing->GetParent(), holder);
    EXPECT_EQ(holder->GetChildren().front(), refusing);
    EXPECT_EQ(refusing->GetWindowAnim()->GetClock(), modal->GetClock());
    // The holder was never put into a modal window, so the test has to delete it.
    delete holder;
}

// The fixture is not used here because its SetUp pushes a modal window. Without one there is no
// clock; a tick still returns true, and the elapsed time stays at zero.
TEST(RWindowAlone, NoModalWindowNoAnimation) {
    TUiEnv ui;
    ASSERT_EQ(ui.Manager()->GetTopModalWindow(), nullptr);
    RWindow w;
    EXPECT_EQ(w.GetWindowClock(), nullptr);
    ui.Advance(100);
    EXPECT_TRUE(w.OnTaskAnimate());
    EXPECT_TRUE(w.OnTaskAnimate());
    EXPECT_EQ(w.GetTotalElapsed(), 0u) << "no clock, no time";
}

TEST_F(RWindowTest, EscapeInAGameOpensThePauseScript) {
    // DoModal is replaced by a function that only notes the file name, so no script is opened and
    // the calls can be counted.
    ASSERT_EQ(LuaRun(env.L(), "gOpened = {}; function DoModal(f) table.insert(gOpened, f) end"), "");
    RGame* game = Make<RGame>(modal, "{ w = 800, h = 600 }");
    EXPECT_EQ(modal->GetDefaultFocus(), game);
    EXPECT_EQ(env.Manager()->GetFocusWindow(), game) << "the modal held the focus";

    // 27 is the key code of Escape. The game reports it as handled and returns false for P and
    // Enter, which open nothing.
    EXPECT_TRUE(game->OnKeyDown(27, 0));
    EXPECT_EQ(LuaEval(env.L(), "table.getn(gOpened)"), "1");
    EXPECT_EQ(LuaEval(env.L(), "gOpened[1]"), "scripts/pause.lua");
    EXPECT_FALSE(game->OnKeyDown('P', 0));
    EXPECT_FALSE(game->OnKeyDown(13, 0));
    EXPECT_EQ(LuaEval(env.L(), "table.getn(gOpened)"), "1");

    // Through the window manager, as the player presses it.
    env.ui.Send(TEvent::kKeyDown, 0, 0, 27);
    EXPECT_EQ(LuaEval(env.L(), "table.getn(gOpened)"), "2");
}

}  // namespace
