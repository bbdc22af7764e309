// RBounceSearch: collects every bounce window below a window, each one
// before its descendants (children walked back to front over a snapshot).
#ifndef GK_KIT_TRANSITION_RBOUNCESEARCH_H
#define GK_KIT_TRANSITION_RBOUNCESEARCH_H

#include <list>

#include "core/ui/windowspider.h"

class RBounceWindow;

class RBounceSearch : public TWindowSpider {
public:
    // Appends the window when it is a bounce window, then what a fresh
    // search of its children finds; true.
    bool Process(TWindow* window) override;
    std::list<RBounceWindow*> mFound;
};

#endif  // GK_KIT_TRANSITION_RBOUNCESEARCH_H
