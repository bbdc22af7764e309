/*
 * Opens an OpenAL device, copies sample blocks into OpenAL buffers and creates the sources that
 * play them. OpenDefault uses the system's device and OpenLoopback one whose mix is read back
 * through Render; both fall back to OpenSilent when that fails. Blocks go through MakeBuffer and
 * then NewChannel. Impl lists the live buffers and channels without owning them, so the output and
 * its objects may be destroyed in either order: whichever goes first cuts the link to the other.
 */
#include "sdl/openal/alaudiooutput.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/base/debug.h"
#include "sdl/openal/alaudiochannel.h"

struct TALAudioOutput::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    int rate = 0;
    bool directChannels = false;
    // Set for a loopback output alone; Render takes null to mean that there is nothing to read
    // back.
    LPALCRENDERSAMPLESSOFT render = nullptr;
    // Buffers and channels still alive, so that closing the device first can
    // release them and leave their holders with nothing to touch.
    std::vector<ALBuffer*> buffers;
    std::vector<TALAudioChannel*> channels;

    // A device whose context is current: notes what it offers.
    Impl(ALCdevice* openDevice, ALCcontext* currentContext) : device(openDevice), context(currentContext) {
        ALCint frequency = 0;
        alcGetIntegerv(device, ALC_FREQUENCY, 1, &frequency);
        rate = frequency;
        directChannels = alIsExtensionPresent("AL_SOFT_direct_channels") == AL_TRUE;
    }
};

// The device's copy of a block; its OpenAL name is deleted when the last
// holder lets go, or when the output closes first.
class TALAudioOutput::ALBuffer : public TAudioOutput::Buffer {
public:
    ~ALBuffer() override {
        // A null owner means that the output has closed and already deleted the name.
        if (owner) owner->Forget(this);
    }
    bool BelongsTo(const TAudioOutput* output) const override { return owner == output && name != 0; }

    unsigned name = 0;  // 0 once released
    TALAudioOutput* owner = nullptr;
};

TALAudioOutput::TALAudioOutput(Impl* impl) : mImpl(impl) {}

TALAudioOutput::~TALAudioOutput() {
    // OpenAL calls act on the current context, and another output may have made its own current.
    alcMakeContextCurrent(mImpl->context);
    // Sources first: a buffer still attached to one cannot be deleted.
    for (TALAudioChannel* c : mImpl->channels) {
        ALuint source = c->GetSource();
        if (source) {
            alSourceStop(source);
            alSourcei(source, AL_BUFFER, 0);
            alDeleteSources(1, &source);
        }
        // Detach leaves the list alone, so the loop may go on. The channel object stays with its
        // holder.
        c->Detach();
    }
    for (ALBuffer* b : mImpl->buffers) {
        if (b->name) {
            ALuint name = b->name;
            alDeleteBuffers(1, &name);
        }
        b->name = 0;
        // Keeps the buffer's destructor, which may run much later, from calling into an output
        // that no longer exists.
        b->owner = nullptr;
    }
    // A context must not be current when it is destroyed, and the device can be closed only after
    // its contexts are gone.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(mImpl->context);
    alcCloseDevice(mImpl->device);
}

void TALAudioOutput::Install() { TAudioOutput::SetOpener(&TALAudioOutput::OpenDefault); }

void TALAudioOutput::MakeCurrent() { alcMakeContextCurrent(mImpl->context); }

namespace {

// Makes the context current and notes what the device offers.
bool StartContext(ALCdevice* device, const ALCint* attributes, ALCcontext** context) {
    *context = alcCreateContext(device, attributes);
    if (!*context) return false;
    if (!alcMakeContextCurrent(*context)) {
        // On failure the context is cleaned up here, which leaves the caller just the device to
        // close.
        alcDestroyContext(*context);
        *context = nullptr;
        return false;
    }
    return true;
}

}  // namespace

TAudioOutput* TALAudioOutput::OpenDefault() {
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
    return new TALAudioOutput(new Impl(device, context));
}

TAudioOutput* TALAudioOutput::OpenLoopback(int rate) {
    // The null device asks about the library itself, as no device is open yet.
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        WriteDbg("Sound output: no loopback device; sounds play silently");
        return OpenSilent();
    }
    // Extension functions are looked up by name at run time, and either lookup may give null.
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto render =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    ALCdevice* device = openLoopback ? openLoopback(nullptr) : nullptr;
    if (!device || !render) {
        WriteDbg("Sound output: no loopback device; sounds play silently");
        // The device may have opened although the render function is missing.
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
    return new TALAudioOutput(impl);
}

bool TALAudioOutput::IsLoopback() const { return mImpl->loopback; }

int TALAudioOutput::Rate() const { return mImpl->rate; }

// MakeBuffer relies on this limit: it expands one channel and takes anything else to be
// interleaved stereo.
bool TALAudioOutput::SupportsChannels(int channels) const { return channels == 1 || channels == 2; }

// Writes two floats per frame, so 256 frames need room for 512. An output that is not a loopback
// gives silence and false; with no frames to write, the array is left untouched.
bool TALAudioOutput::Render(float* out, int frames) {
    if (frames <= 0) return false;
    if (!mImpl->render) {
        std::fill(out, out + 2 * static_cast<size_t>(frames), 0.0f);
        return false;
    }
    mImpl->render(mImpl->device, out, frames);
    return true;
}

// Called from the buffer's destructor. No channel can still be playing the buffer then, because
// each channel holds a shared pointer to it.
void TALAudioOutput::Forget(ALBuffer* buffer) {
    auto& list = mImpl->buffers;
    list.erase(std::remove(list.begin(), list.end(), buffer), list.end());
    if (buffer->name) {
        alcMakeContextCurrent(mImpl->context);
        ALuint name = buffer->name;
        alDeleteBuffers(1, &name);
    }
    buffer->name = 0;
    buffer->owner = nullptr;
}

// Removes the list entry and nothing more; the channel's destructor has already deleted the
// source.
void TALAudioOutput::Forget(TALAudioChannel* channel) {
    auto& list = mImpl->channels;
    list.erase(std::remove(list.begin(), list.end(), channel), list.end());
}

boost::shared_ptr<TAudioOutput::Buffer> TALAudioOutput::MakeBuffer(const void* samples, int bytes,
                                                                   int channels, int rate) {
    if (!SupportsChannels(channels) || rate <= 0 || bytes <= 0 || !samples)
        return boost::shared_ptr<Buffer>();
    alcMakeContextCurrent(mImpl->context);
    // Clears any error left by earlier calls, so that the check below sees the result of
    // alGenBuffers alone.
    alGetError();
    ALuint name = 0;
    alGenBuffers(1, &name);
    if (alGetError() != AL_NO_ERROR) return boost::shared_ptr<Buffer>();
    // Whole frames only: OpenAL refuses a block that ends inside a frame.
    int frameBytes = 2 * channels;
    // Samples are 16-bit, so a stereo frame has 4 bytes: 1003 bytes become 1000, and a block
    // shorter than one frame becomes 0.
    int size = bytes - bytes % frameBytes;
    if (channels == 1) {
        // A mono block is played as stereo with the same samples on both
        // sides, so it is heard at its own level on each (a panned mono
        // source would be quieter).
        const short* in = static_cast<const short*>(samples);
        // Six bytes of mono are 3 samples; they become 6 shorts, passed on as 12 bytes.
        std::vector<short> stereo(static_cast<size_t>(size / 2) * 2);
        for (size_t i = 0; i < stereo.size() / 2; ++i) stereo[2 * i] = stereo[2 * i + 1] = in[i];
        alBufferData(name, AL_FORMAT_STEREO16, stereo.data(), static_cast<ALsizei>(stereo.size() * 2), rate);
    } else {
        alBufferData(name, AL_FORMAT_STEREO16, samples, size, rate);
    }
    // The name is in no list yet, so a refused block has to delete it here.
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &name);
        return boost::shared_ptr<Buffer>();
    }
    ALBuffer* buffer = new ALBuffer;
    buffer->name = name;
    buffer->owner = this;
    // A plain pointer that does not keep the buffer alive; the buffer's destructor takes it out
    // again through Forget.
    mImpl->buffers.push_back(buffer);
    return boost::shared_ptr<Buffer>(buffer);
}

TAudioChannel* TALAudioOutput::NewChannel(const boost::shared_ptr<Buffer>& buffer) {
    // Buffer names belong to one device, so a buffer from another output, or one already released,
    // is refused. The cast below depends on this check.
    if (!buffer || !buffer->BelongsTo(this)) return nullptr;
    const unsigned name = static_cast<const ALBuffer&>(*buffer).name;
    alcMakeContextCurrent(mImpl->context);
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return nullptr;
    // Every sound is heard as it was recorded: no distance model, no panning.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    if (mImpl->directChannels) alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    // Drops errors from the settings above, so that a device refusing one of them still gets a
    // channel; the attachment alone decides.
    alGetError();
    alSourcei(source, AL_BUFFER, static_cast<ALint>(name));
    if (alGetError() != AL_NO_ERROR) {
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
        alDeleteSources(1, &source);
        return nullptr;
    }
    // The channel takes over the source and shares the buffer. The list entry does not own the
    // channel; deleting it is up to the caller.
    TALAudioChannel* channel = new TALAudioChannel(this, source, buffer);
    mImpl->channels.push_back(channel);
    return channel;
}
