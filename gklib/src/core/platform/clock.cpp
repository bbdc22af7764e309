#include "core/platform/clock.h"

#include "core/platform/platform.h"

TClock::TClock() = default;

TClock::~TClock() = default;

uint32_t TClock::GetTime() const {
    if (mPaused) return mPausedTime;
    return TPlatform::Timer() - mStart - mPausedTotal;
}

void TClock::Start() {
    if (!mPaused) return;
    const uint32_t now = TPlatform::Timer();
    if (!mStarted) {
        mStarted = true;
        mStart = now;
        mPausedTime = 0;
        mPausedTotal = 0;
    } else {
        // The reading the clock would show had it not paused, less the
        // frozen one, is the length of this pause.
        mPausedTotal += (now - mStart - mPausedTotal) - mPausedTime;
    }
    mPaused = false;
}

bool TClock::Pause() {
    if (mPaused) return true;
    mPausedTime = GetTime();
    mPaused = true;
    return false;
}

void TClock::Reset() {
    mStart = TPlatform::Timer();
    mPausedTime = 0;
    mPausedTotal = 0;
    mPaused = true;
}
