/*
 * Works in two steps: OnUpdate turns elapsed time into one progress value shared by the attached
 * sprites, and OnPreDraw places each sprite between its own recorded start and the common target.
 * The end is acted on in OnPreDraw, after the sprite has been put on the target.
 */
#include "game/scene/vspritemove.h"

#include <algorithm>

#include "game/scene/vsprite.h"

boost::shared_ptr<VSpriteMove> VSpriteMove::Create(TVec2 target, unsigned int ms, float acceleration,
                                                   unsigned int delay) {
    return boost::static_pointer_cast<VSpriteMove>(
        (new VSpriteMove(target, ms, acceleration, delay))->GetRef());
}

VSpriteMove::VSpriteMove(TVec2 target, unsigned int ms, float acceleration, unsigned int delay)
    : VSpriteEffect(false),
      mTarget(target),
      mDelay(static_cast<float>(delay)),
      mDuration(static_cast<float>(ms == 0 ? 1 : ms)),
      mAcceleration(acceleration),
      mStartSpeed(1.0f - 0.5f * acceleration) {}

void VSpriteMove::AddedToSprite(boost::shared_ptr<VSprite> sprite) {
    VSpriteEffect::AddedToSprite(sprite);
    if (sprite) {
        // The weak key does not keep the sprite alive; attaching the same sprite again overwrites
        // its start.
        mStarts[sprite] = sprite->GetPosition();
    }
}

bool VSpriteMove::OnUpdate(bool paused) {
    mElapsed += static_cast<float>(GetElapsed());
    // During the delay the quotient is negative and is clamped to 0.
    const float u = std::max(0.0f, std::min(1.0f, (mElapsed - mDelay) / mDuration));
    // Halfway (u = 0.5), acceleration 2 gives 0.25 and acceleration -2 gives 0.75.
    mProgress = std::min(1.0f, u * mStartSpeed + 0.5f * mAcceleration * u * u);
    return VSpriteEffect::OnUpdate(paused);
}

void VSpriteMove::OnPreDraw(boost::shared_ptr<VSprite> sprite, const TDrawSpec&, int) {
    if (sprite) {
        StartMap::const_iterator start = mStarts.find(sprite);
        if (start != mStarts.end()) {
            if (mProgress >= 1.0f) {
                sprite->SetPosition(mTarget);
            } else {
                const TVec2& from = start->second;
                sprite->SetPosition(TVec2(from.x + (mTarget.x - from.x) * mProgress,
                                          from.y + (mTarget.y - from.y) * mProgress));
            }
        }
    }
    mInProgress = mProgress < 1.0f;
    if (!mInProgress) {
        Destroy();
    }
}
