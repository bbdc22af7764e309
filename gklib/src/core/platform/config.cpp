#include "core/platform/config.h"

#include "core/base/encrypt.h"

namespace {

const char* const kKeyEncryption = "encryptionkey";
const char* const kKeyCheatCode = "cheatcode";
const char* const kKeyCheatMode = "cheatmode";
const char* const kKeyComputerId = "computerid";
const char* const kKeyLegacyLineWrap = "legacylinewrap";

bool gLegacyLineWrap = false;

}  // namespace

TConfig::TConfigMap& TConfig::MutableMap() {
    // Made on first use, so that static initialisers of other files may
    // write the configuration whatever the order of initialisation.
    static TConfigMap map;
    return map;
}

const TConfig::TConfigMap& TConfig::Map() { return MutableMap(); }

str TConfig::Get(const str& key, const str& defaultValue) {
    const TConfigMap& map = MutableMap();
    const auto it = map.find(key);
    return it != map.end() ? it->second : defaultValue;
}

bool TConfig::Has(const str& key) { return MutableMap().count(key) != 0; }

void TConfig::Set(const str& key, const str& value) {
    MutableMap()[key] = value;
    if (key == kKeyEncryption || key == kKeyCheatCode)
        CheckCheatCode();
    else if (key == kKeyLegacyLineWrap)
        gLegacyLineWrap = true;
}

void TConfig::CheckCheatCode() {
    TConfigMap& map = MutableMap();
    // operator[] inserts the empty value where a key is absent.
    const str code = map[kKeyCheatCode];
    const str key = map[kKeyEncryption];
    if (code.length() == 0 || key.length() == 0) return;
    const str computerId = map[kKeyComputerId];
    const str plain = TEncrypt(key).DecryptStr(code);
    // A code that deciphers to nothing never matches, not even a computer id
    // that has not been set yet.
    map[kKeyCheatMode] = (plain.length() != 0 && plain == computerId) ? "1" : "0";
}

bool TConfig::IsEnabled(const str& key) { return Get(key, "").to_int() != 0; }

void TConfig::Clear() { MutableMap().clear(); }

bool TConfig::LegacyLineWrap() { return gLegacyLineWrap; }
