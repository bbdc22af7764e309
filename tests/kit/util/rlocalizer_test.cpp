/*
 * Checks how an int becomes grouped text. The size of the value picks one of four rows (tens,
 * thousands, millions, billions), the string table gives that row's format, and FormatGroups fills
 * it with the three-digit groups after checking its conversions. A refused format, or having no
 * table at all, leads to a built-in format instead. The helpers here feed the tables through the
 * same parser as a strings file, so the formats pass through its handling of percent signs first.
 */
#include "kit/util/rlocalizer.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "core/files/stringtable.h"
#include "core/platform/platform.h"
#include "gklib/support/dbgcapture.h"

namespace {

// A strings file in the spreadsheet layout: one row per pair.
std::string Sheet(const std::vector<std::pair<std::string, std::string>>& rows) {
    std::string s = "<Workbook><Worksheet><Table>\n";
    // Keys and texts go in unescaped, so a row must not hold characters that mean something in
    // XML, such as < or &.
    for (const auto& r : rows)
        s += "<Row><Cell><Data ss:Type=\"String\">" + r.first +
             "</Data></Cell><Cell><Data ss:Type=\"String\">" + r.second + "</Data></Cell></Row>\n";
    return s + "</Table></Worksheet></Workbook>\n";
}

void Merge(TStringTable& table, const std::vector<std::pair<std::string, std::string>>& rows) {
    const std::string text = Sheet(rows);
    table.MergeStringBuffer(text.data(), text.size());
}

// The formats as a strings file holds them: the table turns "%%" into "%".
void MergeFormats(TStringTable& table) {
    // Numbers and money use different separators, and the money differs from the built-in dollar
    // form, so a mix-up of keys or a silent fallback shows in the result. Groups after the first
    // need %03d: 1000 splits into 1 and 0 and must read 1,000.
    Merge(table, {
                     {"localizer_number_tens_format", "%%d"},
                     {"localizer_number_thousands_format", "%%d,%%03d"},
                     {"localizer_number_millions_format", "%%d,%%03d,%%03d"},
                     {"localizer_number_billions_format", "%%d,%%03d,%%03d,%%03d"},
                     {"localizer_currency_tens_format", "%%d EUR"},
                     {"localizer_currency_thousands_format", "%%d.%%03d EUR"},
                     {"localizer_currency_millions_format", "%%d.%%03d.%%03d EUR"},
                     {"localizer_currency_billions_format", "%%d.%%03d.%%03d.%%03d EUR"},
                 });
}

// The pairs 999 and 1000, 999999 and 1000000 sit on both sides of a change of row. 1234567 takes
// the millions row with the groups 1, 234 and 567. INT_MAX is the largest value and fills all four
// groups; a negative value is printed whole, without separators.
TEST(RLocalizer, RowsAndGroups) {
    TStringTable table;
    MergeFormats(table);
    const struct {
        int v;
        const char* number;
        const char* money;
    } cases[] = {
        {0, "0", "0 EUR"},
        {999, "999", "999 EUR"},
        {1000, "1,000", "1.000 EUR"},
        {999999, "999,999", "999.999 EUR"},
        {1000000, "1,000,000", "1.000.000 EUR"},
        {1234567, "1,234,567", "1.234.567 EUR"},
        {1234567890, "1,234,567,890", "1.234.567.890 EUR"},
        {INT_MAX, "2,147,483,647", "2.147.483.647 EUR"},
        {-5, "-5", "-5 EUR"},
        {-1234567, "-1234567", "-1234567 EUR"},  // every negative value uses the tens row
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RLocalizer::LocalizeNumber(c.v, &table), str(c.number)) << c.v;
        EXPECT_EQ(RLocalizer::LocalizeCurrency(c.v, &table), str(c.money)) << c.v;
    }
}

// The count says how many groups the format may use, taken in order from the first. With a count
// of 3, 12, 3 and 45 fill the three conversions of the fourth case; a doubled percent sign uses up
// no group.
TEST(RLocalizer, AcceptedFormats) {
    const int groups[4] = {12, 3, 45, 6};
    const struct {
        const char* format;
        int count;
        const char* text;
    } cases[] = {
        {"%d", 1, "12"},          {"%i", 1, "12"},
        {"%+d", 1, "+12"},        {"% d|%-4d|%04d", 3, " 12|3   |0045"},
        {"%.3d", 1, "012"},       {"%.d", 1, "12"},
        {"%d'%03d", 2, "12'003"}, {"100%% of %d", 1, "100% of 12"},
        {"%d K", 2, "12 K"},  // fewer conversions than groups
        {"#####", 1, "#####"},    {"", 1, ""},
        {"%99d", 1, nullptr},  // widest accepted: 97 spaces and the value
    };
    for (const auto& c : cases) {
        str out("unchanged");
        ASSERT_TRUE(RLocalizer::FormatGroups(str(c.format), groups, c.count, &out)) << c.format;
        if (c.text) {
            EXPECT_EQ(out, str(c.text)) << c.format;
        } else {
            EXPECT_EQ(out, str((std::string(97, ' ') + "12").c_str())) << c.format;
        }
    }
}

// Outside text never reaches printf as a format: anything but our own int
// conversions is refused.
TEST(RLocalizer, HostileFormatsAreRefused) {
    // The groups are passed as ints, so %s or %n would take a number for an address, %ld could
    // read more than was passed, and a star would use up a group as a width. Also refused are
    // positional arguments, the ' and # flags, a width or precision of three digits, a conversion
    // cut short, and more conversions than the count, since no argument would stand behind the
    // extra ones.
    const int groups[4] = {1, 2, 3, 4};
    const struct {
        const char* format;
        int count;
    } cases[] = {
        {"%s", 1},   {"%n", 1},    {"%p", 1},  {"%x", 1},    {"%f", 1},     {"%c", 1},
        {"%ld", 1},  {"%lld", 1},  {"%hd", 1}, {"%zd", 1},   {"%*d", 1},    {"%.*d", 1},
        {"%1$d", 1}, {"%'d", 1},   {"%#d", 1}, {"%100d", 1}, {"%.100d", 1}, {"%-+ 0-d", 1},
        {"%d%d", 1}, {"%d %d", 1}, {"%", 1},   {"ab%", 1},   {"%d%s%s", 4}, {"%i%i%i%i%i", 4},
        {"%d%", 1},  {"%%%", 1},   {"%.", 1},  {"%5", 1},    {"%d\\%n", 1}, {"%s%s%s%s%s%s%s%s", 4},
    };
    for (const auto& c : cases) {
        str out("unchanged");
        EXPECT_FALSE(RLocalizer::FormatGroups(str(c.format), groups, c.count, &out)) << c.format;
        // A refusal must leave the output alone, with no half-formatted text in it.
        EXPECT_EQ(out, str("unchanged")) << c.format;
    }
}

// 12345 has two groups, 12 and 345, but its format asks for three, so the built-in one prints
// 12,345. 42 and -42 share the tens row and so the same refused text: four calls, three logged
// lines.
TEST(RLocalizer, ARefusedFormatFallsBackToTheBuiltInOne) {
    TStringTable table;
    Merge(table, {
                     {"localizer_number_tens_format", "%%s%%s%%s%%n"},
                     {"localizer_number_thousands_format", "%%d,%%03d,%%03d"},  // a group too many
                     {"localizer_currency_millions_format", "%%08x"},
                 });
    // Made before the first call, because a repeated refusal is not logged again.
    DbgCapture dbg;
    EXPECT_EQ(RLocalizer::LocalizeNumber(42, &table), str("42"));
    EXPECT_EQ(RLocalizer::LocalizeNumber(-42, &table), str("-42"));
    EXPECT_EQ(RLocalizer::LocalizeNumber(12345, &table), str("12,345"));
    EXPECT_EQ(RLocalizer::LocalizeCurrency(7654321, &table), str("$7,654,321"));
    // One line for each refused text of a key, however often it is used.
    EXPECT_EQ(dbg.lines(),
              (std::vector<std::string>{
                  "RLocalizer: the format of 'localizer_number_tens_format' is refused, the "
                  "built-in one is used: '%s%s%s%n'",
                  "RLocalizer: the format of 'localizer_number_thousands_format' is refused, the "
                  "built-in one is used: '%d,%03d,%03d'",
                  "RLocalizer: the format of 'localizer_currency_millions_format' is refused, the "
                  "built-in one is used: '%08x'",
              }));
}

TEST(RLocalizer, BuiltInFormatsAndMissingEntries) {
    const struct {
        int v;
        const char* number;
        const char* money;
    } cases[] = {
        {5, "5", "$5"},
        {1005, "1,005", "$1,005"},
        {20030004, "20,030,004", "$20,030,004"},
        {2000000001, "2,000,000,001", "$2,000,000,001"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RLocalizer::LocalizeNumber(c.v, nullptr), str(c.number));
        EXPECT_EQ(RLocalizer::LocalizeCurrency(c.v, nullptr), str(c.money));
    }
    // Without a platform the built-in formats serve.
    ASSERT_EQ(TPlatform::GetInstance(), nullptr);
    // Without a table argument the platform's table is used, so this holds only while no platform
    // exists, as asserted above.
    EXPECT_EQ(RLocalizer::LocalizeNumber(1234), str("1,234"));

    // A missing entry: the table's missing-entry text is the format and the
    // result.
    TPlatform platform;
    MergeFormats(*platform.GetStringTable());
    EXPECT_EQ(RLocalizer::LocalizeNumber(1234), str("1,234"));
    // This is the check that proves the platform's table is in use: the built-in format would give
    // $1,234, whereas the number reads the same either way.
    EXPECT_EQ(RLocalizer::LocalizeCurrency(1234), str("1.234 EUR"));
    TStringTable empty;
    DbgCapture dbg;
    // The missing-entry text has no conversions, so it is an accepted format and is printed as it
    // stands; a missing entry doesn't lead to the built-in format.
    EXPECT_EQ(RLocalizer::LocalizeNumber(1234, &empty), str("#####"));
    EXPECT_EQ(dbg.lines(), std::vector<std::string>{
                               " ##### : Missing string for label 'localizer_number_thousands_format'"});
}

}  // namespace
