// VSpriteMove: a timed move of each sprite it is attached to from where the
// sprite stood at the attachment to a target (in the parent's coordinates),
// after a delay, with acceleration: 0 moves evenly, 2 starts slowly, -2 ends
// slowly. The sprite ends exactly on the target and the effect destroys
// itself there. Not recursive.
#ifndef GAME_SCENE_VSPRITEMOVE_H
#define GAME_SCENE_VSPRITEMOVE_H

#include <map>

#include <boost/shared_ptr.hpp>
#include <boost/smart_ptr/owner_less.hpp>
#include <boost/weak_ptr.hpp>

#include "core/base/vec2.h"
#include "game/scene/vspriteeffect.h"

class VSpriteMove : public VSpriteEffect {
public:
    // A duration of 0 counts as 1 ms.
    static boost::shared_ptr<VSpriteMove> Create(TVec2 target, unsigned int ms, float acceleration,
                                                 unsigned int delay);
    VSpriteMove(TVec2 target, unsigned int ms, float acceleration, unsigned int delay);

    // Records the sprite's position as its start.
    void AddedToSprite(boost::shared_ptr<VSprite> sprite) override;
    // progress = min(1, u * (1 - a / 2) + a / 2 * u * u), u the part of the
    // duration passed since the delay (0..1); true.
    bool OnUpdate(bool paused) override;
    // Places the sprite at its start + (target - start) * progress.
    void OnPreDraw(boost::shared_ptr<VSprite> sprite, const TDrawSpec& spec, int depth) override;

    float GetProgress() const { return mProgress; }

private:
    typedef std::map<boost::weak_ptr<VSprite>, TVec2, boost::owner_less<boost::weak_ptr<VSprite>>> StartMap;

    TVec2 mTarget;
    StartMap mStarts;
    float mDelay;
    float mDuration;
    float mProgress = 0.0f;
    float mElapsed = 0.0f;
    float mAcceleration;
    float mStartSpeed;
};

#endif  // GAME_SCENE_VSPRITEMOVE_H
