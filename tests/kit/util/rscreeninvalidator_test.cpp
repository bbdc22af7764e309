// The screen invalidator: the screen marked dirty every 16 ms of its own
// clock, and its keeper told when the task list deletes it.
#include "kit/util/rscreeninvalidator.h"

#include <gtest/gtest.h>

#include "core/platform/tasklist.h"
#include "gklib/core/ui/probewindow.h"

namespace {

TEST(RScreenInvalidator, MarksTheScreenDirtyEvery16Ms) {
    TUiEnv ui;
    TCountingHost host;
    ui.Manager()->SetScreen(new TScreen);
    RScreenInvalidator* task = new RScreenInvalidator;
    RScreenInvalidator* keeper = task;
    task->SetOwnerSlot(&keeper);
    TTaskList list;
    list.AdoptTask(task);
    TTaskList* tasks = &list;
    auto drawn = [&] {
        ui.Advance(0);
        ui.Manager()->DrawStack();
        return !ui.Manager()->IsScreenDirty();
    };

    ui.Advance(12);
    ASSERT_TRUE(drawn());
    ui.Advance(2);
    tasks->DoAll(TTask::kEventPass);
    EXPECT_FALSE(ui.Manager()->IsScreenDirty()) << "not yet 16 ms";
    ui.Advance(2);
    tasks->DoAll(TTask::kEventPass);
    EXPECT_TRUE(ui.Manager()->IsScreenDirty());
    EXPECT_EQ(task->GetOwnClock()->GetTime(), 16u);

    ui.Advance(12);
    ASSERT_TRUE(drawn());
    ui.Advance(4);
    tasks->DoAll(TTask::kEventPass);
    EXPECT_TRUE(ui.Manager()->IsScreenDirty()) << "again at 32 ms";

    // The list deletes it.
    tasks->DestroyAll();
    EXPECT_EQ(keeper, nullptr) << "the keeper learns that it is gone";
}

}  // namespace
