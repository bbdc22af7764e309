// TFrameRateLog: the optional frame-rate line. While "STAGECRAFT_SHOWFPS" is
// set in the environment (any value; looked at once, on the first frame),
// each presented frame's time goes into a ring of 15, and when the ring
// comes round again and more than 1000 ms have passed since the last line,
// "fps: %f" is written: 15000 / (now - the oldest time in the ring).
#ifndef GK_CORE_PLATFORM_FRAMERATELOG_H
#define GK_CORE_PLATFORM_FRAMERATELOG_H

#include <cstdint>

class TFrameRateLog {
public:
    // Decides from the environment on the first frame.
    TFrameRateLog() = default;
    // Decided by the caller (tests).
    explicit TFrameRateLog(bool enabled) : mDecided(true), mEnabled(enabled) {}

    // One presented frame, at the platform timer's time.
    void Frame();

    // The process's log, which the display's frame end feeds.
    static TFrameRateLog& Instance();

private:
    bool mDecided = false;
    bool mEnabled = false;
    uint32_t mTimes[15] = {};
    unsigned mNext = 0;
    uint32_t mLastLine = 0;
};

#endif  // GK_CORE_PLATFORM_FRAMERATELOG_H
