#ifndef GK_CORE_BASE_VEC4_H
#define GK_CORE_BASE_VEC4_H

#include "core/base/vec3.h"

// A 4-D float vector (a row of a TMat4): plain value, public fields.
// v[0..3] are x, y, z, w.
struct TVec4 {
    float x, y, z, w;

    TVec4() : x(0), y(0), z(0), w(0) {}
    TVec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    TVec4(const TVec3& v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}

    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
};

inline bool operator==(const TVec4& a, const TVec4& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
inline bool operator!=(const TVec4& a, const TVec4& b) { return !(a == b); }

#endif  // GK_CORE_BASE_VEC4_H
