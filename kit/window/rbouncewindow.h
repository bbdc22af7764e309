// RBounceWindow: a kit window that glides from where it stands to a target
// point along a sinc curve and arrives after a fixed time on its window
// clock. "sincx" eases into the target without overshooting; "sincpix"
// swings past it and back, then snaps onto it.
//
// Derived windows override OnSetTarget and OnReachedTarget to react to the
// start and the end of a glide. The glide needs the window's animation
// task, so SetTargetPos is for windows inside a modal window.
#ifndef GK_KIT_WINDOW_RBOUNCEWINDOW_H
#define GK_KIT_WINDOW_RBOUNCEWINDOW_H

#include <cstdint>

#include "core/base/point.h"
#include "kit/window/rwindow.h"

// The factory: a new RBounceWindow.
TWindow* RBounceWindowDynamicCreate();

class RBounceWindow : public RWindow {
public:
    // No target set: (INT_MIN, INT_MIN).
    static const TPoint BOUNCEWINDOW_INVALID_POS;
    static const float BOUNCEWINDOW_DEFAULT_FUNCMIN;  // 0
    static const float BOUNCEWINDOW_DEFAULT_FUNCMAX;  // pi, also the factor of "sincpix"

    enum EBounceFunction { kSincX = 0, kSincPiX = 1 };

    // Start (0, 0), no target, 500 ms, funcmin 0, funcmax pi, progress 0,
    // "sincx", not moving.
    RBounceWindow();
    ~RBounceWindow() override;

    static TWindowClassId ClassId();
    // "RBounceWindow".
    const char* GetTypeName() override;
    bool IsKindOf(TWindowClassId id) override;

    // RWindow::PostChildrenInit; the start becomes the window's top-left;
    // then "targetposx" and "targetposy" (the current left and top),
    // "bouncelen" (500 ms), "funcmin" (0), "funcmax" (pi) and "bouncefunc"
    // ("sincx") are stored; then Initialize(target). The glide the style
    // sets up starts without OnSetTarget and ends with OnReachedTarget.
    void PostChildrenInit(TWindowStyle& style) override;
    // One step of the glide (after RWindow's bookkeeping); always true.
    bool OnTaskAnimate() override;

    // Starts a glide from the current top-left to the target (parent
    // coordinates). The current target again changes nothing; a glide cut
    // short ends with OnReachedTarget before OnSetTarget starts the new one.
    void SetTargetPos(TPoint target);
    // SetTargetPos, then the animation re-timed: 16 ms, repeating, from
    // now, no catch-up.
    void Initialize(TPoint target);
    // Sets the moving flag; derived windows react to a glide's start.
    virtual void OnSetTarget();
    // Clears it; derived windows react to a glide's end.
    virtual void OnReachedTarget();

    // sin(x) / x (in double precision, rounded to float) for x = (funcmin -
    // funcmax) * progress, times pi for "sincpix"; 1 where x is 0.
    float BounceFunctionValue();
    // "sincx" 0, "sincpix" 1 (after lower-casing), anything else 0.
    static int StringToFunction(str name);

    TPoint GetStartPos() const { return mStartPos; }
    TPoint GetTargetPos() const { return mTargetPos; }
    uint32_t GetBounceLength() const { return mBounceLength; }
    void SetBounceLength(uint32_t ms) { mBounceLength = ms; }
    float GetProgress() const { return mT; }
    int GetBounceFunction() const { return mBounceFunction; }
    void SetBounceFunction(int function) { mBounceFunction = function; }
    bool IsMoving() const { return mMoving; }

protected:
    TPoint mStartPos;
    TPoint mTargetPos;
    uint32_t mBounceLength = 500;
    uint32_t mBounceStartTime = 0;
    float mFuncMin;
    float mFuncMax;
    float mT = 0.0f;
    int mBounceFunction = kSincX;
    bool mMoving = false;
};

#endif  // GK_KIT_WINDOW_RBOUNCEWINDOW_H
