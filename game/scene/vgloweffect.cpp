/*
 * Works out a rising and falling intensity in OnUpdate and draws the sprite again with it in
 * OnPostRender. While mInProgress is set the intensity follows mAccumulated; once it is cleared,
 * OnUpdate lowers the intensity to 0 and the update after that destroys the effect.
 */
#include "game/scene/vgloweffect.h"

#include <algorithm>
#include <cmath>

#include "core/render/renderer.h"
#include "game/scene/vsprite.h"

boost::shared_ptr<VGlowEffect> VGlowEffect::Create(float peak, unsigned int period, float count,
                                                   float acceleration) {
    return boost::static_pointer_cast<VGlowEffect>(
        (new VGlowEffect(peak, period, count, acceleration))->GetRef());
}

VGlowEffect::VGlowEffect(float peak, unsigned int period, float count, float acceleration)
    : VSpriteEffect(true),
      mPeak(peak),
      mPeriod(period == 0 ? 1 : period),
      mCount(count),
      mAcceleration(acceleration) {}

bool VGlowEffect::OnUpdate(bool paused) {
    const uint32_t e = GetElapsed();
    if (mInProgress) {
        const double ms = static_cast<double>(e);
        // A negative acceleration slows the glow's time down to standing
        // still, never backwards.
        const double extra = std::trunc(0.5 * static_cast<double>(mAcceleration) * ms * ms);
        // With 20 ms and an acceleration of 0.25 the extra is 0.5 * 0.25 * 400 = 50, so the glow's
        // time moves on by 70; with -0.25 the sum is -30 and becomes 0. The upper bound keeps the
        // cast to 32 bits within range.
        const double step = std::max(0.0, std::min(ms + extra, 4294967295.0));
        mAccumulated += static_cast<uint32_t>(step);
        if (mCount > 0 && static_cast<float>(mAccumulated) / static_cast<float>(mPeriod) > mCount) {
            mInProgress = false;
        } else {
            const uint32_t q = mAccumulated / mPeriod;
            const uint32_t r = mAccumulated % mPeriod;
            const float part = mPeak * static_cast<float>(r) / static_cast<float>(mPeriod);
            // Even periods rise and odd ones fall. At peak 0.8 and period 1000, an accumulated 250
            // gives 0.2 and 1250 gives 0.8 - 0.2 = 0.6.
            mIntensity = (q % 2 == 0) ? part : mPeak - part;
        }
    } else {
        if (mIntensity <= 0.0f) {
            Destroy();
            VSpriteEffect::OnUpdate(paused);
            return false;
        }
        mIntensity = std::max(0.0f, mIntensity - mPeak * static_cast<float>(e) / static_cast<float>(mPeriod));
    }
    return VSpriteEffect::OnUpdate(paused);
}

void VGlowEffect::OnPostRender(boost::shared_ptr<VSprite> sprite, const TDrawSpec& spec, int) {
    if (!sprite || mIntensity <= 0.0f) {
        return;
    }
    TDrawSpec glow(TVec2(0, 0), mIntensity, 1, 0);
    glow.mBlendMode = TRenderer::kBlendAdditive;
    sprite->Draw(glow.GetRelative(spec), 0);
}
