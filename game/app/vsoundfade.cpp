/*
 * Ramps a volume linearly. The constructor reads the target and sets the task's timing; each
 * Animate call then derives the volume from the elapsed time, so late ticks do not lengthen the
 * fade.
 */
#include "game/app/vsoundfade.h"

#include <algorithm>

#include "core/audio/soundinstance.h"
#include "core/audio/soundmanager.h"
#include "game/app/vsound.h"

VSoundFade::VSoundFade(boost::shared_ptr<VSound> sound, bool fadeIn, unsigned durationMs)
    : TAnimTask(nullptr), mSound(sound), mFadeIn(fadeIn), mDuration(durationMs) {
    mClock.Start();
    boost::shared_ptr<TSoundInstance> instance = mSound ? mSound->GetInstance() : nullptr;
    TSoundManager* manager = TSoundManager::GetInstance();
    if (instance && manager) {
        mTarget = manager->GetVolume(instance->GetGroupId());
    }
    if (instance && mFadeIn) {
        instance->SetVolume(0.0f);
    }
    SetDelay(16, true, true, false);
}

VSoundFade::~VSoundFade() = default;

bool VSoundFade::Animate() {
    if (!mSound || !mSound->GetInstance() || mSound->mDone) {
        return false;
    }
    // The ramp counts from the first Animate call, so time spent waiting on the task list uses up
    // none of it.
    if (!mStarted) {
        mStarted = true;
        mStart = mClock.GetTime();
    }
    uint32_t elapsed = mClock.GetTime() - mStart;
    // A zero duration completes at once instead of dividing by zero. With 250 of 1000 ms gone and
    // a target of 0.8, a fade-in sets 0.2 and a fade-out 0.6.
    float t =
        mDuration == 0 ? 1.0f : std::min(1.0f, static_cast<float>(elapsed) / static_cast<float>(mDuration));
    float volume = mFadeIn ? t * mTarget : mTarget - t * mTarget;
    mSound->GetInstance()->SetVolume(volume);
    if (!mFadeIn && t >= 1.0f) {
        // Stopped here as well, so the faded track goes silent also when no
        // list of the manager holds it any more.
        mSound->mDone = true;
        mSound->Kill();
    }
    return t < 1.0f;
}
