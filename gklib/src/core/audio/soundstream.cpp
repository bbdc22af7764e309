#include "core/audio/soundstream.h"

#include "core/audio/audiochannel.h"
#include "core/audio/audiooutput.h"
#include "core/audio/sounddata.h"
#include "core/audio/soundinstance.h"
#include "core/audio/soundmanager.h"
#include "core/audio/streamnotify.h"
#include "core/audio/streamspooler.h"
#include "core/platform/platform.h"

// The channel: what the stream plays and how. With a device channel the
// device tells when the block has been played; without one the stream is
// timed on the sound manager's clock.
struct TSoundStream::Channel {
    bool open = false;  // Init has filled the header
    int channels = 0;
    int rate = 0;
    int bits = 0;
    int frames = 0;
    uint32_t durationMs = 0;  // length of the block
    TAudioOutput* output = nullptr;
    std::unique_ptr<TAudioChannel> device;
    bool started = false;   // the block has been handed to the channel
    bool sounding = false;  // playing now (not paused, not ended)
    uint32_t startTime = 0;
    int volume = 256;
};

namespace {

// A source that still claims to play this long after its block should have
// ended is taken as stalled (a device that stopped mixing), and the stream
// ends, so nobody waits forever on it.
uint32_t StallMargin(uint32_t durationMs) { return 2000 + durationMs / 20; }

}  // namespace

TSoundStream::TSoundStream(TPlatform* platform, TStreamSpooler* spooler, bool loop, int group,
                           boost::shared_ptr<TStreamNotify> notify)
    : mPlatform(platform),
      mSpooler(spooler),
      mNotify(notify),
      mChannel(new Channel),
      mGroup(group),
      mLoop(loop) {
    if (TSoundManager* manager = Manager()) manager->RegisterStream(this);
}

TSoundStream::~TSoundStream() {
    if (mSpooler) mSpooler->Destroy();
    mSpooler = nullptr;
    if (boost::shared_ptr<TStreamNotify> notify = mNotify.lock()) {
        mNotify.reset();
        notify->StreamFinished(this);
    }
    if (boost::shared_ptr<TSoundInstance> instance = mInstance.lock()) {
        if (instance->mStream == this) instance->mStream = nullptr;
    }
    // A chained stream whose turn never came would wait for this one
    // forever. One whose start was asked for but waits for its pauses to be
    // lifted has its turn: the instance is on it already.
    if (boost::shared_ptr<TSoundStream> next = mNext.lock()) {
        if (!next->IsStarted() && !next->mStartPending) next->Discard();
    }
    mChannel->device.reset();
}

TSoundManager* TSoundStream::Manager() const {
    return mPlatform ? mPlatform->GetSoundManager() : TSoundManager::GetInstance();
}

bool TSoundStream::Init(int sampleRate, int channels, int bitsPerSample, float /*bufferSeconds*/) {
    TSoundManager* manager = Manager();
    if (!manager || !manager->IsInitialised()) return false;
    boost::shared_ptr<TSoundData> data = mSpooler ? mSpooler->GetData() : boost::shared_ptr<TSoundData>();
    if (!data) return false;
    Channel& c = *mChannel;
    if (c.open) return true;
    c.channels = channels;
    c.rate = sampleRate;
    c.bits = bitsPerSample;
    int frameBytes = channels > 0 && bitsPerSample >= 8 ? bitsPerSample / 8 * channels : 0;
    // Only the decoded samples are played, never the zero-filled tail.
    c.frames = frameBytes ? data->GetDecodedSize() / frameBytes : 0;
    c.durationMs =
        sampleRate > 0
            ? static_cast<uint32_t>((static_cast<uint64_t>(c.frames) * 1000 + sampleRate - 1) / sampleRate)
            : 0;
    c.output = manager->GetOutput();
    if (c.output && c.output->HasDevice() && bitsPerSample == 16 && c.frames > 0 && sampleRate > 0 &&
        c.output->SupportsChannels(channels)) {
        // The streams of a sound that play at the same time share one device
        // copy of its block.
        boost::shared_ptr<TAudioOutput::Buffer> buffer = data->DeviceBuffer().lock();
        if (!buffer || !buffer->BelongsTo(c.output)) {
            buffer = c.output->MakeBuffer(data->GetBlock(), c.frames * frameBytes, channels, sampleRate);
            data->DeviceBuffer() = buffer;
        }
        if (buffer) c.device.reset(c.output->NewChannel(buffer));
    }
    c.open = true;
    return true;
}

void TSoundStream::StartChannel() {
    Channel& c = *mChannel;
    TSoundManager* manager = Manager();
    if (manager) SetVolume(manager->GetVolume(mGroup));
    if (!c.open || !mSpooler || !mSpooler->GetData()) {
        // Nothing to play (its sound is gone): the stream ends at the next
        // poll instead of waiting for ever.
        mDone = 1;
        return;
    }
    c.started = true;
    // A looping block loops on the device, without a gap.
    if (c.device) c.device->Play(mLoop);
    c.startTime = manager ? manager->GetTime() : 0;
    c.sounding = true;
}

void TSoundStream::StopChannel() {
    Channel& c = *mChannel;
    if (c.device && c.sounding) c.device->Stop();
    c.sounding = false;
}

void TSoundStream::Play(bool /*flag*/) {
    mDone = 0;
    TSoundManager* manager = Manager();
    bool active = manager && manager->IsAppActive();
    if (!active) mSystemPaused = true;
    if (active && !IsPaused()) {
        mStartPending = false;
        StartChannel();
    } else {
        StopChannel();
        mStartPending = true;
    }
    // A chained stream takes its instance over when it starts.
    boost::shared_ptr<TSoundInstance> instance = mInstance.lock();
    if (instance) {
        boost::shared_ptr<TSound> next = instance->mNextSound.lock();
        if (next) {
            bool hadStream = instance->mStream != nullptr;
            instance->mStream = this;
            if (hadStream) {
                instance->mSound = next;
                instance->mNextSound.reset();
            }
        }
    }
}

void TSoundStream::ApplyPause() {
    Channel& c = *mChannel;
    if (IsPaused()) {
        StopChannel();
        return;
    }
    if (mStartPending) {
        mStartPending = false;
        StartChannel();
    } else if (c.started && !c.sounding && !mDone) {
        // The position is not kept across a pause: the block plays again
        // from its beginning.
        c.sounding = true;
        if (c.device) c.device->Play(mLoop);
        TSoundManager* manager = Manager();
        c.startTime = manager ? manager->GetTime() : 0;
    }
}

void TSoundStream::Pause(bool pause) {
    if (pause == mPaused) return;
    mPaused = pause;
    ApplyPause();
}

void TSoundStream::SystemPause(bool pause) {
    if (pause == mSystemPaused) return;
    mSystemPaused = pause;
    ApplyPause();
}

void TSoundStream::SetVolume(float volume) {
    if (!(volume > 0.0f)) volume = 0.0f;
    if (volume > 1.0f) volume = 1.0f;
    int x = static_cast<int>(volume * volume * 256.0f);
    mChannel->volume = x;
    if (mChannel->device) mChannel->device->SetGain(static_cast<float>(x) / 256.0f);
}

int TSoundStream::GetChannelVolume() const { return mChannel->volume; }

bool TSoundStream::HasSource() const { return mChannel->device != nullptr; }

bool TSoundStream::IsStarted() const { return mChannel->started; }

bool TSoundStream::IsPlaying() const { return mChannel->sounding && !mDone; }

void TSoundStream::Kill(bool delayed) {
    StopChannel();
    mStartPending = false;
    // A stream that is not owned by the manager (or already being destroyed)
    // has nothing to be dropped from.
    boost::shared_ptr<TSoundStream> self = weak_from_this().lock();
    TSoundManager* manager = Manager();
    if (!self || !manager) return;
    if (delayed)
        manager->StopStreamDelayed(self);
    else
        manager->StopStream(self);
}

void TSoundStream::Discard() {
    // The instance never keeps a pointer to a stream that is gone.
    if (boost::shared_ptr<TSoundInstance> instance = mInstance.lock()) {
        if (instance->mStream == this) instance->mStream = nullptr;
    }
    mInstance.reset();
    mNotify.reset();
    Kill(false);
}

bool TSoundStream::SetNextSoundInfo(TSoundStream* next) {
    mNext = next ? next->weak_from_this() : boost::weak_ptr<TSoundStream>();
    return true;
}

void TSoundStream::UpdateDone(uint32_t now) {
    Channel& c = *mChannel;
    if (mDone || !c.started || !c.sounding || IsPaused()) return;
    uint32_t elapsed = now - c.startTime;
    bool ended;
    if (c.device) {
        ended = c.device->IsStopped() || (!mLoop && static_cast<int32_t>(elapsed) >= 0 &&
                                          elapsed > c.durationMs + StallMargin(c.durationMs));
        if (ended) c.device->Stop();
    } else {
        ended = static_cast<int32_t>(elapsed) >= 0 && elapsed >= c.durationMs;
    }
    if (ended) {
        c.sounding = false;
        mDone = 1;
    }
}

void TSoundStream::MarkEnded() {
    StopChannel();
    mStartPending = false;
    mLoop = false;
    mDone = 1;
}
