/*
 * Scrolls by moving one interior window inside this one. PostChildrenInit reads the style keys,
 * lets a spider move the children into the interior, and then adopts the interior itself. Slider
 * messages and tick steps both end in SetInteriorPosition, the one place that changes the
 * position, so the clamped value, the slider and the interior stay in step. OrphanChild clears the
 * stored pointers, which is why the other methods test them for null.
 */
#include "kit/control/rscrollable.h"

#include <cmath>
#include <memory>

#include "core/script/luatable.h"
#include "core/ui/message.h"
#include "core/ui/slider.h"
#include "core/ui/windowstyle.h"
#include "kit/control/rgivetointerior.h"
#include "kit/util/rutil.h"

TWindow* RScrollableDynamicCreate() { return new RScrollable; }

RScrollable::RScrollable() : mInterior(new RWindow) {}

RScrollable::~RScrollable() {
    // An interior that is a child of this window is left to the base class. One held elsewhere is
    // first detached, so that its parent keeps no pointer to a deleted window.
    if (mInterior && mInterior->GetParent() != this) {
        if (TWindow* parent = mInterior->GetParent()) {
            parent->OrphanChild(mInterior);
        }
        delete mInterior;
    }
}

TWindowClassId RScrollable::ClassId() { return FactoryId(&RScrollableDynamicCreate); }

const char* RScrollable::GetTypeName() { return "RScrollable"; }

bool RScrollable::IsKindOf(TWindowClassId id) { return id == ClassId() || RWindow::IsKindOf(id); }

bool RScrollable::IsExcepted(const str& name) const {
    for (const str& e : mExcepted) {
        if (e == name) {
            return true;
        }
    }
    return false;
}

void RScrollable::PostChildrenInit(TWindowStyle& style) {
    RWindow::PostChildrenInit(style);
    mVertical = style.GetBool("vscroll", true);
    mExcepted.clear();
    std::unique_ptr<TLuaTable> except(style.GetTable("except"));
    if (except) {
        const int n = except->GetSize();
        // Lua lists count from 1. The names must be complete before the spider runs, because it
        // asks IsExcepted about each child.
        for (int i = 1; i <= n; ++i) {
            mExcepted.push_back(except->GetString(static_cast<double>(i), str("")));
        }
    }
    mTick = static_cast<float>(style.GetNumber("tick", 50.0));
    if (!mInterior) {
        return;
    }
    RGiveToInterior spider(this);
    RUtil::ForEachChild(this, &spider, false);
    // The fit comes after the children have moved in, since ScrollRange measures the interior's
    // size.
    mInterior->FitToChildren();
    AdoptChild(mInterior, true);
}

void RScrollable::OrphanChild(TWindow* child) {
    RWindow::OrphanChild(child);
    if (!child) {
        return;
    }
    if (child == mSlider) {
        mSlider = nullptr;
    }
    if (child == mInterior) {
        mInterior = nullptr;
    }
}

bool RScrollable::AddToInterior(TWindow* window) { return mInterior && mInterior->AdoptChild(window, true); }

int RScrollable::ScrollRange() const {
    if (!mInterior) {
        return 0;
    }
    if (mVertical) {
        // Both extents become int before the subtraction, so a smaller interior gives a negative
        // range: 300 - 400 = -100, which callers treat as nothing to scroll.
        return static_cast<int>(mInterior->GetWindowHeight()) - static_cast<int>(GetWindowHeight());
    }
    return static_cast<int>(mInterior->GetWindowWidth()) - static_cast<int>(GetWindowWidth());
}

void RScrollable::SetInteriorPosition(float position) {
    // Written so that a NaN fails the first comparison and becomes 0.
    mPosition = position > 0.0f ? (position > 1.0f ? 1.0f : position) : 0.0f;
    if (mSlider) {
        // The slider is set silently, because a value message from it would come back through
        // OnMessage into this method.
        mSlider->SetValue(mPosition, true);
    }
    const int range = ScrollRange();
    int offset = 0;
    if (range > 0) {
        // With an interior of 1000 and a view of 400 the range is 600, so position 0.5 gives an
        // offset of -300.
        offset = -static_cast<int>(std::trunc(static_cast<float>(range) * mPosition));
        // A range too large for a float to hold exactly can round up; this bound keeps the
        // interior's end from passing the view's end.
        offset = offset < -range ? -range : offset;
    } else {
        // Nothing to scroll: the interior stays at the start.
        mPosition = 0.0f;
        // The slider was already moved to the requested position above, so it is pulled back to 0
        // as well.
        if (mSlider) {
            mSlider->SetValue(0.0f, true);
        }
    }
    if (!mInterior) {
        return;
    }
    const TRect& r = mInterior->GetRect();
    if (mVertical) {
        mInterior->SetWindowPos(r.left, offset);
    } else {
        mInterior->SetWindowPos(offset, r.top);
    }
}

void RScrollable::ScrollForward() {
    const int range = ScrollRange();
    if (range <= 0) {
        return;  // the tick's share of no range would divide by zero
    }
    // A tick of 50 over a range of 600 adds about 0.083 to the position, or roughly 50 pixels.
    // Going past the end is clamped by SetInteriorPosition.
    SetInteriorPosition(mPosition + mTick / static_cast<float>(range));
}

void RScrollable::ScrollBack() {
    const int range = ScrollRange();
    if (range <= 0) {
        return;
    }
    SetInteriorPosition(mPosition - mTick / static_cast<float>(range));
}

bool RScrollable::OnMessage(TMessage* message) {
    if (message && message->GetType() == TMessage::kSliderValChanged && mSlider) {
        SetInteriorPosition(mSlider->GetValue());
        return true;
    }
    return false;
}
