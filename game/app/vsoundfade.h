// VSoundFade: a 16 ms task on the platform task list that ramps a sound's
// volume from 0 to its group's volume (fade in) or from there to 0 (fade
// out) over the duration, timed on a clock of its own started when it is
// made. A finished fade-out marks the sound done and stops it. The task
// keeps the sound alive while it fades and ends when the sound is done, has
// no instance, or the ramp is complete; the task list owns and deletes it.
#ifndef GK_GAME_APP_VSOUNDFADE_H
#define GK_GAME_APP_VSOUNDFADE_H

#include <boost/shared_ptr.hpp>

#include "core/platform/animtask.h"
#include "core/platform/clock.h"

class VSound;

class VSoundFade : public TAnimTask {
public:
    // The target is the effective volume of the instance's group now; a
    // fade-in sets the instance's volume to 0 at once.
    VSoundFade(boost::shared_ptr<VSound> sound, bool fadeIn, unsigned durationMs);
    ~VSoundFade() override;

    bool Animate() override;

    bool IsFadeIn() const { return mFadeIn; }
    float GetTarget() const { return mTarget; }
    const boost::shared_ptr<VSound>& GetSound() const { return mSound; }

private:
    boost::shared_ptr<VSound> mSound;
    bool mFadeIn;
    float mTarget = 0.0f;
    unsigned mDuration;
    TClock mClock;
    uint32_t mStart = 0;
    bool mStarted = false;
};

#endif  // GK_GAME_APP_VSOUNDFADE_H
