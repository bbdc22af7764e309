// TClock: a pausable millisecond clock over the platform timer
// (TPlatform::Timer()). It leaves out the time it spends paused.
#ifndef GK_CORE_PLATFORM_CLOCK_H
#define GK_CORE_PLATFORM_CLOCK_H

#include <cstdint>

class TClock {
public:
    // Created paused and not started; reads 0.
    TClock();
    virtual ~TClock();

    // The frozen reading while paused; otherwise the platform time less the
    // start and every paused interval. Wraps like the platform timer.
    uint32_t GetTime() const;

    // Runs the clock; nothing if it runs already. The first start makes it
    // read 0 at that moment; a later one continues from the frozen reading.
    void Start();

    // Freezes the reading. Returns true (and changes nothing) when the clock
    // was paused already, false when this call paused it.
    bool Pause();

    // Reads 0 and pauses; counts from 0 after the next Start.
    void Reset();

    bool IsPaused() const { return mPaused; }

private:
    bool mPaused = true;
    bool mStarted = false;
    uint32_t mStart = 0;
    uint32_t mPausedTime = 0;
    uint32_t mPausedTotal = 0;
};

#endif  // GK_CORE_PLATFORM_CLOCK_H
