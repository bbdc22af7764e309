/*
 * Samples the timer once per frame while enabled and derives an average rate from the ring each
 * time it has been filled.
 */
#include "core/platform/frameratelog.h"

#include <cstdlib>

#include "core/base/debug.h"
#include "core/platform/platform.h"

void TFrameRateLog::Frame() {
    if (!mDecided) {
        mDecided = true;
        mEnabled = std::getenv("STAGECRAFT_SHOWFPS") != nullptr;
    }
    if (!mEnabled) return;
    const uint32_t now = TPlatform::Timer();
    mTimes[mNext] = now;
    mNext = (mNext + 1) % 15;
    // A zero mNext means slot 14 was just written, so no slot is stale; unsigned subtraction keeps
    // the elapsed time right across a timer wrap.
    if (mNext == 0 && now - mLastLine > 1000u) {
        // The ring's first entry is 14 frames older than now.
        const uint32_t span = now - mTimes[0];
        const float fps = span ? 15000.0f / static_cast<float>(span) : 0.0f;
        WriteDbg("fps: %f", static_cast<double>(fps));
        mLastLine = now;
    }
}

TFrameRateLog& TFrameRateLog::Instance() {
    static TFrameRateLog log;
    return log;
}
