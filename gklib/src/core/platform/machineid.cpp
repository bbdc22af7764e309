#include "core/platform/machineid.h"

#include <cstdlib>
#include <ctime>

namespace {

uint8_t FingerprintByte(long long fingerprint, int index) {
    return static_cast<uint8_t>(static_cast<unsigned long long>(fingerprint) >> (8 * index));
}

}  // namespace

str gkComputerIdFromFingerprint(long long fingerprint) {
    char id[17];
    for (int i = 0; i < 8; ++i) {
        // A small multiplicative mix of the byte, its neighbour and the
        // position, so that neighbouring bytes and positions all show in
        // every pair and zero bytes do not give a run of equal characters.
        uint32_t h = FingerprintByte(fingerprint, i) * 0x9E37u +
                     FingerprintByte(fingerprint, (i + 1) % 8) * 0x79B9u +
                     static_cast<uint32_t>(i + 1) * 0x3C6Fu;
        h ^= h >> 7;
        h *= 0x2C1Bu;
        h ^= h >> 11;
        id[2 * i] = static_cast<char>('@' + (h & 31u));
        id[2 * i + 1] = static_cast<char>('B' + (h >> 5) % 15u);
    }
    id[16] = '\0';
    return str(id);
}

str gkGetComputerId() {
    long long fingerprint = 0;
    GetHardwareFingerprint(fingerprint);
    return gkComputerIdFromFingerprint(fingerprint);
}

str gkFormatGUID(long long fingerprint, uint32_t seconds, uint32_t random) {
    const unsigned long long bits = static_cast<unsigned long long>(fingerprint);
    return str::getFormatted("%08x%08x%08x%08x", static_cast<unsigned>(bits & 0xFFFFFFFFu),
                             static_cast<unsigned>(bits >> 32), static_cast<unsigned>(seconds),
                             static_cast<unsigned>(random));
}

str gkGenerateGUIDStr() {
    long long fingerprint = 0;
    GetHardwareFingerprint(fingerprint);
    return gkFormatGUID(fingerprint, static_cast<uint32_t>(std::time(nullptr)),
                        static_cast<uint32_t>(std::rand()));
}
