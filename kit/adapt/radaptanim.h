// RAdaptAnim: an "anim" element: an animated sprite in the screen's sprite
// layer at (x, y), started by a platform task after its delay, once or
// again and again. Without a sprite layer it is not shown.
// Fields: x, y (int), source (an animation file), loop ("1" loops), delay
// (ms).
#ifndef GK_KIT_ADAPT_RADAPTANIM_H
#define GK_KIT_ADAPT_RADAPTANIM_H

#include <boost/shared_ptr.hpp>

#include "kit/adapt/radaptobject.h"

class RAdaptAnimTask;
class TAnimatedSprite;

class RAdaptAnim : public RAdaptObject {
public:
    // The sprite (layer 0) and the task are made here.
    RAdaptAnim();
    // Takes the task off the platform task list and deletes it when it is
    // still there, and takes the sprite out of the sprite layer.
    ~RAdaptAnim() override;

    // The animation's picture; the sprite into the sprite layer at (x, y);
    // the task on the platform list, first run after the delay, then every
    // delay.
    void AddToOwner() override;
    void SetField(const str& name, const str& value) override;

    boost::shared_ptr<TAnimatedSprite> GetSprite() const { return mSprite; }
    // Null once the platform task list has deleted the task.
    RAdaptAnimTask* GetTask() const { return mTask; }
    void ForgetTask() { mTask = nullptr; }
    int GetX() const { return mX; }
    int GetY() const { return mY; }
    bool IsLooping() const { return mLoop; }
    int GetDelay() const { return mDelay; }
    str GetSource() const { return mSource; }

private:
    RAdaptAnimTask* mTask;
    boost::shared_ptr<TAnimatedSprite> mSprite;
    int mX = 0;
    int mY = 0;
    bool mLoop = false;
    int mDelay = 0;
    str mSource;
    bool mAdded = false;
};

#endif  // GK_KIT_ADAPT_RADAPTANIM_H
