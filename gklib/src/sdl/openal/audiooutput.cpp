/*
 * Opens an OpenAL playback or loopback device, or falls back to a silent output with neither
 * device nor context, and hands out the sample buffers and sources that live on it. The openers
 * start a context, wrap it in an Impl and construct the output, which becomes the current one.
 * Buffers and outputs point at each other: the output lists its live buffers and each buffer knows
 * its owner, so either side may go first. OpenAL calls act on the current context, so methods that
 * use buffers or sources make theirs current beforehand.
 */
#include "sdl/openal/audiooutput.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/base/debug.h"

namespace {

TAudioOutput::Opener gOpener = nullptr;
// Not an owner: the constructor sets it and the destructor clears it.
TAudioOutput* gCurrent = nullptr;

}  // namespace

struct TAudioOutput::Impl {
    // Device and context are both set for a real output and both null for a silent one, so testing
    // the context alone is enough.
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    int rate = 0;
    bool directChannels = false;
    // Set by OpenLoopback alone; Render takes null to mean that there is nothing to mix on demand.
    LPALCRENDERSAMPLESSOFT render = nullptr;
    // Buffers still alive, so that closing the device first can release them
    // and leave their holders with a name of 0.
    std::vector<Buffer*> buffers;

    Impl() {}
    // A device whose context is current: notes what it offers.
    Impl(ALCdevice* openDevice, ALCcontext* currentContext) : device(openDevice), context(currentContext) {
        ALCint frequency = 0;
        alcGetIntegerv(device, ALC_FREQUENCY, 1, &frequency);
        rate = frequency;
        // Extension queries go to the current context, which is why StartContext has to succeed
        // before this constructor runs.
        directChannels = alIsExtensionPresent("AL_SOFT_direct_channels") == AL_TRUE;
    }
};

TAudioOutput::TAudioOutput(Impl* impl) : mImpl(impl) { gCurrent = this; }

TAudioOutput::~TAudioOutput() {
    if (mImpl->context) {
        // Names are deleted while the context still exists, and it is released before being
        // destroyed. Clearing each owner keeps a buffer that outlives this output from calling
        // Forget on a dead object.
        alcMakeContextCurrent(mImpl->context);
        for (Buffer* b : mImpl->buffers) {
            if (b->name) {
                ALuint name = b->name;
                alDeleteBuffers(1, &name);
            }
            b->name = 0;
            b->owner = nullptr;
        }
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(mImpl->context);
    }
    if (mImpl->device) alcCloseDevice(mImpl->device);
    // An output opened before this one closed has already taken the slot and must keep it.
    if (gCurrent == this) gCurrent = nullptr;
}

TAudioOutput* TAudioOutput::Open() {
    TAudioOutput* out = gOpener ? gOpener() : nullptr;
    // An installed opener that gives null falls back too, which keeps Open from returning null.
    return out ? out : OpenDefault();
}

void TAudioOutput::SetOpener(Opener opener) { gOpener = opener; }

TAudioOutput* TAudioOutput::Current() { return gCurrent; }

// The empty Impl has rate 0 and no context, so MakeBuffer gives null and NewSource gives 0.
TAudioOutput* TAudioOutput::OpenSilent() { return new TAudioOutput(new Impl); }

namespace {

// Makes the context current and notes what the device offers.
bool StartContext(ALCdevice* device, const ALCint* attributes, ALCcontext** context) {
    *context = alcCreateContext(device, attributes);
    if (!*context) return false;
    if (!alcMakeContextCurrent(*context)) {
        // On failure the caller gets a null context and still owns the device, which it has to
        // close.
        alcDestroyContext(*context);
        *context = nullptr;
        return false;
    }
    return true;
}

}  // namespace

TAudioOutput* TAudioOutput::OpenDefault() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        WriteDbg("Sound output: no audio device; sounds play silently");
        return OpenSilent();
    }
    ALCcontext* context = nullptr;
    if (!StartContext(device, nullptr, &context)) {
        WriteDbg("Sound output: the audio device has no context; sounds play silently");
        alcCloseDevice(device);
        return OpenSilent();
    }
    return new TAudioOutput(new Impl(device, context));
}

TAudioOutput* TAudioOutput::OpenLoopback(int rate) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        WriteDbg("Sound output: no loopback device; sounds play silently");
        return OpenSilent();
    }
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto render =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    ALCdevice* device = openLoopback ? openLoopback(nullptr) : nullptr;
    if (!device || !render) {
        WriteDbg("Sound output: no loopback device; sounds play silently");
        // The device may have opened although the render function was not found.
        if (device) alcCloseDevice(device);
        return OpenSilent();
    }
    // Float output: no dithering and no limiter, so what a test reads back is
    // the mix itself.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 rate,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 ALC_OUTPUT_LIMITER_SOFT,
                                 ALC_FALSE,
                                 0};
    ALCcontext* context = nullptr;
    if (!StartContext(device, attributes, &context)) {
        WriteDbg("Sound output: the loopback device has no context; sounds play silently");
        alcCloseDevice(device);
        return OpenSilent();
    }
    Impl* impl = new Impl(device, context);
    impl->loopback = true;
    impl->render = render;
    return new TAudioOutput(impl);
}

bool TAudioOutput::HasDevice() const { return mImpl->context != nullptr; }

bool TAudioOutput::IsLoopback() const { return mImpl->loopback; }

int TAudioOutput::Rate() const { return mImpl->rate; }

bool TAudioOutput::SupportsChannels(int channels) const {
    return HasDevice() && (channels == 1 || channels == 2);
}

bool TAudioOutput::Render(float* out, int frames) {
    if (frames <= 0) return false;
    if (!mImpl->render) {
        // Two floats per frame: 256 frames clear 512 floats. A frame count of zero or less returns
        // earlier and leaves `out` untouched.
        std::fill(out, out + 2 * static_cast<size_t>(frames), 0.0f);
        return false;
    }
    mImpl->render(mImpl->device, out, frames);
    return true;
}

TAudioOutput::Buffer::~Buffer() {
    // The owner is null once the output has closed, and the name is then already released.
    if (owner) owner->Forget(this);
}

void TAudioOutput::Forget(Buffer* buffer) {
    auto& list = mImpl->buffers;
    // The list holds plain pointers, so a dying buffer has to leave it before the output's
    // destructor walks it.
    list.erase(std::remove(list.begin(), list.end(), buffer), list.end());
    if (buffer->name && mImpl->context) {
        alcMakeContextCurrent(mImpl->context);
        ALuint name = buffer->name;
        alDeleteBuffers(1, &name);
    }
    buffer->name = 0;
    buffer->owner = nullptr;
}

boost::shared_ptr<TAudioOutput::Buffer> TAudioOutput::MakeBuffer(const void* samples, int bytes, int channels,
                                                                 int rate) {
    if (!HasDevice() || !SupportsChannels(channels) || rate <= 0 || bytes <= 0 || !samples)
        return boost::shared_ptr<Buffer>();
    alcMakeContextCurrent(mImpl->context);
    // Drops an error left by earlier calls, so that the test below speaks of alGenBuffers alone.
    alGetError();
    ALuint name = 0;
    alGenBuffers(1, &name);
    if (alGetError() != AL_NO_ERROR) return boost::shared_ptr<Buffer>();
    // Whole frames only: OpenAL refuses a block that ends inside a frame.
    int frameBytes = 2 * channels;
    // Stereo frames take 4 bytes, so 10 bytes become 8; mono frames take 2, so 5 become 4.
    int size = bytes - bytes % frameBytes;
    if (channels == 1) {
        // A mono block is played as stereo with the same samples on both
        // sides, so it is heard at its own level on each (a panned mono
        // source would be quieter).
        const short* in = static_cast<const short*>(samples);
        // Four mono bytes are two samples; they become four shorts, or 8 bytes, at the unchanged
        // rate.
        std::vector<short> stereo(static_cast<size_t>(size / 2) * 2);
        for (size_t i = 0; i < stereo.size() / 2; ++i) stereo[2 * i] = stereo[2 * i + 1] = in[i];
        alBufferData(name, AL_FORMAT_STEREO16, stereo.data(), static_cast<ALsizei>(stereo.size() * 2), rate);
    } else {
        alBufferData(name, AL_FORMAT_STEREO16, samples, size, rate);
    }
    // A refused block must not leak its name, since no Buffer holds it yet.
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &name);
        return boost::shared_ptr<Buffer>();
    }
    boost::shared_ptr<Buffer> buffer(new Buffer);
    buffer->name = name;
    buffer->owner = this;
    // A plain pointer, so the list does not keep the buffer alive; the shared holders alone decide
    // that.
    mImpl->buffers.push_back(buffer.get());
    return buffer;
}

unsigned TAudioOutput::NewSource() {
    if (!HasDevice()) return 0;
    alcMakeContextCurrent(mImpl->context);
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return 0;
    // Every sound is heard as it was recorded: no distance model, no panning.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    // Relative to the listener at distance zero, the source stays centred wherever the listener
    // is.
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    // Sends the stereo channels straight to the matching outputs; the attribute is valid only
    // where the extension exists.
    if (mImpl->directChannels) alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    return source;
}

void TAudioOutput::DeleteSource(unsigned source) {
    if (!source || !mImpl->context) return;
    alcMakeContextCurrent(mImpl->context);
    ALuint name = source;
    // The order matters: a playing source refuses a change of its buffer, and a buffer still
    // attached to a source cannot be deleted.
    alSourceStop(name);
    alSourcei(name, AL_BUFFER, 0);
    alDeleteSources(1, &name);
}
