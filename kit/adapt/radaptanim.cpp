/*
 * Places an animated sprite in the owner's sprite layer and leaves starting it to a platform task.
 * The constructor makes both, SetField sets them up, AddToOwner hands them over once, and the
 * destructor takes them back.
 */
#include "kit/adapt/radaptanim.h"

#include "core/platform/platform.h"
#include "core/sprite/animatedsprite.h"
#include "core/sprite/animatedtexture.h"
#include "kit/adapt/radapt.h"
#include "kit/adapt/radaptanimtask.h"
#include "kit/window/rspritelayer.h"

RAdaptAnim::RAdaptAnim() : mTask(nullptr), mSprite(TAnimatedSprite::Create(0)), mSource("") {
    mTask = new RAdaptAnimTask(this);
}

RAdaptAnim::~RAdaptAnim() {
    if (mTask) {
        // Detaching first keeps the task's destructor from calling ForgetTask on this object.
        mTask->Detach();
        DeletePlatformTask(mTask);
        mTask = nullptr;
    }
    if (mAdded && mOwner) {
        if (RSpriteLayer* layer = mOwner->GetSpriteLayer()) {
            layer->RemoveSprite(mSprite);
        }
    }
    mSprite.reset();
}

void RAdaptAnim::SetField(const str& name, const str& value) {
    if (name == str("x")) {
        mX = value.to_int();
    } else if (name == str("y")) {
        mY = value.to_int();
    } else if (name == str("source")) {
        mSource = value;
    } else if (name == str("loop")) {
        mLoop = value == str("1");
    } else if (name == str("delay")) {
        mDelay = value.to_int();
    }
}

void RAdaptAnim::AddToOwner() {
    if (!mOwner || mAdded) {
        return;
    }
    RSpriteLayer* layer = mOwner->GetSpriteLayer();
    if (!layer) {
        return;  // nowhere to show it
    }
    mSprite->SetTexture(TAnimatedTexture::Get(mSource, str(""), str("")));
    layer->AddSprite(mSprite);
    // The matrix's third row holds the translation: x 40 and y 25 give (40, 25, 1).
    mSprite->mDrawSpec.mMatrix.m[2] = TVec3(static_cast<float>(mX), static_cast<float>(mY), 1.0f);
    mAdded = true;
    TPlatform* platform = TPlatform::GetInstance();
    if (mTask && platform) {
        // A negative delay counts as none: -50 becomes 0, where the bare cast would give a huge
        // unsigned wait.
        mTask->SetDelay(static_cast<unsigned>(mDelay > 0 ? mDelay : 0), true, true, false);
        platform->AdoptTask(mTask);
    }
}
