/*
 * Builds and combines 4x4 float transforms. Scale and RotateAxis each form a temporary matrix and
 * multiply it onto the right of the current one, so chained calls act on a row vector in call
 * order. Identity and OffsetPerspective overwrite all four rows instead, discarding anything
 * accumulated before.
 */
#include "core/base/mat4.h"

#include <cmath>

TMat4::TMat4() { Identity(); }

TMat4::TMat4(float m00, float m01, float m02, float m03, float m10, float m11, float m12, float m13,
             float m20, float m21, float m22, float m23, float m30, float m31, float m32, float m33) {
    m[0] = TVec4(m00, m01, m02, m03);
    m[1] = TVec4(m10, m11, m12, m13);
    m[2] = TVec4(m20, m21, m22, m23);
    m[3] = TVec4(m30, m31, m32, m33);
}

TMat4& TMat4::Identity() {
    m[0] = TVec4(1, 0, 0, 0);
    m[1] = TVec4(0, 1, 0, 0);
    m[2] = TVec4(0, 0, 1, 0);
    m[3] = TVec4(0, 0, 0, 1);
    return *this;
}

TMat4& TMat4::Scale(float sx, float sy, float sz) {
    return *this = *this * TMat4(sx, 0, 0, 0, 0, sy, 0, 0, 0, 0, sz, 0, 0, 0, 0, 1);
}

TMat4& TMat4::RotateAxis(const TVec3& axis, float angle) {
    const float c = std::cos(angle), s = std::sin(angle), t = 1 - c;
    const float x = axis.x, y = axis.y, z = axis.z;
    // For axis (0, 1, 0) and a quarter turn, c = 0 and s = t = 1, so the point (1, 0, 0) goes to
    // (0, 0, -1).
    const TMat4 r(t * x * x + c, t * x * y + s * z, t * x * z - s * y, 0, t * x * y - s * z, t * y * y + c,
                  t * y * z + s * x, 0, t * x * z + s * y, t * y * z - s * x, t * z * z + c, 0, 0, 0, 0, 1);
    return *this = *this * r;
}

TMat4& TMat4::RotateY(float angle) { return RotateAxis(TVec3(0, 1, 0), angle); }

namespace {

// The test for 1 avoids dividing by zero; 0.5 gives 0.5 / 0.5 = 1.
float offsetTerm(float o) { return std::fabs(o) == 1.0f ? -10000.0f : o / (1 - std::fabs(o)); }

}  // namespace

TMat4& TMat4::OffsetPerspective(float zNear, float zFar, float fovY, float aspect, const TVec2& offset) {
    const float h = std::cos(fovY / 2) / std::sin(fovY / 2);
    const float depth = zFar - zNear;
    m[0] = TVec4(h / aspect, 0, 0, 0);
    m[1] = TVec4(0, h, 0, 0);
    // zNear and zFar must differ. With 1 and 3, z = 1 gives 0 and z = 3 gives 3 with w = 3, a
    // ratio of 1.
    m[2] = TVec4(offsetTerm(offset.x), offsetTerm(offset.y), zFar / depth, 1);
    m[3] = TVec4(0, 0, -zNear * zFar / depth, 0);
    return *this;
}

TMat4 operator*(const TMat4& a, const TMat4& b) {
    // A separate result lets callers assign the product back to an operand.
    TMat4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            r.m[row][col] = a.m[row][0] * b.m[0][col] + a.m[row][1] * b.m[1][col] +
                            a.m[row][2] * b.m[2][col] + a.m[row][3] * b.m[3][col];
        }
    }
    return r;
}

bool operator==(const TMat4& a, const TMat4& b) {
    return a.m[0] == b.m[0] && a.m[1] == b.m[1] && a.m[2] == b.m[2] && a.m[3] == b.m[3];
}
