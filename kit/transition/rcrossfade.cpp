#include "kit/transition/rcrossfade.h"

#include "core/platform/platform.h"
#include "core/render/renderer.h"
#include "core/render/texture.h"
#include "core/ui/modalwindow.h"
#include "core/ui/windowmanager.h"
#include "kit/transition/rcrossfaderefresh.h"
#include "kit/util/rutil.h"

RCrossFade::RCrossFade(int code, str luaString, bool fadeIn) : ROverlay(code, luaString), mFadeIn(fadeIn) {
    mDuration = 250;
    TWindowManager* manager = TWindowManager::GetInstance();
    mTarget = manager ? manager->GetTopModalWindow() : nullptr;
    if (mTarget) {
        mTargetId = mTarget->GetId();
        mTargetFlags = mTarget->GetFlags() & 0xFF00u;
        mTargetRect = mTarget->GetRect();
        mSnapshot = RUtil::WindowToTexture(mTarget, true, TColor(1, 1, 1, 1));
    }
    mRefresh = new RCrossFadeRefresh(this);
    if (TPlatform* platform = TPlatform::GetInstance()) {
        platform->AdoptTextureRefreshListener(mRefresh);
        mRefreshAdopted = true;
    }
    if (mTarget) {
        mTarget->SetFlags(0);
    }
}

RCrossFade::~RCrossFade() {
    if (mRefresh) {
        // Still alive (its list tells this cross-fade when it deletes it).
        TPlatform* platform = TPlatform::GetInstance();
        if (!mRefreshAdopted || (platform && platform->OrphanTextureRefreshListener(mRefresh))) {
            delete mRefresh;
        } else {
            mRefresh->DetachFade();
        }
        mRefresh = nullptr;
    }
    mSnapshot.reset();
}

TWindow* RCrossFade::LiveTarget() const {
    if (!mTarget) {
        return nullptr;
    }
    TWindowManager* manager = TWindowManager::GetInstance();
    if (!manager) {
        return nullptr;
    }
    for (TModalWindow* modal : manager->GetModalStack()) {
        if (modal == mTarget && modal->GetId() == mTargetId) {
            return mTarget;
        }
    }
    return nullptr;
}

float RCrossFade::CurrentAlpha() const {
    const float t = GetProgress();
    return mFadeIn ? t : 1.0f - t;
}

void RCrossFade::Draw() {
    ROverlay::Draw();
    if (mSnapshot) {
        TRenderer* renderer = TRenderer::GetInstance();
        const bool enter = !renderer->In2d();
        if (!enter || renderer->Begin2d()) {
            const int x = mTargetRect.left + (mTargetRect.right - mTargetRect.left) / 2;
            const int y = mTargetRect.top + (mTargetRect.bottom - mTargetRect.top) / 2;
            renderer->SetBlendMode(TRenderer::kBlendNormal);
            mSnapshot->DrawSprite(static_cast<float>(x), static_cast<float>(y), CurrentAlpha(), 1.0f, 0.0f,
                                  0);
            if (enter) {
                renderer->End2d();
            }
        }
    }
    UpdateDone();
    if (mDone && mFadeIn) {
        if (TWindow* target = LiveTarget()) {
            if ((target->GetFlags() & 0xFF00u) != mTargetFlags) {
                target->SetFlags(mTargetFlags);
            }
        }
    }
}

void RCrossFade::ForgetRefresh(RCrossFadeRefresh* refresh) {
    if (mRefresh == refresh) {
        mRefresh = nullptr;
    }
}

void RCrossFade::Refresh() {
    TWindow* target = LiveTarget();
    if (!target) {
        return;
    }
    target->SetFlags(mTargetFlags);
    mSnapshot = RUtil::WindowToTexture(target, true, TColor(1, 1, 1, 1));
    target->SetFlags(0);
}
