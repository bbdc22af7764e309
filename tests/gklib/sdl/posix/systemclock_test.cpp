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
    TPlatform::SetTimeSource(nullptr);
    const uint64_t before = MonotonicMs();
    const uint32_t timer = TPlatform::Timer();
    const uint64_t after = MonotonicMs();
    EXPECT_LE(timer, after - before + 1);
}

}  // namespace
