// RAdaptSound: a "sound" element: a sound started by a platform task after
// its delay. The element keeps the sound while its screen lives (a sound
// plays only while somebody holds it); when the screen goes its sounds stop,
// a looping one among them.
// Fields: source (a sound file), loop ("1" loops), delay (ms).
#ifndef GK_KIT_ADAPT_RADAPTSOUND_H
#define GK_KIT_ADAPT_RADAPTSOUND_H

#include <boost/shared_ptr.hpp>

#include "kit/adapt/radaptobject.h"

class RAdaptSoundTask;
class TSound;
class TSoundInstance;

class RAdaptSound : public RAdaptObject {
public:
    // The task is made here.
    RAdaptSound();
    // Takes the task off the platform task list and deletes it when it is
    // still there; stops the playing instance and releases the sound.
    ~RAdaptSound() override;

    // The task on the platform list, first run after the delay.
    void AddToOwner() override;
    void SetField(const str& name, const str& value) override;

    // Null once the platform task list has deleted the task.
    RAdaptSoundTask* GetTask() const { return mTask; }
    void ForgetTask() { mTask = nullptr; }
    // The loaded sound and its playing instance (empty when it could not
    // play), kept while the screen lives.
    void KeepSound(boost::shared_ptr<TSound> sound, boost::shared_ptr<TSoundInstance> instance) {
        mSound = sound;
        mInstance = instance;
    }
    boost::shared_ptr<TSound> GetSound() const { return mSound; }
    boost::shared_ptr<TSoundInstance> GetInstance() const { return mInstance; }
    bool IsLooping() const { return mLoop; }
    int GetDelay() const { return mDelay; }
    str GetSource() const { return mSource; }

private:
    RAdaptSoundTask* mTask;
    boost::shared_ptr<TSound> mSound;
    boost::shared_ptr<TSoundInstance> mInstance;
    bool mLoop = false;
    int mDelay = 0;
    str mSource;
    bool mAdded = false;
};

#endif  // GK_KIT_ADAPT_RADAPTSOUND_H
