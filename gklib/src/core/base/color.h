#ifndef GK_CORE_BASE_COLOR_H
#define GK_CORE_BASE_COLOR_H

// A float RGBA colour, components 0..1 (not enforced): plain value.
struct TColor {
    float r, g, b, a;

    TColor() : r(0), g(0), b(0), a(0) {}
    TColor(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
};

inline bool operator==(const TColor& x, const TColor& y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}
inline bool operator!=(const TColor& x, const TColor& y) { return !(x == y); }

// The packed colour comes along: the two are used together throughout.
#include "core/base/color32.h"

#endif  // GK_CORE_BASE_COLOR_H
