/*
 * Checks the Blowfish cipher at two levels: single blocks as a pair of 32-bit words, and whole
 * byte strings with padding. Hex turns the vectors' text into bytes and Word reads those bytes
 * high byte first, so the published values can be compared with what EncipherBlock and
 * DecipherBlock leave in their two words. The string tests then tie EncryptString to the same
 * block results and take its output back through DecryptString. Init must come before any other
 * call, since it sets the key the rest work with.
 */
#include "core/base/blowfish.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Two digits make one byte, so "4EF9" gives 0x4E, 0xF9. The bound i + 1 drops a last digit that
// has no partner.
std::vector<unsigned char> Hex(const std::string& text) {
    std::vector<unsigned char> bytes;
    for (size_t i = 0; i + 1 < text.size(); i += 2)
        bytes.push_back(static_cast<unsigned char>(std::stoul(text.substr(i, 2), nullptr, 16)));
    return bytes;
}

// Bytes 01 23 45 67 give 0x01234567 on any machine. Each byte is widened to uint32_t before its
// shift, since a byte of 0x80 or more shifted by 24 as an int would reach the sign bit. The caller
// must leave four bytes from at on; nothing checks it.
uint32_t Word(const std::vector<unsigned char>& b, size_t at) {
    return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) |
           uint32_t(b[at + 3]);
}

// Each string is 16 hex digits, that is 8 bytes: one key, and one block that splits into the words
// at offsets 0 and 4.
struct Vector {
    const char* key;
    const char* plain;
    const char* cipher;
};

// The published ECB test vectors of the algorithm's author (key, clear text
// and cipher text as bytes in order).
const Vector kEcbVectors[] = {
    {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
    {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
    {"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
    {"1111111111111111", "1111111111111111", "2466DD878B963C9D"},
    {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
    {"1111111111111111", "0123456789ABCDEF", "7D0CC630AFDA1EC7"},
    {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
    {"7CA110454A1A6E57", "01A1D6D039776742", "59C68245EB05282B"},
    {"0131D9619DC1376E", "5CD54CA83DEF57DA", "B1B8CC0B250F09A0"},
    {"07A1133E4A0B2686", "0248D43806F67172", "1730E5778BEA1DA4"},
    {"3849674C2602319E", "51454B582DDF440A", "A25E7856CF2651EB"},
    {"04B915BA43FEB5B6", "42FD443059577FA2", "353882B109CE8F1A"},
    {"0113B970FD34F2CE", "059B5E0851CF143A", "48F4D0884C379918"},
    {"0170F175468FB5E6", "0756D8E0774761D2", "432193B78951FC98"},
    {"43297FAD38E373FE", "762514B829BF486A", "13F04154D69D1AE5"},
    {"07A7137045DA2A16", "3BDD119049372802", "2EEDDA93FFD39C79"},
    {"04689104C2FD3B2F", "26955F6835AF609A", "D887E0393C2DA6E3"},
    {"37D06BB516CB7546", "164D5E404F275232", "5F99D04F5B163969"},
    {"1F08260D1AC2465E", "6B056E18759F5CCA", "4A057A3B24D3977B"},
    {"584023641ABA6176", "004BD6EF09176062", "452031C1E4FADA8E"},
    {"025816164629B007", "480D39006EE762F2", "7555AE39F59B87BD"},
    {"49793EBC79B3258F", "437540C8698F3CFA", "53C55F9CB49FC019"},
    {"4FB05E1515AB73A7", "072D43A077075292", "7A8E7BFA937E89A3"},
    {"49E95D6D4CA229BF", "02FE55778117F12A", "CF9C5D7A4986ADB5"},
    {"018310DC409B26D6", "1D9D5C5018F728C2", "D1ABB290658BC778"},
    {"1C587F1C13924FEF", "305532286D6F295A", "55CB3774D13EF201"},
    {"0101010101010101", "0123456789ABCDEF", "FA34EC4847B268B2"},
    {"1F1F1F1F0E0E0E0E", "0123456789ABCDEF", "A790795108EA3CAE"},
    {"E0FEE0FEF1FEF1FE", "0123456789ABCDEF", "C39E072D9FAC631D"},
    {"0000000000000000", "FFFFFFFFFFFFFFFF", "014933E0CDAFF6E4"},
    {"FFFFFFFFFFFFFFFF", "0000000000000000", "F21E9A77B71C49BC"},
    {"0123456789ABCDEF", "0000000000000000", "245946885754369A"},
    {"FEDCBA9876543210", "FFFFFFFFFFFFFFFF", "6B5C5A9C5D9E0A5A"},
};

TEST(Blowfish, PublishedEcbVectorsEncipherAndDecipher) {
    // One object takes all the keys in turn, so Init has to replace the whole state of the key
    // before; anything left over would spoil the next vector.
    TBlowfish cipher;
    for (const Vector& v : kEcbVectors) {
        SCOPED_TRACE(v.key);
        const auto key = Hex(v.key);
        const auto plain = Hex(v.plain);
        const auto expected = Hex(v.cipher);
        cipher.Init(key.data(), static_cast<int>(key.size()));
        uint32_t l = Word(plain, 0);
        uint32_t r = Word(plain, 4);
        // Works in place: l and r now hold the cipher text, and the DecipherBlock below starts
        // from them and must bring the clear words back.
        cipher.EncipherBlock(l, r);
        EXPECT_EQ(l, Word(expected, 0));
        EXPECT_EQ(r, Word(expected, 4));
        cipher.DecipherBlock(l, r);
        EXPECT_EQ(l, Word(plain, 0));
        EXPECT_EQ(r, Word(plain, 4));
    }
}

// The published variable-key-length vectors: the first n bytes of one key,
// one clear block. TEncrypt keys with 9 bytes, so short keys matter.
TEST(Blowfish, PublishedVariableKeyLengthVectors) {
    // 24 bytes, the longest length in the table. Init reads only the first c.length of them, so
    // length 3 keys with F0 E1 D2.
    const auto fullKey = Hex("F0E1D2C3B4A5968778695A4B3C2D1E0F0011223344556677");
    const auto plain = Hex("FEDCBA9876543210");
    const struct {
        int length;
        const char* cipher;
    } cases[] = {
        {1, "F9AD597C49DB005E"},  {2, "E91D21C1D961A6D6"},  {3, "E9C2B70A1BC65CF3"},
        {4, "BE1E639408640F05"},  {5, "B39E44481BDB1E6E"},  {6, "9457AA83B1928C0D"},
        {7, "8BB77032F960629D"},  {8, "E87A244E2CC85E82"},  {9, "15750E7A4F4EC577"},
        {10, "122BA70B3AB64AE0"}, {11, "3A833C9AFFC537F6"}, {12, "9409DA87A90F6BF2"},
        {13, "884F80625060B8B4"}, {14, "1F85031C19E11968"}, {15, "79D9373A714CA34F"},
        {16, "93142887EE3BE15C"}, {17, "03429E838CE2D14B"}, {18, "A4299E27469FF67B"},
        {19, "AFD5AED1C1BC96A8"}, {20, "10851C0E3858DA9F"}, {21, "E6F51ED79B9DB21F"},
        {22, "64A6E14AFD36B46F"}, {23, "80C7D7D45A5479AD"}, {24, "05044B62FA52D080"},
    };
    TBlowfish cipher;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        cipher.Init(fullKey.data(), c.length);
        // Loaded again for each key length, because EncipherBlock overwrites both words.
        uint32_t l = Word(plain, 0);
        uint32_t r = Word(plain, 4);
        cipher.EncipherBlock(l, r);
        const auto expected = Hex(c.cipher);
        EXPECT_EQ(l, Word(expected, 0));
        EXPECT_EQ(r, Word(expected, 4));
    }
}

TEST(Blowfish, EncryptStringWorksOnBigEndianBlocks) {
    const auto key = Hex("FEDCBA9876543210");
    TBlowfish cipher;
    cipher.Init(key.data(), static_cast<int>(key.size()));
    const auto plain = Hex("0123456789ABCDEF");
    unsigned int length = 0;
    const auto out = cipher.EncryptString(plain.data(), 8, &length);
    // Eight bytes fill a block exactly, and a full block of padding still follows, hence 16. Only
    // the first block is compared below: it must match the table entry with the same key and clear
    // text, which it would not if the words were loaded low byte first.
    ASSERT_EQ(length, 16u);
    EXPECT_EQ(std::vector<unsigned char>(out.get(), out.get() + 8), Hex("0ACEAB0FC6A0A28D"));
}

TEST(Blowfish, PaddingLengthsAndRoundTrip) {
    const unsigned char key[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    TBlowfish cipher;
    cipher.Init(key, sizeof key);
    // 19 characters before the terminating zero, so the longest case below reads the text to its
    // end and no further.
    const unsigned char text[] = "0123456789abcdefXYZ";
    const struct {
        // The padded length is (plain / 8 + 1) * 8: 7 gives 8, 8 gives 16 and 19 gives 24. There
        // is always at least one byte of padding, so the last byte can tell how much to remove.
        int plain;
        unsigned int padded;
    } cases[] = {{0, 8}, {1, 8}, {5, 8}, {7, 8}, {8, 16}, {9, 16}, {16, 24}, {19, 24}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plain);
        unsigned int length = 0;
        const auto cipherText = cipher.EncryptString(text, c.plain, &length);
        // Has to stop the test on failure, since the next lines reach back 8 bytes from the end by
        // this length.
        ASSERT_EQ(length, c.padded);
        // Every byte of the last block after the text holds the pad count.
        const std::vector<unsigned char> last(cipherText.get() + length - 8, cipherText.get() + length);
        uint32_t l = Word(last, 0);
        uint32_t r = Word(last, 4);
        // The last block is deciphered alone, without the one before it. That works only because
        // EncryptString enciphers each block independently.
        cipher.DecipherBlock(l, r);
        // Splits the two words back into bytes, high byte first, the reverse of Word.
        const unsigned char lastPlain[8] = {
            static_cast<unsigned char>(l >> 24), static_cast<unsigned char>(l >> 16),
            static_cast<unsigned char>(l >> 8),  static_cast<unsigned char>(l),
            static_cast<unsigned char>(r >> 24), static_cast<unsigned char>(r >> 16),
            static_cast<unsigned char>(r >> 8),  static_cast<unsigned char>(r)};
        // Runs from 1 to 8. For 19 bytes it is 5, so bytes 3 to 7 of the last block must each be
        // 5; for 0 or 8 bytes it is 8 and the whole block is padding.
        const unsigned int pad = c.padded - unsigned(c.plain);
        for (unsigned int i = 8 - pad; i < 8; ++i) EXPECT_EQ(lastPlain[i], pad);
        unsigned int back = 0;
        const auto plain = cipher.DecryptString(cipherText.get(), static_cast<int>(length), &back);
        // Checked first because back is also the number of bytes memcmp reads from both buffers.
        ASSERT_EQ(back, unsigned(c.plain));
        EXPECT_EQ(0, std::memcmp(plain.get(), text, back));
    }
}

TEST(Blowfish, DecryptStringOfDamagedInputKeepsInsideTheInput) {
    const unsigned char key[] = {7, 7, 7};
    TBlowfish cipher;
    cipher.Init(key, sizeof key);
    // Starts at a value no call here should give, so the 0 below shows that DecryptString sets the
    // length even for empty input.
    unsigned int length = 99;
    // Nothing at all: no byte is read.
    cipher.DecryptString(nullptr, 0, &length);
    EXPECT_EQ(length, 0u);
    cipher.DecryptString(nullptr, -5, &length);
    EXPECT_EQ(length, 0u);
    // Every possible last byte, on inputs that are and are not whole blocks:
    // the plain length never exceeds the input.
    for (int size : {1, 3, 8, 13, 16}) {
        for (int b = 0; b < 256; ++b) {
            // The buffer holds exactly size bytes, and b fills it as cipher text, so the pad count
            // that comes out after deciphering is arbitrary. Only the bound on the length is
            // checked, not the text.
            std::vector<unsigned char> in(size_t(size), static_cast<unsigned char>(b));
            cipher.DecryptString(in.data(), size, &length);
            EXPECT_LE(length, unsigned(size));
        }
    }
}

}  // namespace
