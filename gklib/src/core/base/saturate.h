// Float-to-integer conversions for numbers that come from data or from
// outside the program (a scale in a window definition, a pointer far off the
// window): a plain cast of a value outside the target's range, or of NaN, is
// undefined, so these hold the result at the range's ends instead.
#ifndef GK_CORE_BASE_SATURATE_H
#define GK_CORE_BASE_SATURATE_H

#include <climits>

// v truncated toward zero, held within INT_MIN..INT_MAX; NaN gives 0.
inline int gkSaturateToInt(double v) {
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return INT_MAX;
    if (v <= -2147483648.0) return INT_MIN;
    return static_cast<int>(v);
}

#endif  // GK_CORE_BASE_SATURATE_H
