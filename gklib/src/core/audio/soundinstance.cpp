/*
 * Passes pause and volume straight to the current stream, but kill and completion requests through
 * the weakly held sound.
 */
#include "core/audio/soundinstance.h"

#include "core/audio/sound.h"
#include "core/audio/soundstream.h"

TSoundInstance::TSoundInstance() {}

TSoundInstance::~TSoundInstance() {}

void TSoundInstance::Pause(bool pause) {
    if (mStream) mStream->Pause(pause);
}

void TSoundInstance::SetVolume(float volume) {
    if (mStream) mStream->SetVolume(volume);
}

// A stream being destroyed nulls mStream if it still points there.
int TSoundInstance::GetGroupId() { return mStream ? mStream->GetGroup() : -1; }

void TSoundInstance::Kill() {
    if (boost::shared_ptr<TSound> sound = mSound.lock()) sound->KillInstance(shared_from_this());
}

// Once the sound is gone the request is dropped, so ~TSoundCallBack clears mCallback itself.
void TSoundInstance::SetCompleteAction(TSoundCallBack* callback, boost::shared_ptr<TSound> next) {
    if (boost::shared_ptr<TSound> sound = mSound.lock())
        sound->SetCompleteAction(shared_from_this(), callback, next);
}
