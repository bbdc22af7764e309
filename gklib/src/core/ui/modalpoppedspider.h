// TModalPoppedSpider: calls OnParentModalPopped on every window of a
// subtree, children before their parents.
#ifndef GK_CORE_UI_MODALPOPPEDSPIDER_H
#define GK_CORE_UI_MODALPOPPEDSPIDER_H

#include "core/ui/windowspider.h"

class TModalPoppedSpider : public TWindowSpider {
public:
    bool Process(TWindow* window) override;
};

#endif  // GK_CORE_UI_MODALPOPPEDSPIDER_H
