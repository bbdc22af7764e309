// RAdaptSoundTask: the platform task that starts an XML screen's sound once
// its delay has passed, then ends. The task and its sound element know each
// other; whichever goes first tells the other.
#ifndef GK_KIT_ADAPT_RADAPTSOUNDTASK_H
#define GK_KIT_ADAPT_RADAPTSOUNDTASK_H

#include <boost/shared_ptr.hpp>

#include "core/platform/animtask.h"

class RAdaptSound;
class TSound;

class RAdaptSoundTask : public TAnimTask {
public:
    // On the platform timer, for the sound element.
    explicit RAdaptSoundTask(RAdaptSound* sound);
    // Tells its sound element that the task is gone.
    ~RAdaptSoundTask() override;

    // Loads the sound (TSound::Get(source, true, -1)) and plays it (looping
    // when the element loops); ends in every case. The sound and its
    // instance are handed to the element, which keeps them while its screen
    // lives.
    bool Animate() override;

    boost::shared_ptr<TSound> GetSound() const { return mSound; }
    void Detach() { mOwner = nullptr; }

private:
    RAdaptSound* mOwner;
    boost::shared_ptr<TSound> mSound;
};

#endif  // GK_KIT_ADAPT_RADAPTSOUNDTASK_H
