#include "core/platform/tasklist.h"

#include <vector>

#include "core/base/debug.h"

TTaskList::TTaskList() = default;

TTaskList::~TTaskList() { DestroyAll(); }

void TTaskList::AdoptTask(TTask* task) {
    if (task != nullptr) mTasks.push_back(Entry{task, EState::kActive});
}

bool TTaskList::OrphanTask(TTask* task) {
    for (auto it = mTasks.begin(); it != mTasks.end(); ++it) {
        if (it->task != task) continue;
        if (!mRunning) {
            mTasks.erase(it);
            return true;
        }
        // A task doomed by DestroyAll during this pass still belongs to the
        // list until the pass ends; orphaning it now hands it back instead,
        // so that the caller may delete it without a second deletion here.
        if (it->state != EState::kOrphaned) {
            it->state = EState::kOrphaned;
            return true;
        }
    }
    return false;
}

void TTaskList::DestroyAll() {
    if (mRunning) {
        for (Entry& entry : mTasks) {
            if (entry.state == EState::kActive) entry.state = EState::kDoomed;
        }
        return;
    }
    // Taken out first, so that a task's destructor may touch the list.
    std::list<Entry> doomed;
    doomed.swap(mTasks);
    for (Entry& entry : doomed) {
        if (entry.state != EState::kOrphaned) delete entry.task;
    }
}

void TTaskList::DoAll(TTask::ETaskContext context) {
    if (mRunning) {
        // A nested pass would run tasks twice and carry out the outer pass's
        // removals while it still walks the list.
        WriteDbg("TTaskList::DoAll: the list is already running; the nested pass is refused");
        return;
    }
    mRunning = true;
    try {
        RunPass(context);
    } catch (...) {
        FinishPass();
        throw;
    }
    FinishPass();
}

void TTaskList::RunPass(TTask::ETaskContext context) {
    // Nothing leaves the list during a pass except the element being run,
    // so the successor is taken after DoTask: a task appended by the last
    // task of the list still runs in this pass.
    for (auto it = mTasks.begin(); it != mTasks.end();) {
        if (it->state != EState::kActive || !it->task->Ready(context) || it->task->DoTask()) {
            ++it;
            continue;
        }
        const auto next = std::next(it);
        // The task has finished. One that orphaned itself while it ran
        // belongs to the caller again and leaves the list at the end of the
        // pass without being deleted.
        if (it->state != EState::kOrphaned) {
            TTask* finished = it->task;
            mTasks.erase(it);
            delete finished;
        }
        it = next;
    }
}

void TTaskList::FinishPass() {
    mRunning = false;
    std::vector<TTask*> doomed;
    for (auto it = mTasks.begin(); it != mTasks.end();) {
        if (it->state == EState::kActive) {
            ++it;
            continue;
        }
        if (it->state == EState::kDoomed) doomed.push_back(it->task);
        it = mTasks.erase(it);
    }
    for (TTask* task : doomed) delete task;
}

bool TTaskList::IsEmpty() const { return Count() == 0; }

unsigned int TTaskList::Count() const {
    unsigned int count = 0;
    for (const Entry& entry : mTasks) {
        if (entry.state == EState::kActive) ++count;
    }
    return count;
}

bool TTaskList::Contains(const TTask* task) const {
    for (const Entry& entry : mTasks) {
        if (entry.task == task && entry.state == EState::kActive) return true;
    }
    return false;
}
