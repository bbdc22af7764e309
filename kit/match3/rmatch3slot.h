// RMatch3Slot: a cell of a match-3 board: x counts columns from the left,
// y rows from the top.
#ifndef GK_KIT_MATCH3_RMATCH3SLOT_H
#define GK_KIT_MATCH3_RMATCH3SLOT_H

struct RMatch3Slot {
    unsigned x = 0;
    unsigned y = 0;
    RMatch3Slot() {}
    RMatch3Slot(unsigned column, unsigned row) : x(column), y(row) {}
    bool operator==(const RMatch3Slot& other) const { return x == other.x && y == other.y; }
    bool operator!=(const RMatch3Slot& other) const { return !(*this == other); }
};

#endif  // GK_KIT_MATCH3_RMATCH3SLOT_H
