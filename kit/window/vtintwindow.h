// VTintWindow: fills its rectangle with a colour, optionally fading it in
// over a time on its modal window's clock; TintOff reverses the fade. While
// it sits in a modal window its screen invalidator keeps that modal window
// redrawn.
//
// The invalidator belongs to the modal window's task list once adopted
// there, else to the tint window, which frees it either way when it goes.
#ifndef GK_KIT_WINDOW_VTINTWINDOW_H
#define GK_KIT_WINDOW_VTINTWINDOW_H

#include <cstdint>

#include "core/base/color.h"
#include "core/ui/window.h"

class RScreenInvalidator;
class TModalWindow;

// The factory: a new VTintWindow.
TWindow* VTintWindowDynamicCreate();

class VTintWindow : public TWindow {
public:
    // Colour (0, 0, 0, 0), no fade, fading in, 500 ms; the invalidator
    // made, not yet running anywhere.
    VTintWindow();
    // Takes the invalidator back from its modal window and deletes it, or
    // deletes it when it was never adopted.
    ~VTintWindow() override;

    static TWindowClassId ClassId();
    // "VTintWindow".
    const char* GetTypeName() override;
    bool IsKindOf(TWindowClassId id) override;
    bool OnNewParent() override;

    // TWindow::PostChildrenInit; "color" (opaque black), "fade" (false),
    // "time" (500 ms); in a modal window, that modal window adopts the
    // invalidator.
    void PostChildrenInit(TWindowStyle& style) override;
    // Without fade: the rectangle in the colour. With fade (only inside a
    // modal window): the colour's alpha times t when fading in, times
    // 1 - t when fading out, t the part of the time passed since the first
    // drawing of this fade (1 once it is over).
    void Draw() override;

    // With fade: reverses the direction and restarts the fade at the next
    // drawing. Without fade nothing.
    void TintOff();

    // The fill colour a drawing now would use (the fade start is taken, as
    // a drawing does); for Draw and its tests.
    TColor CurrentColor();

    TColor GetColor() const { return mColor; }
    bool IsFading() const { return mFade; }
    bool IsFadingIn() const { return mFadingIn; }
    float GetTime() const { return mTime; }
    RScreenInvalidator* GetInvalidator() const { return mInvalidator; }

private:
    TColor mColor;
    bool mFade = false;
    bool mFadingIn = true;
    float mTime = 500.0f;
    uint32_t mFadeStart = 0;
    bool mFadeStartTaken = false;
    // Cleared by the task itself when its task list deletes it.
    RScreenInvalidator* mInvalidator;
    // The modal window whose task list adopted it (a handle: see HOLDING A
    // WINDOW in core/ui/window.h).
    TWindowRef mInvalidatorOwner;
    bool mInvalidatorAdopted = false;
};

#endif  // GK_KIT_WINDOW_VTINTWINDOW_H
