// RTimer: a minutes-and-seconds text ("%d:%.2d") that counts up from 0 or
// down from a start time on the clock of the modal window it lives in
// (found each time it ticks, never kept), so it stands still while another
// modal window covers that one. A count-down never shows less than 0:00. The shop floor drives
// the level clock with it: it writes the start time, the direction and the
// running flag directly and reads the elapsed time.
//
// Style keys (Init, after TText's): "isincrementing" (true), "starttime"
// (ms, 0), "hide" (false: true hides the window; it keeps counting).
// The timer ticks by a 16 ms window animation, so it is made inside a
// modal window.
#ifndef GK_KIT_TEXT_RTIMER_H
#define GK_KIT_TEXT_RTIMER_H

#include <cstdint>

#include "core/ui/text.h"

class TClock;

// The factory: a new RTimer.
TWindow* RTimerDynamicCreate();

class RTimer : public TText {
public:
    // Counting up, running, not hidden.
    RTimer();
    ~RTimer() override;

    static TWindowClassId ClassId();
    // "RTimer".
    const char* GetTypeName() override;
    bool IsKindOf(TWindowClassId id) override;

    // TText::Init, the keys, then the time is shown.
    void Init(TWindowStyle& style) override;
    // TWindow::PostChildrenInit; hidden when "hide" was set; the 16 ms
    // animation is started.
    void PostChildrenInit(TWindowStyle& style) override;
    // While running: the time since the last tick is added to the elapsed
    // time, a negative start time becomes 0, the time is shown. Always true.
    bool OnTaskAnimate() override;

    // Start time, elapsed time and the last tick 0; running.
    void Reset();
    // Shows the elapsed time (counting up) or the start time less the
    // elapsed time, 0 once that is negative (counting down).
    void SetText();
    // 0 when the start time is below 1 ms; otherwise the elapsed share of
    // the start time in percent, at most 100.
    float PercentElapsed() const;
    // The time as shown, in ms.
    int64_t ShownTime() const;

    // The clock of the enclosing modal window; outside every modal window
    // the top modal window's; null without one (the time then stays 0).
    TClock* GetTimerClock() const;

    uint32_t mLastTickTime = 0;
    uint32_t mLastTickDelta = 0;
    int32_t mStartTime = 0;
    uint32_t mElapsed = 0;
    bool mCountingUp = true;
    bool mRunning = true;
    bool mHide = false;

private:
    using TText::SetText;
};

#endif  // GK_KIT_TEXT_RTIMER_H
