/*
 * Checks the cipher's two-call protocol, its padding, its Base64 form and the way key text becomes
 * a Blowfish key. Most tests go through the two helpers: they ask for the size with a null buffer,
 * allocate that much, call again, and compare GetLastSize with the size asked for. The cipher
 * object carries its key and the size of the last successful call, so a size query between two
 * calls does not disturb GetLastSize. DecryptStr is checked apart from this, as the shortcut from
 * Base64 text to a str.
 */
#include "core/base/encrypt.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/base/base64.h"
#include "core/base/blowfish.h"
#include "core/platform/buildconfig.h"

namespace {

// EncryptBinary returns the size it needs when the buffer will not do and 0 once it has written,
// so a nonzero result means no output. The checks are EXPECTs because gtest's ASSERT macros need a
// function that returns void.
std::vector<unsigned char> Encrypt(TEncrypt& cipher, const std::string& plain, bool base64) {
    const unsigned int needed =
        cipher.EncryptBinary(plain.data(), unsigned(plain.size()), nullptr, 0, base64);
    std::vector<unsigned char> out(needed);
    EXPECT_EQ(cipher.EncryptBinary(plain.data(), unsigned(plain.size()), out.data(), needed, base64), 0u);
    EXPECT_EQ(cipher.GetLastSize(), needed);
    return out;
}

std::string Decrypt(TEncrypt& cipher, const void* in, unsigned int length, bool base64) {
    const unsigned int needed = cipher.DecryptBinary(in, length, nullptr, 0, base64);
    // The spare byte keeps data() non-null when needed is 0, as for an empty plain text.
    std::vector<char> out(needed + 1);
    EXPECT_EQ(cipher.DecryptBinary(in, length, out.data(), needed, base64), 0u);
    EXPECT_EQ(cipher.GetLastSize(), needed);
    // The explicit length keeps NUL bytes inside the plain text, as in the "a\0b\xFF" case.
    return std::string(out.data(), needed);
}

TEST(Encrypt, PaddedSizesAndRoundTrip) {
    TEncrypt cipher("Qm9uQm9uNzNi");
    EXPECT_EQ(cipher.GetLastSize(), 0u);
    // Padding adds at least one byte up to the next multiple of 8: 0 and 5 bytes become 8, but a
    // full block of 8 becomes 16.
    const struct {
        std::string plain;
        unsigned int size;
    } cases[] = {{"", 8}, {"hello", 8}, {"12345678", 16}, {std::string("a\0b\xFF", 4), 8}};
    for (const auto& c : cases) {
        const auto bytes = Encrypt(cipher, c.plain, false);
        EXPECT_EQ(bytes.size(), c.size);
        EXPECT_EQ(Decrypt(cipher, bytes.data(), unsigned(bytes.size()), false), c.plain);
    }
}

TEST(Encrypt, Base64FormCountsItsNul) {
    TEncrypt cipher("Qm9uQm9uNzNi");
    const std::string plain = "0123456789";  // 16 cipher bytes, 24 characters
    EXPECT_EQ(cipher.EncryptBinary(plain.data(), 10, nullptr, 0, true), 25u);
    const auto text = Encrypt(cipher, plain, true);
    ASSERT_EQ(text.size(), 25u);
    EXPECT_EQ(text[24], '\0');
    EXPECT_EQ(std::strlen(reinterpret_cast<const char*>(text.data())), 24u);
    EXPECT_EQ(cipher.GetLastSize(), 25u);
    // The NUL is counted in the output size of 25 but is not part of the input here, so 24 is
    // passed.
    EXPECT_EQ(Decrypt(cipher, text.data(), 24, true), plain);
    EXPECT_EQ(cipher.DecryptStr(str(reinterpret_cast<const char*>(text.data()))), str("0123456789"));
}

TEST(Encrypt, SizeQueriesWriteNothing) {
    TEncrypt cipher("Qm9uQm9uNzNi");
    const char plain[] = "some text";
    std::vector<unsigned char> out(64, 0xAA);
    // A null buffer makes the call a query even when the stated size would be enough.
    EXPECT_EQ(cipher.EncryptBinary(plain, 9, nullptr, 64, false), 16u);
    EXPECT_EQ(cipher.EncryptBinary(plain, 9, out.data(), 15, false), 16u);
    // A size of 2^31 or more reads as negative: too small.
    EXPECT_EQ(cipher.EncryptBinary(plain, 9, out.data(), 0x80000000u, false), 16u);
    // The 24 characters would fit, but not the NUL, so the call must refuse and write nothing.
    EXPECT_EQ(cipher.EncryptBinary(plain, 9, out.data(), 24, true), 25u);
    EXPECT_EQ(out, std::vector<unsigned char>(64, 0xAA));
    // Refused calls leave GetLastSize alone; it is still 0 as after construction.
    EXPECT_EQ(cipher.GetLastSize(), 0u);

    const auto bytes = Encrypt(cipher, "some text", false);
    EXPECT_EQ(cipher.DecryptBinary(bytes.data(), 16, nullptr, 0, false), 9u);
    EXPECT_EQ(cipher.DecryptBinary(bytes.data(), 16, out.data(), 8, false), 9u);
    EXPECT_EQ(out, std::vector<unsigned char>(64, 0xAA));
}

TEST(Encrypt, KeyTextIsNormalisedToTwelveCharacters) {
    const std::string plain = "the same bytes";
    TEncrypt twelve("QUJDREVGR0hJ");
    const auto reference = Encrypt(twelve, plain, false);
    // Equal cipher bytes for the same plain text show that two key texts lead to the same key. The
    // first nine characters decide it; the last three may differ freely.
    const struct {
        const char* key;
        bool same;
    } cases[] = {
        {"QUJDREVGR0hJx", true},  // 13 characters: cut to 12
        {"QUJDREVGRxyz", true},   // only the last three differ
        {"QUJDREVGR", true},      // 9 characters: filled up with "A"
        {"QUJDREVGRAAA", true},
        {"QUJDREVGR0hK", true},
        {"QUJDREVGS0hJ", false},  // the ninth character counts
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        TEncrypt other(c.key);
        EXPECT_EQ(Encrypt(other, plain, false) == reference, c.same);
    }
    // A short key is filled up with "A": 5 characters key like the text
    // with seven "A" after them.
    TEncrypt five("QUJDR");
    TEncrypt filled("QUJDRAAAAAAA");
    EXPECT_EQ(Encrypt(five, plain, false), Encrypt(filled, plain, false));
}

// The key schedule is Blowfish's over the 9 decoded key bytes.
TEST(Encrypt, KeysBlowfishWithTheDecodedKeyText) {
    const char* keyText = "QUJDREVGR0hJ";
    unsigned char key[9];
    // "AAA" replaces the last three characters of keyText, which do not count towards the key. The
    // 12 characters decode to 12 / 4 * 3 = 9 bytes.
    ASSERT_EQ(Base64Decode(key, "QUJDREVGRAAA", 12), 9u);
    TBlowfish reference;
    reference.Init(key, 9);
    unsigned int length = 0;
    const auto expected = reference.EncryptString("abc", 3, &length);
    TEncrypt cipher(keyText);
    const auto bytes = Encrypt(cipher, "abc", false);
    ASSERT_EQ(bytes.size(), length);
    EXPECT_EQ(0, std::memcmp(bytes.data(), expected.get(), length));
}

TEST(Encrypt, WrongKeyOrDamagedTextNeverFails) {
    TEncrypt right("Qm9uQm9uNzNi");
    TEncrypt wrong("ZZZZZZZZZZZZ");
    const auto text = Encrypt(right, "secret words", true);
    const str cipherText(reinterpret_cast<const char*>(text.data()));
    EXPECT_NE(wrong.DecryptStr(cipherText), str("secret words"));
    EXPECT_EQ(right.DecryptStr(str()), str());
    for (const char* damaged : {"A", "AAAA", "====", "\x80\xFF*", "Qm9uQm9uNzNiQm9uQm9uNzNi="}) {
        const unsigned int needed =
            right.DecryptBinary(damaged, unsigned(std::strlen(damaged)), nullptr, 0, true);
        // Removing padding can shorten the decoded bytes but not lengthen them, so the decoded
        // length is an upper bound even for damaged text.
        EXPECT_LE(needed, Base64DecodeGetLength(std::strlen(damaged)));
        // The result is ignored: what matters is that the call returns for such input.
        right.DecryptStr(damaged);
    }
}

TEST(Encrypt, DecryptStrStopsAtTheFirstNul) {
    TEncrypt cipher("Qm9uQm9uNzNi");
    const auto text = Encrypt(cipher, std::string("ab\0cd", 5), true);
    // All five bytes are encrypted, but a str ends at its first NUL, so "cd" is lost on the way
    // back.
    EXPECT_EQ(cipher.DecryptStr(str(reinterpret_cast<const char*>(text.data()))), str("ab"));
}

// The build's key text (a CMake setting) must be 12 characters of the
// Base64 alphabet. Its value is never printed, not even by a failure.
TEST(Encrypt, BuildKeyTextIsTwelveBase64Characters) {
    const std::string key = GK_ENCRYPTION_KEY;
    // The comparisons are stored as bools because EXPECT_EQ on the strings would print its
    // operands when it fails.
    const bool twelve = key.size() == 12;
    const bool alphabet =
        key.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/") ==
        std::string::npos;
    EXPECT_TRUE(twelve);
    EXPECT_TRUE(alphabet);
    TEncrypt cipher(key.c_str());
    const auto text = Encrypt(cipher, "round trip", true);
    const bool back = cipher.DecryptStr(str(reinterpret_cast<const char*>(text.data()))) == str("round trip");
    EXPECT_TRUE(back);
}

}  // namespace
