#ifndef GK_CORE_AUDIO_SOUNDSTREAM_H
#define GK_CORE_AUDIO_SOUNDSTREAM_H

#include <cstdint>
#include <memory>

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

class TPlatform;
class TSoundInstance;
class TSoundManager;
class TStreamNotify;
class TStreamSpooler;

// TSoundStream: one output channel playing one decoded sound from memory.
// The channel is a channel of the sound manager's audio output
// (TAudioChannel) playing the sound's block (one device buffer shared by
// every stream of that sound); with no device, or when the device cannot
// play the block, the stream is timed instead and ends after the sound's
// duration on the sound manager's clock. The sound manager owns every
// stream (the constructor registers it); its poll finds a stream's end,
// restarts it when it loops and otherwise reports the end to the notify.
//
// A stream is paused by the game (Pause) or by the system while the
// application is inactive (SystemPause); the two are kept apart, so neither
// lifts the other. A paused stream is silent and cannot end; when both
// pauses are lifted it plays again from its beginning. A start asked for
// while the stream is paused (or the application inactive) is carried out
// when the pauses are lifted.
class TSoundStream : public boost::enable_shared_from_this<TSoundStream> {
public:
    TSoundStream(TPlatform* platform, TStreamSpooler* spooler, bool loop, int group,
                 boost::shared_ptr<TStreamNotify> notify);
    virtual ~TSoundStream();
    TSoundStream(const TSoundStream&) = delete;
    TSoundStream& operator=(const TSoundStream&) = delete;

    // Opens the channel for the spooler's sound; false when the sound
    // manager is not initialised or the sound is gone. The buffer time is
    // not used.
    bool Init(int sampleRate, int channels, int bitsPerSample, float bufferSeconds);
    // Starts (or restarts) the whole block from its beginning; the flag has
    // no effect.
    void Play(bool flag);
    void Pause(bool pause);
    void SystemPause(bool pause);
    // Clamped to 0..1; the channel plays at trunc(v * v * 256) / 256.
    void SetVolume(float volume);
    // Stops the channel; `delayed` false drops the stream from the sound
    // manager at once (destroying it), true leaves that to the next poll.
    void Kill(bool delayed);
    bool SetNextSoundInfo(TSoundStream* next);
    // Drops a stream that was never started without reporting its end: its
    // instance and notify links are cut, then it is killed.
    void Discard();

    int GetGroup() const { return mGroup; }
    bool IsLooping() const { return mLoop; }
    bool IsDone() const { return mDone != 0; }
    bool IsPaused() const { return mPaused || mSystemPaused; }
    bool IsGamePaused() const { return mPaused; }
    bool IsSystemPaused() const { return mSystemPaused; }
    bool IsStarted() const;
    // Audible now: started, not paused, not yet ended.
    bool IsPlaying() const;
    // The volume last sent to the channel, 0..256 (256 is full).
    int GetChannelVolume() const;
    // The stream plays on a device channel (false: it is timed).
    bool HasSource() const;

    boost::shared_ptr<TStreamNotify> GetNotify() const { return mNotify.lock(); }
    void ClearNotify() { mNotify.reset(); }
    boost::shared_ptr<TSoundInstance> GetInstance() const { return mInstance.lock(); }
    void SetInstance(const boost::weak_ptr<TSoundInstance>& instance) { mInstance = instance; }
    boost::shared_ptr<TSoundStream> GetNext() const { return mNext.lock(); }
    TStreamSpooler* GetSpooler() const { return mSpooler; }

    // For the sound manager's poll: sets the done mark when the channel has
    // played to its end (the source stopped, or its time ran out).
    void UpdateDone(uint32_t now);
    // For StopStreamDelayed: the next poll treats the stream as ended.
    void MarkEnded();

private:
    struct Channel;

    void StartChannel();
    void StopChannel();
    void ApplyPause();
    TSoundManager* Manager() const;

    // The sound manager is reached through it (TPlatform::GetSoundManager);
    // null: the one manager there is (TSoundManager::GetInstance).
    TPlatform* mPlatform;
    TStreamSpooler* mSpooler;
    boost::weak_ptr<TStreamNotify> mNotify;
    std::unique_ptr<Channel> mChannel;
    boost::weak_ptr<TSoundInstance> mInstance;
    unsigned char mDone = 0;
    int mGroup;
    bool mLoop;
    bool mPaused = false;
    bool mSystemPaused = false;
    // A start is waiting for the pauses to be lifted.
    bool mStartPending = false;
    boost::weak_ptr<TSoundStream> mNext;
};

#endif  // GK_CORE_AUDIO_SOUNDSTREAM_H
