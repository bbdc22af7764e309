/*
 * Keeps a stack of order bubbles in three vectors that share one index: the bubbles, their
 * fade-out effects and their tint effects. AddOrder fills a new slot at the back, NextBubble
 * merely moves mCurrent on, and Update does the visible work by comparing each slot's index with
 * mCurrent. Slots are emptied but not erased when a bubble is gone, so an index stays valid until
 * Clear drops them all.
 */
#include "game/customers/vthoughtbubble.h"

#include <cmath>

#include "core/base/color.h"
#include "core/base/vec2.h"
#include "game/app/vvaluemanager.h"
#include "game/scene/valphaeffect.h"
#include "game/scene/vtinteffect.h"

namespace {

const char* const kBubbleAsset = "bubble_single";

int TransitionTime() { return VValueManager::GetInstance()->GetInt("transition_time", 200); }
float Offset() { return VValueManager::GetInstance()->GetReal("thought_offset", 5.0f); }

// One axis of the slide: at most `step` towards the target.
float StepTowards(float from, float to, float step) {
    // The clamp keeps the slide from overshooting: from -5 to 0 in steps of 2 it passes -3 and -1,
    // then lands on exactly 0, so that Update's comparison with the target comes to rest.
    if (from < to) {
        return from + step >= to ? to : from + step;
    }
    return from - step <= to ? to : from - step;
}

}  // namespace

boost::shared_ptr<VThoughtBubble> VThoughtBubble::Create() {
    return boost::static_pointer_cast<VThoughtBubble>((new VThoughtBubble())->GetRef());
}

VThoughtBubble::VThoughtBubble() : VObject(str(), str(), 0) {}

VThoughtBubble::~VThoughtBubble() {}

str VThoughtBubble::StateForMood(int mood) {
    switch (mood) {
        case kContent:
            return "content";
        case kNeutral:
            return "neutral";
        case kAnnoyed:
            return "annoyed";
        case kAngryMood:
            return "angry";
        default:
            return "happy";
    }
}

void VThoughtBubble::AddOrder(boost::shared_ptr<VObject> item, str anchor, bool available) {
    const int t = TransitionTime();
    const float off = Offset();
    const int n = static_cast<int>(mBubbles.size());
    boost::shared_ptr<VObject> bubble = AddAssetLeaf(kBubbleAsset, "default", -n);
    // Leaving before anything is pushed keeps the three vectors the same length.
    if (!bubble) {
        return;
    }
    bubble->SetLayer(-n);
    mBubbles.push_back(Bubble(available ? 0 : 1, bubble));
    bubble->SetPosition(TVec2(-off * n, -off * n));
    if (!available) {
        bubble->mDrawSpec.mTint = TColor(1.0f, 0.75f, 0.75f, 1.0f);
    }
    // Bubbles further back take longer to appear: with t at 200, the first gets 200, the second
    // 300 and the third 400.
    bubble->AddEffect(VAlphaEffect::Create(true, 1.0f, static_cast<unsigned>((t / 2) * n + t), -1.0f, 0));
    // The new fade slot stays empty, which Update reads as a fade-out not yet begun; the fade-in
    // above is not kept there.
    mFadeEffects.resize(n + 1);
    mTintEffects.resize(n + 1);
    if (n > 0) {
        const float intensity =
            VValueManager::GetInstance()->GetProduct("thought_tint", std::sqrt(static_cast<float>(n)), true);
        const TColor towards = available ? TColor(0.0f, 0.0f, 0.0f, 1.0f) : TColor(1.0f, 0.0f, 0.0f, 1.0f);
        boost::shared_ptr<VSpriteEffect> tint =
            VTintEffect::Create(intensity, static_cast<unsigned>(t), towards, 0.0f);
        bubble->AddEffect(tint);
        mTintEffects[n] = tint;
    }
    if (item) {
        // The item becomes the bubble's child before it is attached, because the anchor is one of
        // the bubble's.
        bubble->AddChild(item);
        item->SetLeaf(true);
        item->AttachToAnchor(anchor);
    }
}

bool VThoughtBubble::NextBubble() {
    ++mCurrent;
    // With three bubbles, successive calls return true, true, false.
    return mCurrent < static_cast<int>(mBubbles.size());
}

void VThoughtBubble::SetMood(int mood) {
    const str state = StateForMood(mood);
    for (const Bubble& bubble : mBubbles) {
        // A served bubble that has finished fading leaves a null pointer in its slot.
        if (bubble.second) {
            bubble.second->SwitchState(state, "default");
        }
    }
}

void VThoughtBubble::Clear() {
    RemoveChildren();
    mChildObjects.clear();
    for (const boost::shared_ptr<VSpriteEffect>& effect : mFadeEffects) {
        if (effect) {
            effect->Stop();
        }
    }
    for (const boost::shared_ptr<VSpriteEffect>& effect : mTintEffects) {
        if (effect) {
            effect->Stop();
        }
    }
    mFadeEffects.clear();
    mTintEffects.clear();
    mBubbles.clear();
    mCurrent = 0;
}

void VThoughtBubble::Update(bool paused) {
    const int t = TransitionTime();
    const float off = Offset();
    const float elapsed = static_cast<float>(GetElapsed());
    const int count = static_cast<int>(mBubbles.size());
    for (int i = 0; i < count; ++i) {
        boost::shared_ptr<VObject> bubble = mBubbles[i].second;
        if (!bubble) {
            continue;
        }
        if (i < mCurrent) {
            boost::shared_ptr<VSpriteEffect>& fade = mFadeEffects[i];
            // Second stage of a served bubble: its fade has ended, so it leaves the children and
            // its slot is emptied. The null test above skips the slot from then on, so the emptied
            // fade does not start another.
            if (fade && !fade->InProgress()) {
                bubble->CancelEffects();
                RemoveChild(bubble);
                mBubbles[i].second.reset();
                mTintEffects[i].reset();
                fade.reset();
            } else if (!fade) {
                // First stage: the fade is given the bubble's present alpha, as it may still be
                // fading in. CancelEffects must come before AddEffect, or it would cancel the new
                // fade too.
                fade = VAlphaEffect::Create(false, 1.0f, static_cast<unsigned>(t), bubble->GetAlpha(), 0);
                bubble->CancelEffects();
                mTintEffects[i].reset();
                bubble->AddEffect(fade);
            }
            continue;
        }
        if (mCurrent >= count) {
            continue;
        }
        if (boost::shared_ptr<VTintEffect> tint = boost::dynamic_pointer_cast<VTintEffect>(mTintEffects[i])) {
            if (i == mCurrent) {
                tint->Stop();
                mTintEffects[i].reset();
            } else {
                const int behind = i - mCurrent;
                const float d = behind > 0 ? std::sqrt(static_cast<float>(behind)) : 0.0f;
                tint->SetIntensity(VValueManager::GetInstance()->GetProduct("thought_tint", d, true));
            }
        }
        // Places count from the present front: with an offset of 5 and mCurrent at 1, slot 3
        // belongs at (-10, -10).
        const TVec2 target(-off * (i - mCurrent), -off * (i - mCurrent));
        const TVec2 at = bubble->GetPosition();
        if (at.x != target.x || at.y != target.y) {
            // No transition time: the bubble goes straight to its place.
            if (t <= 0) {
                bubble->SetPosition(target);
            } else {
                // The speed is one offset per transition time: offset 5, elapsed 40 and t 200 move
                // each axis by 1.
                const float step = off * elapsed / static_cast<float>(t);
                bubble->SetPosition(
                    TVec2(StepTowards(at.x, target.x, step), StepTowards(at.y, target.y, step)));
            }
        }
    }
    VObject::Update(paused);
}
