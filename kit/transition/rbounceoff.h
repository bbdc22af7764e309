// RBounceOff: sends every bounce window below the top modal window off
// along a direction, from the side its last glide came from: back where it
// came from, through to the opposite side, or round clockwise or
// counter-clockwise. The windows start at once (also while the overlay
// waits in the queue); the transition lasts the longest bounce length and
// draws nothing.
#ifndef GK_KIT_TRANSITION_RBOUNCEOFF_H
#define GK_KIT_TRANSITION_RBOUNCEOFF_H

#include "core/base/point.h"
#include "kit/transition/roverlay.h"

class RBounceOff : public ROverlay {
public:
    enum EBounceOff { kBack = 0, kThrough = 1, kClockwise = 2, kCounterClockwise = 3 };
    // Sides of the screen a glide came from.
    enum ESide { kAbove = 0, kRight = 1, kBelow = 2, kLeft = 3 };

    RBounceOff(int code, str luaString, EBounceOff direction);
    ~RBounceOff() override;

    // The time bookkeeping; done once the duration has passed.
    void Draw() override;

    // The side a start point lies on (later rules win: right over above,
    // above over below, below over left; anything else counts as above).
    static ESide SideOf(TPoint start);
    // Where a window whose glide went from start to target is sent.
    static TPoint NewTarget(TPoint start, TPoint target, EBounceOff direction);

    EBounceOff GetDirection() const { return mDirection; }

private:
    EBounceOff mDirection;
};

#endif  // GK_KIT_TRANSITION_RBOUNCEOFF_H
