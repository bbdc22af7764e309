// TAudioOutput: the device the sound streams play on, as the sound code sees
// it. The sound manager and the streams reach the device only through this
// interface, its Buffer and TAudioChannel; they never name a back end.
//
// The sound manager opens its output with Open when it is first initialised
// and owns it. Open uses the opener the platform layer installed
// (SetOpener): the entry installs the OpenAL Soft output (gklib/src/sdl/
// openal, TALAudioOutput::Install), the sound tests its loopback device.
// With no opener installed the output is the silent one
// (TSilentAudioOutput), which is also the template of a back end.
//
// The contract every back end keeps:
// - An output without a device (HasDevice false) makes no buffers and no
//   channels. A stream without a channel is timed on the sound manager's
//   clock, so its sound still ends after its duration.
// - A Buffer is the device's copy of one decoded block of 16-bit samples,
//   shared by every channel that plays it. It is released when its last
//   holder lets go, or when its output closes first (BelongsTo then answers
//   false).
// - A channel plays one buffer (TAudioChannel). It may outlive its output:
//   an output that closes first detaches its channels, which then do
//   nothing.
// - Nothing runs off the main thread: the sound manager's poll asks each
//   channel whether it has stopped.
#ifndef GK_CORE_AUDIO_AUDIOOUTPUT_H
#define GK_CORE_AUDIO_AUDIOOUTPUT_H

#include <boost/shared_ptr.hpp>

class TAudioChannel;

class TAudioOutput {
public:
    class Buffer {
    public:
        virtual ~Buffer();
        // The block is still held by `output`'s device.
        virtual bool BelongsTo(const TAudioOutput* output) const = 0;

    protected:
        Buffer() = default;
        Buffer(const Buffer&) = delete;
        Buffer& operator=(const Buffer&) = delete;
    };

    typedef TAudioOutput* (*Opener)();

    // A new output from the installed opener; never null: when there is no
    // opener, or it gives none, the output is silent.
    static TAudioOutput* Open();
    // Replaces the opener that Open uses; null restores the silent default.
    static void SetOpener(Opener opener);
    // A new silent output (TSilentAudioOutput).
    static TAudioOutput* OpenSilent();

    virtual ~TAudioOutput();

    virtual bool HasDevice() const = 0;
    // Whether the device can play blocks of this many channels; a stream
    // that cannot be played is timed instead.
    virtual bool SupportsChannels(int channels) const = 0;
    // The device's copy of `bytes` bytes of interleaved 16-bit samples
    // (whole frames are kept); null when the output has no device or the
    // device refuses the block.
    virtual boost::shared_ptr<Buffer> MakeBuffer(const void* samples, int bytes, int channels, int rate) = 0;
    // A new channel playing the buffer (not started); null when none can be
    // had. The caller owns it.
    virtual TAudioChannel* NewChannel(const boost::shared_ptr<Buffer>& buffer) = 0;

protected:
    TAudioOutput() = default;
    TAudioOutput(const TAudioOutput&) = delete;
    TAudioOutput& operator=(const TAudioOutput&) = delete;
};

#endif  // GK_CORE_AUDIO_AUDIOOUTPUT_H
