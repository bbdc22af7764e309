#ifndef GK_CORE_AUDIO_STREAMNOTIFY_H
#define GK_CORE_AUDIO_STREAMNOTIFY_H

class TSoundStream;

// TStreamNotify: told once that a sound stream has ended, on the main
// thread: from the sound manager's poll when the stream played to its end,
// or from the stream's destruction when it was killed or dropped at shutdown.
class TStreamNotify {
public:
    virtual ~TStreamNotify() {}
    virtual void StreamFinished(TSoundStream* stream) = 0;
};

#endif  // GK_CORE_AUDIO_STREAMNOTIFY_H
