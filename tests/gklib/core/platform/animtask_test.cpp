#include "core/platform/animtask.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/platform/clock.h"
#include "gklib/support/fake_time.h"

namespace {

// Records the platform time of every Animate() and runs an optional step.
class TRecordingTask : public TAnimTask {
public:
    explicit TRecordingTask(TClock* clock = nullptr) : TAnimTask(clock) {}
    bool Animate() override {
        runs.push_back(TPlatform::Timer());
        return step ? step(*this) : true;
    }
    // Polls like a task list's event pass.
    void Poll() {
        if (Ready(kEventPass)) DoTask();
    }
    std::vector<uint32_t> runs;
    std::function<bool(TRecordingTask&)> step;
};

TEST(AnimTask, NewTaskIsDueAtOnce) {
    TFakeTime time;
    TRecordingTask task;
    EXPECT_TRUE(task.Ready(TTask::kEventPass));
    EXPECT_EQ(task.GetTimeUntilReady(), 0);
    EXPECT_FALSE(task.Ready(TTask::kDrawPass));
}

TEST(AnimTask, PeriodicTaskPolledLateRunsOnceAndCountsFromThePoll) {
    TFakeTime time;
    TRecordingTask task;
    task.SetDelay(16, true, true, false);
    time.Advance(16 + 40);
    task.Poll();
    EXPECT_EQ(task.runs.size(), 1u);
    EXPECT_EQ(task.GetTimeUntilReady(), -16);
    time.Advance(15);
    EXPECT_FALSE(task.Ready(TTask::kEventPass));
    time.Advance(1);
    EXPECT_TRUE(task.Ready(TTask::kEventPass));
}

TEST(AnimTask, ALongStallSkipsTheMissedTimeEvenWithCatchUp) {
    TFakeTime time;
    TRecordingTask task;
    task.SetDelay(16, true, false, true);
    time.Advance(5000);
    task.Poll();
    EXPECT_EQ(task.runs.size(), 1u);
    EXPECT_EQ(task.GetTimeUntilReady(), -16);
}

TEST(AnimTask, CatchUpRunsEachMissedPeriod) {
    TFakeTime time;
    TRecordingTask task;
    task.SetDelay(10, true, false, true);  // due at 10
    time.Advance(45);
    task.Poll();
    // Due times 10, 20, 30 and 40 have passed: four runs, next due at 50.
    EXPECT_EQ(task.runs.size(), 4u);
    EXPECT_EQ(task.GetTimeUntilReady(), -5);
}

// Just before the timer wraps, the next due time lies past the wrap and so
// is a smaller number than now: the catch-up test must read the difference
// as signed, or the loop never ends.
TEST(AnimTask, CatchUpStopsAcrossTheTimerWrap) {
    TFakeTime time;
    time.Advance(0xFFFFFFF0ull - 32);
    TRecordingTask task;
    task.SetDelay(32, true, true, true);
    time.Advance(32);
    ASSERT_EQ(TPlatform::Timer(), 0xFFFFFFF0u);
    task.Poll();
    EXPECT_EQ(task.runs.size(), 1u);
    EXPECT_EQ(task.GetTimeUntilReady(), -32);

    TRecordingTask phased;
    phased.SetDelay(20, true, false, true);  // due at 0x04, past the wrap
    time.Advance(45);                        // now 0x1D
    phased.Poll();
    EXPECT_EQ(phased.runs.size(), 2u);  // due at 0x04 and 0x18
    EXPECT_EQ(phased.GetTimeUntilReady(), -15);
}

TEST(AnimTask, WithoutFromNowTheScheduleKeepsItsPhase) {
    TFakeTime time;
    TRecordingTask task;
    task.SetDelay(10, true, false, false);  // due at 10
    time.Advance(13);
    task.Poll();
    EXPECT_EQ(task.GetTimeUntilReady(), -7);  // next due at 20
}

TEST(AnimTask, FinishedAnimateEndsTheTask) {
    TFakeTime time;
    TRecordingTask task;
    task.step = [](TRecordingTask&) { return false; };
    EXPECT_FALSE(task.DoTask());
}

TEST(AnimTask, PauseUnschedulesAndSetDelaySchedulesAgain) {
    TFakeTime time;
    TRecordingTask task;
    task.RunOnDraw(true);
    EXPECT_TRUE(task.Ready(TTask::kDrawPass));
    task.Pause();
    EXPECT_FALSE(task.Ready(TTask::kEventPass));
    EXPECT_FALSE(task.Ready(TTask::kDrawPass));
    EXPECT_EQ(task.GetTimeUntilReady(), -1);
    time.Advance(100000);
    EXPECT_FALSE(task.Ready(TTask::kEventPass));
    // An unscheduled task is scheduled from now whatever fromNow says.
    task.SetDelay(5, false, false, false);
    EXPECT_EQ(task.GetTimeUntilReady(), -5);
}

TEST(AnimTask, PauseFromInsideAnimateStopsACatchUpLoop) {
    TFakeTime time;
    TRecordingTask task;
    task.SetDelay(10, true, false, true);
    task.step = [](TRecordingTask& self) {
        self.Pause();
        return true;
    };
    time.Advance(300);
    task.Poll();
    EXPECT_EQ(task.runs.size(), 1u);
    EXPECT_EQ(task.GetTimeUntilReady(), -1);
}

TEST(AnimTask, RunsOnAPausableClock) {
    TFakeTime time;
    TClock clock;
    clock.Start();
    TRecordingTask task(&clock);
    task.SetDelay(100, false, true, false);
    time.Advance(60);
    clock.Pause();
    time.Advance(500);
    EXPECT_FALSE(task.Ready(TTask::kEventPass));
    clock.Start();
    time.Advance(40);
    EXPECT_TRUE(task.Ready(TTask::kEventPass));
}

TEST(AnimTask, SetClockMovesTheLagToTheNewBase) {
    TFakeTime time;
    time.Advance(10000);
    TClock clock;
    clock.Start();
    TRecordingTask task;
    task.SetDelay(5, false, true, false);  // due in 5 ms on the timer
    task.SetClock(&clock);
    EXPECT_EQ(task.GetClock(), &clock);
    // Due 5 ms in the past on the clock (the lag keeps its sign as read).
    EXPECT_EQ(task.GetTimeUntilReady(), 5);

    TRecordingTask idle;
    idle.Pause();
    idle.SetClock(&clock);
    EXPECT_EQ(idle.GetTimeUntilReady(), -1);
}

TEST(AnimTask, GetTimeUntilReadyOfATaskDueIn5Ms) {
    TFakeTime time;
    TRecordingTask task;
    task.SetDelay(5, false, true, false);
    EXPECT_EQ(task.GetTimeUntilReady(), -5);
}

}  // namespace
