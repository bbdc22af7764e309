#include <time.h>

#include <gtest/gtest.h>

#include "core/platform/platform.h"

namespace {

uint64_t MonotonicMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
}

TEST(SystemClock, ReadsTheMonotonicClockInMilliseconds) {
    const uint64_t before = MonotonicMs();
    const uint64_t reading = gkSystemTimeSource().Milliseconds();
    const uint64_t after = MonotonicMs();
    EXPECT_LE(before, reading);
    EXPECT_LE(reading, after);
}

TEST(SystemClock, PlatformTimerRunsOnItByDefault) {
    TPlatform::SetTimeSource(nullptr);  // the system clock, counting from 0 again
    const uint64_t start = MonotonicMs();
    const uint32_t first = TPlatform::Timer();
    // Let the system clock move on by a known amount.
    const timespec step{0, 2000000};
    while (MonotonicMs() < start + 40) nanosleep(&step, nullptr);
    const uint32_t second = TPlatform::Timer();
    const uint64_t elapsed = MonotonicMs() - start;
    // The timer moved with the clock: a timer on any other source (one that
    // never moves, one that runs at another rate) fails one of these.
    EXPECT_GE(second - first, 39u);
    EXPECT_LE(second - first, elapsed + 1);
    EXPECT_LE(second, elapsed + 1);
}

}  // namespace
