// TSilentAudioOutput: the output with no device, the default of
// TAudioOutput::Open and the template of an audio back end. It makes no
// buffers and no channels, so every stream on it is timed on the sound
// manager's clock: nothing is heard, and every sound still ends after its
// duration, so the game never waits forever on one.
#ifndef GK_CORE_AUDIO_SILENTAUDIOOUTPUT_H
#define GK_CORE_AUDIO_SILENTAUDIOOUTPUT_H

#include "core/audio/audiooutput.h"

class TSilentAudioOutput : public TAudioOutput {
public:
    TSilentAudioOutput() = default;

    bool HasDevice() const override { return false; }
    bool SupportsChannels(int) const override { return false; }
    boost::shared_ptr<Buffer> MakeBuffer(const void*, int, int, int) override;
    TAudioChannel* NewChannel(const boost::shared_ptr<Buffer>&) override { return nullptr; }
};

#endif  // GK_CORE_AUDIO_SILENTAUDIOOUTPUT_H
