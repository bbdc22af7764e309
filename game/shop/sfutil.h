// SFUtil: comparison flags read from text, and the comparison of a counter
// with a target by them (achievements, quests and quest plot items).
#ifndef GK_GAME_SHOP_SFUTIL_H
#define GK_GAME_SHOP_SFUTIL_H

#include "core/base/str.h"

class SFUtil {
public:
    enum { kNot = 1, kLessThan = 2, kGreaterThan = 4, kEqual = 8 };

    // Lower-cased, split at "+", spaces removed: the words "not",
    // "lessthan", "greaterthan", "equal"; then anywhere in the text the
    // signs "!", "<", ">", "=". The flags found, ORed.
    static int ParseComparisonString(str text);

    // a against b: less-than and greater-than together without equal is
    // never true (kNot is not applied then); else a < b, or a > b, or
    // nothing, ORed with a == b for kEqual, negated for kNot.
    static bool CompareValue(float a, float b, int flags);

private:
    SFUtil() = delete;
};

#endif  // GK_GAME_SHOP_SFUTIL_H
