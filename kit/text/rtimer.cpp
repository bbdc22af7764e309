/*
 * Adds up the time between ticks and shows it as minutes and seconds, or shows what it leaves of a
 * start time. The text is worked out again from the elapsed time, start time and direction on each
 * running tick, so a change to these fields shows at the next one.
 */
#include "kit/text/rtimer.h"

#include "core/platform/clock.h"
#include "core/ui/modalwindow.h"
#include "core/ui/windowmanager.h"
#include "core/ui/windowstyle.h"
#include "kit/util/rutil.h"

TWindow* RTimerDynamicCreate() { return new RTimer; }

RTimer::RTimer() : TText(false) {}

TClock* RTimer::GetTimerClock() const { return RUtil::ModalClockOf(const_cast<RTimer*>(this)); }

RTimer::~RTimer() {}

TWindowClassId RTimer::ClassId() { return FactoryId(&RTimerDynamicCreate); }

const char* RTimer::GetTypeName() { return "RTimer"; }

bool RTimer::IsKindOf(TWindowClassId id) { return id == ClassId() || TText::IsKindOf(id); }

void RTimer::Init(TWindowStyle& style) {
    TText::Init(style);
    mCountingUp = style.GetBool("isincrementing", true);
    mStartTime = style.GetInt("starttime", 0);
    mHide = style.GetBool("hide", false);
    SetText();
}

void RTimer::PostChildrenInit(TWindowStyle& style) {
    TWindow::PostChildrenInit(style);
    if (mHide) {
        SetFlags(GetFlags() & 0xFFu);
    }
    StartWindowAnimation(16, true, true, false);
}

bool RTimer::OnTaskAnimate() {
    if (!mRunning) {
        return true;
    }
    TClock* clock = GetTimerClock();
    const uint32_t now = clock ? clock->GetTime() : 0;
    // A last tick time of 0 stands for no reading yet. The first tick, also after Reset, then
    // counts 0 ms instead of everything the clock has run so far.
    if (mLastTickTime == 0) {
        mLastTickTime = now;
    }
    mLastTickDelta = now - mLastTickTime;
    mLastTickTime = now;
    mElapsed += mLastTickDelta;
    if (mStartTime < 0) {
        mStartTime = 0;
    }
    SetText();
    return true;
}

void RTimer::Reset() {
    // The start time is cleared too, so a count-down needs it written again after a reset; the
    // text changes only with the next SetText.
    mStartTime = 0;
    mElapsed = 0;
    mLastTickTime = 0;
    mRunning = true;
}

int64_t RTimer::ShownTime() const {
    if (mCountingUp) {
        return mElapsed;
    }
    // In 64 bits: an elapsed time past the start must come out negative.
    const int64_t left = static_cast<int64_t>(mStartTime) - static_cast<int64_t>(mElapsed);
    return left < 0 ? 0 : left;
}

void RTimer::SetText() {
    const int64_t v = ShownTime();
    const int64_t minutes = v / 60000;
    // Both divisions cut off the rest: 125999 ms gives 2 minutes and 125 - 120 = 5 seconds, shown
    // as 2:05.
    const int64_t seconds = v / 1000 - minutes * 60;
    TText::SetText(str::getFormatted("%d:%.2d", static_cast<int>(minutes), static_cast<int>(seconds)));
}

float RTimer::PercentElapsed() const {
    // Keeps the division below away from a start time of 0.
    if (mStartTime < 1) {
        return 0.0f;
    }
    const float percent = static_cast<float>(mElapsed) / static_cast<float>(mStartTime) * 100.0f;
    return percent < 100.0f ? percent : 100.0f;
}
