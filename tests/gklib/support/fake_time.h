// A hand-driven platform timer for tests: while a TFakeTime exists, the
// platform timer reads its time and nothing in the test waits on the wall
// clock.
#ifndef GK_TESTS_GKLIB_SUPPORT_FAKE_TIME_H
#define GK_TESTS_GKLIB_SUPPORT_FAKE_TIME_H

#include <cstdint>

#include "core/platform/platform.h"

class TFakeTimeSource : public TTimeSource {
public:
    uint64_t Milliseconds() override { return mNow; }
    uint64_t mNow = 0;
};

class TFakeTime {
public:
    // Installs the source at `origin` ms; the platform timer then reads 0.
    explicit TFakeTime(uint64_t origin = 1000000);
    ~TFakeTime();
    TFakeTime(const TFakeTime&) = delete;
    TFakeTime& operator=(const TFakeTime&) = delete;

    void Advance(uint64_t ms) { mSource.mNow += ms; }

private:
    TFakeTimeSource mSource;
};

#endif  // GK_TESTS_GKLIB_SUPPORT_FAKE_TIME_H
