#ifndef GK_CORE_BASE_RECT_H
#define GK_CORE_BASE_RECT_H

#include <cstdint>

// A signed integer rectangle: right and bottom are the far edges, so the
// width is right - left and the height bottom - top.
struct TRect {
    int32_t left, top, right, bottom;

    TRect() : left(0), top(0), right(0), bottom(0) {}
    TRect(int32_t l, int32_t t, int32_t r, int32_t b) : left(l), top(t), right(r), bottom(b) {}

    // The rectangle becomes the smallest one holding both. No rectangle is
    // treated as empty: (0, 0, 0, 0) still pulls the union to the origin.
    // Either argument may be this rectangle.
    void Union(const TRect& a, const TRect& b);
    // The rectangle becomes the overlap of both. When they do not overlap
    // the result is inverted (right < left or bottom < top); callers test it.
    void Intersect(const TRect& a, const TRect& b);
};

inline bool operator==(const TRect& a, const TRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline bool operator!=(const TRect& a, const TRect& b) { return !(a == b); }

// The other rectangle and point types are used alongside.
#include "core/base/point.h"
#include "core/base/urect.h"

#endif  // GK_CORE_BASE_RECT_H
