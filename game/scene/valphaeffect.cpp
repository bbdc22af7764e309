/*
 * Moves one alpha value by elapsed time in OnUpdate and writes it to the sprite on attachment and
 * before each drawing. OnUpdate clears the in-progress flag at the end value, and OnPostRender
 * destroys the effect only afterwards, so the final alpha still reaches the sprite.
 */
#include "game/scene/valphaeffect.h"

#include <algorithm>
#include <climits>

#include "game/scene/vsprite.h"

boost::shared_ptr<VAlphaEffect> VAlphaEffect::Create(bool fadeIn, float amount, unsigned int ms, float start,
                                                     unsigned int delay) {
    return boost::static_pointer_cast<VAlphaEffect>(
        (new VAlphaEffect(fadeIn, amount, ms, start, delay))->GetRef());
}

// The duration is at least 1 because OnUpdate divides by it; a delay above INT_MAX is cut to fit
// the signed counter.
VAlphaEffect::VAlphaEffect(bool fadeIn, float amount, unsigned int ms, float start, unsigned int delay)
    : VSpriteEffect(false),
      mFadeIn(fadeIn),
      mAmount(amount),
      mDuration(ms == 0 ? 1 : ms),
      mAlpha(start < 0 ? (fadeIn ? 0.0f : 1.0f) : start),
      mDelay(delay > static_cast<unsigned int>(INT_MAX) ? INT_MAX : static_cast<int>(delay)) {}

void VAlphaEffect::AddedToSprite(boost::shared_ptr<VSprite> sprite) {
    if (sprite) {
        sprite->SetAlpha(mAlpha);
    }
    VSpriteEffect::AddedToSprite(sprite);
}

bool VAlphaEffect::OnUpdate(bool paused) {
    if (mInProgress) {
        const uint32_t e = GetElapsed();
        const int64_t delay = static_cast<int64_t>(mDelay) - static_cast<int64_t>(e);
        mDelay = delay < INT_MIN ? INT_MIN : static_cast<int>(delay);
        if (mDelay < 1) {
            // An amount of 0.5 over 1000 ms gives a step of 0.05 for 100 ms, so a fade-out from
            // 1.0 needs 2000 ms to reach 0.
            const float step = mAmount * static_cast<float>(e) / static_cast<float>(mDuration);
            if (mFadeIn) {
                mAlpha = std::min(mAmount, mAlpha + step);
                mInProgress = mAlpha < mAmount;
            } else {
                mAlpha = std::max(0.0f, mAlpha - step);
                mInProgress = mAlpha > 0.0f;
            }
        }
    }
    const bool result = mInProgress;
    VSpriteEffect::OnUpdate(paused);
    return result;
}

void VAlphaEffect::OnPreRender(boost::shared_ptr<VSprite> sprite, const TDrawSpec&, int) {
    if (sprite) {
        sprite->SetAlpha(mAlpha);
    }
}

void VAlphaEffect::OnPostRender(boost::shared_ptr<VSprite>, const TDrawSpec&, int) {
    if (!mInProgress) {
        Destroy();
    }
}
