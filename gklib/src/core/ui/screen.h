// TScreen: the root modal window "_screen_" at the bottom of the modal
// stack, sized to the viewport. When it is the top modal window it fills
// the viewport with its fill colour; with a render target installed in the
// window manager it copies that texture onto the screen.
//
// No factory: CreateFromId answers null for ClassId().
#ifndef GK_CORE_UI_SCREEN_H
#define GK_CORE_UI_SCREEN_H

#include "core/base/color.h"
#include "core/ui/modalwindow.h"

class TScreen : public TModalWindow {
public:
    // Named "_screen_", class bit kWindowCacheable, state bit kWindowOpaque.
    TScreen();
    ~TScreen() override;

    static TWindowClassId ClassId();
    // "TScreen".
    const char* GetTypeName() override;
    // True for TScreen, TModalWindow and TWindow.
    bool IsKindOf(TWindowClassId id) override;
    void Draw() override;

    const TColor& GetFillColour() const { return mFillColour; }
    void SetFillColour(const TColor& colour) { mFillColour = colour; }

private:
    TColor mFillColour;
};

#endif  // GK_CORE_UI_SCREEN_H
