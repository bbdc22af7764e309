// RMatch3Match: three or more cells of one kind in a line, in scan order;
// it owns its slot objects.
#ifndef GK_KIT_MATCH3_RMATCH3MATCH_H
#define GK_KIT_MATCH3_RMATCH3MATCH_H

#include <cstddef>
#include <list>

#include "kit/match3/rmatch3slot.h"

class RMatch3Match {
public:
    enum EMatchType { kHorizontal = 0, kVertical = 1 };

    explicit RMatch3Match(EMatchType type = kHorizontal) : mType(type) {}
    // Frees the slots.
    ~RMatch3Match();

    // Appends a copy of the cell.
    void Add(unsigned x, unsigned y);

    EMatchType GetType() const { return mType; }
    const std::list<RMatch3Slot*>& GetSlots() const { return mSlots; }
    size_t Size() const { return mSlots.size(); }

private:
    RMatch3Match(const RMatch3Match&) = delete;
    RMatch3Match& operator=(const RMatch3Match&) = delete;

    EMatchType mType;
    std::list<RMatch3Slot*> mSlots;
};

#endif  // GK_KIT_MATCH3_RMATCH3MATCH_H
