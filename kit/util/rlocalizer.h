// RLocalizer: integers as display text in groups of three digits, for plain
// numbers and for money. Each language's strings file decides the group
// separator, the currency sign and their places through eight formats:
//
//   value v                 number key / money key                    groups
//   v <= 999 (and below 0)  "localizer_number_tens_format"            v
//                           "localizer_currency_tens_format"
//   1000 to 999999          "localizer_number_thousands_format"       v / 1000, v % 1000
//                           "localizer_currency_thousands_format"
//   1000000 to 999999999    "localizer_number_millions_format"        v / 10^6, v % 10^6 / 1000,
//                           "localizer_currency_millions_format"      v % 1000
//   1000000000 and more     "localizer_number_billions_format"        v / 10^9, v % 10^9 / 10^6,
//                           "localizer_currency_billions_format"      v % 10^6 / 1000, v % 1000
//
// A format is text from outside the program and is never handed to printf
// as it is. It is read as literal text, "%%" (one percent sign) and at most
// as many conversions as its row has groups, each "%" with flags from
// "-+ 0", a width and a precision of at most two digits each, then "d" or
// "i"; the conversions take the groups in order. Any other format (another
// conversion, a length modifier, "*", a position, more conversions than
// groups, a lone "%") is refused with one debug line and the row's
// built-in format is used instead: "%d" with each further group as
// ",%03d", and a leading "$" for money. A format read as the string table's
// missing-entry text ("#####") is such literal text, so the result is that
// text.
//
// The formats come from the platform's string table (with five empty
// parameters, so its own percent rules apply first); without a platform
// the built-in formats are used. Main thread only.
#ifndef GK_KIT_UTIL_RLOCALIZER_H
#define GK_KIT_UTIL_RLOCALIZER_H

#include "core/base/str.h"

class TStringTable;

class RLocalizer {
public:
    static str LocalizeNumber(int v);
    static str LocalizeCurrency(int v);

    // The same with the formats of the given table (null: the built-in
    // formats).
    static str LocalizeNumber(int v, TStringTable* table);
    static str LocalizeCurrency(int v, TStringTable* table);

    // Formats the groups with a format as described above; false (and
    // *out untouched) when the format is refused.
    static bool FormatGroups(const str& format, const int* groups, int count, str* out);
};

#endif  // GK_KIT_UTIL_RLOCALIZER_H
