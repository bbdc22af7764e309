/*
 * Produces 32-bit pseudo-random numbers from a state of 624 words. Seeding fills the state and
 * leaves mIndex at its end, so the next Rand32 call runs Twist before reading; one refill then
 * serves 624 draws. Rand32 scrambles a copy of each word, leaving the stored state as it was.
 */
#include "core/base/random.h"

namespace {

constexpr int kShift = 397;
constexpr uint32_t kMatrixA = 0x9908B0DFu;
constexpr uint32_t kUpperMask = 0x80000000u;
constexpr uint32_t kLowerMask = 0x7FFFFFFFu;

}  // namespace

TRandom::TRandom() {
    const unsigned long key[4] = {0xD4C4CF4Bul, 0x3E2019A7ul, 0xE6489797ul, 0x5746FCB5ul};
    SeedArray(key, 4);
}

void TRandom::Seed(unsigned seed) {
    mState[0] = seed;
    for (int i = 1; i < kStateSize; ++i) {
        const uint32_t prev = mState[i - 1];
        mState[i] = 1812433253u * (prev ^ (prev >> 30)) + static_cast<uint32_t>(i);
    }
    mIndex = kStateSize;
}

void TRandom::SeedArray(const unsigned long* key, unsigned length) {
    Seed(19650218u);
    if (key == nullptr || length == 0) {
        // Nothing to mix in; the reference would read key[0] here.
        return;
    }
    int i = 1;
    unsigned j = 0;
    // Runs max(length, 624) rounds: a short key repeats, a long one is used whole.
    for (unsigned k = length > unsigned(kStateSize) ? length : unsigned(kStateSize); k != 0; --k) {
        const uint32_t prev = mState[i - 1];
        mState[i] = (mState[i] ^ ((prev ^ (prev >> 30)) * 1664525u)) +
                    static_cast<uint32_t>(key[j] & 0xFFFFFFFFul) + static_cast<uint32_t>(j);
        ++i;
        ++j;
        if (i >= kStateSize) {
            // Word 0 takes the last word so that the chain through mState[i - 1] continues across
            // the wrap.
            mState[0] = mState[kStateSize - 1];
            i = 1;
        }
        if (j >= length) j = 0;
    }
    for (int k = kStateSize - 1; k != 0; --k) {
        const uint32_t prev = mState[i - 1];
        mState[i] = (mState[i] ^ ((prev ^ (prev >> 30)) * 1566083941u)) - static_cast<uint32_t>(i);
        ++i;
        if (i >= kStateSize) {
            mState[0] = mState[kStateSize - 1];
            i = 1;
        }
    }
    // Guarantees a nonzero state; from all zeros Twist would yield only zeros.
    mState[0] = 0x80000000u;
}

void TRandom::Twist() {
    for (int k = 0; k < kStateSize; ++k) {
        const uint32_t y = (mState[k] & kUpperMask) | (mState[(k + 1) % kStateSize] & kLowerMask);
        // Works in place, so ascending order matters: from k = 227 on, the shifted index wraps to
        // words already renewed in this pass.
        mState[k] = mState[(k + kShift) % kStateSize] ^ (y >> 1) ^ ((y & 1u) != 0 ? kMatrixA : 0u);
    }
    mIndex = 0;
}

uint32_t TRandom::Rand32() {
    if (mIndex >= kStateSize) Twist();
    uint32_t y = mState[mIndex++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}
