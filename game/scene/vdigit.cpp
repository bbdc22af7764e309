/*
 * Rolls a shown digit towards its target, at most one step per Update, and writes each step into
 * the caption.
 */
#include "game/scene/vdigit.h"

#include <algorithm>

#include "core/platform/clock.h"
#include "game/scene/vluastyle.h"
#include "game/scene/vtextsprite.h"

boost::shared_ptr<VDigit> VDigit::Create(str name, int digit) {
    return boost::static_pointer_cast<VDigit>((new VDigit(name, digit))->GetRef());
}

VDigit::VDigit(str name, int digit) : VObject(name, "digit", 0), mTarget(digit) {}

VDigit::~VDigit() {}

void VDigit::SetDigit(int digit) { mTarget = std::clamp(digit, 0, 9); }

void VDigit::LoadFromTable(boost::shared_ptr<VLuaStyle> definition) {
    VObject::LoadFromTable(definition);
    if (!definition || !definition->Exists()) {
        return;
    }
    if (!mCaption) {
        mCaption = VTextSprite::Create();
        AddChild(mCaption);
    }
    mCaption->LoadFromTable(definition);
    mCaption->SetText("0");
}

void VDigit::Update(bool paused) {
    VObject::Update(paused);
    const uint32_t now = mClock ? mClock->GetTime() : 0;
    // Unsigned subtraction stays right when the clock wraps. mLastStep moves only on a step, so a
    // digit that has rested for 31 ms steps at once for a new target.
    if (mStepped && now - mLastStep < kStepInterval) {
        return;
    }
    if (mShown == mTarget) {
        return;
    }
    // From -1 with target 2 the caption shows 0, 1, 2 over three steps; a late update still makes
    // a single step.
    mShown += mTarget < mShown ? -1 : 1;
    if (mCaption) {
        mCaption->SetText(str::getFormatted("%i", mShown));
    }
    mLastStep = now;
    mStepped = true;
}
