#ifndef GK_CORE_BASE_MAT4_H
#define GK_CORE_BASE_MAT4_H

#include "core/base/vec2.h"
#include "core/base/vec3.h"
#include "core/base/vec4.h"

// A 4x4 float matrix, row-major, for row vectors (v * M; A * B applies A
// first). m[row][column]; the fourth row holds the translation. Nothing
// divides by w.
struct TMat4 {
    TVec4 m[4];

    // The identity.
    TMat4();
    // Sixteen values in row order.
    TMat4(float m00, float m01, float m02, float m03, float m10, float m11, float m12, float m13, float m20,
          float m21, float m22, float m23, float m30, float m31, float m32, float m33);

    TMat4& Identity();
    // The matrix becomes itself times diag(sx, sy, sz, 1).
    TMat4& Scale(float sx, float sy, float sz);
    // The matrix becomes itself times the rotation by `angle` (radians)
    // about `axis`, which is used as given (not normalised).
    TMat4& RotateAxis(const TVec3& axis, float angle);
    TMat4& RotateY(float angle);
    // Overwrites the matrix with a perspective projection whose centre is
    // shifted by `offset` (each component -1..1 of the half screen); an
    // offset component of exactly +-1 puts -10000 in its place.
    TMat4& OffsetPerspective(float zNear, float zFar, float fovY, float aspect, const TVec2& offset);
};

TMat4 operator*(const TMat4& a, const TMat4& b);

// The point with an implied w of 1: component j = x*m0j + y*m1j + z*m2j + m3j.
inline TVec3 operator*(const TVec3& v, const TMat4& m) {
    return TVec3(v.x * m.m[0].x + v.y * m.m[1].x + v.z * m.m[2].x + m.m[3].x,
                 v.x * m.m[0].y + v.y * m.m[1].y + v.z * m.m[2].y + m.m[3].y,
                 v.x * m.m[0].z + v.y * m.m[1].z + v.z * m.m[2].z + m.m[3].z);
}
inline TVec4 operator*(const TVec4& v, const TMat4& m) {
    return TVec4(v.x * m.m[0].x + v.y * m.m[1].x + v.z * m.m[2].x + v.w * m.m[3].x,
                 v.x * m.m[0].y + v.y * m.m[1].y + v.z * m.m[2].y + v.w * m.m[3].y,
                 v.x * m.m[0].z + v.y * m.m[1].z + v.z * m.m[2].z + v.w * m.m[3].z,
                 v.x * m.m[0].w + v.y * m.m[1].w + v.z * m.m[2].w + v.w * m.m[3].w);
}

bool operator==(const TMat4& a, const TMat4& b);
inline bool operator!=(const TMat4& a, const TMat4& b) { return !(a == b); }

#endif  // GK_CORE_BASE_MAT4_H
