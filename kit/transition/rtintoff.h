// RTintOff: reverses the fade of every tint window below the top modal
// window at once; the transition lasts the longest tint time (negative
// times counted as 0, fractions cut) and draws nothing.
#ifndef GK_KIT_TRANSITION_RTINTOFF_H
#define GK_KIT_TRANSITION_RTINTOFF_H

#include "kit/transition/roverlay.h"

class RTintOff : public ROverlay {
public:
    RTintOff(int code, str luaString);
    ~RTintOff() override;

    // The time bookkeeping; done once the duration has passed.
    void Draw() override;
};

#endif  // GK_KIT_TRANSITION_RTINTOFF_H
