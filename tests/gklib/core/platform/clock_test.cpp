/*
 * Tests TClock as a stopwatch over the platform timer, which TFakeTime moves by exact amounts. The
 * clock begins paused at zero; Start lets it run, Pause freezes the reading, and Reset returns it
 * to zero and leaves it paused. A reading is the sum of the running intervals alone.
 */
#include "core/platform/clock.h"

#include <gtest/gtest.h>

#include "gklib/support/fake_time.h"

namespace {

TEST(Clock, CreatedPausedAtZero) {
    TFakeTime time;
    TClock clock;
    time.Advance(700);
    EXPECT_TRUE(clock.IsPaused());
    EXPECT_EQ(clock.GetTime(), 0u);
}

TEST(Clock, FirstStartCountsFromZero) {
    TFakeTime time;
    time.Advance(5000);
    TClock clock;
    clock.Start();
    EXPECT_EQ(clock.GetTime(), 0u);
    time.Advance(250);
    EXPECT_EQ(clock.GetTime(), 250u);
    clock.Start();  // running already: nothing changes
    EXPECT_EQ(clock.GetTime(), 250u);
}

TEST(Clock, PausedIntervalsAreLeftOut) {
    TFakeTime time;
    TClock clock;
    clock.Start();
    time.Advance(500);
    EXPECT_FALSE(clock.Pause());
    time.Advance(300);
    EXPECT_EQ(clock.GetTime(), 500u);
    clock.Start();
    EXPECT_EQ(clock.GetTime(), 500u);
    time.Advance(100);
    EXPECT_EQ(clock.GetTime(), 600u);
    // A second pause adds to the first.
    clock.Pause();
    time.Advance(1000);
    clock.Start();
    time.Advance(10);
    // 500 before the first pause, 100 between the pauses and 10 after the second make 610; the 300
    // and 1000 spent paused are left out.
    EXPECT_EQ(clock.GetTime(), 610u);
}

TEST(Clock, PauseOnAPausedClockKeepsTheFirstReading) {
    TFakeTime time;
    TClock clock;
    clock.Start();
    time.Advance(40);
    EXPECT_FALSE(clock.Pause());
    time.Advance(40);
    // Pause returns whether the clock was paused already.
    EXPECT_TRUE(clock.Pause());
    EXPECT_EQ(clock.GetTime(), 40u);
}

TEST(Clock, ResetWhileRunningReadsZeroAndStaysPaused) {
    TFakeTime time;
    TClock clock;
    clock.Start();
    time.Advance(900);
    clock.Pause();
    time.Advance(50);
    clock.Start();
    time.Advance(100);
    clock.Reset();
    EXPECT_TRUE(clock.IsPaused());
    time.Advance(400);
    EXPECT_EQ(clock.GetTime(), 0u);
    clock.Start();
    EXPECT_EQ(clock.GetTime(), 0u);
    time.Advance(30);
    EXPECT_EQ(clock.GetTime(), 30u);
}

TEST(Clock, CountsAcrossTheTimerWrap) {
    TFakeTime time;
    time.Advance(0xFFFFFF00u);
    TClock clock;
    clock.Start();
    time.Advance(0x200);
    // The timer has wrapped from 0xFFFFFF00 to 0x100, and the unsigned 32-bit difference of the
    // two is still 0x200.
    EXPECT_EQ(clock.GetTime(), 0x200u);
}

}  // namespace
