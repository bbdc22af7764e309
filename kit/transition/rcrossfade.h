// RCrossFade: a snapshot of the top modal window that fades in or out over
// 250 ms while the window itself is hidden. A fade-in shows the window
// again once it is done, with the state flags it had and always visible (a
// window an earlier cross-fade still hid is shown too); a fade-out leaves
// it hidden.
//
// The target is the modal window on top when the cross-fade is made, held
// by a handle (see HOLDING A WINDOW in core/ui/window.h). It is touched only
// while it lives and is still on the modal stack, so a window popped
// meanwhile is never reached.
#ifndef GK_KIT_TRANSITION_RCROSSFADE_H
#define GK_KIT_TRANSITION_RCROSSFADE_H

#include <cstdint>

#include <boost/shared_ptr.hpp>

#include "core/base/rect.h"
#include "core/ui/windowref.h"
#include "kit/transition/roverlay.h"

class RCrossFadeRefresh;
class TTexture;

class RCrossFade : public ROverlay {
public:
    // Snapshots the top modal window with alpha (RUtil::WindowToTexture,
    // white background), registers the refresh listener and hides the
    // window (state byte 0).
    RCrossFade(int code, str luaString, bool fadeIn);
    // Takes the refresh listener back and deletes it, releases the snapshot.
    ~RCrossFade() override;

    // The snapshot centred on the target's rectangle with alpha progress
    // (fading in) or 1 - progress (out); done once 250 ms have passed, and
    // then a fade-in shows the target again with its former state flags.
    void Draw() override;
    // Shows the target, snapshots it again and hides it (after textures
    // were lost); nothing when the target was popped.
    void Refresh();

    // Called by the refresh listener when its list deletes it.
    void ForgetRefresh(RCrossFadeRefresh* refresh);

    float CurrentAlpha() const;
    // The target while it is still on the modal stack; null otherwise.
    TWindow* LiveTarget() const;
    boost::shared_ptr<TTexture> GetSnapshot() const { return mSnapshot; }
    bool IsFadeIn() const { return mFadeIn; }

private:
    bool mFadeIn;
    TWindowRef mTarget;
    uint32_t mTargetFlags = 0;  // the state byte it had, visible
    TRect mTargetRect;
    boost::shared_ptr<TTexture> mSnapshot;
    RCrossFadeRefresh* mRefresh = nullptr;
    bool mRefreshAdopted = false;
};

#endif  // GK_KIT_TRANSITION_RCROSSFADE_H
