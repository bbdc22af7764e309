/*
 * Creates the shared generator on first use and scales its 32-bit outputs to a float range.
 */
#include "kit/util/rand.h"

#include "core/platform/platform.h"

Rand* Rand::thePtr = nullptr;

Rand* Rand::Get() {
    if (thePtr == nullptr) {
        thePtr = new Rand;
        if (TPlatform* platform = TPlatform::GetInstance()) {
            thePtr->Seed(platform->Rand());
        }
    }
    return thePtr;
}

float Rand::RandInRange(float a, float b) {
    // The factor is slightly below 2^-32, so even the output 4294967295 gives an f just under 1;
    // the sum below can still round up to b.
    const float f = static_cast<float>(Rand32() * 2.3283063671497593e-10);
    return a + f * (b - a);
}
