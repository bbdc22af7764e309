// RAdaptSound: a "sound" element: a sound started by a platform task after
// its delay. A looping sound stops when its screen goes (the element keeps
// the playing instance); a sound played once is left to finish.
// Fields: source (a sound file), loop ("1" loops), delay (ms).
#ifndef GK_KIT_ADAPT_RADAPTSOUND_H
#define GK_KIT_ADAPT_RADAPTSOUND_H

#include <boost/shared_ptr.hpp>

#include "kit/adapt/radaptobject.h"

class RAdaptSoundTask;
class TSoundInstance;

class RAdaptSound : public RAdaptObject {
public:
    // The task is made here.
    RAdaptSound();
    // Takes the task off the platform task list and deletes it when it is
    // still there; stops a looping instance.
    ~RAdaptSound() override;

    // The task on the platform list, first run after the delay.
    void AddToOwner() override;
    void SetField(const str& name, const str& value) override;

    // Null once the platform task list has deleted the task.
    RAdaptSoundTask* GetTask() const { return mTask; }
    void ForgetTask() { mTask = nullptr; }
    // The playing instance of a looping sound (kept to be stopped).
    void KeepInstance(boost::shared_ptr<TSoundInstance> instance) { mInstance = instance; }
    boost::shared_ptr<TSoundInstance> GetInstance() const { return mInstance; }
    bool IsLooping() const { return mLoop; }
    int GetDelay() const { return mDelay; }
    str GetSource() const { return mSource; }

private:
    RAdaptSoundTask* mTask;
    boost::shared_ptr<TSoundInstance> mInstance;
    bool mLoop = false;
    int mDelay = 0;
    str mSource;
    bool mAdded = false;
};

#endif  // GK_KIT_ADAPT_RADAPTSOUND_H
