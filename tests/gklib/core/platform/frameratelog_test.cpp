#include "core/platform/frameratelog.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "gklib/support/dbgcapture.h"
#include "gklib/support/fake_time.h"

namespace {

TEST(FrameRateLog, OneLineAtMostEverySecondOnEveryFifteenthFrame) {
    TFakeTime time;
    TFrameRateLog log(true);
    DbgCapture lines;
    time.Advance(2000);
    // 14 frames 10 ms apart: the ring has not come round.
    for (int i = 0; i < 14; ++i) {
        log.Frame();
        time.Advance(10);
    }
    EXPECT_TRUE(lines.lines().empty());
    log.Frame();  // the 15th: 15 frames over 14 intervals of 10 ms
    ASSERT_EQ(lines.lines().size(), 1u);
    EXPECT_EQ(lines.lines()[0], "fps: 107.142860");
    // The next round ends 150 ms later: less than a second, no line.
    for (int i = 0; i < 15; ++i) {
        time.Advance(10);
        log.Frame();
    }
    EXPECT_EQ(lines.lines().size(), 1u);
    // Slow frames: a round of 15 at 100 ms ends more than a second later.
    for (int i = 0; i < 15; ++i) {
        time.Advance(100);
        log.Frame();
    }
    ASSERT_EQ(lines.lines().size(), 2u);
    EXPECT_EQ(lines.lines()[1], "fps: 10.714286");
}

TEST(FrameRateLog, SilentWithoutTheEnvironmentVariable) {
    TFakeTime time;
    unsetenv("STAGECRAFT_SHOWFPS");
    TFrameRateLog decided;
    DbgCapture lines;
    for (int i = 0; i < 100; ++i) {
        time.Advance(100);
        decided.Frame();
    }
    // Decided on the first frame: setting it later changes nothing.
    setenv("STAGECRAFT_SHOWFPS", "", 1);
    for (int i = 0; i < 100; ++i) {
        time.Advance(100);
        decided.Frame();
    }
    EXPECT_TRUE(lines.lines().empty());
    TFrameRateLog fresh;
    for (int i = 0; i < 15; ++i) {
        time.Advance(100);
        fresh.Frame();
    }
    EXPECT_EQ(lines.lines().size(), 1u);
    unsetenv("STAGECRAFT_SHOWFPS");
}

}  // namespace
