// Merges the input as a strings file and formats numbers and money of every
// row (and the ends of the int range) with the formats it gives (a refused
// one falls back to the built-in format).
#include <climits>
#include <cstddef>
#include <cstdint>

#include "core/base/debug.h"
#include "core/files/stringtable.h"
#include "kit/util/rlocalizer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetDbgSink([](void*, const char*) {}, nullptr);
    TStringTable table;
    table.MergeStringBuffer(reinterpret_cast<const char*>(data), size);
    const int values[] = {INT_MIN, -1234567, -1,      0,         7,          999,    1000,
                          65536,   999999,   1000000, 123456789, 1000000000, INT_MAX};
    // An empty format is plain text too: the results may be empty.
    for (int v : values) {
        RLocalizer::LocalizeNumber(v, &table);
        RLocalizer::LocalizeCurrency(v, &table);
    }
    // The formats straight from the file, without the table's own rules.
    const int groups[4] = {1, 22, 333, 4};
    str out;
    const char* keys[] = {"localizer_number_tens_format", "localizer_number_billions_format",
                          "localizer_currency_thousands_format"};
    for (const char* key : keys) {
        RLocalizer::FormatGroups(table.GetString(str(key)), groups, 4, &out);
    }
    return 0;
}
