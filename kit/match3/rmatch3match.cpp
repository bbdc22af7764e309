/*
 * Allocates one slot per added cell and deletes them all on destruction.
 */
#include "kit/match3/rmatch3match.h"

RMatch3Match::~RMatch3Match() {
    for (RMatch3Slot* slot : mSlots) {
        delete slot;
    }
}

void RMatch3Match::Add(unsigned x, unsigned y) { mSlots.push_back(new RMatch3Slot(x, y)); }
