#include "kit/util/rand.h"

#include <gtest/gtest.h>

#include "core/platform/platform.h"

namespace {

TEST(Rand, OneSharedGeneratorSeededFromThePlatform) {
    ASSERT_EQ(Rand::thePtr, nullptr);
    TPlatform platform;
    // What the platform generator will give next is the seed.
    TRandom copy = platform.GetRandom();
    TRandom expected;
    expected.Seed(copy.Rand32());

    Rand* shared = Rand::Get();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(Rand::thePtr, shared);
    EXPECT_EQ(Rand::Get(), shared);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(shared->Rand32(), expected.Rand32()) << i;
    // The platform's own sequence moved on by exactly the one seed.
    EXPECT_EQ(platform.Rand(), copy.Rand32());
}

TEST(Rand, RandInRange) {
    Rand* r = Rand::Get();
    EXPECT_EQ(r->RandInRange(2.0f, 2.0f), 2.0f);
    for (int i = 0; i < 1000; ++i) {
        const float v = r->RandInRange(0.0f, 10.0f);
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 10.0f);
        const float w = r->RandInRange(5.0f, -5.0f);
        EXPECT_GE(w, -5.0f);
        EXPECT_LE(w, 5.0f);
    }
    // The value is the next output over 2^32, rounded to float.
    TRandom copy = *r;
    const double f = copy.Rand32() * 2.3283063671497593e-10;
    EXPECT_EQ(r->RandInRange(1.0f, 3.0f), 1.0f + static_cast<float>(f) * 2.0f);
}

}  // namespace
