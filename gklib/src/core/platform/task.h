// TTask: one piece of timed or polled work, run by a TTaskList.
#ifndef GK_CORE_PLATFORM_TASK_H
#define GK_CORE_PLATFORM_TASK_H

class TTask {
public:
    // The pass a task list runs: the event pass on every poll, the draw
    // pass just before the window stack is drawn.
    enum ETaskContext { kEventPass = 0, kDrawPass = 1 };

    virtual ~TTask();

    // Whether the task wants to run in this pass. Default: always.
    virtual bool Ready(ETaskContext context);

    // Does one step of the work. False means the task has finished: the
    // list that runs it then deletes it (unless the task gave itself back
    // with OrphanTask while it ran).
    virtual bool DoTask() = 0;
};

#endif  // GK_CORE_PLATFORM_TASK_H
