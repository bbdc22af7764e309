/*
 * Checks how the string table reads rows from spreadsheet XML or its compressed ZXML form, and how
 * a lookup fills in percent marks. Most tests build a sheet in memory and merge it; the last two
 * go through files. A lookup that cannot be completed gives "#####" and logs the label, so tests
 * compare both the text and the captured log lines. Merging adds to the table and replaces equal
 * keys, while loading empties it first.
 */
#include "core/files/stringtable.h"

#include "gklib/support/dbgcapture.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <list>
#include <string>
#include <utility>
#include <vector>

namespace {

// A strings file in the spreadsheet layout: one row per pair.
std::string Sheet(const std::vector<std::pair<std::string, std::string>>& rows) {
    // Keys and values go in unescaped, so a caller who needs an ampersand must write the entity.
    std::string s = "<?xml version=\"1.0\"?>\n<Workbook><Worksheet ss:Name=\"Sheet1\"><Table>\n";
    for (const auto& r : rows)
        s += "<Row><Cell><Data ss:Type=\"String\">" + r.first +
             "</Data></Cell><Cell><Data ss:Type=\"String\">" + r.second + "</Data></Cell></Row>\n";
    return s + "</Table></Worksheet></Workbook>\n";
}

void Merge(TStringTable& table, const std::string& text) {
    // The length is passed along because a ZXML block contains zero bytes and cannot be measured
    // as a C string.
    table.MergeStringBuffer(text.data(), text.size());
}

struct Resolved {
    std::string text;
    std::vector<std::string> log;
};

Resolved Get(TStringTable& table, const char* key, std::vector<std::string> params) {
    std::vector<str> p;
    for (const auto& s : params) p.push_back(str(s.c_str()));
    // Made just before the lookup, so the lines returned belong to this call and not to an earlier
    // merge.
    DbgCapture capture;
    const str result =
        table.GetString(str(key), static_cast<unsigned int>(p.size()), p.empty() ? nullptr : p.data());
    return {result.c_str(), capture.lines()};
}

std::string MissingLine(const std::string& key) { return " ##### : Missing string for label '" + key + "'"; }

TEST(StringTable, PercentRules) {
    TStringTable table;
    Merge(table, Sheet({
                     {"greeting", "Hello %1%, you have %2% coins"},
                     {"coin", "gold"},
                     {"ref", "%coin% x%1%"},
                     {"pct", "100%% sure"},
                     {"tail", "ends in %"},
                     {"sale", "50% off"},
                     {"nested", "%pct% and %ref%"},
                     {"Title", "Big"},
                 }));
    // %1% takes a parameter, %name% another string and %% one percent sign. A parameter is itself
    // expanded, so "%coin%" becomes gold. A string pulled in by name is inserted as it stands:
    // "nested" keeps both the doubled percent and the %coin% of the strings it names. A parameter
    // or name that is missing spoils the whole result, and keys are case-sensitive.
    const struct {
        const char* key;
        std::vector<std::string> params;
        const char* text;
    } cases[] = {
        {"greeting", {"Ann", "5"}, "Hello Ann, you have 5 coins"},
        {"greeting", {"Ann"}, "#####"},
        {"greeting", {"Ann", "%%"}, "Hello Ann, you have % coins"},
        {"greeting", {"Ann", "%coin%"}, "Hello Ann, you have gold coins"},
        {"greeting", {"Ann", "%nothing%"}, "#####"},
        {"greeting", {"Ann", "%x"}, "#####"},
        {"ref", {"%coin%"}, "gold xgold"},
        {"ref", {"%%"}, "gold x%"},
        {"pct", {}, "100% sure"},
        {"nested", {"1"}, "100%% sure and %coin% x%1%"},
        {"sale", {}, "#####"},
        {"Title", {}, "Big"},
        {"title", {}, "#####"},
    };
    for (const auto& c : cases) {
        const Resolved r = Get(table, c.key, c.params);
        EXPECT_EQ(r.text, c.text) << c.key;
        if (std::string(c.text) == "#####") {
            ASSERT_FALSE(r.log.empty()) << c.key;
            // A more specific line may come first, so only the last one is compared. Successful
            // lookups must log nothing at all.
            EXPECT_EQ(r.log.back(), MissingLine(c.key));
        } else {
            EXPECT_TRUE(r.log.empty()) << c.key;
        }
    }
}

TEST(StringTable, UnmatchedPercentIsLogged) {
    TStringTable table;
    Merge(table, Sheet({{"tail", "ends in %"}, {"sale", "50% off"}}));
    // A percent as the last character is kept and only logged.
    Resolved r = Get(table, "tail", {});
    EXPECT_EQ(r.text, "ends in %");
    EXPECT_EQ(r.log,
              std::vector<std::string>{"Non-matched percent (%) escape found in string tail, 'ends in %'"});
    // Here text follows the percent but no second one closes it, so the lookup fails and logs
    // twice: first the cause, then the label.
    r = Get(table, "sale", {});
    EXPECT_EQ(r.text, "#####");
    EXPECT_EQ(r.log,
              (std::vector<std::string>{"Non-matched percent (%) escape found in string sale, '50% off'",
                                        MissingLine("sale")}));
}

TEST(StringTable, FiveParameterForm) {
    TStringTable table;
    // Marks stand back to back, so the "%%" between 1 and 2 closes one and opens the next and must
    // not be taken for an escaped percent.
    Merge(table, Sheet({{"all", "%1%%2%%3%%4%%5%"}, {"six", "%6%"}}));
    EXPECT_STREQ(table.GetString(str("all"), str("a"), str("b"), str("c"), str("d"), str("e")).c_str(),
                 "abcde");
    // Parameters left out in this form count as empty and give "a". In the array form a parameter
    // beyond the count makes the lookup fail.
    EXPECT_STREQ(table.GetString(str("all"), str("a")).c_str(), "a");
    DbgCapture capture;
    EXPECT_STREQ(table.GetString(str("six"), str("a")).c_str(), "#####");
    EXPECT_STREQ(table.GetString(str("gone")).c_str(), "#####");
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{MissingLine("six"), MissingLine("gone")}));
}

TEST(StringTable, RowsAndCells) {
    TStringTable table;
    // The extra rows stand after the closing Workbook tag and are still found, since rows are
    // located by searching the text. A lone cell becomes a key with an empty value and must not
    // borrow its value from the next row.
    Merge(table, Sheet({{"fish", "Fish &amp; Chips &#233;"}, {"dup", "first"}}) +
                     "<Row><Cell><Data>lonely</Data></Cell></Row>\n"
                     "<Row><Cell>no data here</Cell></Row>\n"
                     "<Row><Data>k1</Data></Row><Row><Data>v-of-next-row</Data></Row>\n"
                     "<Row><Data unclosed<Row><Data>k2</Data><Data>v2</Data></Row>\n");
    Merge(table, Sheet({{"dup", "second"}}));
    // The numeric entity 233 becomes the single byte E9, not a two-byte UTF-8 sequence.
    EXPECT_STREQ(table.GetString(str("fish")).c_str(), "Fish & Chips \xE9");
    EXPECT_STREQ(table.GetString(str("dup")).c_str(), "second");
    EXPECT_STREQ(table.GetString(str("lonely")).c_str(), "");
    EXPECT_STREQ(table.GetString(str("k1")).c_str(), "");
    EXPECT_STREQ(table.GetString(str("v-of-next-row")).c_str(), "");
    EXPECT_STREQ(table.GetString(str("k2")).c_str(), "v2");
    // The keys are fish, dup, lonely, k1, v-of-next-row and k2. The second dup replaces the first
    // and is not counted again.
    EXPECT_EQ(table.Count(), 6u);  // the row with the unclosed tag adds nothing
}

TEST(StringTable, RowStringSearch) {
    const char text[] = "<Row><Data a=1>key</Data><Data>val</Data></Row><Row><Data>next</Data>";
    // Starting one character in skips the first row's own tag, so this finds the second row, the
    // limit for the searches below.
    const char* next = std::strstr(text + 1, "<Row");
    str cell("untouched");
    const char* after = GetRowString(next, text, &cell);
    ASSERT_NE(after, nullptr);
    EXPECT_STREQ(cell.c_str(), "key");
    after = GetRowString(next, after, &cell);
    ASSERT_NE(after, nullptr);
    EXPECT_STREQ(cell.c_str(), "val");
    cell = "untouched";
    // The row has no third cell, and the null return is what says so: the output keeps its old
    // text here but is emptied in the next call. Callers have to go by the pointer, not by the
    // text.
    EXPECT_EQ(GetRowString(next, after, &cell), nullptr);
    EXPECT_STREQ(cell.c_str(), "untouched");
    // A null limit means that no row follows and the search may run to the end of the text.
    EXPECT_EQ(GetRowString(nullptr, "<Row>nothing", &cell), nullptr);
    EXPECT_STREQ(cell.c_str(), "");

    // A "<Data" tag that does not close before the next row is no cell: its
    // text would otherwise come from the next row.
    const char open[] = "<Row><Data ss:Type=\"String\"<Row><Data>next</Data>";
    cell = "untouched";
    EXPECT_EQ(GetRowString(std::strstr(open + 1, "<Row"), open, &cell), nullptr);
    EXPECT_STREQ(cell.c_str(), "");
}

TEST(StringTable, ZxmlFilesMergeAndDamagedOnesAddNothing) {
    const std::string text = Sheet({{"zk", "zipped"}});
    // compressBound gives an upper limit. compress2 then sets packed to the real size, and the
    // block is cut to match.
    uLongf packed = compressBound(static_cast<uLong>(text.size()));
    std::string block(12 + packed, '\0');
    compress2(reinterpret_cast<Bytef*>(&block[12]), &packed, reinterpret_cast<const Bytef*>(text.data()),
              static_cast<uLong>(text.size()), 9);
    block.resize(12 + packed);
    const std::uint32_t sizes[2] = {static_cast<std::uint32_t>(packed),
                                    static_cast<std::uint32_t>(text.size())};
    block.replace(0, 4, "ZXML");
    // After the four-letter mark come two sizes, low byte first: the packed size in bytes 4 to 7
    // and the plain size in bytes 8 to 11. The compressed data starts at 12.
    for (int f = 0; f < 2; ++f)
        for (int i = 0; i < 4; ++i) block[4 + 4 * f + i] = static_cast<char>(sizes[f] >> (8 * i));

    TStringTable damaged;
    // One byte short, so the packed size in the header reaches past the end of the data.
    Merge(damaged, block.substr(0, block.size() - 1));
    std::string huge = block;
    // Byte 11 is the top byte of the plain size, which now claims about 2 GB. Such a block has to
    // be turned away without adding anything.
    huge[11] = 0x7F;
    Merge(damaged, huge);
    EXPECT_EQ(damaged.Count(), 0u);

    TStringTable table;
    Merge(table, block);
    EXPECT_STREQ(table.GetString(str("zk")).c_str(), "zipped");
}

TEST(StringTable, FlashStrings) {
    TStringTable table;
    Merge(table, Sheet({{"FLASH_intro", "a"}, {"flash01_02", "b"}, {"other", "c"}}));
    std::list<str> keys;
    table.GetFlashStrings(keys);
    // The upper-case key sorts before the lower-case one and is the only one returned here,
    // although both begin with the same word.
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_STREQ(keys.front().c_str(), "FLASH_intro");

    TStringTable lower;
    Merge(lower,
          Sheet({{"flash01_02", "b"}, {"flash7", "c"}, {"fla", "d"}, {"flashy", "e"}, {"other", "f"}}));
    keys.clear();
    // Results are added behind what the list already holds, in key order. The selection is not a
    // plain prefix test: "fla" is included and "flashy" is not.
    keys.push_back(str("kept"));
    lower.GetFlashStrings(keys);
    std::vector<std::string> names;
    for (const str& k : keys) names.push_back(k.c_str());
    EXPECT_EQ(names, (std::vector<std::string>{"kept", "fla", "flash01_02", "flash7"}));
}

TEST(StringTable, LoadAndMergeFiles) {
    // The unnamed streams are destroyed at the end of their statements, so both files are complete
    // on disk before the table opens them.
    std::ofstream("strings.xml", std::ios::binary) << Sheet({{"app_title", "Chocolate Shop"}, {"k", "base"}});
    std::ofstream("extra.xml", std::ios::binary) << Sheet({{"k", "override"}});
    TStringTable table;
    Merge(table, Sheet({{"old", "gone after load"}}));
    EXPECT_TRUE(table.LoadStringTable(str("::strings.xml")));
    // The name is given in another case than the file on disk and still opens.
    EXPECT_TRUE(table.MergeStringTable(str("::EXTRA.xml")));
    // Loading dropped "old", and the merge replaced k instead of adding a third entry.
    EXPECT_EQ(table.Count(), 2u);
    EXPECT_STREQ(table.GetString(str("app_title")).c_str(), "Chocolate Shop");
    EXPECT_STREQ(table.GetString(str("k")).c_str(), "override");
}

TEST(StringTable, MissingFileLeavesTheTable) {
    TStringTable table;
    Merge(table, Sheet({{"k", "v"}}));
    EXPECT_FALSE(table.MergeStringTable(str("no/such/strings.xml")));
    EXPECT_EQ(table.Count(), 1u);
    // Loading empties the table before it tries the file, so a failed load loses the old strings,
    // whereas a failed merge keeps them.
    EXPECT_FALSE(table.LoadStringTable(str("no/such/strings.xml")));
    EXPECT_EQ(table.Count(), 0u);
}

}  // namespace
