// VSound: one play request of the game's sound layer: the sound file, the
// playing instance once played, the completion callback it owns and the
// done flag that tells the sound manager to stop and drop it. Always held
// in a boost::shared_ptr (Create); the manager's lists, its current music
// and voice-over and a running fade keep it alive. Main thread only.
#ifndef GK_GAME_APP_VSOUND_H
#define GK_GAME_APP_VSOUND_H

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

class TSound;
class TSoundCallBack;
class TSoundInstance;

class VSound : public boost::enable_shared_from_this<VSound> {
public:
    static boost::shared_ptr<VSound> Create(boost::shared_ptr<TSound> sound);
    // Deletes the callback (which detaches it from the instance first).
    virtual ~VSound();
    VSound(const VSound&) = delete;
    VSound& operator=(const VSound&) = delete;

    // Plays the sound (when there is one); a new instance gets the callback
    // as its completion action. The instance, empty when nothing plays.
    boost::shared_ptr<TSoundInstance> Play(bool loop);
    // Pauses or resumes the instance.
    void Pause(bool pause);
    // Stops the instance; true when there was one. The sound keeps itself
    // alive across the call (a completion callback run by the stop may drop
    // the last other reference).
    bool Kill();
    // The instance's group; 0 without an instance.
    int GetGroupId();
    // Replaces (and deletes) the callback.
    void AdoptCallBack(TSoundCallBack* callback);

    const boost::shared_ptr<TSound>& GetSound() const { return mSound; }
    const boost::shared_ptr<TSoundInstance>& GetInstance() const { return mInstance; }
    TSoundCallBack* GetCallBack() const { return mCallBack; }

    bool mDone = false;

private:
    explicit VSound(boost::shared_ptr<TSound> sound);

    TSoundCallBack* mCallBack = nullptr;  // owned
    boost::shared_ptr<TSound> mSound;
    boost::shared_ptr<TSoundInstance> mInstance;
};

#endif  // GK_GAME_APP_VSOUND_H
