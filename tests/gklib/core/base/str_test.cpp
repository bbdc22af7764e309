/*
 * Pins the behaviour of the string class down to its buffer sizes. Copies share one buffer until
 * one of them is changed, which the tests observe by comparing c_str() pointers. A default string
 * has no buffer and capacity 0, yet reads as empty text, and several methods must leave it that
 * way. The length is kept beside the text and must equal the number of bytes before the first NUL,
 * though overlay can store bytes beyond it. Tables of cases cover searching, replacing and
 * erasing, and the last two tests check the length rule after many kinds of change.
 */
#include "core/base/str.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

namespace {

const unsigned int kNone = str::kNotFound;

// Takes length() bytes, so a wrong stored length shows up here where a comparison up to the NUL
// would miss it.
std::string bytesOf(const str& s) { return std::string(s.c_str(), s.length()); }

TEST(Str, EmptyStringsAreEqualAndValid) {
    str none;
    EXPECT_EQ(none.length(), 0u);
    ASSERT_NE(none.c_str(), nullptr);
    EXPECT_STREQ(none.c_str(), "");
    EXPECT_EQ(none.capacity(), 0u);
    // A string without a buffer and one with a buffer holding just a NUL must not differ in
    // comparisons, or a map could hold two empty keys.
    EXPECT_TRUE(none == str(""));
    EXPECT_TRUE(str("") == none);
    EXPECT_FALSE(none < str(""));
    EXPECT_EQ(none[0], 0);
    EXPECT_EQ(none.to_int(), 0);
    EXPECT_EQ(none.to_float(), 0.0f);
}

TEST(Str, ConstructionCapacities) {
    // A C string gets exactly its length plus the NUL, while a pointer with a count gets at least
    // 16 bytes: count 3 gives 16, count 40 gives 41.
    EXPECT_EQ(str("hello").capacity(), 6u);
    EXPECT_EQ(str("").capacity(), 1u);
    // A null pointer counts as empty text but, unlike the default constructor, brings a 16-byte
    // buffer.
    EXPECT_EQ(str(static_cast<const char*>(nullptr)).capacity(), 16u);
    EXPECT_STREQ(str(static_cast<const char*>(nullptr)).c_str(), "");
    EXPECT_EQ(str("abc", 3ul).capacity(), 16u);
    std::string longText(40, 'x');
    EXPECT_EQ(str(longText.data(), 40ul).capacity(), 41u);
    // Exactly count bytes are copied; an embedded NUL ends the text.
    str cut("abcdef", 3ul);
    EXPECT_STREQ(cut.c_str(), "abc");
    EXPECT_EQ(str("ab\0cd", 5ul).length(), 2u);

    str assigned;
    assigned = "xyz";
    EXPECT_EQ(assigned.capacity(), 4u);
    assigned = static_cast<const char*>(nullptr);
    EXPECT_EQ(assigned.capacity(), 16u);
    EXPECT_EQ(assigned.length(), 0u);
}

TEST(Str, AssignFromOwnText) {
    str s("hello");
    // The source points into the buffer being replaced, so its text must be copied before that
    // buffer is released.
    s = s.c_str() + 2;
    EXPECT_STREQ(s.c_str(), "llo");
    str t("abc");
    const str& same = t;
    // Source and target share one buffer here, so it must not be released before it is taken
    // again.
    t = same;
    EXPECT_STREQ(t.c_str(), "abc");
}

TEST(Str, CopiesShareUntilChanged) {
    str a("a.b.c");
    str b(a);
    EXPECT_EQ(a.c_str(), b.c_str());
    str c;
    c = a;
    EXPECT_EQ(c.c_str(), a.c_str());
    str none;
    str noneCopy(none);
    EXPECT_EQ(noneCopy.capacity(), 0u);

    // One entry for each changing method; the lambdas capture nothing and so convert to plain
    // function pointers.
    struct Change {
        const char* name;
        void (*apply)(str&);
        const char* result;
    };
    const Change changes[] = {
        {"+=", [](str& s) { s += str("!"); }, "a.B.c!"},
        {"+= char", [](str& s) { s += 'x'; }, "a.B.cx"},
        {"replace", [](str& s) { s.replace(".", "/", str::kReplaceAll); }, "a/B/c"},
        {"overlay", [](str& s) { s.overlay(0, "Z", 1, false); }, "Z.B.c"},
        {"downcase", [](str& s) { s.downcase(); }, "a.b.c"},
        {"erase", [](str& s) { s.erase(1, 2); }, "a.c"},
        {"format", [](str& s) { s.format("%d", 7); }, "7"},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        str original("a.B.c");
        str copy(original);
        change.apply(original);
        EXPECT_STREQ(original.c_str(), change.result);
        EXPECT_STREQ(copy.c_str(), "a.B.c");
        // Different pointers show that the change ended the sharing instead of writing into the
        // common buffer.
        EXPECT_NE(original.c_str(), copy.c_str());
    }

    // The private copy made before a change is exactly length + 1 bytes.
    str x("abcdefghijklmnopqrstuvwxyz");
    str y(x);
    y.downcase();
    EXPECT_EQ(y.capacity(), 27u);
}

TEST(Str, IndexAndNumbers) {
    str s("hello");
    EXPECT_EQ(s[0], 'h');
    EXPECT_EQ(s[4], 'o');
    EXPECT_EQ(s[5], 0);
    // An index at or past the length reads as 0, so loops may run until they meet a 0 without
    // checking the length.
    EXPECT_EQ(s[1000], 0);
    EXPECT_EQ(str("  42abc").to_int(), 42);
    EXPECT_EQ(str("abc").to_int(), 0);
    EXPECT_EQ(str("-17").to_int(), -17);
    EXPECT_EQ(str("\t+8").to_int(), 8);
    // A number too large for an int is clamped to the largest int instead of wrapping.
    EXPECT_EQ(str("99999999999999999999").to_int(), 2147483647);
    EXPECT_EQ(str("0.5").to_float(), 0.5f);
    EXPECT_FLOAT_EQ(str(" -2.25e1x").to_float(), -22.5f);
}

TEST(Str, CompareIsUnsignedStrcmpOrder) {
    str high("\xC3\x84");
    EXPECT_LT(str("a").compare(high), 0);
    // 0xC3 is negative as a signed char; compared as unsigned it sorts after 'a' (0x61).
    EXPECT_TRUE(str("a") < high);
    EXPECT_LT(str("abc").compare(str("abcd")), 0);
    EXPECT_GT(str("abd").compare(str("abcd")), 0);
    EXPECT_EQ(str("abc").compare(str("abc")), 0);
    // A string without a buffer is ordered by fixed results, -1, 1 and 0, without reading text.
    EXPECT_EQ(str().compare(str("x")), -1);
    EXPECT_EQ(str("x").compare(str()), 1);
    EXPECT_EQ(str().compare(str()), 0);
    EXPECT_TRUE(str("abc") == str("abc"));
    EXPECT_TRUE(str("abc") != str("abd"));
}

TEST(Str, FindChar) {
    str s("a.b.c");
    struct Case {
        char c;
        unsigned int flags, start, expected;
    };
    // With kReverse, start counts back from the last character. In "a.b.c" a start of 2 begins at
    // index 4 - 2 = 2 and finds the dot at 1; a start of 4 begins at index 0 and finds none. A
    // start equal to the length finds nothing in the forward direction.
    const Case cases[] = {
        {'.', 0, 0, 1u},
        {'.', 0, 2, 3u},
        {'.', str::kReverse, 0, 3u},
        {'.', str::kReverse, 2, 1u},
        {'.', str::kReverse, 4, kNone},
        {'.', 0, 5, kNone},
        {'.', 0, 4, kNone},
        {'a', str::kReverse, 4, 0u},
        {'B', 0, 0, kNone},
        {'B', str::kIgnoreCase, 0, 2u},
        {'c', str::kIgnoreCase | str::kReverse, 0, 4u},
        {'x', 0, 0, kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.c << " flags " << c.flags << " start " << c.start);
        EXPECT_EQ(s.find(c.c, c.flags, c.start), c.expected);
    }
    EXPECT_EQ(str().find('a'), kNone);
    // Ignoring case covers ASCII letters only: 0xE9 and 0xC9 are one letter in two cases in
    // Latin-1, yet they do not match.
    EXPECT_EQ(str("\xE9").find('\xC9', str::kIgnoreCase), kNone);
}

TEST(Str, FindText) {
    struct Case {
        const char* text;
        const char* needle;
        unsigned int flags, start, expected;
    };
    // In reverse the first place tried is text length - needle length - start. For "ab" in
    // "xabxab" that is 4 with start 0, 3 with start 1, which then finds the match at 1, and 0 with
    // start 4, which finds none. An empty needle matches at start itself, provided start is below
    // the length.
    const Case cases[] = {
        {"abc", "B", str::kIgnoreCase, 0, 1u},
        {"abc", "B", 0, 0, kNone},
        {"abc", "cd", 0, 0, kNone},
        {"abc", "bc", 0, 0, 1u},
        {"abc", "bc", 0, 1, 1u},
        {"abc", "bc", 0, 2, kNone},
        {"abc", "abc", 0, 0, 0u},
        {"abc", "abcd", 0, 0, kNone},
        {"abc", "", 0, 2, 2u},
        {"abc", "", 0, 3, kNone},
        {"xabxab", "ab", str::kReverse, 0, 4u},
        {"xabxab", "ab", str::kReverse, 1, 1u},
        {"xabxab", "ab", str::kReverse, 3, 1u},
        {"xabxab", "ab", str::kReverse, 4, kNone},
        {"xAbxab", "aB", str::kReverse | str::kIgnoreCase, 2, 1u},
        // A needle longer than what remains: -1, never a read before the text.
        {"abc", "abcd", str::kReverse, 0, kNone},
        {"abc", "bc", str::kReverse, 2, kNone},
        {"ab", "zzzzzzzzzzzzzzzz", str::kReverse, 1, kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.text << " / " << c.needle << " flags " << c.flags << " start " << c.start);
        EXPECT_EQ(str(c.text).find(str(c.needle), c.flags, c.start), c.expected);
    }
    // Even an empty needle is not found in an empty text, since start 0 already equals the length.
    EXPECT_EQ(str().find(str("")), kNone);
    EXPECT_EQ(str().find(str("a")), kNone);
}

TEST(Str, Substr) {
    str s("hello");
    // A count of -1 means up to the end of the text.
    EXPECT_STREQ(s.substr(2, -1).c_str(), "llo");
    EXPECT_EQ(s.substr(2, -1).capacity(), 16u);
    EXPECT_STREQ(s.substr(1, 100).c_str(), "ello");
    // The block is count + 1 bytes even when the count reaches past the end.
    EXPECT_EQ(s.substr(1, 100).capacity(), 101u);
    EXPECT_STREQ(s.substr(1, 3).c_str(), "ell");
    // A position past the end gives empty text, not a failure.
    str tooFar = s.substr(7, 2);
    EXPECT_STREQ(tooFar.c_str(), "");
    EXPECT_EQ(tooFar.capacity(), 16u);  // the empty text, with a buffer
    EXPECT_EQ(s.substr(0, 0).capacity(), 16u);
    EXPECT_EQ(str().substr(0).capacity(), 16u);

    std::string longText(30, 'q');
    str l(longText.c_str());
    EXPECT_EQ(l.substr(0, 20).capacity(), 21u);
    // With a count of -1 the block holds 27 bytes for 25 characters, while an explicit count of 20
    // gives 21.
    EXPECT_EQ(l.substr(5, -1).capacity(), 27u);
    EXPECT_EQ(l.substr(5, -1).length(), 25u);
}

TEST(Str, Concatenation) {
    str a("abc");
    str b = a + 'd';
    EXPECT_STREQ(b.c_str(), "abcd");
    EXPECT_EQ(b.capacity(), 16u);
    EXPECT_STREQ(a.c_str(), "abc");
    str c = a + str("def");
    EXPECT_STREQ(c.c_str(), "abcdef");
    EXPECT_EQ(c.capacity(), 16u);
    std::string twenty(20, 'z');
    // Results hold exactly what they need with a floor of 16 bytes: 3 + 20 characters and the NUL
    // make 24.
    EXPECT_EQ((a + str(twenty.c_str())).capacity(), 24u);
    EXPECT_EQ((str(twenty.c_str()) + 'y').capacity(), 22u);
    EXPECT_STREQ((str() + str()).c_str(), "");
    EXPECT_EQ((str() + str()).capacity(), 16u);
}

TEST(Str, AppendGrowsExactly) {
    str s;
    s += str();
    EXPECT_EQ(s.capacity(), 16u);  // a record even for an empty append
    s += str("0123456789");
    EXPECT_EQ(s.capacity(), 16u);
    s += str("abcdefghij");
    EXPECT_STREQ(s.c_str(), "0123456789abcdefghij");
    // Appending a str grows to the exact size, 20 characters and the NUL, with no spare room.
    EXPECT_EQ(s.capacity(), 21u);
    // The appended text lies in the buffer being outgrown, so the old bytes must outlive the move
    // to the new one.
    s += s;
    EXPECT_STREQ(s.c_str(), "0123456789abcdefghij0123456789abcdefghij");
    EXPECT_EQ(s.capacity(), 41u);

    str t("ab");
    t += '\0';
    EXPECT_STREQ(t.c_str(), "ab");
    // A NUL byte adds nothing to the length, and the 3-byte buffer stays as it was.
    EXPECT_EQ(t.capacity(), 3u);
    t += 'c';
    EXPECT_STREQ(t.c_str(), "abc");
    EXPECT_EQ(t.capacity(), 16u);  // 3 doubled, and at least 16
    str bytes;
    std::string expected;
    for (int i = 0; i < 40; ++i) {
        char c = static_cast<char>('A' + i % 26);
        bytes += c;
        expected += c;
    }
    EXPECT_EQ(bytesOf(bytes), expected);
    // Appending single characters doubles the buffer, 16 to 32 to 64, because 40 characters and
    // the NUL do not fit in 32.
    EXPECT_EQ(bytes.capacity(), 64u);
}

TEST(Str, Replace) {
    struct Case {
        const char* text;
        const char* from;
        const char* to;
        unsigned int flags, start;
        const char* expected;
    };
    // Flags and start mean the same as in find. Without kReplaceAll one match is replaced, and
    // with kReverse that is the last one. A start of 2 in "a.b.c" skips the dot at 1 and gives
    // "a.b/c".
    const Case cases[] = {
        {"a.b.c", ".", "/", str::kReplaceAll, 0, "a/b/c"},
        {"a.b.c", ".", "/", 0, 0, "a/b.c"},
        {"abc", "b", "xyz", 0, 0, "axyzc"},
        {"abc", "bc", "", 0, 0, "a"},
        {"abc", "q", "xyz", str::kReplaceAll, 0, "abc"},
        {"a.b.c", ".", "/", str::kReplaceAll, 2, "a.b/c"},
        // Replaced text is never searched again.
        {"aaa", "a", "aa", str::kReplaceAll, 0, "aaaaaa"},
        {"abab", "ab", "b", str::kReplaceAll, 0, "bb"},
        {"xAxa", "a", "-", str::kReplaceAll | str::kIgnoreCase, 0, "x-x-"},
        {"a.b.c", ".", "/", str::kReverse, 0, "a.b/c"},
        {"a.b.c", ".", "::", str::kReverse | str::kReplaceAll, 0, "a::b::c"},
        {"aaa", "a", "aa", str::kReverse | str::kReplaceAll, 0, "aaaaaa"},
        {"abbbb", "a", "aa", str::kReverse | str::kReplaceAll, 0, "aabbbb"},
        // An empty search text: once it inserts at `start`; with kReplaceAll
        // nothing changes (instead of inserting forever).
        {"abc", "", "-", 0, 1, "a-bc"},
        {"abc", "", "-", str::kReplaceAll, 0, "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.text << ": " << c.from << " -> " << c.to << " flags " << c.flags);
        str s(c.text);
        str& result = s.replace(str(c.from), str(c.to), c.flags, c.start);
        EXPECT_EQ(&result, &s);
        EXPECT_STREQ(s.c_str(), c.expected);
    }
    str none;
    // A string without a buffer has nothing to replace and must not gain a buffer.
    none.replace(str("a"), str("b"), str::kReplaceAll);
    EXPECT_EQ(none.capacity(), 0u);

    // Growth reserves exactly what the longer text needs.
    str grow("0123456789abcd");  // capacity 15
    grow.replace(str("0"), str("xyz"));
    EXPECT_STREQ(grow.c_str(), "xyz123456789abcd");
    // 14 characters less 1 plus 3 make 16, and the NUL makes 17.
    EXPECT_EQ(grow.capacity(), 17u);

    // A shared string whose block had room: the private copy is only
    // length + 1 bytes, so the growth is measured against that copy.
    str roomy("ab", 2ul);
    str other(roomy);
    // The shared block has 16 bytes and the private copy 3, while "xyzb" needs 5. Measuring
    // against the old 16 would skip the growth and write past the copy.
    roomy.replace(str("a"), str("xyz"), str::kReplaceAll);
    EXPECT_STREQ(roomy.c_str(), "xyzb");
    EXPECT_STREQ(other.c_str(), "ab");

    // The search and replacement texts may share the string's own buffer.
    str self("ab");
    self.replace(self, self + self, str::kReplaceAll);
    EXPECT_STREQ(self.c_str(), "abab");
}

TEST(Str, Overlay) {
    str s;
    unsigned int at = 0;
    const std::string text = "building a text byte by byte, well past sixteen bytes";
    // overlay returns the position after the bytes written, which becomes the next write position.
    // The last argument, false here, says whether to end the text there, so the loop leaves that
    // to the call after it.
    for (char c : text) at = s.overlay(static_cast<int>(at), &c, 1, false);
    EXPECT_EQ(at, text.size());
    at = s.overlay(static_cast<int>(at), "", 0, true);
    EXPECT_EQ(bytesOf(s), text);
    EXPECT_EQ(s.capacity(), 64u);  // 16 doubled until 54 bytes fit

    str t("hello world");
    EXPECT_EQ(t.overlay(0, "HE", 2, false), 2u);
    EXPECT_STREQ(t.c_str(), "HEllo world");
    // Position -1 appends at the end: 11 + 2 = 13.
    EXPECT_EQ(t.overlay(-1, "!?", 2, true), 13u);
    EXPECT_STREQ(t.c_str(), "HEllo world!?");
    // Writing no bytes but ending the text cuts it at that position.
    EXPECT_EQ(t.overlay(5, "", 0, true), 5u);
    EXPECT_STREQ(t.c_str(), "HEllo");

    str none;
    EXPECT_EQ(none.overlay(-1, "abc", 3, true), 3u);
    EXPECT_STREQ(none.c_str(), "abc");
    EXPECT_EQ(none.capacity(), 16u);

    // The bytes may come from the string itself, even when it grows.
    str self("0123456789abcdef");
    // The 17-byte buffer must grow to hold 32 characters while the source still points into it.
    self.overlay(-1, self.c_str(), self.length(), true);
    EXPECT_STREQ(self.c_str(), "0123456789abcdef0123456789abcdef");
}

TEST(Str, OverlayKeepsBytesPastANulWhenGrowing) {
    str s;
    // Five bytes are stored although length() is 2. The x bytes go on from position 5, and the
    // growth beyond 16 bytes must carry over what lies behind the NUL, not just the first two
    // bytes.
    unsigned int at = s.overlay(0, "ab\0cd", 5, false);
    for (int i = 0; i < 20; ++i) at = s.overlay(static_cast<int>(at), "x", 1, false);
    s.overlay(static_cast<int>(at), "", 0, true);
    // Reads 5 + 20 = 25 bytes by position, because length() still stops at the NUL.
    EXPECT_EQ(std::string(s.c_str(), at), std::string("ab\0cd", 5) + std::string(20, 'x'));
}

TEST(Str, DowncaseTouchesOnlyAsciiCapitals) {
    // The literal is split because B and C are hex digits and would otherwise be read as part of
    // the \x84 escape.
    str s(
        "\xC3\x84"
        "BC");
    s.downcase();
    EXPECT_EQ(bytesOf(s),
              "\xC3\x84"
              "bc");
    // '@' and '[' stand just outside A to Z in ASCII, '`' and '{' just outside a to z, so a range
    // that is off by one would change them.
    str mixed("Hello, WORLD @[`{");
    mixed.downcase();
    EXPECT_STREQ(mixed.c_str(), "hello, world @[`{");
    str none;
    none.downcase();
    EXPECT_EQ(none.capacity(), 0u);
}

TEST(Str, Erase) {
    struct Case {
        unsigned int position;
        int count;
        const char* expected;
    };
    // A count of -1 erases to the end, and a position at or past the end (5 and 9 here) changes
    // nothing.
    const Case cases[] = {
        {1, -1, "h"}, {1, 2, "hlo"},  {9, 1, "hello"}, {5, 1, "hello"},
        {0, 5, ""},   {4, 1, "hell"}, {0, 0, "hello"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position << ", " << c.count);
        str s("hello");
        s.erase(c.position, c.count);
        EXPECT_STREQ(s.c_str(), c.expected);
    }
}

TEST(Str, Formatting) {
    str s = str::getFormatted("%s, version %s.", "ChocShop", "1.0");
    EXPECT_STREQ(s.c_str(), "ChocShop, version 1.0.");
    EXPECT_EQ(s.capacity(), s.length() + 1);

    std::string big(5000, 'k');
    // The different last character shows that the end of a long text arrives, not just the right
    // number of bytes.
    big[4999] = 'z';
    str whole = str::getFormatted("%s", big.c_str());
    EXPECT_EQ(whole.length(), 5000u);
    EXPECT_EQ(bytesOf(whole), big);
    EXPECT_EQ(whole.capacity(), 5001u);

    // 4095 characters and the NUL fill 4096 bytes exactly, and the next case needs one more; both
    // must come back whole.
    std::string edge(4095, 'e');
    EXPECT_EQ(str::getFormatted("%s", edge.c_str()).length(), 4095u);
    std::string over(4096, 'o');
    EXPECT_EQ(bytesOf(str::getFormatted("%s", over.c_str())), over);

    str f("old");
    str& r = f.format("%d-%s-%c", 12, "ab", 'z');
    EXPECT_EQ(&r, &f);
    EXPECT_STREQ(f.c_str(), "12-ab-z");
}

TEST(Str, FromUtf32) {
    struct Case {
        unsigned int code;
        const char* bytes;
    };
    // The codes sit on both sides of the points where UTF-8 grows by a byte, such as 0x7F and
    // 0x80. For example 0x20AC splits into 2, 0x02 and 0x2C, giving E2 82 AC. The surrogate 0xD800
    // is encoded like other three-byte codes, not refused.
    const Case cases[] = {
        {0x41, "A"},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0xE9, "\xC3\xA9"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0x20AC, "\xE2\x82\xAC"},
        {0xD800, "\xED\xA0\x80"},
        {0xFFFD, "\xEF\xBF\xBD"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x1F600, "\xF0\x9F\x98\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.code);
        str s = str::from_utf32(c.code);
        EXPECT_EQ(bytesOf(s), std::string(c.bytes));
        EXPECT_EQ(s.capacity(), 16u);
    }
    // The byte order mark, 0xFFFE, 0xFFFF and values above 0x10FFFF give a string without a
    // buffer, which capacity 0 tells apart from the encoded results.
    for (unsigned int bad : {0xFEFFu, 0xFFFEu, 0xFFFFu, 0x110000u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(testing::Message() << std::hex << bad);
        str s = str::from_utf32(bad);
        EXPECT_EQ(s.length(), 0u);
        EXPECT_EQ(s.capacity(), 0u);
    }
}

TEST(Str, OrdersMapKeys) {
    // The order every map keyed by text relies on.
    const char* sorted[] = {"", "A", "Z", "a", "ab", "b", "\x7F", "\x80", "\xFF"};
    for (size_t i = 0; i + 1 < sizeof sorted / sizeof *sorted; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(str(sorted[i]) < str(sorted[i + 1]));
        // The reverse comparison must be false as well, since a map needs a strict order.
        EXPECT_FALSE(str(sorted[i + 1]) < str(sorted[i]));
    }
}

// The length is kept in the buffer record: after every kind of raw write it
// must still be the bytes before the first NUL.
TEST(Str, LengthIsTheBytesBeforeTheFirstNul) {
    // Measures the length from the bytes themselves, independently of the stored value under test.
    auto nulOf = [](const str& s) { return static_cast<unsigned int>(std::strlen(s.c_str())); };
    struct Case {
        const char* what;
        str text;
        unsigned int length;
    };
    str erasedThenWritten("0123456789");
    // The erase puts a NUL at 2 and leaves the later bytes in place. Writing X over that NUL gives
    // "01X3456789", so the length goes back to 10.
    erasedThenWritten.erase(2);
    erasedThenWritten.overlay(2, "X", 1, false);  // the old bytes after it join the text
    str gapFilled("ab");
    gapFilled.overlay(4, "ef", 2, false);  // past the end: not part of the text yet
    str gapStill("ab");
    gapStill.overlay(4, "ef", 2, false);
    // The NUL at 2 was what ended the text; once 2 and 3 are filled, it runs on to the "ef" stored
    // earlier, 6 bytes in all.
    gapFilled.overlay(2, "cd", 2, false);  // now the bytes run on to "ef"
    str cutByNul("hello world");
    // Gives "helx" and a NUL, so the length is 4 although old bytes still follow.
    cutByNul.overlay(3, "x\0y", 3, false);
    str cutByTerminate("hello world");
    cutByTerminate.overlay(1, "EL", 2, true);
    str grownOverNul;
    unsigned int at = grownOverNul.overlay(0, "ab\0cd", 5, false);
    for (int i = 0; i < 40; ++i) at = grownOverNul.overlay(static_cast<int>(at), "x", 1, false);
    str appendedNul("ab");
    appendedNul += '\0';
    str replacedShorter("a.b.c.d");
    replacedShorter.replace(str("."), str(""), str::kReplaceAll);
    str erasedMiddle("abcdef");
    erasedMiddle.erase(1, 3);
    const Case cases[] = {
        {"bytes with a NUL", str("ab\0cd", 5), 2},
        {"format with %c of 0", str::getFormatted("ab%ccd", 0), 2},
        {"long format with %c of 0", str::getFormatted("%s%c%s", std::string(5000, 'q').c_str(), 0, "tail"),
         5000},
        {"U+0000", str::from_utf32(0), 0},
        {"plus NUL byte", str("ab") + '\0', 2},
        {"append NUL byte", appendedNul, 2},
        {"erase then write at the cut", erasedThenWritten, 10},
        {"write past the end", gapStill, 2},
        {"fill the gap", gapFilled, 6},
        {"NUL among overlaid bytes", cutByNul, 4},
        {"terminated overlay inside", cutByTerminate, 3},
        {"NUL kept while growing", grownOverNul, 2},
        {"replace all shorter", replacedShorter, 4},
        {"erase in the middle", erasedMiddle, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.text.length(), c.length);
        EXPECT_EQ(c.text.length(), nulOf(c.text));
        EXPECT_EQ(c.text[c.length], 0);
        // The U+0000 case has length 0, where length - 1 would wrap around to a huge index.
        if (c.length) {
            EXPECT_EQ(c.text[c.length - 1], c.text.c_str()[c.length - 1]);
        }
    }
}

// Random edits of every kind, checked against the NUL rule after each one.
TEST(Str, LengthFollowsRandomEdits) {
    // The fixed seed lets a failing step be repeated by running the test again.
    std::mt19937 random(7);
    str s("seed");
    for (int step = 0; step < 20000; ++step) {
        const unsigned int len = s.length();
        // Reaches up to two positions past the end, so writes that leave a gap are tried too.
        const unsigned int at = static_cast<unsigned int>(random() % (len + 3));
        char bytes[4];
        // About a quarter of the bytes are NUL, so the strings built from them often end early.
        for (char& b : bytes) b = static_cast<char>(random() % 4 == 0 ? 0 : 'a' + random() % 26);
        str before(s);  // a shared copy: every change goes through copy on write
        switch (random() % 8) {
            case 0:
                s += bytes[0];
                break;
            case 1:
                s += str(bytes, 3);
                break;
            case 2:
                s.overlay(at <= len ? static_cast<int>(at) : -1, bytes, 1 + random() % 4, random() % 2 != 0);
                break;
            case 3:
                s.overlay(static_cast<int>(at), bytes, 1 + random() % 4, false);
                break;
            case 4:
                // Texts over 64 bytes are sure to reach erase here, which holds their size down
                // over the 20000 steps. The count runs from -1, up to the end, to 3.
                if (len > 64 || random() % 2) s.erase(at, static_cast<int>(random() % 5) - 1);
                break;
            case 5:
                // When the first byte is NUL the search text is empty, and with kReplaceAll that
                // changes nothing.
                s.replace(str(bytes, 1), str(bytes + 1, random() % 3), str::kReplaceAll);
                break;
            case 6:
                s = s.substr(at / 2) + str(bytes, 2);
                break;
            default:
                s.downcase();
                break;
        }
        ASSERT_EQ(s.length(), std::strlen(s.c_str())) << "step " << step;
        // The NUL needs a byte of its own, so the length stays below the capacity; without a
        // buffer the length must be 0.
        ASSERT_LT(s.length(), s.capacity() ? s.capacity() : 1u);
        // The copy shared the buffer before the edit, so a write that skipped making a private
        // copy could leave its stored length wrong.
        ASSERT_EQ(before.length(), std::strlen(before.c_str())) << "the copy at step " << step;
    }
}

}  // namespace
