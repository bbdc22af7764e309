/*
 * Gives the bounce windows under the top modal window new targets, all within the constructor;
 * drawing afterwards only keeps the time. The side on which a window's start point lies selects
 * the axis to work on, and the direction selects the new position.
 */
#include "kit/transition/rbounceoff.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "core/ui/modalwindow.h"
#include "core/ui/windowmanager.h"
#include "kit/transition/rbouncesearch.h"
#include "kit/util/rutil.h"
#include "kit/window/rbouncewindow.h"

namespace {

// Widened first, because the magnitude of INT_MIN does not fit in 32 bits.
int64_t Abs(int32_t v) { return v < 0 ? -static_cast<int64_t>(v) : v; }

// -v held within the int range (INT_MIN has no negation).
int32_t Negate(int32_t v) { return v == INT_MIN ? INT_MAX : -v; }

}  // namespace

RBounceOff::RBounceOff(int code, str luaString, EBounceOff direction)
    : ROverlay(code, luaString), mDirection(direction) {
    // Remains 0 when there is no modal window or no bounce window in it.
    mDuration = 0;
    TWindowManager* manager = TWindowManager::GetInstance();
    TModalWindow* top = manager ? manager->GetTopModalWindow() : nullptr;
    if (!top) {
        return;
    }
    RBounceSearch search;
    RUtil::ForEachChild(top, &search, true);
    for (RBounceWindow* w : search.mFound) {
        mDuration = std::max(mDuration, w->GetBounceLength());
        w->SetTargetPos(NewTarget(w->GetStartPos(), w->GetTargetPos(), direction));
    }
}

RBounceOff::~RBounceOff() {}

void RBounceOff::Draw() {
    ROverlay::Draw();
    UpdateDone();
}

RBounceOff::ESide RBounceOff::SideOf(TPoint s) {
    // A later match overrides an earlier one: (-800, 0) stays left, (-5, -5) is first left and
    // then above, and (0, 0) matches no test and stays above.
    ESide side = (s.y < Abs(s.x) && s.x < 0) ? kLeft : kAbove;
    if (s.y > Abs(s.x)) side = kBelow;
    if (s.x < Abs(s.y) && s.y < 0) side = kAbove;
    if (s.x > Abs(s.y)) side = kRight;
    return side;
}

TPoint RBounceOff::NewTarget(TPoint s, TPoint t, EBounceOff direction) {
    const ESide side = SideOf(s);
    const bool horizontal = side == kRight || side == kLeft;
    switch (direction) {
        case kBack:
            return s;
        case kThrough:
            return horizontal ? TPoint(Negate(s.x), s.y) : TPoint(s.x, Negate(s.y));
        case kClockwise:
            // With a target of (0, 0), a start of (800, 0) on the right leads to (0, 800) below,
            // and a start of (0, -600) above leads to (600, 0) on the right.
            return horizontal ? TPoint(t.x, s.x) : TPoint(Negate(s.y), t.y);
        case kCounterClockwise:
            return horizontal ? TPoint(t.x, Negate(s.x)) : TPoint(s.y, t.y);
    }
    return s;
}
