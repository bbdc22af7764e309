#include "kit/window/vtintwindow.h"

#include <cmath>

#include "core/ui/modalwindow.h"
#include "core/ui/windowstyle.h"
#include "kit/util/rscreeninvalidator.h"
#include "kit/util/rutil.h"

TWindow* VTintWindowDynamicCreate() { return new VTintWindow; }

VTintWindow::VTintWindow() : mColor(0, 0, 0, 0), mInvalidator(new RScreenInvalidator) {
    mInvalidator->SetOwnerSlot(&mInvalidator);
}

VTintWindow::~VTintWindow() {
    if (!mInvalidator) {
        return;  // its modal window's task list has deleted it
    }
    if (!mInvalidatorAdopted) {
        // Never adopted by a modal window: it is this window's own.
        delete mInvalidator;
        return;
    }
    // Still alive, so the modal window that adopted it (whose task list
    // deletes it when the modal window goes) normally is too; the handle
    // says so for certain.
    TModalWindow* owner = mInvalidatorOwner.GetAs<TModalWindow>();
    if (!owner) {
        mInvalidator->SetOwnerSlot(nullptr);
    } else if (owner->OrphanTask(mInvalidator)) {
        delete mInvalidator;
    } else {
        mInvalidator->SetOwnerSlot(nullptr);
    }
}

TWindowClassId VTintWindow::ClassId() { return FactoryId(&VTintWindowDynamicCreate); }

const char* VTintWindow::GetTypeName() { return "VTintWindow"; }

bool VTintWindow::IsKindOf(TWindowClassId id) { return id == ClassId() || TWindow::IsKindOf(id); }

bool VTintWindow::OnNewParent() { return TWindow::OnNewParent(); }

void VTintWindow::PostChildrenInit(TWindowStyle& style) {
    TWindow::PostChildrenInit(style);
    mColor = style.GetColor("color", TColor(0, 0, 0, 1));
    mFade = style.GetBool("fade", false);
    mTime = static_cast<float>(style.GetNumber("time", 500.0));
    if (TModalWindow* modal = FindParentModal()) {
        if (mInvalidator && !mInvalidatorAdopted) {
            modal->AdoptTask(mInvalidator);
            mInvalidatorOwner = TWindowRef(modal);
            mInvalidatorAdopted = true;
        }
    }
}

TColor VTintWindow::CurrentColor() {
    if (!mFade) {
        return mColor;
    }
    TModalWindow* modal = FindParentModal();
    if (!modal) {
        return TColor(mColor.r, mColor.g, mColor.b, 0.0f);
    }
    const uint32_t now = modal->GetClock()->GetTime();
    if (!mFadeStartTaken) {
        mFadeStart = now;
        mFadeStartTaken = true;
    }
    float t = static_cast<float>(now - mFadeStart) / mTime;
    if (!(t < 1.0f)) {
        t = 1.0f;  // over, or a time of 0
    }
    TColor c = mColor;
    c.a = mFadingIn ? t * mColor.a : (1.0f - t) * mColor.a;
    return c;
}

void VTintWindow::Draw() {
    if (mFade && !FindParentModal()) {
        return;
    }
    const TColor c = CurrentColor();
    RUtil::FillRect(TRect(0, 0, static_cast<int>(GetWindowWidth()), static_cast<int>(GetWindowHeight())), c);
}

void VTintWindow::TintOff() {
    if (!mFade) {
        return;
    }
    mFadingIn = !mFadingIn;
    mFadeStartTaken = false;
}
