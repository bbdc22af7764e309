// TWindowClearFlags: sets each visited window's flags to its flags AND a
// mask (through SetFlags), optionally through the whole subtree.
#ifndef GK_CORE_UI_WINDOWCLEARFLAGS_H
#define GK_CORE_UI_WINDOWCLEARFLAGS_H

#include <cstdint>

#include "core/ui/windowspider.h"

class TWindowClearFlags : public TWindowSpider {
public:
    TWindowClearFlags(uint32_t mask, bool recurse) : mMask(mask), mRecurse(recurse) {}
    bool Process(TWindow* window) override;

private:
    uint32_t mMask;
    bool mRecurse;
};

#endif  // GK_CORE_UI_WINDOWCLEARFLAGS_H
