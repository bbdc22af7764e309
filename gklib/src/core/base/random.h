// TRandom: the Mersenne Twister MT19937 (the 2002 reference version of
// Matsumoto and Nishimura), 32-bit outputs.
#ifndef GK_CORE_BASE_RANDOM_H
#define GK_CORE_BASE_RANDOM_H

#include <cstdint>

class TRandom {
public:
    // Seeded from a fixed array of four words: the same sequence on every run.
    TRandom();

    // The reference init_genrand.
    void Seed(unsigned seed);

    // The reference init_by_array: only the low 32 bits of each key word count.
    // A null key or a length of 0 mixes in nothing but the fixed seed.
    void SeedArray(const unsigned long* key, unsigned length);

    // The reference genrand_int32.
    uint32_t Rand32();

private:
    static constexpr int kStateSize = 624;

    void Twist();

    uint32_t mState[kStateSize];
    int32_t mIndex;
};

#endif  // GK_CORE_BASE_RANDOM_H
