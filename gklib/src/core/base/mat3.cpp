/*
 * Builds and combines 3x3 matrices for row vectors. Scale and Rotate go through Multiply2x2, which
 * leaves the translation row alone, while operator*= uses the full product, which transforms that
 * row too.
 */
#include "core/base/mat3.h"

#include <cmath>

TMat3::TMat3() { Identity(); }

TMat3::TMat3(float m00, float m01, float m02, float m10, float m11, float m12, float m20, float m21,
             float m22) {
    m[0] = TVec3(m00, m01, m02);
    m[1] = TVec3(m10, m11, m12);
    m[2] = TVec3(m20, m21, m22);
}

TMat3& TMat3::Identity() {
    m[0] = TVec3(1, 0, 0);
    m[1] = TVec3(0, 1, 0);
    m[2] = TVec3(0, 0, 1);
    return *this;
}

TMat3& TMat3::operator*=(const TMat3& b) { return *this = *this * b; }

TMat3& TMat3::Scale(float s) { return Scale(s, s); }

TMat3& TMat3::Scale(float sx, float sy) {
    // With translation (10, 5), scaling by 2 keeps (10, 5); the full product would make it (20,
    // 10).
    return *this = Multiply2x2(*this, TMat3(sx, 0, 0, 0, sy, 0, 0, 0, 1));
}

TMat3& TMat3::Rotate(float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    return *this = Multiply2x2(*this, TMat3(c, s, 0, -s, c, 0, 0, 0, 1));
}

TMat3 operator*(const TMat3& a, const TMat3& b) {
    // The result is built apart from the operands, so m *= m still reads the old values
    // throughout.
    TMat3 r;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            r.m[row][col] = a.m[row][0] * b.m[0][col] + a.m[row][1] * b.m[1][col] + a.m[row][2] * b.m[2][col];
        }
    }
    return r;
}

TMat3 Multiply2x2(const TMat3& a, const TMat3& b) {
    TMat3 r;
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 2; ++col) {
            r.m[row][col] = a.m[row][0] * b.m[0][col] + a.m[row][1] * b.m[1][col];
        }
        // Cleared rather than copied from a, so a third column set there is dropped.
        r.m[row][2] = 0;
    }
    r.m[2] = a.m[2];
    return r;
}

bool operator==(const TMat3& a, const TMat3& b) {
    return a.m[0] == b.m[0] && a.m[1] == b.m[1] && a.m[2] == b.m[2];
}
