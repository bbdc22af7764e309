/*
 * Tests the program-wide configuration map behind TPlatform::SetConfig and GetConfig, and the side
 * effects of storing certain keys. Once the encryption key is known, a cheat code is deciphered
 * and compared with the computer id, and the outcome is stored as the cheat mode, 1 or 0. The map
 * needs no TPlatform object, so these tests work on it directly.
 */
#include "core/platform/config.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/base/encrypt.h"
#include "core/platform/platform.h"

namespace {

// Clearing both before and after a test keeps entries from leaking in from other tests in the same
// program, or out to them. The legacy line wrap switch is not covered by this, as the last test
// shows.
class Config : public testing::Test {
protected:
    void SetUp() override { TConfig::Clear(); }
    void TearDown() override { TConfig::Clear(); }

    // The Base64 cipher text of `plain` under `key`.
    static str CodeFor(const char* key, const char* plain) {
        TEncrypt cipher(key);
        const unsigned int length = unsigned(str(plain).length());
        // The first EncryptBinary call gets no buffer and only returns the size needed; the second
        // writes the text into a buffer of that size. The returned str is built without a length,
        // so it relies on the zero that ends the text.
        std::vector<char> text(cipher.EncryptBinary(plain, length, nullptr, 0, true));
        cipher.EncryptBinary(plain, length, text.data(), unsigned(text.size()), true);
        return str(text.data());
    }
};

// A default is handed back but not stored, so the second read can give a different one. A key
// stored with an empty value is present and hides the default. Keys that differ only in case are
// separate entries.
TEST_F(Config, GetNeverInserts) {
    EXPECT_EQ(TPlatform::GetConfig("absent", "one"), str("one"));
    EXPECT_FALSE(TConfig::Has("absent"));
    EXPECT_EQ(TPlatform::GetConfig("absent", "two"), str("two"));
    TPlatform::SetConfig("present", "");
    EXPECT_EQ(TPlatform::GetConfig("present", "default"), str(""));
    TPlatform::SetConfig("present", "x");
    TPlatform::SetConfig("Present", "y");
    EXPECT_EQ(TPlatform::GetConfig("present", ""), str("x"));
    EXPECT_EQ(TPlatform::GetConfig("Present", ""), str("y"));
}

// Leading blanks and a sign are accepted and reading stops at the first character that is no
// digit: "0x1" reads as 0, "  7 and more" as 7. A number too large for an int still counts as
// enabled.
TEST_F(Config, IsEnabledReadsLikeAtoi) {
    const struct {
        const char* value;
        bool enabled;
    } cases[] = {
        {"", false}, {"0", false}, {"abc", false},         {"0x1", false},        {"00", false},
        {"1", true}, {"-3", true}, {"  7 and more", true}, {"99999999999", true},
    };
    for (const auto& c : cases) {
        TPlatform::SetConfig("switch", c.value);
        EXPECT_EQ(TPlatform::IsEnabled("switch"), c.enabled) << '"' << c.value << '"';
    }
    EXPECT_FALSE(TPlatform::IsEnabled("unset"));
    EXPECT_FALSE(TConfig::Has("unset"));
}

TEST_F(Config, EncryptionKeyAloneMakesTheCheatCodePresent) {
    TPlatform::SetConfig(TPlatform::kEncryptionKey, "Qm9uQm9uNzNi");
    // The default x does not come back, so storing the encryption key has entered the cheat code
    // as well.
    EXPECT_EQ(TPlatform::GetConfig(kCheatCode, "x"), str(""));
    EXPECT_FALSE(TConfig::Has(TPlatform::kCheatMode));
}

TEST_F(Config, CheatCodeBeforeTheKeyWaitsForIt) {
    TPlatform::SetConfig(TPlatform::kComputerId, "@B@B@B@B@B@B@B@B");
    TPlatform::SetConfig(kCheatCode, CodeFor("Qm9uQm9uNzNi", "@B@B@B@B@B@B@B@B"));
    // With no key to decipher it, the code is stored but not judged, so no mode appears until the
    // key arrives below.
    EXPECT_FALSE(TConfig::Has(TPlatform::kCheatMode));
    EXPECT_EQ(TPlatform::GetConfig(TPlatform::kEncryptionKey, "x"), str(""));
    TPlatform::SetConfig(TPlatform::kEncryptionKey, "Qm9uQm9uNzNi");
    EXPECT_EQ(TPlatform::GetConfig(TPlatform::kCheatMode, ""), str("1"));
    EXPECT_TRUE(TPlatform::IsEnabled(TPlatform::kCheatMode));
}

// Each nonempty code is judged anew when it is stored and overwrites the mode: 0 for another
// machine's id, 1 for this one's, 0 again for a foreign key or plain text.
TEST_F(Config, CheatCodeMustMatchThisMachine) {
    TPlatform::SetConfig(TPlatform::kEncryptionKey, "Qm9uQm9uNzNi");
    TPlatform::SetConfig(TPlatform::kComputerId, "MACHINEONE");
    TPlatform::SetConfig(kCheatCode, CodeFor("Qm9uQm9uNzNi", "MACHINETWO"));
    EXPECT_EQ(TPlatform::GetConfig(TPlatform::kCheatMode, ""), str("0"));
    TPlatform::SetConfig(kCheatCode, CodeFor("Qm9uQm9uNzNi", "MACHINEONE"));
    EXPECT_EQ(TPlatform::GetConfig(TPlatform::kCheatMode, ""), str("1"));
    // Enciphered with another key, or not a cipher text at all.
    TPlatform::SetConfig(kCheatCode, CodeFor("ZZZZZZZZZZZZ", "MACHINEONE"));
    EXPECT_EQ(TPlatform::GetConfig(TPlatform::kCheatMode, ""), str("0"));
    TPlatform::SetConfig(kCheatCode, "1");
    EXPECT_EQ(TPlatform::GetConfig(TPlatform::kCheatMode, ""), str("0"));
    // An empty code leaves the mode as it was.
    TPlatform::SetConfig(kCheatCode, CodeFor("Qm9uQm9uNzNi", "MACHINEONE"));
    TPlatform::SetConfig(kCheatCode, "");
    EXPECT_EQ(TPlatform::GetConfig(TPlatform::kCheatMode, ""), str("1"));
}

// A code that deciphers to nothing must not match a computer id that is
// absent or empty.
TEST_F(Config, CodeThatDeciphersToNothingNeverMatches) {
    TPlatform::SetConfig(TPlatform::kEncryptionKey, "Qm9uQm9uNzNi");
    TPlatform::SetConfig(kCheatCode, CodeFor("Qm9uQm9uNzNi", ""));
    EXPECT_EQ(TPlatform::GetConfig(TPlatform::kComputerId, "x"), str(""));
    EXPECT_EQ(TPlatform::GetConfig(TPlatform::kCheatMode, ""), str("0"));
}

TEST_F(Config, LegacyLineWrapSwitchesOnWhateverTheValue) {
    TPlatform::SetConfig("otherkey", "1");
    EXPECT_FALSE(TConfig::LegacyLineWrap());
    TPlatform::SetConfig("legacylinewrap", "0");
    EXPECT_TRUE(TConfig::LegacyLineWrap());
    TConfig::Clear();
    // The switch lives outside the map, so Clear leaves it on. The check for false above therefore
    // holds only if nothing earlier in the same process has set this key.
    EXPECT_TRUE(TConfig::LegacyLineWrap());
}

}  // namespace
