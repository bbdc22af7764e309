/*
 * Fades a picture of the top modal window while the window itself is hidden. The constructor takes
 * the picture, registers a refresh listener and hides the window; Draw paints the picture, and a
 * finished fade-in gives the window its saved flags back. The listener can be deleted by its list
 * or by the destructor here, and mRefresh records whether it still exists.
 */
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
    TWindow* target = manager ? manager->GetTopModalWindow() : nullptr;
    mTarget = TWindowRef(target);
    if (target) {
        // Shown again when done, even when an earlier cross-fade still hides
        // it now: its hidden state is that fade's, not the window's own.
        mTargetFlags = (target->GetFlags() & 0xFF00u) | TWindow::kWindowVisible;
        mTargetRect = target->GetRect();
        mSnapshot = RUtil::WindowToTexture(target, true, TColor(1, 1, 1, 1));
    }
    mRefresh = new RCrossFadeRefresh(this);
    if (TPlatform* platform = TPlatform::GetInstance()) {
        platform->AdoptTextureRefreshListener(mRefresh);
        mRefreshAdopted = true;
    }
    if (target) {
        // Comes after the snapshot, since hiding clears the flags the window is shown by; Refresh
        // keeps the same order.
        target->SetFlags(0);
    }
}

RCrossFade::~RCrossFade() {
    if (mRefresh) {
        // Still alive (its list tells this cross-fade when it deletes it).
        TPlatform* platform = TPlatform::GetInstance();
        // Deleted here only when the platform never took the listener or gives it up now.
        // Otherwise it may outlive this cross-fade and has to be detached from it.
        if (!mRefreshAdopted || (platform && platform->OrphanTextureRefreshListener(mRefresh))) {
            delete mRefresh;
        } else {
            mRefresh->DetachFade();
        }
        mRefresh = nullptr;
    }
    mSnapshot.reset();
}

// A target that has left the modal stack counts as gone, so callers must handle null and leave its
// flags alone.
TWindow* RCrossFade::LiveTarget() const {
    TWindow* target = mTarget.Get();
    TWindowManager* manager = TWindowManager::GetInstance();
    if (!target || !manager) {
        return nullptr;
    }
    for (TModalWindow* modal : manager->GetModalStack()) {
        if (modal == target) {
            return target;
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
        // A 2d section that is already open belongs to the caller: it is used as it is and not
        // ended here.
        const bool enter = !renderer->In2d();
        if (!enter || renderer->Begin2d()) {
            // The sprite is placed by its centre: a target from 100 to 500 across gives x = 300.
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
    // Only a fade-in shows the window again; after a fade-out it stays hidden.
    if (mDone && mFadeIn) {
        if (TWindow* target = LiveTarget()) {
            if ((target->GetFlags() & 0xFF00u) != mTargetFlags) {
                target->SetFlags(mTargetFlags);
            }
        }
    }
}

void RCrossFade::ForgetRefresh(RCrossFadeRefresh* refresh) {
    // Clearing the pointer keeps the destructor from deleting the listener a second time; a call
    // for another listener changes nothing.
    if (mRefresh == refresh) {
        mRefresh = nullptr;
    }
}

void RCrossFade::Refresh() {
    TWindow* target = LiveTarget();
    if (!target) {
        return;
    }
    // The window gets its visible flags back just long enough to be pictured, then is hidden again
    // so that only the snapshot appears.
    target->SetFlags(mTargetFlags);
    mSnapshot = RUtil::WindowToTexture(target, true, TColor(1, 1, 1, 1));
    target->SetFlags(0);
}
