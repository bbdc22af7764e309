// TAnimTask: a task due at a time on a TClock or on the platform timer,
// once or every period.
//
// Times are unsigned 32-bit milliseconds that wrap; a time is due when
// (now - next time), read as a signed 32-bit number, is 0 or more.
#ifndef GK_CORE_PLATFORM_ANIMTASK_H
#define GK_CORE_PLATFORM_ANIMTASK_H

#include <cstdint>

#include "core/platform/task.h"

class TClock;

class TAnimTask : public TTask {
public:
    // The next time of a task that is not scheduled.
    static constexpr uint32_t kNotScheduled = 0xFFFFFFFFu;

    // On `clock` (not owned; null: the platform timer), due at once, no period.
    explicit TAnimTask(TClock* clock = nullptr);

    // The task's work. False ends the task.
    virtual bool Animate() = 0;

    // Event pass: scheduled and due. Draw pass: the run-on-draw flag.
    bool Ready(ETaskContext context) override;

    // Runs Animate() and advances the schedule. A task 1001 ms or more
    // behind skips the missed time; with catch-up, each period still missed
    // after a run runs Animate() once more.
    bool DoTask() override;

    // Schedules the task `delay` ms on: from now when `fromNow` is set or the
    // task is not scheduled, else from its current next time. With `repeat`
    // the delay becomes the period (0 otherwise: a one-shot task).
    void SetDelay(unsigned delay, bool repeat, bool fromNow, bool catchUp);

    // Unschedules the task and clears run-on-draw.
    void Pause();

    // Also ready in every draw pass, whatever the time.
    void RunOnDraw(bool runOnDraw) { mRunOnDraw = runOnDraw; }

    // -1 when not scheduled; otherwise now - next time: negative while the
    // task waits, 0 or more once it is due.
    int GetTimeUntilReady() const;

    // Moves the task to another time base (null: the platform timer). A
    // scheduled task keeps how far it was from due; an unscheduled one stays
    // unscheduled.
    void SetClock(TClock* clock);
    TClock* GetClock() const { return mClock; }

    bool IsScheduled() const { return mNextTime != kNotScheduled; }

private:
    uint32_t Now() const;
    // Stores a next time, keeping it off the not-scheduled value.
    void ScheduleAt(uint32_t time);

    bool mRunOnDraw = false;
    uint32_t mNextTime;
    uint32_t mPeriod = 0;
    bool mFromNow = false;
    bool mCatchUp = false;
    TClock* mClock;
};

#endif  // GK_CORE_PLATFORM_ANIMTASK_H
