// TALAudioOutput: the audio output over OpenAL Soft (TAudioOutput). It is
//   - an OpenAL Soft playback device with one current context (the normal
//     case; with ALSOFT_DRIVERS=null that device is OpenAL Soft's null
//     output), or
//   - an OpenAL Soft loopback device, which mixes only when Render is
//     called, so the mixed samples can be read back synchronously.
// When neither can be had the openers give a silent output instead
// (TAudioOutput::OpenSilent), with one debug line that says why. A buffer is
// an OpenAL buffer; a channel is an OpenAL source (TALAudioChannel).
#ifndef GK_SDL_OPENAL_ALAUDIOOUTPUT_H
#define GK_SDL_OPENAL_ALAUDIOOUTPUT_H

#include <memory>

#include <boost/shared_ptr.hpp>

#include "core/audio/audiooutput.h"

class TALAudioChannel;

class TALAudioOutput final : public TAudioOutput {
public:
    // Makes OpenDefault the opener of TAudioOutput::Open (the entry does this
    // at start-up).
    static void Install();

    // The system's default playback device, or a silent output when there is
    // none.
    static TAudioOutput* OpenDefault();
    // A loopback device rendering interleaved stereo 32-bit float at the
    // given rate; a silent output when the extension is missing.
    static TAudioOutput* OpenLoopback(int rate);

    ~TALAudioOutput() override;

    bool HasDevice() const override { return true; }
    // One or two channels.
    bool SupportsChannels(int channels) const override;
    // A mono block is stored as stereo with the same samples on both sides.
    boost::shared_ptr<Buffer> MakeBuffer(const void* samples, int bytes, int channels, int rate) override;
    TAudioChannel* NewChannel(const boost::shared_ptr<Buffer>& buffer) override;

    bool IsLoopback() const;
    // The device's mixing rate.
    int Rate() const;
    // Loopback only: mixes the next `frames` stereo frames into `out`
    // (2 floats per frame). False (and `out` zeroed) for other outputs.
    bool Render(float* out, int frames);

    // For the channels: makes this device's context current.
    void MakeCurrent();
    void Forget(TALAudioChannel* channel);

private:
    struct Impl;
    class ALBuffer;
    explicit TALAudioOutput(Impl* impl);
    void Forget(ALBuffer* buffer);
    std::unique_ptr<Impl> mImpl;
};

#endif  // GK_SDL_OPENAL_ALAUDIOOUTPUT_H
