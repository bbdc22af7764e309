// RTintSearch: collects every tint window below a window, each one before
// its descendants (children walked back to front over a snapshot).
#ifndef GK_KIT_TRANSITION_RTINTSEARCH_H
#define GK_KIT_TRANSITION_RTINTSEARCH_H

#include <list>

#include "core/ui/windowspider.h"

class VTintWindow;

class RTintSearch : public TWindowSpider {
public:
    bool Process(TWindow* window) override;
    std::list<VTintWindow*> mFound;
};

#endif  // GK_KIT_TRANSITION_RTINTSEARCH_H
