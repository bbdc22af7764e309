/*
 * Turns a textual comparison into a bit mask and applies such a mask to two floats.
 * ParseComparisonString collects words and signs into one set of flags, which CompareValue takes
 * together with the values.
 */
#include "game/shop/sfutil.h"

namespace {

// Works on its own copy, so "less than" matches too. An empty or unknown word gives 0 and adds no
// flag.
int WordFlag(str word) {
    word.replace(str(" "), str(""), str::kReplaceAll);
    if (word == str("not")) {
        return SFUtil::kNot;
    }
    if (word == str("lessthan")) {
        return SFUtil::kLessThan;
    }
    if (word == str("greaterthan")) {
        return SFUtil::kGreaterThan;
    }
    if (word == str("equal")) {
        return SFUtil::kEqual;
    }
    return 0;
}

}  // namespace

int SFUtil::ParseComparisonString(str text) {
    text.downcase();
    int flags = 0;
    unsigned int start = 0;
    const unsigned int length = text.length();
    for (;;) {
        // After a trailing "+", start equals length; the search is skipped and the last word is
        // empty. "not+equal" gives 1 | 8 = 9.
        const unsigned int plus = start < length ? text.find('+', 0, start) : str::kNotFound;
        const unsigned int end = plus == str::kNotFound ? length : plus;
        flags |= WordFlag(text.substr(start, static_cast<int>(end - start)));
        if (plus == str::kNotFound) {
            break;
        }
        start = plus + 1;
    }
    if (text.find('>') != str::kNotFound) {
        flags |= kGreaterThan;
    }
    if (text.find('<') != str::kNotFound) {
        flags |= kLessThan;
    }
    if (text.find('=') != str::kNotFound) {
        flags |= kEqual;
    }
    if (text.find('!') != str::kNotFound) {
        flags |= kNot;
    }
    return flags;
}

bool SFUtil::CompareValue(float a, float b, int flags) {
    if ((flags & kLessThan) && (flags & kGreaterThan) && !(flags & kEqual)) {
        return false;
    }
    bool result = false;
    if (flags & kLessThan) {
        result = a < b;
    } else if (flags & kGreaterThan) {
        result = a > b;
    }
    if (flags & kEqual) {
        result = result || a == b;
    }
    // Negation comes last, so 9 means a != b, and kNot alone yields true for any values.
    if (flags & kNot) {
        result = !result;
    }
    return result;
}
