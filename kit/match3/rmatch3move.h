// RMatch3Move: a swap of two neighbouring cells that would line up three
// of a kind (a hint); the slots are the pieces' own (not owned).
#ifndef GK_KIT_MATCH3_RMATCH3MOVE_H
#define GK_KIT_MATCH3_RMATCH3MOVE_H

#include "kit/match3/rmatch3slot.h"

struct RMatch3Move {
    RMatch3Slot* first = nullptr;
    RMatch3Slot* second = nullptr;
    RMatch3Move() {}
    RMatch3Move(RMatch3Slot* a, RMatch3Slot* b) : first(a), second(b) {}
    bool IsValid() const { return first && second; }
};

#endif  // GK_KIT_MATCH3_RMATCH3MOVE_H
