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
    // A sound plays only while its TSound lives (the asset registry keeps
    // none): the element keeps it for its screen's life.
    mOwner->KeepSound(mSound, mSound->Play(mOwner->IsLooping()));
    return false;
}
