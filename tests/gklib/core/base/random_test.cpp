/*
 * Compares the generator's output with fixed values and with std::mt19937, so that a given seed
 * keeps producing the same numbers. Both ways of seeding are covered, by one number and by an
 * array, and so is the default constructor, which uses a fixed array.
 */
#include "core/base/random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace {

// The first outputs of the reference program: init_genrand(5489), the
// default seed of the reference and of std::mt19937.
TEST(Random, SeedGivesTheReferenceSequence) {
    TRandom random;
    random.Seed(5489);
    const uint32_t expected[] = {3499211612u, 581869302u, 3890346734u, 3586334585u, 545404204u};
    for (uint32_t value : expected) EXPECT_EQ(random.Rand32(), value);
    // The standard library's MT19937 promises its 10000th output.
    random.Seed(5489);
    // Reseeding above restarts the count; otherwise the five values already drawn would shift the
    // 10000th.
    uint32_t value = 0;
    for (int i = 0; i < 10000; ++i) value = random.Rand32();
    EXPECT_EQ(value, 4123659995u);
}

TEST(Random, SeedMatchesTheStandardGeneratorForOtherSeeds) {
    for (uint32_t seed : {0u, 1u, 19650218u, 0xFFFFFFFFu}) {
        TRandom random;
        random.Seed(seed);
        std::mt19937 reference(seed);
        // The state holds 624 words, so 1300 outputs pass through two full blocks and into a
        // third.
        for (int i = 0; i < 1300; ++i)
            ASSERT_EQ(random.Rand32(), reference()) << "seed " << seed << " output " << i;
    }
}

// The published output of the reference program mt19937ar.c, which seeds
// with init_by_array({0x123, 0x234, 0x345, 0x456}, 4).
TEST(Random, SeedArrayGivesTheReferenceOutput) {
    const unsigned long key[] = {0x123, 0x234, 0x345, 0x456};
    TRandom random;
    random.SeedArray(key, 4);
    const uint32_t expected[] = {1067595299u, 955945823u,  477289528u, 4107218783u, 4228976476u,
                                 3344332714u, 3355579695u, 227628506u, 810200273u,  2591290167u};
    for (uint32_t value : expected) EXPECT_EQ(random.Rand32(), value);
}

TEST(Random, SeedArrayUsesOnlyTheLow32BitsOfEachWord) {
    const unsigned long narrow[] = {0x123, 0x234};
    static_assert(sizeof(unsigned long) == 8, "a 64-bit platform");
    // The low halves equal the narrow key and the high halves do not, so equal output means the
    // high halves were dropped.
    const unsigned long wide[] = {0xABCD000000000123ul, 0xFFFFFFFF00000234ul};
    TRandom a;
    TRandom b;
    a.SeedArray(narrow, 2);
    b.SeedArray(wide, 2);
    for (int i = 0; i < 700; ++i) ASSERT_EQ(a.Rand32(), b.Rand32());
}

TEST(Random, DefaultConstructionIsTheFixedArraySeed) {
    const unsigned long key[] = {0xD4C4CF4Bul, 0x3E2019A7ul, 0xE6489797ul, 0x5746FCB5ul};
    TRandom fixed;
    fixed.SeedArray(key, 4);
    TRandom a;
    TRandom b;
    // Two default generators give the same numbers, so callers wanting different ones must seed;
    // 700 draws reach past the first block of 624.
    for (int i = 0; i < 700; ++i) {
        const uint32_t value = a.Rand32();
        ASSERT_EQ(value, b.Rand32());
        ASSERT_EQ(value, fixed.Rand32());
    }
}

}  // namespace
