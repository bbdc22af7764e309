// RCrossFadeRefresh: the cross-fade's texture-refresh listener: after the
// textures were lost it takes the snapshot again.
#ifndef GK_KIT_TRANSITION_RCROSSFADEREFRESH_H
#define GK_KIT_TRANSITION_RCROSSFADEREFRESH_H

#include "core/platform/task.h"

class RCrossFade;

class RCrossFadeRefresh : public TTask {
public:
    explicit RCrossFadeRefresh(RCrossFade* fade) : mFade(fade) {}
    // Tells its cross-fade when it still has one.
    ~RCrossFadeRefresh() override;
    // Always ready.
    bool Ready(ETaskContext context) override;
    // RCrossFade::Refresh; true (the task stays).
    bool DoTask() override;
    void DetachFade() { mFade = nullptr; }

private:
    RCrossFade* mFade;
};

#endif  // GK_KIT_TRANSITION_RCROSSFADEREFRESH_H
