// RGiveToInterior: the spider that hands a scrollable's children to its
// interior: excepted children stay, the first slider met (while none is
// linked) becomes the linked slider and stays, every other child is
// orphaned by the scrollable and adopted by the interior.
#ifndef GK_KIT_CONTROL_RGIVETOINTERIOR_H
#define GK_KIT_CONTROL_RGIVETOINTERIOR_H

#include "core/ui/windowspider.h"

class RScrollable;

class RGiveToInterior : public TWindowSpider {
public:
    explicit RGiveToInterior(RScrollable* scrollable) : mScrollable(scrollable) {}
    // Always true (every child is visited).
    bool Process(TWindow* child) override;

private:
    RScrollable* mScrollable;
};

#endif  // GK_KIT_CONTROL_RGIVETOINTERIOR_H
