// TALAudioChannel: an OpenAL source playing one buffer of a TALAudioOutput
// (TAudioChannel). Every source is heard as its block was recorded: no
// distance model, no panning, and direct channels where the device offers
// them. The channel keeps its buffer alive while it lives.
#ifndef GK_SDL_OPENAL_ALAUDIOCHANNEL_H
#define GK_SDL_OPENAL_ALAUDIOCHANNEL_H

#include <boost/shared_ptr.hpp>

#include "core/audio/audiochannel.h"
#include "core/audio/audiooutput.h"

class TALAudioOutput;

class TALAudioChannel final : public TAudioChannel {
public:
    // Takes over an OpenAL source that already has the buffer attached.
    TALAudioChannel(TALAudioOutput* owner, unsigned source,
                    const boost::shared_ptr<TAudioOutput::Buffer>& buffer);
    ~TALAudioChannel() override;

    void Play(bool loop) override;
    void Stop() override;
    void SetGain(float gain) override;
    bool IsStopped() override;

    unsigned GetSource() const { return mSource; }
    // The output closed: the source went with its context.
    void Detach();

private:
    TALAudioOutput* mOwner;
    unsigned mSource;
    boost::shared_ptr<TAudioOutput::Buffer> mBuffer;
};

#endif  // GK_SDL_OPENAL_ALAUDIOCHANNEL_H
