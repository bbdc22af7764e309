#include "core/platform/animtask.h"

#include "core/platform/clock.h"
#include "core/platform/platform.h"

namespace {

// A task this far behind skips the missed time instead of making it up.
constexpr int32_t kMaxLag = 1000;

int32_t Signed(uint32_t difference) { return static_cast<int32_t>(difference); }

}  // namespace

TAnimTask::TAnimTask(TClock* clock) : mClock(clock) { ScheduleAt(Now()); }

uint32_t TAnimTask::Now() const { return mClock != nullptr ? mClock->GetTime() : TPlatform::Timer(); }

void TAnimTask::ScheduleAt(uint32_t time) {
    // A due time that happens to equal the not-scheduled mark (once every
    // 49.7 days of a wrapping timer) is taken a millisecond later, so that
    // the task is not silently dropped.
    mNextTime = time == kNotScheduled ? 0 : time;
}

bool TAnimTask::Ready(ETaskContext context) {
    if (context == kDrawPass) return mRunOnDraw;
    if (!IsScheduled()) return false;
    return Signed(Now() - mNextTime) >= 0;
}

bool TAnimTask::DoTask() {
    const uint32_t now = Now();
    if (Signed(now - mNextTime) > kMaxLag) ScheduleAt(Now());
    for (;;) {
        ScheduleAt(mFromNow ? now + mPeriod : mNextTime + mPeriod);
        if (!Animate()) return false;
        // The difference is read as signed, not the two times compared as
        // unsigned numbers: across the timer's wrap an unsigned comparison
        // would run the catch-up loop for billions of periods.
        if (!mCatchUp || mPeriod == 0 || !IsScheduled() || Signed(now - mNextTime) <= 0) return true;
    }
}

void TAnimTask::SetDelay(unsigned delay, bool repeat, bool fromNow, bool catchUp) {
    mFromNow = fromNow;
    mCatchUp = catchUp;
    if (!fromNow && IsScheduled())
        ScheduleAt(mNextTime + delay);
    else
        ScheduleAt(Now() + delay);
    mPeriod = repeat ? delay : 0;
}

void TAnimTask::Pause() {
    mNextTime = kNotScheduled;
    mRunOnDraw = false;
}

int TAnimTask::GetTimeUntilReady() const {
    if (!IsScheduled()) return -1;
    return Signed(Now() - mNextTime);
}

void TAnimTask::SetClock(TClock* clock) {
    const bool scheduled = IsScheduled();
    const uint32_t lag = scheduled ? Now() - mNextTime : 0;
    mClock = clock;
    if (scheduled && lag != 0xFFFFFFFFu) ScheduleAt(Now() + lag);
}
