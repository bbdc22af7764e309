/*
 * Turns an int into number or currency text with its digits in groups of three. Localize splits
 * the value with Groups, and the number of groups picks the format key. The string table's format
 * is tried first; without a table, or when FormatGroups refuses the format, the built-in one is
 * used.
 */
#include "kit/util/rlocalizer.h"

#include <cstdio>
#include <map>
#include <string>

#include "core/base/debug.h"
#include "core/files/stringtable.h"
#include "core/platform/platform.h"

namespace {

const char* const kNumberKeys[4] = {"localizer_number_tens_format", "localizer_number_thousands_format",
                                    "localizer_number_millions_format", "localizer_number_billions_format"};
const char* const kCurrencyKeys[4] = {"localizer_currency_tens_format", "localizer_currency_thousands_format",
                                      "localizer_currency_millions_format",
                                      "localizer_currency_billions_format"};
const char* const kNumberBuiltIn[4] = {"%d", "%d,%03d", "%d,%03d,%03d", "%d,%03d,%03d,%03d"};
const char* const kCurrencyBuiltIn[4] = {"$%d", "$%d,%03d", "$%d,%03d,%03d", "$%d,%03d,%03d,%03d"};

// Widths and precisions beyond two digits would only make huge texts.
const int kMaxDigits = 2;
const int kMaxFlags = 4;

bool IsFlag(char c) { return c == '-' || c == '+' || c == ' ' || c == '0'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The row of the value and its groups; the number of groups.
int Groups(int v, int* groups) {
    // 1234567 gives the groups 1, 234 and 567, so the count is 3 and the built-in format writes
    // 1,234,567.
    if (v > 999999999) {
        groups[0] = v / 1000000000;
        groups[1] = v % 1000000000 / 1000000;
        groups[2] = v % 1000000 / 1000;
        groups[3] = v % 1000;
        return 4;
    }
    if (v > 999999) {
        groups[0] = v / 1000000;
        groups[1] = v % 1000000 / 1000;
        groups[2] = v % 1000;
        return 3;
    }
    if (v > 999) {
        groups[0] = v / 1000;
        groups[1] = v % 1000;
        return 2;
    }
    // Negative values fail the tests above and land here whole: -1234567 stays one group and is
    // written without separators.
    groups[0] = v;
    return 1;
}

str Localize(int v, TStringTable* table, const char* const* keys, const char* const* builtIn) {
    int groups[4];
    const int count = Groups(v, groups);
    const int row = count - 1;
    str out;
    if (table != nullptr) {
        const str format = table->GetString(str(keys[row]), str(), str(), str(), str(), str());
        if (RLocalizer::FormatGroups(format, groups, count, &out)) {
            return out;
        }
        // One line per refused text of a key, not one per call: score
        // texts are formatted again on every change.
        static std::map<str, str> reported;
        // The map holds just the latest refused text of a key, so a key that changes from one bad
        // text to another and back is logged three times.
        auto it = reported.find(str(keys[row]));
        if (it == reported.end() || it->second != format) {
            reported[str(keys[row])] = format;
            WriteDbg("RLocalizer: the format of '%s' is refused, the built-in one is used: '%s'", keys[row],
                     format.c_str());
        }
    }
    // The built-in formats have exactly one %d per group, so FormatGroups accepts them.
    RLocalizer::FormatGroups(str(builtIn[row]), groups, count, &out);
    return out;
}

TStringTable* PlatformTable() {
    TPlatform* platform = TPlatform::GetInstance();
    return platform != nullptr ? platform->GetStringTable() : nullptr;
}

}  // namespace

str RLocalizer::LocalizeNumber(int v) { return LocalizeNumber(v, PlatformTable()); }

str RLocalizer::LocalizeCurrency(int v) { return LocalizeCurrency(v, PlatformTable()); }

str RLocalizer::LocalizeNumber(int v, TStringTable* table) {
    return Localize(v, table, kNumberKeys, kNumberBuiltIn);
}

str RLocalizer::LocalizeCurrency(int v, TStringTable* table) {
    return Localize(v, table, kCurrencyKeys, kCurrencyBuiltIn);
}

bool RLocalizer::FormatGroups(const str& format, const int* groups, int count, str* out) {
    const char* text = format.c_str();
    // The text is gathered here and copied to out only at the end, so a refusal halfway leaves out
    // as it was.
    str result("");
    int used = 0;
    for (const char* p = text; *p != 0;) {
        if (*p != '%') {
            const char* run = p;
            while (*p != 0 && *p != '%') ++p;
            result += str(run, static_cast<unsigned long>(p - run));
            continue;
        }
        ++p;
        if (*p == '%') {
            result += '%';
            ++p;
            continue;
        }
        // The conversion is rebuilt from the characters checked here alone,
        // so what reaches snprintf is always one of our own int formats.
        std::string spec = "%";
        // A leading 0 is taken as a flag, so %03d has the flag 0 and the width 3. A fifth flag
        // refuses the format.
        for (int n = 0; IsFlag(*p); ++n, ++p) {
            if (n == kMaxFlags) return false;
            spec += *p;
        }
        for (int n = 0; IsDigit(*p); ++n, ++p) {
            if (n == kMaxDigits) return false;
            spec += *p;
        }
        if (*p == '.') {
            spec += *p++;
            for (int n = 0; IsDigit(*p); ++n, ++p) {
                if (n == kMaxDigits) return false;
                spec += *p;
            }
        }
        // Refuses other conversions such as %s, a lone % at the end, and more conversions than
        // there are groups. Fewer are accepted, and the groups left over are not written.
        if ((*p != 'd' && *p != 'i') || used == count) return false;
        spec += 'd';
        ++p;
        char buffer[128];
        const int length = std::snprintf(buffer, sizeof buffer, spec.c_str(), groups[used++]);
        // snprintf returns the length the whole text needs, so 128 or more means it was cut to fit
        // the buffer.
        if (length < 0 || length >= static_cast<int>(sizeof buffer)) return false;
        result += str(buffer, static_cast<unsigned long>(length));
    }
    *out = result;
    return true;
}
