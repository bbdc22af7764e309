/*
 * Controls one OpenAL source until the channel is destroyed or its output closes, whichever comes
 * first.
 */
#include "sdl/openal/alaudiochannel.h"

#include <AL/al.h>

#include "sdl/openal/alaudiooutput.h"

TALAudioChannel::TALAudioChannel(TALAudioOutput* owner, unsigned source,
                                 const boost::shared_ptr<TAudioOutput::Buffer>& buffer)
    : mOwner(owner), mSource(source), mBuffer(buffer) {}

TALAudioChannel::~TALAudioChannel() {
    // mBuffer is released after this body, so the source is gone before the last holder can delete
    // the OpenAL buffer.
    if (mOwner && mSource) {
        mOwner->MakeCurrent();
        ALuint name = mSource;
        alSourceStop(name);
        alSourcei(name, AL_BUFFER, 0);
        alDeleteSources(1, &name);
    }
    if (mOwner) mOwner->Forget(this);
}

// From here on the controls do nothing, IsStopped returns true and the destructor no longer
// touches the output.
void TALAudioChannel::Detach() {
    mOwner = nullptr;
    mSource = 0;
}

void TALAudioChannel::Play(bool loop) {
    if (!mSource) return;
    // Stopping and rewinding first makes a sound that is still playing start again from the
    // beginning.
    alSourceStop(mSource);
    alSourceRewind(mSource);
    alSourcei(mSource, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(mSource);
}

void TALAudioChannel::Stop() {
    if (mSource) alSourceStop(mSource);
}

void TALAudioChannel::SetGain(float gain) {
    if (mSource) alSourcef(mSource, AL_GAIN, gain);
}

bool TALAudioChannel::IsStopped() {
    if (!mSource) return true;
    // A source whose state cannot be read counts as stopped.
    ALint state = AL_STOPPED;
    alGetSourcei(mSource, AL_SOURCE_STATE, &state);
    return state == AL_STOPPED;
}
