/*
 * Carries one sound from play to stop. Play makes the instance that Pause, Kill and GetGroupId act
 * on, and gives it the callback held at that moment, so AdoptCallBack has to come first.
 */
#include "game/app/vsound.h"

#include "core/audio/sound.h"
#include "core/audio/soundcallback.h"
#include "core/audio/soundinstance.h"

boost::shared_ptr<VSound> VSound::Create(boost::shared_ptr<TSound> sound) {
    boost::shared_ptr<VSound> made(new VSound(sound));
    return made->shared_from_this();
}

VSound::VSound(boost::shared_ptr<TSound> sound) : mSound(sound) {}

VSound::~VSound() { delete mCallBack; }

boost::shared_ptr<TSoundInstance> VSound::Play(bool loop) {
    if (mSound) {
        mInstance = mSound->Play(loop);
        if (mInstance) {
            mInstance->SetCompleteAction(mCallBack, boost::shared_ptr<TSound>());
        }
    }
    return mInstance;
}

void VSound::Pause(bool pause) {
    if (mInstance) {
        mInstance->Pause(pause);
    }
}

bool VSound::Kill() {
    boost::shared_ptr<VSound> self = weak_from_this().lock();
    // The local copy keeps the instance alive through its own Kill, even if a callback replaces
    // mInstance meanwhile.
    boost::shared_ptr<TSoundInstance> instance = mInstance;
    if (!instance) {
        return false;
    }
    instance->Kill();
    return true;
}

int VSound::GetGroupId() { return mInstance ? mInstance->GetGroupId() : 0; }

void VSound::AdoptCallBack(TSoundCallBack* callback) {
    // Adopting the callback already held must not delete it.
    if (callback == mCallBack) {
        return;
    }
    delete mCallBack;
    mCallBack = callback;
}
