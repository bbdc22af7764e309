// TTaskList: an owning list of tasks, run in insertion order by DoAll.
//
// The list owns its tasks. A task that finishes (false from DoTask) is
// deleted by the list; OrphanTask hands a task back to the caller; the list's
// destruction deletes whatever it still holds. Tasks may adopt, orphan and
// destroy tasks of their own list while it runs: removals and deletions made
// during a pass take effect when the pass ends, and a task adopted during a
// pass runs in that same pass when it is ready.
#ifndef GK_CORE_PLATFORM_TASKLIST_H
#define GK_CORE_PLATFORM_TASKLIST_H

#include <list>

#include "core/platform/task.h"

class TTaskList {
public:
    TTaskList();
    ~TTaskList();
    TTaskList(const TTaskList&) = delete;
    TTaskList& operator=(const TTaskList&) = delete;

    // Appends the task; the list owns it from now on.
    void AdoptTask(TTask* task);

    // Gives the task back to the caller without deleting it. False when the
    // task is not in the list. During a pass the task is skipped from now on
    // and leaves the list when the pass ends; a task that orphans itself and
    // then reports that it has finished is not deleted either.
    bool OrphanTask(TTask* task);

    // Deletes every task. During a pass every task still owned is skipped
    // from then on and deleted when the pass ends (the caller included).
    void DestroyAll();

    // Runs each ready task once. A pass started from inside a pass of the
    // same list is refused (with a debug line) and does nothing.
    void DoAll(TTask::ETaskContext context);

    bool IsRunning() const { return mRunning; }
    bool IsEmpty() const;
    // The tasks that are in the list and not pending removal.
    unsigned int Count() const;
    bool Contains(const TTask* task) const;

private:
    enum class EState {
        kActive,    // runs
        kOrphaned,  // leaves the list at the end of the pass; not deleted
        kDoomed     // leaves the list and is deleted at the end of the pass
    };
    struct Entry {
        TTask* task;
        EState state;
    };

    void RunPass(TTask::ETaskContext context);
    void FinishPass();

    bool mRunning = false;
    std::list<Entry> mTasks;
};

#endif  // GK_CORE_PLATFORM_TASKLIST_H
