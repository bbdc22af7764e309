// The timer's texts counting up and down on its modal window's clock, the
// share of time elapsed, hiding, and a count-down that has run out.
#include "kit/text/rtimer.h"

#include <gtest/gtest.h>

#include "gklib/core/ui/widgetenv.h"

namespace {

// Timers driven by hand: a test advances the environment's clock and then ticks the timer itself,
// so each elapsed time is exact.
class RTimerTest : public ::testing::Test {
protected:
    void SetUp() override { modal = env.PushDialog(); }
    RTimer* Make(const std::string& style) {
        RTimer* timer = new RTimer;
        modal->AdoptChild(timer, true);
        TWindowStyle& s = env.Style(style);
        timer->Init(s);
        timer->PostChildrenInit(s);
        env.ui.Advance(16);
        timer->OnTaskAnimate();  // the first tick takes the clock's time
        return timer;
    }
    // Lets ms pass and ticks once. However long the time is, it reaches the timer as a single
    // step.
    void Run(RTimer* timer, uint64_t ms) {
        env.ui.Advance(ms);
        timer->OnTaskAnimate();
    }
    static std::string Shown(RTimer* timer) { return timer->GetText().c_str(); }
    TWidgetEnv env;
    TModalWindow* modal = nullptr;
};

TEST_F(RTimerTest, CountingDownFromTheStartTime) {
    // This timer has no parent, no PostChildrenInit and no tick, so its text can only come from
    // Init. 90000 ms are 90 seconds, 1:30.
    RTimer fresh;
    fresh.Init(env.Style("{ w = 60, h = 20, isincrementing = false, starttime = 90000 }"));
    EXPECT_EQ(Shown(&fresh), "1:30") << "the start time is shown at once, before any tick";
    RTimer* timer = Make("{ w = 60, h = 20, isincrementing = false, starttime = 90000 }");
    EXPECT_EQ(timer->GetTimerClock(), modal->GetClock());
    EXPECT_EQ(Shown(timer), "1:30");
    // 90000 - 31000 leaves 59000 ms, 0:59. The 16 ms that passed in Make are not counted.
    Run(timer, 31000);
    EXPECT_EQ(Shown(timer), "0:59");
    // 31000 / 90000 * 100 is about 34.4 percent; dividing by 900 does both steps at once.
    EXPECT_NEAR(timer->PercentElapsed(), 31000.0f / 900.0f, 1e-3);
    Run(timer, 69000);
    EXPECT_EQ(Shown(timer), "0:00");
    // Past the start time the count stays at 0 (start minus elapsed is
    // negative, never a wrapped-round large number).
    Run(timer, 10000);
    // The elapsed time itself is not held at the start time: 31000 + 69000 + 10000. Only the shown
    // time stops at 0 and the share at 100.
    EXPECT_EQ(timer->mElapsed, 110000u);
    EXPECT_EQ(Shown(timer), "0:00");
    EXPECT_EQ(timer->ShownTime(), 0);
    EXPECT_FLOAT_EQ(timer->PercentElapsed(), 100.0f);
}

TEST_F(RTimerTest, CountingUpFromZero) {
    // Without isincrementing in the style a timer counts up.
    RTimer* timer = Make("{ w = 60, h = 20 }");
    EXPECT_EQ(Shown(timer), "0:00");
    Run(timer, 125000);
    EXPECT_EQ(Shown(timer), "2:05");
    EXPECT_FLOAT_EQ(timer->PercentElapsed(), 0.0f) << "no start time";
    // 125000 + 3600000 ms are 3725 seconds: 62 minutes and 5 seconds.
    Run(timer, 3600000);
    EXPECT_EQ(Shown(timer), "62:05") << "minutes go on past the hour";
}

TEST_F(RTimerTest, PausedHiddenAndResetTimers) {
    RTimer* timer = Make("{ w = 60, h = 20, hide = true }");
    EXPECT_EQ(timer->GetFlags() & TWindow::kWindowVisible, 0u);
    Run(timer, 5000);
    EXPECT_EQ(Shown(timer), "0:05") << "a hidden timer keeps counting";
    timer->mRunning = false;
    // The clock moves on here, but a stopped timer must not add the time, neither now nor after it
    // is started again.
    Run(timer, 5000);
    EXPECT_EQ(Shown(timer), "0:05") << "stopped";
    timer->Reset();
    EXPECT_TRUE(timer->mRunning);
    timer->mCountingUp = false;
    timer->mStartTime = 60000;
    // Takes up the clock's present time, so that the next 1000 ms alone are counted: 60000 - 1000
    // is 0:59. Had the 5000 ms of the stop been added, it would read 0:54.
    timer->OnTaskAnimate();
    Run(timer, 1000);
    EXPECT_EQ(Shown(timer), "0:59");
    timer->mStartTime = -5;
    // A tick without any time passing is enough to correct the start time.
    Run(timer, 0);
    EXPECT_EQ(timer->mStartTime, 0) << "a negative start time becomes 0";
    EXPECT_EQ(Shown(timer), "0:00");
}

TEST_F(RTimerTest, TheTimeStandsWhileAnotherModalWindowCoversItsOwn) {
    RTimer* timer = Make("{ w = 60, h = 20 }");
    Run(timer, 2000);
    // The clock of the covered modal window stands still, so the next 10000 ms add nothing to the
    // 2000 already counted.
    env.PushDialog("cover");
    Run(timer, 10000);
    EXPECT_EQ(Shown(timer), "0:02");
}

TEST_F(RTimerTest, ATimerMadeUnderADialogCountsOnTheClockOfTheWindowItLivesIn) {
    TModalWindow* cover = env.PushDialog("cover");
    RTimer* timer = new RTimer;  // made while the dialog is on top
    TWindowStyle& s = env.Style("{ w = 60, h = 20 }");
    // The order matters: during Init the timer has no parent and the dialog is on top. It is
    // adopted before PostChildrenInit, and from then on its clock must be that of its own window.
    timer->Init(s);
    modal->AdoptChild(timer, true);
    timer->PostChildrenInit(s);
    EXPECT_EQ(timer->GetTimerClock(), modal->GetClock());
    (void)cover;
    env.Manager()->PopModal(str("cover"));
    env.ui.Send(TEvent::kIdle);  // the dialog is deleted
    // The first tick only takes the clock's time, which Make does for the other timers; the 3000
    // ms after it are the ones counted.
    Run(timer, 16);
    Run(timer, 3000);
    EXPECT_EQ(Shown(timer), "0:03");
}

}  // namespace
