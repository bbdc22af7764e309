// RColorFade: a full-screen colour fading in (transparent to the colour) or
// out (the colour to transparent) over 500 ms.
#ifndef GK_KIT_TRANSITION_RCOLORFADE_H
#define GK_KIT_TRANSITION_RCOLORFADE_H

#include "core/base/color.h"
#include "kit/transition/roverlay.h"

class RColorFade : public ROverlay {
public:
    RColorFade(int code, str luaString, bool fadeIn, TColor colour);
    ~RColorFade() override;

    // The time bookkeeping, then the whole overlay in the colour with alpha
    // progress x alpha (fading in) or alpha - progress x alpha (out); done
    // once the duration has passed.
    void Draw() override;

    // The alpha the fade has now.
    float CurrentAlpha() const;
    bool IsFadeIn() const { return mFadeIn; }
    TColor GetColor() const { return mColor; }

private:
    bool mFadeIn;
    TColor mColor;
};

#endif  // GK_KIT_TRANSITION_RCOLORFADE_H
