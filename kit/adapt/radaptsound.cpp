/*
 * Schedules a task that loads and plays a sound, and holds the sound and its instance until the
 * element is deleted.
 */
#include "kit/adapt/radaptsound.h"

#include "core/audio/sound.h"
#include "core/audio/soundinstance.h"
#include "core/platform/platform.h"
#include "kit/adapt/radaptsoundtask.h"

RAdaptSound::RAdaptSound() : mTask(nullptr), mSource("") { mTask = new RAdaptSoundTask(this); }

RAdaptSound::~RAdaptSound() {
    if (mTask) {
        // The detached task no longer calls ForgetTask from its destructor, so mTask stays
        // unchanged until it is cleared below.
        mTask->Detach();
        DeletePlatformTask(mTask);
        mTask = nullptr;
    }
    // A looping sound would otherwise play on after its screen is gone.
    if (mInstance) {
        mInstance->Kill();
        mInstance.reset();
    }
    mSound.reset();
}

void RAdaptSound::SetField(const str& name, const str& value) {
    if (name == str("source")) {
        mSource = value;
    } else if (name == str("loop")) {
        mLoop = value == str("1");
    } else if (name == str("delay")) {
        mDelay = value.to_int();
    }
}

void RAdaptSound::AddToOwner() {
    TPlatform* platform = TPlatform::GetInstance();
    if (mAdded || !mTask || !platform) {
        return;
    }
    // A delay below zero is raised to 0 before the cast, since -1 would turn into the largest
    // unsigned value.
    mTask->SetDelay(static_cast<unsigned>(mDelay > 0 ? mDelay : 0), true, true, false);
    platform->AdoptTask(mTask);
    mAdded = true;
}
