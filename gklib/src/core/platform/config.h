// TConfig: the process-wide configuration, a map of text keys to text
// values. It exists from static initialisation on (so the game may write it
// before the framework starts), is emptied when the platform is destroyed
// and is never saved. Keys are case-sensitive and kept as written.
//
// Callers normally use TPlatform::GetConfig, SetConfig and IsEnabled.
#ifndef GK_CORE_PLATFORM_CONFIG_H
#define GK_CORE_PLATFORM_CONFIG_H

#include <map>

#include "core/base/str.h"

class TConfig {
public:
    typedef std::map<str, str> TConfigMap;

    // The stored value, or `defaultValue` when the key is absent. Never
    // inserts; a key present with an empty value gives the empty value.
    static str Get(const str& key, const str& defaultValue);

    // Stores the value (inserting the key or replacing its value), then
    // applies the side effects of two keys:
    // - "encryptionkey" or "cheatcode": both keys are made present (empty
    //   when absent). When both are non-empty, "cheatmode" becomes "1" if
    //   the code deciphered with the key equals "computerid" (made present
    //   as well), else "0". Otherwise "cheatmode" is left as it was.
    // - "legacylinewrap", whatever the value: LegacyLineWrap becomes true
    //   for the rest of the run, and with it the markup text layout
    //   switches to its legacy line wrapping (TTextGraphic::LegacyLineWrap).
    static void Set(const str& key, const str& value);

    // Whether the value, read like atoi (no digits: 0), is non-zero.
    static bool IsEnabled(const str& key);

    static bool Has(const str& key);
    static void Clear();
    static const TConfigMap& Map();

    // Whether "legacylinewrap" has been written in this run (emptying the
    // map does not switch it back).
    static bool LegacyLineWrap();

private:
    static TConfigMap& MutableMap();
    static void CheckCheatCode();
};

#endif  // GK_CORE_PLATFORM_CONFIG_H
