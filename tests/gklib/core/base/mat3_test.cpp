/*
 * Pins the conventions of the 3x3 matrix: vectors are rows that stand on the left, entries are
 * given row by row, and the translation sits in the third row. From this follows that the left
 * factor of a product acts first. Scale and Rotate change the matrix in place, leave its
 * translation row alone and return the matrix for chaining.
 */
#include "core/base/mat3.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const float kPi = 3.14159265358979f;

// Compares with a tolerance, since sine and cosine do not give exact entries; a failure names the
// row and column.
void ExpectNear(const TMat3& a, const TMat3& b) {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(a.m[r][c], b.m[r][c], 1e-5f) << r << "," << c;
}

TEST(Mat3, DefaultIsIdentityAndRowOrder) {
    TMat3 id;
    EXPECT_EQ(id, TMat3(1, 0, 0, 0, 1, 0, 0, 0, 1));
    TMat3 m(1, 2, 3, 4, 5, 6, 7, 8, 9);
    EXPECT_EQ(m.m[0][1], 2.0f);
    EXPECT_EQ(m.m[1][0], 4.0f);
    EXPECT_EQ(m.m[2][2], 9.0f);
    TMat3& same = m.Identity();
    EXPECT_EQ(&same, &m);
    EXPECT_EQ(m, id);
}

TEST(Mat3, PointsAndVectors) {
    TMat3 move(1, 0, 0, 0, 1, 0, 10, 20, 1);
    EXPECT_EQ(TVec2(2, 3) * move, TVec2(12, 23));
    // A 3-vector has no implied 1: z picks the third row.
    EXPECT_EQ(TVec3(2, 3, 0) * move, TVec3(2, 3, 0));
    EXPECT_EQ(TVec3(2, 3, 1) * move, TVec3(12, 23, 1));
    TMat3 m(1, 2, 3, 4, 5, 6, 7, 8, 9);
    // Each column is summed with the vector as weights: x = 1*1 + 10*4 + 100*7 = 741.
    EXPECT_EQ(TVec3(1, 10, 100) * m, TVec3(741, 852, 963));
    // The implied 1 adds the third row: x = 1 + 40 + 7 = 48.
    EXPECT_EQ(TVec2(1, 10) * m, TVec2(48, 60));

    TMat3 rot;
    rot.Rotate(kPi / 2);
    TVec2 p = TVec2(1, 0) * rot;
    EXPECT_NEAR(p.x, 0.0f, 1e-6f);
    EXPECT_NEAR(p.y, 1.0f, 1e-6f);
}

TEST(Mat3, ProductAppliesLeftFirst) {
    TMat3 a(1, 2, 3, 4, 5, 6, 7, 8, 9);
    TMat3 b(9, 8, 7, 6, 5, 4, 3, 2, 1);
    EXPECT_EQ(a * b, TMat3(30, 24, 18, 84, 69, 54, 138, 114, 90));
    TMat3 c = a;
    c *= b;
    EXPECT_EQ(c, a * b);
    // Scale, then move: the point is scaled before it is moved.
    TMat3 scale(2, 0, 0, 0, 2, 0, 0, 0, 1), move(1, 0, 0, 0, 1, 0, 5, 0, 1);
    EXPECT_EQ(TVec2(1, 1) * (scale * move), TVec2(7, 2));
    // Moved first, (1, 1) becomes (6, 1), and the scale then doubles the offset too: (12, 2).
    EXPECT_EQ(TVec2(1, 1) * (move * scale), TVec2(12, 2));
}

TEST(Mat3, Multiply2x2KeepsTranslationRow) {
    TMat3 a(1, 2, 77, 3, 4, 88, 5, 6, 1);
    TMat3 b(5, 6, 99, 7, 8, 99, 99, 99, 99);
    // The 77, 88 and 99 entries must not reach the result: 1*5 + 2*7 = 19, and the third row comes
    // from a.
    EXPECT_EQ(Multiply2x2(a, b), TMat3(19, 22, 0, 43, 50, 0, 5, 6, 1));
}

TEST(Mat3, ScaleAndRotateActInTheObjectsFrame) {
    TMat3 m(1, 0, 0, 0, 1, 0, 5, 6, 1);
    TMat3& same = m.Scale(2);
    EXPECT_EQ(&same, &m);
    EXPECT_EQ(m, TMat3(2, 0, 0, 0, 2, 0, 5, 6, 1));
    m.Scale(1, 3);
    EXPECT_EQ(m, TMat3(2, 0, 0, 0, 6, 0, 5, 6, 1));

    // The rotation joins the linear part as its right factor and the
    // translation stays last: (1, 0) is scaled to (2, 0), turned to (0, 2)
    // and moved to (5, 8).
    m.Rotate(kPi / 2);
    TVec2 p = TVec2(1, 0) * m;
    EXPECT_NEAR(p.x, 5.0f, 1e-5f);
    EXPECT_NEAR(p.y, 8.0f, 1e-5f);

    TMat3 r;
    r.Rotate(0.3f);
    r.Rotate(-0.3f);
    ExpectNear(r, TMat3());
}

}  // namespace
