#ifndef GK_CORE_BASE_URECT_H
#define GK_CORE_BASE_URECT_H

#include <cstdint>

// An unsigned integer rectangle (clip rectangles, texture areas).
struct TURect {
    uint32_t left, top, right, bottom;

    TURect() : left(0), top(0), right(0), bottom(0) {}
    TURect(unsigned int l, unsigned int t, unsigned int r, unsigned int b)
        : left(l), top(t), right(r), bottom(b) {
        Check();
    }

    // A hook for checking the values; it accepts every rectangle.
    void Check() const {}
};

inline bool operator==(const TURect& a, const TURect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline bool operator!=(const TURect& a, const TURect& b) { return !(a == b); }

#endif  // GK_CORE_BASE_URECT_H
