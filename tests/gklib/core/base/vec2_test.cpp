/*
 * Checks the vector types by value: length, normalizing, operators, comparison and conversions
 * between two, three and four components. Expected results are mostly whole numbers that floats
 * hold exactly, so plain equality works, and only inexact quotients are compared with a tolerance.
 */
#include "core/base/vec2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/base/vec3.h"
#include "core/base/vec4.h"

namespace {

TEST(Vec2, LengthAndNormalize) {
    EXPECT_EQ(TVec2(3, 4).Length(), 5.0f);
    TVec2 v(3, 4);
    // Normalize changes the vector in place and returns a reference to it, so calls can be
    // chained.
    TVec2& same = v.Normalize();
    EXPECT_EQ(&same, &v);
    EXPECT_FLOAT_EQ(v.x, 0.6f);
    EXPECT_FLOAT_EQ(v.y, 0.8f);
    // A zero vector has no direction; it must stay (0, 0) instead of becoming NaN through a
    // division by zero.
    TVec2 zero;
    zero.Normalize();
    EXPECT_EQ(zero, TVec2(0, 0));
    TVec2 down(0, -2);
    down.Normalize();
    EXPECT_EQ(down, TVec2(0, -1));
}

TEST(Vec2, Arithmetic) {
    TVec2 a(1, 2), b(10, 20);
    EXPECT_EQ(a + b, TVec2(11, 22));
    EXPECT_EQ(b - a, TVec2(9, 18));
    EXPECT_EQ(a * 3.0f, TVec2(3, 6));
    EXPECT_EQ(0.5f * b, TVec2(5, 10));
    EXPECT_EQ(-a, TVec2(-1, -2));
    a += b;
    EXPECT_EQ(a, TVec2(11, 22));
    a += a;
    EXPECT_EQ(a, TVec2(22, 44));
}

TEST(Vec2, ComparisonIsExactAndNanIsUnequal) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(TVec2(1, 2) == TVec2(1, 2));
    EXPECT_TRUE(TVec2(1, 2) != TVec2(1, 2.0001f));
    TVec2 n(nan, 0);
    // NaN differs from itself, so a vector holding one is unequal even to itself.
    EXPECT_FALSE(n == n);
    EXPECT_TRUE(n != n);
    EXPECT_TRUE(TVec2(0, nan) != TVec2(0, nan));
}

TEST(Vec, Conversions) {
    TVec3 v3(1, 2, 3);
    // Narrowing drops the trailing components: (1, 2, 3) becomes (1, 2).
    TVec2 v2(v3);
    EXPECT_EQ(v2, TVec2(1, 2));
    EXPECT_EQ(TVec3(v2, 7), TVec3(1, 2, 7));
    TVec4 v4(v3, 9);
    EXPECT_EQ(v4, TVec4(1, 2, 3, 9));
    EXPECT_EQ(TVec3(v4), v3);
    EXPECT_EQ(TVec4(), TVec4(0, 0, 0, 0));
    EXPECT_EQ(TVec3(), TVec3(0, 0, 0));
    EXPECT_EQ(-v3, TVec3(-1, -2, -3));
    v3 += TVec3(1, 1, 1);
    EXPECT_EQ(v3, TVec3(2, 3, 4));
    EXPECT_EQ(v3[0], 2.0f);
    EXPECT_EQ(v3[2], 4.0f);
    v4[3] = 5;
    EXPECT_EQ(v4.w, 5.0f);
}

}  // namespace
