#include "kit/adapt/radaptsoundtask.h"

#include "core/audio/sound.h"
#include "core/audio/soundinstance.h"
#include "kit/adapt/radaptsound.h"

RAdaptSoundTask::RAdaptSoundTask(RAdaptSound* sound) : TAnimTask(nullptr), mOwner(sound) {}

RAdaptSoundTask::~RAdaptSoundTask() {
    if (mOwner) {
        mOwner->ForgetTask();
    }
}

bool RAdaptSoundTask::Animate() {
    if (!mOwner || mSound) {
        return false;
    }
    mSound = TSound::Get(mOwner->GetSource(), true, -1);
    if (!mSound) {
        return false;
    }
    boost::shared_ptr<TSoundInstance> instance = mSound->Play(mOwner->IsLooping());
    if (mOwner->IsLooping()) {
        mOwner->KeepInstance(instance);
    }
    return false;
}
