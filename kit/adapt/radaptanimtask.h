// RAdaptAnimTask: the platform task that starts an XML screen's animation
// once its delay has passed and, for a looping one, restarts it at most
// once per delay after each run has ended. The task and its animation know
// each other; whichever goes first tells the other, so neither is reached
// through a stale pointer.
#ifndef GK_KIT_ADAPT_RADAPTANIMTASK_H
#define GK_KIT_ADAPT_RADAPTANIMTASK_H

#include "core/platform/animtask.h"

class RAdaptAnim;

class RAdaptAnimTask : public TAnimTask {
public:
    // On the platform timer, for the animation.
    explicit RAdaptAnimTask(RAdaptAnim* anim);
    // Tells its animation that the task is gone.
    ~RAdaptAnimTask() override;

    // No animation or sprite: true (keeps waiting). Not looping: plays
    // "DoAnim" and ends (false). Looping: plays "DoAnim" again unless the
    // sprite is still playing; true.
    bool Animate() override;

    RAdaptAnim* GetAnim() const { return mAnim; }
    // The animation goes first.
    void Detach() { mAnim = nullptr; }

private:
    RAdaptAnim* mAnim;
};

#endif  // GK_KIT_ADAPT_RADAPTANIMTASK_H
