// Rand: the game's own random numbers, one shared MT19937 generator apart
// from the platform's. It is made on first use, seeded once from the next
// output of the platform generator, and lives until the process ends.
#ifndef GK_KIT_UTIL_RAND_H
#define GK_KIT_UTIL_RAND_H

#include "core/base/random.h"

class Rand : public TRandom {
public:
    // The shared generator, made on the first call. Without a platform it
    // keeps the generator's fixed default seed.
    static Rand* Get();

    // A uniform value from a to b: the next output divided by 2^32 in double
    // precision and rounded to float, so it can reach b itself.
    float RandInRange(float a, float b);

    // The shared instance; null until the first Get.
    static Rand* thePtr;

private:
    Rand() = default;
};

#endif  // GK_KIT_UTIL_RAND_H
