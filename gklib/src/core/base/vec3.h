#ifndef GK_CORE_BASE_VEC3_H
#define GK_CORE_BASE_VEC3_H

#include "core/base/vec2.h"

struct TVec4;

// A 3-D float vector: plain value, public fields. v[0..2] are x, y, z.
struct TVec3 {
    float x, y, z;

    TVec3() : x(0), y(0), z(0) {}
    TVec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    TVec3(const TVec2& v, float z_) : x(v.x), y(v.y), z(z_) {}
    // The x, y and z of a 4-D vector (explicit, as TVec2's from a TVec3).
    explicit TVec3(const TVec4& v);

    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    TVec3& operator+=(const TVec3& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    TVec3 operator-() const { return TVec3(-x, -y, -z); }
};

inline TVec3 operator+(const TVec3& a, const TVec3& b) { return TVec3(a.x + b.x, a.y + b.y, a.z + b.z); }
inline TVec3 operator-(const TVec3& a, const TVec3& b) { return TVec3(a.x - b.x, a.y - b.y, a.z - b.z); }
inline TVec3 operator*(const TVec3& v, float f) { return TVec3(v.x * f, v.y * f, v.z * f); }
inline TVec3 operator*(float f, const TVec3& v) { return TVec3(v.x * f, v.y * f, v.z * f); }
inline bool operator==(const TVec3& a, const TVec3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
inline bool operator!=(const TVec3& a, const TVec3& b) { return !(a == b); }

#endif  // GK_CORE_BASE_VEC3_H
