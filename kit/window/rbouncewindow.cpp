/*
 * Glides a window to a target by shrinking the distance left along sin(x) / x. SetTargetPos stores
 * both end points and clears the start time and progress; the next tick stamps the start time, and
 * later ticks turn elapsed time into progress mT and place the window. Once mT reaches 1 the
 * window snaps to the target, OnReachedTarget runs, and further ticks leave it alone until a new
 * target resets mT.
 */
#include "kit/window/rbouncewindow.h"

#include <climits>
#include <cmath>

#include "core/ui/windowmanager.h"
#include "core/ui/windowstyle.h"

const TPoint RBounceWindow::BOUNCEWINDOW_INVALID_POS(INT_MIN, INT_MIN);
const float RBounceWindow::BOUNCEWINDOW_DEFAULT_FUNCMIN = 0.0f;
const float RBounceWindow::BOUNCEWINDOW_DEFAULT_FUNCMAX = 3.1415927f;

TWindow* RBounceWindowDynamicCreate() { return new RBounceWindow; }

RBounceWindow::RBounceWindow()
    : mStartPos(0, 0),
      mTargetPos(BOUNCEWINDOW_INVALID_POS),
      mFuncMin(BOUNCEWINDOW_DEFAULT_FUNCMIN),
      mFuncMax(BOUNCEWINDOW_DEFAULT_FUNCMAX) {}

RBounceWindow::~RBounceWindow() {}

TWindowClassId RBounceWindow::ClassId() { return FactoryId(&RBounceWindowDynamicCreate); }

const char* RBounceWindow::GetTypeName() { return "RBounceWindow"; }

bool RBounceWindow::IsKindOf(TWindowClassId id) { return id == ClassId() || RWindow::IsKindOf(id); }

void RBounceWindow::PostChildrenInit(TWindowStyle& style) {
    RWindow::PostChildrenInit(style);
    mStartPos = TPoint(mRect.left, mRect.top);
    mTargetPos.x = style.GetInt("targetposx", mRect.left);
    mTargetPos.y = style.GetInt("targetposy", mRect.top);
    mBounceLength = static_cast<uint32_t>(style.GetInt("bouncelen", 500));
    mFuncMin = static_cast<float>(style.GetNumber("funcmin", BOUNCEWINDOW_DEFAULT_FUNCMIN));
    mFuncMax = static_cast<float>(style.GetNumber("funcmax", BOUNCEWINDOW_DEFAULT_FUNCMAX));
    mBounceFunction = StringToFunction(style.GetString("bouncefunc", str("sincx")));
    // mTargetPos already equals this point, so SetTargetPos returns early and only the timer is
    // set; the start stored above is what the glide uses.
    Initialize(mTargetPos);
}

void RBounceWindow::SetTargetPos(TPoint target) {
    GetWindowAnim();
    if (target == mTargetPos) {
        return;
    }
    if (mMoving) {
        OnReachedTarget();
    }
    OnSetTarget();
    mStartPos = TPoint(mRect.left, mRect.top);
    mTargetPos = target;
    mBounceStartTime = 0;
    mT = 0.0f;
}

void RBounceWindow::Initialize(TPoint target) {
    SetTargetPos(target);
    StartWindowAnimation(16, true, true, false);
}

void RBounceWindow::OnSetTarget() { mMoving = true; }

void RBounceWindow::OnReachedTarget() { mMoving = false; }

// Gives the share of the distance still to go. With the default range, halfway through x is -pi/2
// and the result about 0.64; "sincpix" gives about -0.2 there, which puts the window past its
// target.
float RBounceWindow::BounceFunctionValue() {
    float x = (mFuncMin - mFuncMax) * mT;
    if (mBounceFunction == kSincPiX) {
        x = x * BOUNCEWINDOW_DEFAULT_FUNCMAX;
    }
    if (x == 0.0f) {
        return 1.0f;  // the curve's limit; 0 / 0 would move the window to NaN
    }
    const double dx = x;
    return static_cast<float>(std::sin(dx) / dx);
}

int RBounceWindow::StringToFunction(str name) {
    name.downcase();
    if (name == str("sincpix")) {
        return kSincPiX;
    }
    return kSincX;
}

namespace {

// target - trunc((target - start) * f), in 64 bits so far-off points cannot
// overflow, held within the int range.
int32_t GlideCoordinate(int32_t start, int32_t target, float f) {
    // From 100 to 300 with f at 0.64 the span is 200, 128 of it remains, and the result is 172.
    const float span = static_cast<float>(static_cast<int64_t>(target) - start);
    const double moved = std::trunc(static_cast<double>(span * f));
    const double value = static_cast<double>(target) - moved;
    // Negated so that NaN, which fails every comparison, ends here too and never reaches the
    // integer cast.
    if (!(value >= INT_MIN)) return INT_MIN;
    if (value > INT_MAX) return INT_MAX;
    return static_cast<int32_t>(value);
}

}  // namespace

bool RBounceWindow::OnTaskAnimate() {
    RWindow::OnTaskAnimate();
    if (mT >= 1.0f || mTargetPos == BOUNCEWINDOW_INVALID_POS) {
        return true;
    }
    // Zero means not stamped yet, so the glide is timed from its first tick rather than from the
    // SetTargetPos call.
    if (mBounceStartTime == 0) {
        mBounceStartTime = mLastTickTime;
    }
    mT = (static_cast<float>(mLastTickTime) - static_cast<float>(mBounceStartTime)) /
         static_cast<float>(mBounceLength);
    if (mT > 0.0f && mT < 1.0f) {
        const float f = BounceFunctionValue();
        const int32_t x = GlideCoordinate(mStartPos.x, mTargetPos.x, f);
        const int32_t y = GlideCoordinate(mStartPos.y, mTargetPos.y, f);
        if (x != mRect.left || y != mRect.top) {
            if (TWindowManager* manager = TWindowManager::GetInstance()) {
                manager->InvalidateScreen();
            }
        }
        SetWindowPos(x, y);
    } else {
        // The stamping tick has mT at 0 and holds the start. The end needs the exact target
        // because the curve need not finish at 0: "sincpix" is still at about -0.04.
        const TPoint at = mT == 0.0f ? mStartPos : mTargetPos;
        SetWindowPos(at.x, at.y);
        if (mT >= 1.0f) {
            OnReachedTarget();
        }
    }
    return true;
}
