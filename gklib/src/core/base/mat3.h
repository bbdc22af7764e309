#ifndef GK_CORE_BASE_MAT3_H
#define GK_CORE_BASE_MAT3_H

#include "core/base/vec2.h"
#include "core/base/vec3.h"

// A 3x3 float matrix, row-major, for row vectors: v * M, and A * B applies A
// first, then B. A 2-D point (x, y) is the row (x, y, 1), so the third row
// holds the translation. m[row][column].
struct TMat3 {
    TVec3 m[3];

    // The identity.
    TMat3();
    // Nine values in row order: m00, m01, m02, m10, ..., m22.
    TMat3(float m00, float m01, float m02, float m10, float m11, float m12, float m20, float m21, float m22);

    TMat3& Identity();
    // The matrix becomes itself times b.
    TMat3& operator*=(const TMat3& b);

    // Scaling and rotation change the linear part only, about the object's
    // own origin; the translation row stays: each is
    // Multiply2x2(*this, diag(sx, sy, 1)) or Multiply2x2(*this, R), so a
    // point goes through the old linear part, then the new factor, then the
    // translation.
    TMat3& Scale(float s);
    TMat3& Scale(float sx, float sy);
    // R = rows (cos, sin, 0), (-sin, cos, 0), (0, 0, 1); radians.
    TMat3& Rotate(float angle);
};

// The full product: (a * b)[r][c] = sum over k of a[r][k] * b[k][c].
TMat3 operator*(const TMat3& a, const TMat3& b);
// Upper-left 2x2 block: a's block times b's block; third row: a's; m02 and
// m12 are 0.
TMat3 Multiply2x2(const TMat3& a, const TMat3& b);

// The point with an implied 1: (x*m00 + y*m10 + m20, x*m01 + y*m11 + m21).
inline TVec2 operator*(const TVec2& p, const TMat3& m) {
    return TVec2(p.x * m.m[0].x + p.y * m.m[1].x + m.m[2].x, p.x * m.m[0].y + p.y * m.m[1].y + m.m[2].y);
}
inline TVec3 operator*(const TVec3& v, const TMat3& m) {
    return TVec3(v.x * m.m[0].x + v.y * m.m[1].x + v.z * m.m[2].x,
                 v.x * m.m[0].y + v.y * m.m[1].y + v.z * m.m[2].y,
                 v.x * m.m[0].z + v.y * m.m[1].z + v.z * m.m[2].z);
}

bool operator==(const TMat3& a, const TMat3& b);
inline bool operator!=(const TMat3& a, const TMat3& b) { return !(a == b); }

#endif  // GK_CORE_BASE_MAT3_H
