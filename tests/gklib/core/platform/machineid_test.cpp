/*
 * Tests the computer id and the GUID text made from a 64-bit machine fingerprint. An id is 16
 * characters in eight pairs, each place limited to a fixed range, and equal fingerprints give
 * equal ids. A GUID is 32 lower-case hex digits made from the fingerprint and two further 32-bit
 * numbers.
 */
#include "core/platform/machineid.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Packs the six bytes into the low 48 bits, first byte lowest: 00 11 22 33 44 55 becomes
// 0x0000554433221100.
long long FromMac(const unsigned char (&mac)[6]) {
    unsigned long long bits = 0;
    // The cast has to come before the shift: a byte would otherwise be promoted to int, and shifts
    // by 32 and 40 are too wide for that.
    for (int i = 0; i < 6; ++i) bits |= static_cast<unsigned long long>(mac[i]) << (8 * i);
    return static_cast<long long>(bits);
}

void ExpectIdForm(const str& id) {
    // The assertion leaves the function on a wrong length, before the loop can index past the end
    // of a shorter id.
    ASSERT_EQ(id.length(), 16u) << id.c_str();
    for (unsigned int i = 0; i < 16; i += 2) {
        EXPECT_GE(id[i], '@') << id.c_str();
        EXPECT_LE(id[i], '_') << id.c_str();
        EXPECT_GE(id[i + 1], 'B') << id.c_str();
        EXPECT_LE(id[i + 1], 'P') << id.c_str();
    }
}

TEST(MachineId, EveryFingerprintGivesAnIdOfTheFixedForm) {
    ExpectIdForm(gkComputerIdFromFingerprint(0));
    ExpectIdForm(gkComputerIdFromFingerprint(-1));
    const unsigned char mac[6] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55};
    ExpectIdForm(gkComputerIdFromFingerprint(FromMac(mac)));
    // Bit 63 is included, which makes the fingerprint negative; shifting an unsigned 1 keeps that
    // step well defined.
    for (int bit = 0; bit < 64; ++bit)
        ExpectIdForm(gkComputerIdFromFingerprint(static_cast<long long>(1ull << bit)));
}

TEST(MachineId, SameFingerprintSameIdAndNeighboursDiffer) {
    const unsigned char mac[6] = {0x02, 0x42, 0xAC, 0x11, 0x00, 0x02};
    EXPECT_EQ(gkComputerIdFromFingerprint(FromMac(mac)), gkComputerIdFromFingerprint(FromMac(mac)));
    // Machines whose addresses differ in one byte get different ids.
    std::set<long long> fingerprints;
    std::set<std::string> ids;
    for (int byte = 0; byte < 6; ++byte) {
        for (int value = 0; value < 256; value += 5) {
            unsigned char other[6] = {0x02, 0x42, 0xAC, 0x11, 0x00, 0x02};
            other[byte] = static_cast<unsigned char>(value);
            fingerprints.insert(FromMac(other));
            ids.insert(gkComputerIdFromFingerprint(FromMac(other)).c_str());
        }
    }
    // 52 values in each of 6 places make 312 addresses. Comparing with the number of distinct
    // fingerprints, not a fixed count, stays right if a change to the loops makes an address occur
    // twice.
    EXPECT_EQ(ids.size(), fingerprints.size());
    EXPECT_NE(gkComputerIdFromFingerprint(0), gkComputerIdFromFingerprint(1));
}

TEST(MachineId, GuidPutsTheLowWordFirst) {
    const unsigned char mac[6] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55};
    // The low half 33221100 comes first, then the high half 00005544, then the two numbers, each
    // padded with zeros to eight digits.
    EXPECT_EQ(gkFormatGUID(FromMac(mac), 0x5F5E1000u, 0x1234u), str("33221100000055445f5e100000001234"));
    EXPECT_EQ(gkFormatGUID(0, 0, 0), str("00000000000000000000000000000000"));
}

TEST(MachineId, GeneratedGuidHas32LowerCaseHexDigits) {
    const str guid = gkGenerateGUIDStr();
    ASSERT_EQ(guid.length(), 32u);
    for (unsigned int i = 0; i < 32; ++i) {
        const char c = guid[i];
        EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')) << guid.c_str();
    }
}

}  // namespace
