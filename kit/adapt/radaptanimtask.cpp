/*
 * Plays the animation's "DoAnim" script when the task's delay is up, and again for loops.
 */
#include "kit/adapt/radaptanimtask.h"

#include "core/sprite/animatedsprite.h"
#include "kit/adapt/radaptanim.h"

RAdaptAnimTask::RAdaptAnimTask(RAdaptAnim* anim) : TAnimTask(nullptr), mAnim(anim) {}

RAdaptAnimTask::~RAdaptAnimTask() {
    if (mAnim) {
        mAnim->ForgetTask();
    }
}

bool RAdaptAnimTask::Animate() {
    if (!mAnim || !mAnim->GetSprite()) {
        return true;
    }
    boost::shared_ptr<TAnimatedSprite> sprite = mAnim->GetSprite();
    if (!mAnim->IsLooping()) {
        sprite->Play(str("DoAnim"));
        return false;
    }
    // With delay 500 and a run of 1200, play starts at 500, is left alone at 1000 and 1500, and
    // restarts at 2000.
    if (!sprite->IsDone(-1) && sprite->IsPlaying(-1)) {
        return true;
    }
    sprite->Play(str("DoAnim"));
    return true;
}
