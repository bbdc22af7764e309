#ifndef GK_CORE_AUDIO_SOUNDINSTANCE_H
#define GK_CORE_AUDIO_SOUNDINSTANCE_H

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

class TSound;
class TSoundCallBack;
class TSoundStream;

// TSoundInstance: one playing copy of a sound, always held by a
// boost::shared_ptr. Its sound keeps it alive while it plays; letting go of
// it does not stop it. Once its stream has ended, Pause, SetVolume and Kill
// do nothing and GetGroupId is -1.
class TSoundInstance : public boost::enable_shared_from_this<TSoundInstance> {
public:
    TSoundInstance();
    virtual ~TSoundInstance();
    TSoundInstance(const TSoundInstance&) = delete;
    TSoundInstance& operator=(const TSoundInstance&) = delete;

    void Pause(bool pause);
    // Reaches the stream unchanged (no master or group volume); replaced by
    // the group volume the next time the sound manager re-applies volumes.
    void SetVolume(float volume);
    int GetGroupId();
    void Kill();
    void SetCompleteAction(TSoundCallBack* callback, boost::shared_ptr<TSound> next);

    TSoundStream* GetStream() const { return mStream; }
    boost::shared_ptr<TSound> GetSound() const { return mSound.lock(); }
    TSoundCallBack* GetCallBack() const { return mCallback; }

private:
    friend class TSound;
    friend class TSoundData;
    friend class TSoundStream;
    friend class TSoundCallBack;

    TSoundStream* mStream = nullptr;
    boost::weak_ptr<TSound> mSound;
    boost::weak_ptr<TSound> mNextSound;
    TSoundCallBack* mCallback = nullptr;
};

#endif  // GK_CORE_AUDIO_SOUNDINSTANCE_H
