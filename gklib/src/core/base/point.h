/*
 * Pairs two signed 32-bit coordinates that start at (0, 0) and compare equal only when both x and
 * y match.
 */
#ifndef GK_CORE_BASE_POINT_H
#define GK_CORE_BASE_POINT_H

#include <cstdint>

// An integer point: mouse positions, window offsets.
struct TPoint {
    int32_t x, y;

    TPoint() : x(0), y(0) {}
    TPoint(int32_t x_, int32_t y_) : x(x_), y(y_) {}
};

inline bool operator==(const TPoint& a, const TPoint& b) { return a.x == b.x && a.y == b.y; }
inline bool operator!=(const TPoint& a, const TPoint& b) { return !(a == b); }

#endif  // GK_CORE_BASE_POINT_H
