/*
 * Blends a sprite's tint toward a colour while it is drawn and puts the old tint back afterwards.
 * OnUpdate moves the intensity, OnPreRender multiplies the resulting factors into the sprite's
 * draw spec, and OnPostRender divides them out again. The saved tint and the count are shared by
 * all tint effects, so pre- and post-render calls must pair up in nested order, with no intensity
 * change between them.
 */
#include "game/scene/vtinteffect.h"

#include <algorithm>
#include <cmath>

#include "game/scene/vsprite.h"

TColor VTintEffect::mOldTint;
int VTintEffect::mTintCount = 0;

boost::shared_ptr<VTintEffect> VTintEffect::Create(float target, unsigned int ms, TColor const& colour,
                                                   float start) {
    return boost::static_pointer_cast<VTintEffect>((new VTintEffect(target, ms, colour, start))->GetRef());
}

VTintEffect::VTintEffect(float target, unsigned int ms, TColor const& colour, float start)
    : VSpriteEffect(true), mIntensity(start), mTarget(target), mDuration(ms == 0 ? 1 : ms), mColor(colour) {
    UpdateRate();
}

// From 0.5 to 0.6 the rate is max(0.6, 0.1) = 0.6, so that move takes a sixth of the duration.
// From 1 to 0.25 it is 0.75 and takes the whole of it.
void VTintEffect::UpdateRate() { mRate = std::max(mTarget, std::fabs(mIntensity - mTarget)); }

void VTintEffect::SetIntensity(float target) {
    mTarget = target;
    UpdateRate();
}

void VTintEffect::SetCurrentIntensity(float intensity) {
    mIntensity = intensity;
    UpdateRate();
}

bool VTintEffect::OnUpdate(bool paused) {
    const float e = static_cast<float>(GetElapsed());
    // Never a rate of 0 while there is something left to move: a tint to 0
    // (or one stopped at 0 target) would otherwise stand still for ever.
    const float rate = mRate > 0.0f ? mRate : 1.0f;
    const float step = rate * e / static_cast<float>(mDuration);
    if (mInProgress) {
        if (mIntensity < mTarget) {
            mIntensity = std::min(mTarget, mIntensity + step);
        } else if (mIntensity > mTarget) {
            mIntensity = std::max(mTarget, mIntensity - step);
        }
    } else {
        // Tested before the step, so the update that reaches 0 still goes through the normal
        // return and the following one destroys the effect.
        if (mIntensity <= 0.0f) {
            Destroy();
            VSpriteEffect::OnUpdate(paused);
            return false;
        }
        mIntensity = std::max(0.0f, mIntensity - step);
    }
    return VSpriteEffect::OnUpdate(paused);
}

void VTintEffect::OnPreRender(boost::shared_ptr<VSprite> sprite, const TDrawSpec&, int) {
    if (!sprite) {
        return;
    }
    TColor& tint = sprite->mDrawSpec.mTint;
    if (mTintCount == 0) {
        mOldTint = tint;
    }
    // The factors start from the saved tint, not the current one, so OnPostRender can compute the
    // same values again. With an old component of 1 and two full tints of 0.5, the component goes
    // 0.5, 0.25, then back to 0.5 and 1.
    float r = Factor(mOldTint.r, mColor.r);
    float g = Factor(mOldTint.g, mColor.g);
    float b = Factor(mOldTint.b, mColor.b);
    if (mTintCount > 0) {
        r *= tint.r;
        g *= tint.g;
        b *= tint.b;
    }
    tint = TColor(r, g, b, 1.0f);
    ++mTintCount;
}

void VTintEffect::OnPostRender(boost::shared_ptr<VSprite> sprite, const TDrawSpec&, int) {
    if (!sprite) {
        return;
    }
    if (mTintCount > 0) {
        --mTintCount;
    }
    TColor& tint = sprite->mDrawSpec.mTint;
    if (mTintCount == 0) {
        tint = mOldTint;
        return;
    }
    const float r = Factor(mOldTint.r, mColor.r);
    const float g = Factor(mOldTint.g, mColor.g);
    const float b = Factor(mOldTint.b, mColor.b);
    // A factor of 0 cannot be divided out, so that component falls back to the saved tint.
    tint = TColor(r != 0.0f ? tint.r / r : mOldTint.r, g != 0.0f ? tint.g / g : mOldTint.g,
                  b != 0.0f ? tint.b / b : mOldTint.b, 1.0f);
}
