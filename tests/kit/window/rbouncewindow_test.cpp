// The bounce window's glide: positions along both curves, the hooks at the
// start and the end of a glide, a new target in mid-glide, and the glide
// standing still while the window's modal window is covered.
#include "kit/window/rbouncewindow.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gklib/core/ui/widgetenv.h"

namespace {

// Notes the hooks in order.
class THookedBounce : public RBounceWindow {
public:
    std::vector<std::string> hooks;
    void OnSetTarget() override {
        // Noted before the base class runs, so the list keeps the order of the calls while the
        // window still behaves as usual.
        hooks.push_back("set");
        RBounceWindow::OnSetTarget();
    }
    void OnReachedTarget() override {
        hooks.push_back("reached");
        RBounceWindow::OnReachedTarget();
    }
};

class RBounceWindowTest : public ::testing::Test {
protected:
    // The glide runs on the clock of the modal window that holds it, so one is pushed before a
    // bounce window is made.
    void SetUp() override { modal = env.PushDialog(); }
    THookedBounce* Make(const std::string& style) {
        THookedBounce* w = new THookedBounce;
        // The window is adopted before the two init steps, so it already has its modal window when
        // the style sets up the glide.
        modal->AdoptChild(w, true);
        TWindowStyle& s = env.Style(style);
        w->Init(s);
        w->PostChildrenInit(s);
        return w;
    }
    // Moves the window clock on by ms and ticks the window once.
    void Tick(RBounceWindow* w, uint64_t ms) {
        // The clock moves first, then the window is ticked by hand. No idle event is sent, so a
        // test decides exactly how many ticks there are and at what times.
        env.ui.Advance(ms);
        w->OnTaskAnimate();
    }
    TWidgetEnv env;
    TModalWindow* modal = nullptr;
};

TEST_F(RBounceWindowTest, GlidePositionsAlongBothCurves) {
    const struct {
        const char* function;
        // The left edge after 125, 250 and 375 ms on the way from 0 to 100. The second curve
        // overshoots, to 119 at 250 ms, and comes back. The upper-case name must give the same
        // positions.
        int x[3];
    } cases[] = {{"sincx", {10, 37, 70}}, {"sincpix", {75, 119, 88}}, {"SINCPIX", {75, 119, 88}}};
    for (const auto& c : cases) {
        THookedBounce* w =
            Make(std::string("{ x = 0, y = 0, targetposx = 100, bouncefunc = '") + c.function + "' }");
        EXPECT_TRUE(w->hooks.empty()) << "the style's glide starts without OnSetTarget";
        Tick(w, 10);  // the first tick takes the start time
        EXPECT_EQ(w->GetRect().left, 0) << c.function;
        for (int i = 0; i < 3; ++i) {
            Tick(w, 125);
            EXPECT_EQ(w->GetRect().left, c.x[i]) << c.function << " at " << 125 * (i + 1) << " ms";
            EXPECT_EQ(w->GetRect().top, 0);
        }
        // 500 ms after the first tick the window stands on the target. One more tick follows, to
        // show that the end is not reported again.
        Tick(w, 125);
        EXPECT_EQ(w->GetRect().left, 100);
        Tick(w, 125);
        EXPECT_EQ(w->hooks, (std::vector<std::string>{"reached"})) << "once per glide";
        EXPECT_FALSE(w->IsMoving());
    }
}

TEST_F(RBounceWindowTest, FunctionNamesAndCurveValues) {
    EXPECT_EQ(RBounceWindow::StringToFunction(str("sincx")), 0);
    EXPECT_EQ(RBounceWindow::StringToFunction(str("SincPiX")), 1);
    // An unknown name falls back to 0, the same value as sincx.
    EXPECT_EQ(RBounceWindow::StringToFunction(str("cosine")), 0);

    RBounceWindow* w = Make("{ funcmin = 2, funcmax = 2 }");
    Tick(w, 10);
    Tick(w, 100);
    EXPECT_EQ(w->BounceFunctionValue(), 1.0f) << "no span: the curve's limit, never NaN";
    // Without a target position in the style there is no way to go, so the window stays at 0 even
    // at a curve value of 1.
    EXPECT_EQ(w->GetRect().left, 0);
}

TEST_F(RBounceWindowTest, NewTargetsAndTheHooks) {
    THookedBounce* w = Make("{ x = 0, y = 0, targetposx = 100, targetposy = 40 }");
    Tick(w, 10);
    Tick(w, 250);
    // The default curve matches the sincx row of the table: 37 after 250 ms. The start position
    // checked below rests on this value.
    ASSERT_EQ(w->GetRect().left, 37);

    w->SetTargetPos(TPoint(100, 40));
    EXPECT_TRUE(w->hooks.empty()) << "the same target changes nothing";

    // The style's glide never set the moving flag: no "reached" for it.
    w->SetTargetPos(TPoint(0, 300));
    EXPECT_EQ(w->hooks, (std::vector<std::string>{"set"}));
    // Both axes share one progress value: about 37 of 100 across and 15 of 40 down.
    EXPECT_EQ(w->GetStartPos(), TPoint(37, 15)) << "from where it is";
    EXPECT_TRUE(w->IsMoving());
    Tick(w, 16);
    EXPECT_EQ(w->GetRect().left, 37) << "the new glide's first tick";
    Tick(w, 250);

    // Cut short in mid-glide: it ends before the next one starts.
    const TPoint now(w->GetRect().left, w->GetRect().top);
    w->SetTargetPos(TPoint(200, 200));
    EXPECT_EQ(w->hooks, (std::vector<std::string>{"set", "reached", "set"}));
    EXPECT_EQ(w->GetStartPos(), now);
    Tick(w, 16);
    // One long tick goes straight to the end of the glide, and the hook for it has come by then.
    Tick(w, 500);
    EXPECT_EQ(w->GetRect().left, 200);
    EXPECT_EQ(w->GetRect().top, 200);
    EXPECT_EQ(w->hooks, (std::vector<std::string>{"set", "reached", "set", "reached"}));
}

TEST_F(RBounceWindowTest, ZeroLengthJumpsAndAStyleWithoutATargetStays) {
    THookedBounce* jump = Make("{ x = 5, y = 5, targetposx = 50, bouncelen = 0 }");
    Tick(jump, 10);
    // With no length there is nothing to interpolate: the tick that takes the start time already
    // puts the window on its target.
    EXPECT_EQ(jump->GetRect().left, 50) << "on the first tick";
    Tick(jump, 16);
    EXPECT_EQ(jump->hooks, (std::vector<std::string>{"reached"}));

    THookedBounce* still = Make("{ x = 7, y = 9 }");
    EXPECT_EQ(still->GetTargetPos(), TPoint(7, 9));
    Tick(still, 10);
    Tick(still, 600);
    EXPECT_EQ(still->GetRect().left, 7);
    // The target defaults to the window's own position. The glide still runs its time and reports
    // its end once, although nothing moved.
    EXPECT_EQ(still->hooks, (std::vector<std::string>{"reached"}));
}

TEST_F(RBounceWindowTest, TheGlideStopsWhileItsModalWindowIsCovered) {
    THookedBounce* w = Make("{ x = 0, y = 0, targetposx = 100 }");
    // Sends whole frames of 16 ms with idle events, so the ticks arrive through the modal window's
    // tasks and not by hand. That is the path which stands still under a cover.
    auto frames = [&](int ms) {
        for (int t = 0; t < ms; t += 16) {
            env.ui.Advance(16);
            env.ui.Send(TEvent::kIdle);
        }
    };
    frames(160);
    const int before = w->GetRect().left;
    EXPECT_GT(before, 0);
    EXPECT_LT(before, 100);
    env.PushDialog("cover");
    // 800 ms would be more than enough to finish the glide, so an unchanged position shows that
    // none of this time was counted.
    frames(800);
    EXPECT_EQ(w->GetRect().left, before);
    env.Manager()->PopModal(str("cover"));
    frames(800);
    EXPECT_EQ(w->GetRect().left, 100);
}

}  // namespace
