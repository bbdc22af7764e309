/*
 * Wipes a sprite in or out by moving one edge of the renderer's clipping rectangle across it.
 * OnUpdate advances the progress, OnPreDraw saves the current clip and sets the one ClipFor
 * computes, and OnPostDraw restores the saved clip and ends the effect once the progress is full.
 * The saved clip is a single member, so each OnPreDraw needs its OnPostDraw before the next one.
 */
#include "game/scene/vwipeeffect.h"

#include <algorithm>
#include <cstdint>

#include "core/render/renderer.h"
#include "game/scene/vsprite.h"

boost::shared_ptr<VWipeEffect> VWipeEffect::Create(eWipeDirection direction, bool reveal, unsigned int ms) {
    return boost::static_pointer_cast<VWipeEffect>((new VWipeEffect(direction, reveal, ms))->GetRef());
}

VWipeEffect::VWipeEffect(eWipeDirection direction, bool reveal, unsigned int ms)
    : VSpriteEffect(false), mDirection(direction), mDuration(ms == 0 ? 1 : ms), mReveal(reveal) {}

bool VWipeEffect::OnUpdate(bool paused) {
    mProgress = std::min(1.0f, mProgress + static_cast<float>(GetElapsed()) / static_cast<float>(mDuration));
    return VSpriteEffect::OnUpdate(paused);
}

TURect VWipeEffect::ClipFor(const TRect& sprite, const TURect& saved) const {
    // Signed 64-bit edges: a sprite partly off the screen has negative ones.
    int64_t left = saved.left, top = saved.top, right = saved.right, bottom = saved.bottom;
    const int64_t h = static_cast<int64_t>(sprite.bottom) - sprite.top;
    const int64_t w = static_cast<int64_t>(sprite.right) - sprite.left;
    // For a sprite from 100 to 300 at progress 0.25, down is 150 and up is 250. A downward reveal
    // then sets bottom to 150, while a downward wipe without reveal sets top to 150.
    const int64_t down = sprite.top + static_cast<int64_t>(static_cast<double>(h) * mProgress);
    const int64_t up = sprite.bottom - static_cast<int64_t>(static_cast<double>(h) * mProgress);
    const int64_t rightward = sprite.left + static_cast<int64_t>(static_cast<double>(w) * mProgress);
    const int64_t leftward = sprite.right - static_cast<int64_t>(static_cast<double>(w) * mProgress);
    switch (mDirection) {
        case kWipeDown:
            (mReveal ? bottom : top) = down;
            break;
        case kWipeUp:
            (mReveal ? top : bottom) = up;
            break;
        case kWipeRight:
            (mReveal ? right : left) = rightward;
            break;
        case kWipeLeft:
            (mReveal ? left : right) = leftward;
            break;
    }
    // Within the saved rectangle; an empty result keeps its left-top corner.
    left = std::max<int64_t>(left, saved.left);
    top = std::max<int64_t>(top, saved.top);
    right = std::min<int64_t>(right, saved.right);
    bottom = std::min<int64_t>(bottom, saved.bottom);
    // A moved edge can lie beyond the far side of the saved clip. With a saved range of 0 to 800
    // and left at 900, left becomes 800 and right stays 800: an empty range, not an inverted one.
    // Every edge ends up inside the unsigned saved rectangle, so the casts below cannot wrap.
    left = std::min<int64_t>(left, saved.right);
    top = std::min<int64_t>(top, saved.bottom);
    right = std::max(right, left);
    bottom = std::max(bottom, top);
    return TURect(static_cast<unsigned int>(left), static_cast<unsigned int>(top),
                  static_cast<unsigned int>(right), static_cast<unsigned int>(bottom));
}

void VWipeEffect::OnPreDraw(boost::shared_ptr<VSprite> sprite, const TDrawSpec& spec, int depth) {
    TRenderer* renderer = TRenderer::GetInstance();
    // Saved before the null check because OnPostDraw restores it whether or not there is a sprite.
    mSavedClip = renderer->GetClippingRectangle();
    if (!sprite) {
        return;
    }
    // The sprite's rectangle is in the viewport's coordinates (the window's
    // client area); the clip is in screen pixels.
    TRect viewport;
    renderer->GetViewport(&viewport);
    TRect rect = sprite->GetRect(spec, depth);
    rect.left += viewport.left;
    rect.right += viewport.left;
    rect.top += viewport.top;
    rect.bottom += viewport.top;
    renderer->SetClippingRectangle(ClipFor(rect, mSavedClip));
}

void VWipeEffect::OnPostDraw(boost::shared_ptr<VSprite> sprite, const TDrawSpec&, int) {
    TRenderer::GetInstance()->SetClippingRectangle(mSavedClip);
    // The end is decided after drawing, so the state at full progress is drawn once before the
    // effect goes.
    mInProgress = mProgress < 1.0f;
    if (!mInProgress) {
        Destroy();
        // Without the effect's clip the sprite would show whole again, so a wipe without reveal
        // has to hide it.
        if (!mReveal && sprite) {
            sprite->SetVisible(false);
        }
    }
}
