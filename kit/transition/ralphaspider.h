// RAlphaSpider: sets one alpha on every image and text window of a tree
// (children walked front to back over a snapshot).
#ifndef GK_KIT_TRANSITION_RALPHASPIDER_H
#define GK_KIT_TRANSITION_RALPHASPIDER_H

#include "core/ui/windowspider.h"

class RAlphaSpider : public TWindowSpider {
public:
    explicit RAlphaSpider(float alpha) : mAlpha(alpha) {}
    // TImage::SetAlpha or TText::SetAlpha, then the window's children; true.
    bool Process(TWindow* window) override;

private:
    float mAlpha;
};

#endif  // GK_KIT_TRANSITION_RALPHASPIDER_H
