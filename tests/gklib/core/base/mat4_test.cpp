/*
 * Pins the conventions of the 4x4 matrix: row vectors on the left and the translation in the
 * fourth row. It then checks the rotations, whose axis is not normalised, and a perspective matrix
 * with a shifted centre, which replaces the whole matrix.
 */
#include "core/base/mat4.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const float kPi = 3.14159265358979f;

TEST(Mat4, IdentityAndProduct) {
    TMat4 id;
    EXPECT_EQ(id, TMat4(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1));
    TMat4 a(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    EXPECT_EQ(a * id, a);
    EXPECT_EQ(id * a, a);
    TMat4 b(0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0);  // swaps columns 0/1 and 2/3
    EXPECT_EQ(a * b, TMat4(2, 1, 4, 3, 6, 5, 8, 7, 10, 9, 12, 11, 14, 13, 16, 15));
}

TEST(Mat4, VectorProducts) {
    TMat4 move(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 20, 30, 1);
    // A 3-vector is a point with an implied w of 1.
    EXPECT_EQ(TVec3(1, 2, 3) * move, TVec3(11, 22, 33));
    EXPECT_EQ(TVec4(1, 2, 3, 0) * move, TVec4(1, 2, 3, 0));
    // The translation is weighted by w: x = 1 + 2 * 10 = 21.
    EXPECT_EQ(TVec4(1, 2, 3, 2) * move, TVec4(21, 42, 63, 2));
    // No division by w.
    TMat4 w(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 4, 0, 0, 0, 1);
    // The new w is 3 * 4 + 1 = 13; the 3-vector product below drops it and returns x, y and z as
    // they are.
    EXPECT_EQ(TVec4(1, 2, 3, 1) * w, TVec4(1, 2, 3, 13));
    EXPECT_EQ(TVec3(1, 2, 3) * w, TVec3(1, 2, 3));
}

TEST(Mat4, ScaleAndRotation) {
    TMat4 m(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1);
    m.Scale(2, 3, 4);
    // The translation row is scaled too, (1, 2, 3) to (2, 6, 12), unlike TMat3::Scale, which keeps
    // it.
    EXPECT_EQ(m, TMat4(2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 2, 6, 12, 1));

    TMat4 r;
    r.RotateY(kPi / 2);
    TVec3 p = TVec3(1, 0, 0) * r;
    EXPECT_NEAR(p.x, 0.0f, 1e-6f);
    EXPECT_NEAR(p.y, 0.0f, 1e-6f);
    // A positive quarter turn about y takes +x to -z.
    EXPECT_NEAR(p.z, -1.0f, 1e-6f);
    TVec3 up = TVec3(0, 1, 0) * r;
    EXPECT_NEAR(up.y, 1.0f, 1e-6f);

    TMat4 z;
    z.RotateAxis(TVec3(0, 0, 1), kPi / 2);
    TVec3 q = TVec3(1, 0, 0) * z;
    EXPECT_NEAR(q.x, 0.0f, 1e-6f);
    EXPECT_NEAR(q.y, 1.0f, 1e-6f);

    // The axis is used as given: with angle 0 a long axis still gives
    // the identity, with angle pi it gives t = 2 scaled terms.
    TMat4 still;
    still.RotateAxis(TVec3(0, 3, 0), 0);
    EXPECT_EQ(still, TMat4());
    TMat4 half;
    half.RotateAxis(TVec3(0, 2, 0), kPi);
    // The entry is t*y*y + cos(pi) with t = 2 and y = 2, so 7; a unit axis would give 1.
    EXPECT_NEAR(half.m[1][1], 2 * 2 * 2 - 1, 1e-5f);
}

TEST(Mat4, OffsetPerspective) {
    TMat4 p;
    p.m[0][3] = 42;  // every entry is overwritten
    TMat4& same = p.OffsetPerspective(1, 101, kPi / 2, 2, TVec2(0.5f, -0.5f));
    EXPECT_EQ(&same, &p);
    const float h = std::cos(kPi / 4) / std::sin(kPi / 4);
    EXPECT_FLOAT_EQ(p.m[0][0], h / 2);
    EXPECT_EQ(p.m[0][3], 0.0f);
    EXPECT_FLOAT_EQ(p.m[1][1], h);
    EXPECT_FLOAT_EQ(p.m[2][0], 1.0f);
    EXPECT_FLOAT_EQ(p.m[2][1], -1.0f);
    // With near 1 and far 101, and w taken from z, depth runs from 0 at z = 1 to 1 at z = 101
    // after the division by w.
    EXPECT_FLOAT_EQ(p.m[2][2], 101.0f / 100.0f);
    EXPECT_EQ(p.m[2][3], 1.0f);
    EXPECT_FLOAT_EQ(p.m[3][2], -101.0f / 100.0f);
    EXPECT_EQ(p.m[3][3], 0.0f);

    p.OffsetPerspective(1, 101, kPi / 2, 2, TVec2(1, -1));
    // An offset of 1 or -1 gives -10000 whatever its sign, while 0.5 gave 1 and -0.5 gave -1.
    EXPECT_EQ(p.m[2][0], -10000.0f);
    EXPECT_EQ(p.m[2][1], -10000.0f);
    p.OffsetPerspective(1, 101, kPi / 2, 2, TVec2(0, 0));
    EXPECT_EQ(p.m[2][0], 0.0f);
}

}  // namespace
