// TAudioChannel: one channel of an audio output playing one buffer (see
// TAudioOutput for the contract of outputs, buffers and channels). A sound
// stream owns its channel; destroying it stops the channel and releases it
// on the device. Once its output has closed a channel does nothing and
// reads as stopped.
#ifndef GK_CORE_AUDIO_AUDIOCHANNEL_H
#define GK_CORE_AUDIO_AUDIOCHANNEL_H

class TAudioChannel {
public:
    virtual ~TAudioChannel();

    // Plays the buffer from its beginning; with loop it repeats on the
    // device without a gap until stopped.
    virtual void Play(bool loop) = 0;
    virtual void Stop() = 0;
    // 0 (silent) to 1 (as recorded).
    virtual void SetGain(float gain) = 0;
    // Not playing: never started, stopped, or played to the end of a block
    // that does not loop. True when the device cannot tell.
    virtual bool IsStopped() = 0;

protected:
    TAudioChannel() = default;
    TAudioChannel(const TAudioChannel&) = delete;
    TAudioChannel& operator=(const TAudioChannel&) = delete;
};

#endif  // GK_CORE_AUDIO_AUDIOCHANNEL_H
