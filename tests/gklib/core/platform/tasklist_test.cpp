/*
 * Checks the order in which a task list runs its tasks, and who deletes a task and when. Probe
 * tasks write their name to a shared log when they run and "~" plus the name when they are
 * deleted, so comparing the log checks both at once. Tasks change the list from inside their own
 * step, by orphaning, adopting, destroying all or starting another pass, because changes during a
 * pass are where ownership is easiest to get wrong. Probes on the stack stand for tasks the list
 * must hand back, since deleting one would be an error.
 */
#include "core/platform/tasklist.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gklib/support/dbgcapture.h"

namespace {

// A task that logs its runs and its deletion and runs a step given by the
// test; the step's result is what DoTask returns.
class TProbe : public TTask {
public:
    // The log is held by reference and written to by the destructor, so it has to be declared
    // before the list and the probes. Without a step the task keeps returning true and stays in
    // the list.
    TProbe(std::string name, std::vector<std::string>& log, std::function<bool(TProbe&)> step = nullptr)
        : mName(std::move(name)), mLog(log), mStep(std::move(step)) {}
    ~TProbe() override { mLog.push_back("~" + mName); }
    // Ready in each event pass; in a draw pass only when mOnDraw is set.
    bool Ready(ETaskContext context) override { return context == kEventPass || mOnDraw; }
    bool DoTask() override {
        mLog.push_back(mName);
        return mStep ? mStep(*this) : true;
    }
    bool mOnDraw = false;

private:
    std::string mName;
    std::vector<std::string>& mLog;
    std::function<bool(TProbe&)> mStep;
};

using Log = std::vector<std::string>;

TEST(TaskList, RunsReadyTasksInOrderAndDeletesFinishedOnes) {
    Log log;
    TTaskList list;
    list.AdoptTask(new TProbe("a", log));
    list.AdoptTask(new TProbe("b", log, [](TProbe&) { return false; }));
    auto* c = new TProbe("c", log);
    c->mOnDraw = true;
    list.AdoptTask(c);
    list.DoAll(TTask::kEventPass);
    // "~b" comes before "c": a task that returns false is deleted right after its run, not at the
    // end of the pass.
    EXPECT_EQ(log, (Log{"a", "b", "~b", "c"}));
    EXPECT_EQ(list.Count(), 2u);
    log.clear();
    // Of the two tasks left, a is not ready in a draw pass. It is skipped but stays in the list.
    list.DoAll(TTask::kDrawPass);
    EXPECT_EQ(log, (Log{"c"}));
}

TEST(TaskList, OrphanOutsideAPassHandsTheTaskBack) {
    Log log;
    TProbe kept("kept", log);
    {
        // The list ends before the probe does, so the empty log below also shows that its
        // destructor left the orphaned task alone.
        TTaskList list;
        list.AdoptTask(&kept);
        EXPECT_TRUE(list.OrphanTask(&kept));
        EXPECT_FALSE(list.OrphanTask(&kept));
        EXPECT_TRUE(list.IsEmpty());
    }
    EXPECT_TRUE(log.empty());
}

TEST(TaskList, TaskThatOrphansItselfIsRemovedAfterThePassAndNotDeleted) {
    Log log;
    TTaskList list;
    TProbe self("self", log, [&list](TProbe& me) {
        list.OrphanTask(&me);
        return true;
    });
    list.AdoptTask(&self);
    list.AdoptTask(new TProbe("after", log));
    list.DoAll(TTask::kEventPass);
    // Taking itself out during its own run must not make the pass lose its place: the next task
    // still runs.
    EXPECT_EQ(log, (Log{"self", "after"}));
    EXPECT_FALSE(list.Contains(&self));
    EXPECT_EQ(list.Count(), 1u);
}

// Orphaning gives ownership back; finishing afterwards must not delete what
// now belongs to the caller (the caller deletes it, once).
TEST(TaskList, TaskThatOrphansItselfAndFinishesIsNotDeletedByTheList) {
    Log log;
    TTaskList list;
    // Made with new, so the test can delete it itself. A second deletion by the list would be an
    // error.
    TProbe* task = new TProbe("t", log, [&list](TProbe& me) {
        list.OrphanTask(&me);
        return false;
    });
    list.AdoptTask(task);
    list.DoAll(TTask::kEventPass);
    EXPECT_EQ(log, (Log{"t"}));
    EXPECT_TRUE(list.IsEmpty());
    delete task;
    EXPECT_EQ(log, (Log{"t", "~t"}));
}

TEST(TaskList, OrphanedDuringAPassIsSkippedForTheRestOfIt) {
    Log log;
    TTaskList list;
    TProbe later("later", log);
    // The probe called later is adopted after this step is written but before the pass starts, so
    // it is in the list when the step orphans it.
    list.AdoptTask(new TProbe("first", log, [&](TProbe&) {
        EXPECT_TRUE(list.OrphanTask(&later));
        // A second call in the same pass is refused, because the task already belongs to the
        // caller.
        EXPECT_FALSE(list.OrphanTask(&later));
        return true;
    }));
    list.AdoptTask(&later);
    list.DoAll(TTask::kEventPass);
    EXPECT_EQ(log, (Log{"first"}));
    EXPECT_FALSE(list.Contains(&later));
}

TEST(TaskList, DestroyAllFromInsideAPassDeletesEveryTaskOnceAfterIt) {
    Log log;
    TTaskList list;
    list.AdoptTask(new TProbe("a", log));
    list.AdoptTask(new TProbe("killer", log, [&list](TProbe&) {
        list.DestroyAll();
        return true;
    }));
    list.AdoptTask(new TProbe("c", log));
    list.DoAll(TTask::kEventPass);
    // The pass stops after the killer, so c is deleted without having run. Deletion waits until
    // the step is over, as the killer is still executing when it calls DestroyAll.
    EXPECT_EQ(log, (Log{"a", "killer", "~a", "~killer", "~c"}));
    EXPECT_TRUE(list.IsEmpty());
}

TEST(TaskList, DestroyAllThenFinishingDeletesTheCallerOnce) {
    Log log;
    TTaskList list;
    list.AdoptTask(new TProbe("killer", log, [&list](TProbe&) {
        list.DestroyAll();
        return false;
    }));
    list.DoAll(TTask::kEventPass);
    // The task is due for deletion twice, through DestroyAll and through returning false, but it
    // must go once.
    EXPECT_EQ(log, (Log{"killer", "~killer"}));
}

// A task already handed back before DestroyAll stays the caller's; one
// handed back after it in the same pass is the caller's again too.
TEST(TaskList, DestroyAllDuringAPassSparesOrphanedTasks) {
    Log log;
    TProbe before("before", log);
    TProbe after("after", log);
    {
        TTaskList list;
        list.AdoptTask(&before);
        list.AdoptTask(&after);
        // Adopted last, so both stack probes have run by the time it hands one back before
        // DestroyAll and the other after it.
        list.AdoptTask(new TProbe("killer", log, [&](TProbe&) {
            list.OrphanTask(&before);
            list.DestroyAll();
            list.OrphanTask(&after);
            return true;
        }));
        list.DoAll(TTask::kEventPass);
        EXPECT_TRUE(list.IsEmpty());
    }
    // Checked while the two stack probes are still alive, so a "~before" or "~after" here could
    // only come from the list.
    EXPECT_EQ(log, (Log{"before", "after", "killer", "~killer"}));
}

TEST(TaskList, TaskAdoptedDuringAPassRunsInTheSamePass) {
    Log log;
    TTaskList list;
    list.AdoptTask(new TProbe("parent", log, [&](TProbe&) {
        list.AdoptTask(new TProbe("child", log, [](TProbe&) { return false; }));
        return false;
    }));
    list.DoAll(TTask::kEventPass);
    // The finished parent is deleted before the child it adopted gets its turn, so the child must
    // not depend on it.
    EXPECT_EQ(log, (Log{"parent", "~parent", "child", "~child"}));
}

TEST(TaskList, NestedPassIsRefused) {
    Log log;
    TTaskList list;
    int nested = 0;
    list.AdoptTask(new TProbe("outer", log, [&](TProbe&) {
        ++nested;
        // Captured inside the step, so the single line counted below is the refusal of the inner
        // pass.
        DbgCapture dbg;
        list.DoAll(TTask::kEventPass);
        EXPECT_TRUE(dbg.contains("already running"));
        EXPECT_EQ(dbg.lines().size(), 1u);
        // The refused call must leave the running state of the outer pass as it was.
        EXPECT_TRUE(list.IsRunning());
        return true;
    }));
    list.AdoptTask(new TProbe("second", log));
    list.DoAll(TTask::kEventPass);
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(log, (Log{"outer", "second"}));
    EXPECT_FALSE(list.IsRunning());
}

TEST(TaskList, DestructionDeletesTheRemainingTasks) {
    Log log;
    {
        TTaskList list;
        list.AdoptTask(new TProbe("a", log));
        list.AdoptTask(new TProbe("b", log));
    }
    // Tasks still in the list are deleted in the order they were adopted, without being run.
    EXPECT_EQ(log, (Log{"~a", "~b"}));
}

}  // namespace
