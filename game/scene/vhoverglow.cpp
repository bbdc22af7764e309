/*
 * Brightens a sprite while the pointer is over it. AddedToSprite hooks a listener to the sprite,
 * the listener sets the hover and rising flags, OnUpdate turns them into an intensity and
 * OnPostRender draws the sprite again with it. After a stop the intensity fades to 0, and the
 * following post-render pass marks the effect destroyed.
 */
#include "game/scene/vhoverglow.h"

#include <algorithm>

#include "core/render/renderer.h"
#include "game/scene/vsprite.h"

// The link back to the glow is weak because the glow holds the listener; a shared pointer would
// keep both alive. An event that comes after the glow is gone does nothing.
void VHoverGlow::VHoverListener::OnMouseEnter(boost::shared_ptr<VSprite>) {
    if (boost::shared_ptr<VHoverGlow> glow = mGlow.lock()) {
        glow->SetHovering(true);
        glow->SetRising(true);
    }
}

void VHoverGlow::VHoverListener::OnMouseLeave(boost::shared_ptr<VSprite>) {
    if (boost::shared_ptr<VHoverGlow> glow = mGlow.lock()) {
        glow->SetHovering(false);
    }
}

boost::shared_ptr<VHoverGlow> VHoverGlow::Create(float peak, bool recursive, bool spreadX, bool spreadY) {
    return boost::static_pointer_cast<VHoverGlow>(
        (new VHoverGlow(peak, recursive, spreadX, spreadY))->GetRef());
}

VHoverGlow::VHoverGlow(float peak, bool recursive, bool spreadX, bool spreadY)
    : VSpriteEffect(recursive), mSpreadX(spreadX), mSpreadY(spreadY), mPeak(peak) {}

void VHoverGlow::AddedToSprite(boost::shared_ptr<VSprite> sprite) {
    if (!mListener && sprite) {
        // Made through GetRef, which owns it, as every listener is.
        mListener = boost::static_pointer_cast<VHoverListener>(
            (new VHoverListener(boost::static_pointer_cast<VHoverGlow>(GetRef())))->GetRef());
        sprite->AddListener(mListener);
    }
    VSpriteEffect::AddedToSprite(sprite);
}

void VHoverGlow::RemovedFromSprite(boost::shared_ptr<VSprite> sprite) {
    if (mListener && sprite) {
        sprite->RemoveListener(mListener);
    }
    VSpriteEffect::RemovedFromSprite(sprite);
}

bool VHoverGlow::OnUpdate(bool paused) {
    // A full rise or fall takes 100 ms: 25 ms move the intensity by a quarter of the peak.
    const float step = mPeak * static_cast<float>(GetElapsed()) / 100.0f;
    // The rising flag outlasts the pointer: after a brief touch that ends at 0.3 of the peak, the
    // glow still climbs to the peak before it fades.
    if (mInProgress && (mRising || (mHovering && mIntensity < mPeak))) {
        mIntensity = std::min(mPeak, mIntensity + step);
        if (mIntensity >= mPeak) {
            mRising = false;
        }
    } else if (mInProgress && mHovering) {
        // At the peak while the pointer stays.
    } else {
        mIntensity = std::max(0.0f, mIntensity - step);
    }
    const bool result = mInProgress || mIntensity > 0.0f;
    VSpriteEffect::OnUpdate(paused);
    return result;
}

void VHoverGlow::OnPostRender(boost::shared_ptr<VSprite> sprite, const TDrawSpec& spec, int) {
    if (sprite && mIntensity > 0.0f) {
        static const float kOffsets[4][2] = {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}};
        // With one spread off, the copies coincide along that axis; with both off, all four land
        // on one spot and their light adds up.
        for (const float* offset : kOffsets) {
            TDrawSpec glow(TVec2(mSpreadX ? offset[0] : 0.0f, mSpreadY ? offset[1] : 0.0f), mIntensity, 1, 0);
            glow.mBlendMode = TRenderer::kBlendAdditive;
            sprite->Draw(glow.GetRelative(spec), 0);
        }
    }
    mDestroyed = !mInProgress && mIntensity <= 0.0f;
}
