// RScrollable: a kit window whose children move into an interior window
// that scrolls vertically (or horizontally) by a position from 0 to 1: at 0
// the interior's start lies at the view's start, at 1 its end at the
// view's end. A slider child stays outside the interior and drives it; so
// do the children named in "except".
//
// Style keys (PostChildrenInit, after RWindow's): "vscroll" (true; false
// scrolls horizontally), "except" (a list of child names), "tick" (50
// pixels: the distance of ScrollForward and ScrollBack).
//
// An interior no larger than the view never scrolls: it stays at the start
// with position 0. Without an interior (taken out) nothing moves.
#ifndef GK_KIT_CONTROL_RSCROLLABLE_H
#define GK_KIT_CONTROL_RSCROLLABLE_H

#include <vector>

#include "kit/window/rwindow.h"

class TSlider;

// The factory: a new RScrollable.
TWindow* RScrollableDynamicCreate();

class RScrollable : public RWindow {
public:
    // A detached interior (a plain RWindow), no slider, position 0, tick 0,
    // vertical.
    RScrollable();
    // The interior goes with the children once adopted; before that it is
    // deleted here.
    ~RScrollable() override;

    static TWindowClassId ClassId();
    // "RScrollable".
    const char* GetTypeName() override;
    bool IsKindOf(TWindowClassId id) override;

    // RWindow::PostChildrenInit; the keys; the direct children move into
    // the interior except the excepted ones and the first slider (which
    // becomes the linked slider); the interior fits its children and
    // becomes the front child.
    void PostChildrenInit(TWindowStyle& style) override;
    // A slider-value message (type 9) while a slider is linked sets the
    // position from the slider (handled); anything else is not handled.
    bool OnMessage(TMessage* message) override;
    // TWindow::OrphanChild; the linked slider or the interior taken out is
    // forgotten: it belongs to whoever took it (the window library's
    // DestroyWindow deletes it), and the scrollable goes on without it.
    void OrphanChild(TWindow* child) override;

    // The interior adopts the window; its answer.
    bool AddToInterior(TWindow* window);
    // The position held within 0..1 (the linked slider follows silently);
    // the interior moves to -trunc((interior - view) x position) along the
    // scrolling axis, keeping its place on the other one.
    void SetInteriorPosition(float position);
    // The position moved on or back by one tick's share of the scroll
    // range.
    void ScrollForward();
    void ScrollBack();

    RWindow* GetInterior() const { return mInterior; }
    TSlider* GetSlider() const { return mSlider; }
    void SetSlider(TSlider* slider) { mSlider = slider; }
    float GetPosition() const { return mPosition; }
    float GetTick() const { return mTick; }
    bool IsVertical() const { return mVertical; }
    bool IsExcepted(const str& name) const;

private:
    // Interior extent less view extent along the scrolling axis.
    int ScrollRange() const;

    RWindow* mInterior;
    TSlider* mSlider = nullptr;
    float mPosition = 0.0f;
    float mTick = 0.0f;
    bool mVertical = true;
    std::vector<str> mExcepted;
};

#endif  // GK_KIT_CONTROL_RSCROLLABLE_H
