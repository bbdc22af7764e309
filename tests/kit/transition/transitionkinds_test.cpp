// The transition kinds without a display: bounce-off sides and targets, the
// bounce-off and tint-off durations and what they do to their windows, the
// cross-fade's target (hidden, shown again with its own flags, never
// touched once popped), and the alpha spider.
#include <gtest/gtest.h>

#include "core/ui/image.h"
#include "core/ui/text.h"
#include "kit/transition/ralphaspider.h"
#include "kit/transition/rbounceoff.h"
#include "kit/transition/rcolorfade.h"
#include "kit/transition/rcrossfade.h"
#include "kit/transition/rtintoff.h"
#include "kit/transition/transitionenv.h"
#include "kit/window/rbouncewindow.h"
#include "kit/window/vtintwindow.h"

namespace {

// The side is the axis on which the start lies farther from 0, with its sign; a tie at 0, 0 counts
// as above. Direction 0 returns to the start and 1 negates the start's coordinate on that axis.
// Directions 2 and 3 leave at a right angle, clockwise and counter-clockwise on the screen: they
// use the start's distance on the other axis and keep the target's coordinate on the first. From
// 900, 100 to 300, 100 they give 300, 900 and 300, -900.
TEST(RBounceOffTargets, SidesAndDirections) {
    const struct {
        TPoint start, target;
        RBounceOff::ESide side;
        TPoint to[4];
    } cases[] = {
        {{900, 100}, {300, 100}, RBounceOff::kRight, {{900, 100}, {-900, 100}, {300, 900}, {300, -900}}},
        {{200, -700}, {200, 150}, RBounceOff::kAbove, {{200, -700}, {200, 700}, {700, 150}, {-700, 150}}},
        {{-800, 50}, {100, 50}, RBounceOff::kLeft, {{-800, 50}, {800, 50}, {100, -800}, {100, 800}}},
        {{100, 900}, {100, 200}, RBounceOff::kBelow, {{100, 900}, {100, -900}, {-900, 200}, {900, 200}}},
        {{0, 0}, {10, 10}, RBounceOff::kAbove, {{0, 0}, {0, 0}, {0, 10}, {0, 10}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RBounceOff::SideOf(c.start), c.side) << c.start.x << "," << c.start.y;
        for (int d = 0; d < 4; ++d) {
            const TPoint p = RBounceOff::NewTarget(c.start, c.target, RBounceOff::EBounceOff(d));
            EXPECT_EQ(p, c.to[d]) << c.start.x << "," << c.start.y << " direction " << d << ": " << p.x << ","
                                  << p.y;
        }
    }
    // INT_MIN has no positive counterpart in an int, so comparing distances by plain negation
    // would overflow.
    EXPECT_EQ(RBounceOff::SideOf(TPoint(INT_MIN, 0)), RBounceOff::kLeft) << "no overflow";
}

class TransitionKinds : public ::testing::Test {
protected:
    void SetUp() override { modal = t.env.PushDialog("panel"); }
    // Builds a window from a Lua table literal. The parent adopts it before Init and
    // PostChildrenInit run, and the tests don't delete it themselves.
    template <class W>
    W* Make(TWindow* parent, const char* style) {
        W* w = new W;
        parent->AdoptChild(w, true);
        TWindowStyle& s = t.env.Style(style);
        w->Init(s);
        w->PostChildrenInit(s);
        return w;
    }
    TTransitionEnv t;
    TModalWindow* modal = nullptr;
};

// The panel holds no bounce or tint window, which is why the durations of those kinds are 0 here.
// GetTransition only makes the overlay and doesn't start it, so the test deletes it.
TEST_F(TransitionKinds, EveryCodeMakesItsKind) {
    const TColor black(0, 0, 0, 1), white(1, 1, 1, 1);
    const struct {
        int code;
        char kind;  // c colour fade, x cross-fade, b bounce-off, t tint-off
        bool fadeIn;
        TColor colour;
        int direction;
        uint32_t duration;
    } cases[] = {
        {1001, 'c', true, black, 0, 500u}, {1002, 'c', false, black, 0, 500u},
        {1003, 'c', true, white, 0, 500u}, {1004, 'c', false, white, 0, 500u},
        {1005, 'x', true, black, 0, 250u}, {1006, 'x', false, black, 0, 250u},
        {1007, 'b', false, black, 0, 0u},  {1008, 'b', false, black, 1, 0u},
        {1009, 'b', false, black, 2, 0u},  {1010, 'b', false, black, 3, 0u},
        {1011, 't', false, black, 0, 0u},
    };
    for (const auto& c : cases) {
        ROverlay* o = RTransitionManager::GetTransition(c.code, str("lua"));
        ASSERT_NE(o, nullptr) << c.code;
        EXPECT_EQ(o->GetCode(), c.code);
        EXPECT_STREQ(o->GetLuaString().c_str(), "lua");
        EXPECT_EQ(o->GetDuration(), c.duration) << c.code;
        if (c.kind == 'c') {
            RColorFade* fade = dynamic_cast<RColorFade*>(o);
            ASSERT_NE(fade, nullptr) << c.code;
            EXPECT_EQ(fade->IsFadeIn(), c.fadeIn) << c.code;
            EXPECT_EQ(fade->GetColor(), c.colour) << c.code;
        } else if (c.kind == 'x') {
            RCrossFade* fade = dynamic_cast<RCrossFade*>(o);
            ASSERT_NE(fade, nullptr) << c.code;
            EXPECT_EQ(fade->IsFadeIn(), c.fadeIn) << c.code;
        } else if (c.kind == 'b') {
            RBounceOff* off = dynamic_cast<RBounceOff*>(o);
            ASSERT_NE(off, nullptr) << c.code;
            EXPECT_EQ(static_cast<int>(off->GetDirection()), c.direction) << c.code;
        } else {
            EXPECT_NE(dynamic_cast<RTintOff*>(o), nullptr) << c.code;
        }
        delete o;
    }
    // 1000 and 1012 lie just outside the valid codes 1001 to 1011; such a code gives null, so
    // callers have to check.
    for (int code : {0, 1000, 1012, 1013}) {
        EXPECT_EQ(RTransitionManager::GetTransition(code, str()), nullptr) << code;
    }
}

TEST_F(TransitionKinds, BounceOffSendsEveryBounceWindowOff) {
    RBounceWindow* a = Make<RBounceWindow>(modal, "{ x = 900, y = 100, targetposx = 300, bouncelen = 500 }");
    RBounceWindow* b = Make<RBounceWindow>(a, "{ bouncelen = 800 }");
    // The position is set before the target, so the move starts at y -700. Going through then ends
    // at y 700, the start negated, whatever the target was.
    b->SetWindowPos(0, -700);  // came in from above
    b->SetTargetPos(TPoint(0, 150));
    Make<RWindow>(modal, "{}");
    // Longer than both bounce lengths, 500 and 800, so the windows are at rest before they are
    // sent off.
    t.Frames(1000);
    ASSERT_EQ(a->GetRect().left, 300);
    RBounceOff off(1008, str(), RBounceOff::kThrough);
    EXPECT_EQ(off.GetDuration(), 800u) << "the longest bounce length";
    EXPECT_EQ(a->GetTargetPos(), TPoint(-900, 100));
    EXPECT_EQ(b->GetTargetPos(), TPoint(0, 700)) << "found below another bounce window";
    EXPECT_TRUE(a->IsMoving()) << "they start at once";

    // A bounce-off looks for its windows in the top modal window. With this empty dialog on top it
    // finds none and lasts 0 ms, although the panel below still has two.
    TModalWindow* empty = t.env.PushDialog("empty");
    (void)empty;
    RBounceOff none(1007, str(), RBounceOff::kBack);
    EXPECT_EQ(none.GetDuration(), 0u);
}

// Making the overlay is enough to turn the fading windows round, nested ones included. Its
// duration is the longest tint time cut to whole milliseconds: of 300.7 and 100 it takes 300, and
// the -50 of the window that doesn't fade has no part in it.
TEST_F(TransitionKinds, TintOffReversesEveryTintWindow) {
    VTintWindow* a = Make<VTintWindow>(modal, "{ fade = true, time = 300.7 }");
    VTintWindow* b = Make<VTintWindow>(a, "{ fade = true, time = 100 }");
    VTintWindow* plain = Make<VTintWindow>(modal, "{ time = -50 }");
    RTintOff off(1011, str());
    EXPECT_EQ(off.GetDuration(), 300u);
    EXPECT_FALSE(a->IsFadingIn());
    EXPECT_FALSE(b->IsFadingIn());
    EXPECT_TRUE(plain->IsFadingIn()) << "a tint that does not fade ignores it";
}

TEST_F(TransitionKinds, CrossFadeHidesItsTargetAndShowsItAgainAsItWas) {
    // Two flags of the state byte are set because hiding clears both; putting back kWindowVisible
    // alone would lose kWindowInCache.
    modal->SetFlags(TWindow::kWindowVisible | TWindow::kWindowInCache);
    {
        RCrossFade in(1005, str(), true);
        EXPECT_EQ(in.LiveTarget(), modal);
        EXPECT_EQ(modal->GetFlags() & 0xFF00u, 0u) << "hidden at once";
        EXPECT_EQ(in.GetDuration(), 250u);
        // The overlay lives on the stack, so it must be orphaned before its scope ends, or the
        // manager would keep a pointer to a dead object.
        t.env.Manager()->AdoptOverlayWindow(&in);
        // 18 frames of 16 ms. The first drawing starts the clock, which leaves 17 * 16 = 272 ms,
        // enough for the 250 ms of the fade.
        t.Frames(288);
        EXPECT_TRUE(in.IsDone());
        EXPECT_EQ(modal->GetFlags() & 0xFF00u, TWindow::kWindowVisible | TWindow::kWindowInCache)
            << "its own state byte";
        t.env.Manager()->OrphanOverlayWindow(&in);
    }
    {
        RCrossFade out(1006, str(), false);
        t.env.Manager()->AdoptOverlayWindow(&out);
        t.Frames(288);
        EXPECT_TRUE(out.IsDone());
        EXPECT_EQ(modal->GetFlags() & 0xFF00u, 0u) << "a fade-out leaves it hidden";
        t.env.Manager()->OrphanOverlayWindow(&out);
    }
}

TEST_F(TransitionKinds, ACrossFadeInMadeWhileAnEarlierOneHidesItsTargetStillShowsIt) {
    // Either may end first: the window is shown at the end of both.
    for (bool laterEndsLast : {true, false}) {
        SCOPED_TRACE(laterEndsLast);
        // Each round starts from a visible window, whatever the round before left.
        modal->SetFlags(TWindow::kWindowVisible);
        RCrossFade first(1005, str(), true);
        t.env.Manager()->AdoptOverlayWindow(&first);
        t.Frames(96);
        // The flags it finds on the window are the hidden ones. Were they simply saved and put
        // back at its end, the window would stay hidden.
        RCrossFade second(1005, str(), true);  // its target is hidden by the first now
        EXPECT_EQ(second.LiveTarget(), modal);
        t.env.Manager()->AdoptOverlayWindow(&second);
        if (!laterEndsLast) {
            t.Frames(288);
            t.env.Manager()->OrphanOverlayWindow(&second);
            EXPECT_TRUE(second.IsDone());
        }
        t.Frames(288);
        EXPECT_TRUE(first.IsDone());
        t.env.Manager()->OrphanOverlayWindow(&first);
        if (laterEndsLast) {
            t.Frames(96);
            EXPECT_TRUE(second.IsDone());
            t.env.Manager()->OrphanOverlayWindow(&second);
        }
        EXPECT_NE(modal->GetFlags() & TWindow::kWindowVisible, 0u) << "not invisible for good";
    }
}

// The fade must look its target up again instead of trusting the pointer it took when made:
// popping the dialog and the idle event that follows delete the window, and LiveTarget then gives
// null. Refresh and the drawings up to the end have to cope with that.
TEST_F(TransitionKinds, CrossFadeNeverTouchesAPoppedTarget) {
    TModalWindow* dialog = t.env.PushDialog("dialog");
    RTransitionManager* m = t.Manager();
    ASSERT_TRUE(m->DoTransition(1005, str()));
    RCrossFade* fade = static_cast<RCrossFade*>(m->GetCurrent());
    EXPECT_EQ(fade->LiveTarget(), dialog);
    t.env.Manager()->PopModal(str("dialog"));
    t.env.ui.Send(TEvent::kIdle);  // the popped window is deleted
    EXPECT_EQ(fade->LiveTarget(), nullptr);
    fade->Refresh();
    // From here on the manager is asked and not the fade, which it has dropped once it is no
    // longer busy.
    t.Frames(320);  // drawn to its end with the target gone
    EXPECT_FALSE(m->IsBusy());
    EXPECT_NE(modal->GetFlags() & TWindow::kWindowVisible, 0u) << "the window below is left alone";
}

// DrawOnce goes past the manager, so the elapsed times are exact: 0, 250 and 500 of 500 ms give 0,
// 0.5 and 1 for code 1001, and one minus that for the fade-out 1004. The fade counts as done only
// at a drawing that reaches the full time.
TEST_F(TransitionKinds, ColourFadeAlphaRamps) {
    const struct {
        int code;
        float alpha[3];
    } cases[] = {{1001, {0, 0.5f, 1}}, {1004, {1, 0.5f, 0}}};
    for (const auto& c : cases) {
        ROverlay* o = RTransitionManager::GetTransition(c.code, str());
        RColorFade* fade = static_cast<RColorFade*>(o);
        t.DrawOnce(o);
        EXPECT_FLOAT_EQ(fade->CurrentAlpha(), c.alpha[0]) << c.code << " at its first drawing";
        t.env.ui.Advance(250);
        t.DrawOnce(o);
        EXPECT_FLOAT_EQ(fade->CurrentAlpha(), c.alpha[1]) << c.code;
        EXPECT_FALSE(fade->IsDone());
        t.env.ui.Advance(250);
        t.DrawOnce(o);
        EXPECT_FLOAT_EQ(fade->CurrentAlpha(), c.alpha[2]) << c.code;
        EXPECT_TRUE(fade->IsDone());
        // 750 ms would give 1.5 or -0.5 if the ramp were not held at its ends.
        t.env.ui.Advance(250);
        t.DrawOnce(o);
        EXPECT_FLOAT_EQ(fade->CurrentAlpha(), c.alpha[2]) << c.code << " from 500 ms on";
        delete o;
    }
}

// The box has no alpha to check but must be passed through to reach its text, and the walk must
// also go on below an image it has just set.
TEST_F(TransitionKinds, AlphaSpiderReachesImagesAndTextsAtEveryDepth) {
    TImage* image = new TImage(true);
    TWindow* box = new TWindow;
    TText* text = new TText(false);
    TImage* deep = new TImage(true);
    modal->AdoptChild(image, false);
    modal->AdoptChild(box, false);
    box->AdoptChild(text, false);
    image->AdoptChild(deep, false);
    RAlphaSpider spider(0.25f);
    spider.Process(modal);
    EXPECT_FLOAT_EQ(image->GetAlpha(), 0.25f);
    EXPECT_FLOAT_EQ(text->GetAlpha(), 0.25f);
    EXPECT_FLOAT_EQ(deep->GetAlpha(), 0.25f);
}

}  // namespace
