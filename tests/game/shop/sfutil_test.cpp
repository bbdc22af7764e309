// Comparison flags from text and the comparison they select.
#include "game/shop/sfutil.h"

#include <gtest/gtest.h>

namespace {

// Turns comparisons written as words or symbols into bit flags, and applies such flags to two
// numbers. The bits add up: 1 negates, 2 is less, 4 is greater and 8 is equal, so ">=" gives 4 + 8
// = 12. The first two tests check each half alone, and the last feeds parsed flags straight into
// the comparison.
TEST(SFUtil, ParseComparisonString) {
    // Case and spaces do not matter. Words are split at '+' and must match whole, so "less+than"
    // and "notequal" give 0, while symbols are found inside other text, as in "a>b". Repeated
    // words set their bit once.
    const struct {
        const char* text;
        int flags;
    } cases[] = {
        {"Greater Than", 4},
        {"lessthan+equal", 10},
        {"less than + equal", 10},
        {"<=", 10},
        {"=<", 10},
        {"!=", 9},
        {"not+greaterthan", 5},
        {">=", 12},
        {"<>", 6},
        {"", 0},
        {"equal", 8},
        {"NOT", 1},
        {"not++equal", 9},
        {"+", 0},
        {"notequal", 0},
        {"greaterthan+", 4},
        {"lessthan+lessthan", 2},
        {"less+than", 0},
        {"a>b", 4},
        {"x", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SFUtil::ParseComparisonString(str(c.text)), c.flags) << '"' << c.text << '"';
    }
}

TEST(SFUtil, CompareValue) {
    // Less and greater together fail for every pair here unless equal is set too: 14 then acts
    // like 10. Flag 1 alone negates nothing in particular and yields true.
    const struct {
        float a, b;
        int flags;
        bool result;
    } cases[] = {
        {5, 5, 12, true}, {6, 5, 12, true}, {4, 5, 12, false},  // >=
        {5, 5, 6, false}, {1, 5, 6, false}, {9, 5, 6, false},   // <> never holds
        {5, 5, 7, false}, {1, 5, 7, false}, {9, 5, 7, false},   // and "not" is not applied to it
        {3, 5, 2, true},  {3, 5, 3, false}, {5, 5, 2, false},  {5, 5, 3, true},   {5, 5, 8, true},
        {5, 6, 8, false}, {5, 5, 9, false}, {5, 6, 9, true},  // == and !=
        {6, 5, 4, true},  {6, 5, 5, false}, {5, 5, 4, false},  {5, 5, 0, false},  {1, 2, 0, false},
        {1, 2, 1, true},  {2, 2, 1, true},                      // no flags / only not
        {4, 5, 14, true}, {5, 5, 14, true}, {6, 5, 14, false},  // all three: a <= b
        {4, 5, 10, true}, {5, 5, 10, true}, {6, 5, 10, false}, {4, 5, 11, false}, {6, 5, 11, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SFUtil::CompareValue(c.a, c.b, c.flags), c.result)
            << c.a << " vs " << c.b << " flags " << c.flags;
    }
}

TEST(SFUtil, ParsedTextsCompareAsTheyRead) {
    const struct {
        const char* text;
        float a, b;
        bool result;
    } cases[] = {
        {">=", 10, 10, true}, {"greaterthan + equal", 9, 10, false}, {"<", 9, 10, true},
        {"!=", 3, 3, false},  {"not + lessthan", 11, 10, true},      {"equal", 2, 2, true},
    };
    for (const auto& c : cases) {
        // For "not + lessthan", 11 < 10 is false and the negation makes it true.
        EXPECT_EQ(SFUtil::CompareValue(c.a, c.b, SFUtil::ParseComparisonString(str(c.text))), c.result)
            << c.text;
    }
}

}  // namespace
