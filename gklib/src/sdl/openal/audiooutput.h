#ifndef GK_SDL_OPENAL_AUDIOOUTPUT_H
#define GK_SDL_OPENAL_AUDIOOUTPUT_H

#include <memory>

#include <boost/shared_ptr.hpp>

// TAudioOutput: the device the sound streams play on. It is one of
//   - an OpenAL Soft playback device with one current context (the normal
//     case; with ALSOFT_DRIVERS=null that device is OpenAL Soft's null output),
//   - an OpenAL Soft loopback device, which mixes only when Render is called,
//     so the mixed samples can be read back synchronously,
//   - no device at all ("silent"): streams then time their completion on the
//     sound manager's clock, so every sound still ends after its duration.
// Only one output is current at a time; the sound manager owns it.
class TAudioOutput {
public:
    typedef TAudioOutput* (*Opener)();

    // Opens an output with the installed opener (by default OpenDefault).
    // Never null: when no device can be had the output is silent.
    static TAudioOutput* Open();
    // Replaces the opener that Open uses; null restores OpenDefault.
    static void SetOpener(Opener opener);

    // The system's default playback device, or a silent output when there is
    // none (one debug line says why).
    static TAudioOutput* OpenDefault();
    // A loopback device rendering interleaved stereo 32-bit float at the
    // given rate; a silent output when the extension is missing.
    static TAudioOutput* OpenLoopback(int rate);
    static TAudioOutput* OpenSilent();

    // The output that is current (the last one opened and not yet closed).
    static TAudioOutput* Current();

    ~TAudioOutput();
    TAudioOutput(const TAudioOutput&) = delete;
    TAudioOutput& operator=(const TAudioOutput&) = delete;

    bool HasDevice() const;
    bool IsLoopback() const;
    int Rate() const;
    // Whether the device can play sample blocks of this many channels
    // (16-bit); a stream that cannot be played is timed instead.
    bool SupportsChannels(int channels) const;

    // Loopback only: mixes the next `frames` stereo frames into `out`
    // (2 floats per frame). False (and `out` zeroed) for other outputs.
    bool Render(float* out, int frames);

    // The device's copy of a block of 16-bit samples, shared by every source
    // that plays it. Its OpenAL name is deleted when the last holder lets go,
    // or when the output closes first. Null when the output has no device or
    // the device refuses the block.
    struct Buffer {
        unsigned name = 0;  // OpenAL buffer name, 0 once released
        TAudioOutput* owner = nullptr;
        ~Buffer();
    };
    boost::shared_ptr<Buffer> MakeBuffer(const void* samples, int bytes, int channels, int rate);

    // A new OpenAL source name on this device, 0 when none can be had.
    unsigned NewSource();
    void DeleteSource(unsigned source);

private:
    struct Impl;
    explicit TAudioOutput(Impl* impl);
    void Forget(Buffer* buffer);
    std::unique_ptr<Impl> mImpl;
};

#endif  // GK_SDL_OPENAL_AUDIOOUTPUT_H
