// Layout of markup text: no pixels, only the lines and runs the layout makes.
#include "core/text/textgraphic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "core/files/file.h"
#include "core/platform/config.h"
#include "core/text/fontdata.h"
#include "core/text/mvecfont.h"
#include "gklib/support/mvecimage.h"

namespace {

// The layout face: ascent 80, descent 20, so at size 25 a font unit is 0.8
// quarter pixel. Letters are boxes 50 units wide with an advance of 50 (10
// pixels); "M" advances 200 (40 pixels); "f" reaches 10 units past its
// advance; the space advances 25 (5 pixels). U+00E9 is missing and comes
// from the fallback font.
std::vector<TTestGlyph> LayoutGlyphs() {
    std::vector<TTestGlyph> g;
    g.push_back({' ', 0, 0, 0, 0, 25, {}});
    g.push_back({'<', 0, 50, -60, 0, 50, TestBoxProgram(0, -60, 50, 0)});
    g.push_back({'>', 0, 50, -60, 0, 50, TestBoxProgram(0, -60, 50, 0)});
    g.push_back({'M', 0, 200, -80, 0, 200, TestBoxProgram(0, -80, 200, 0)});
    g.push_back({'W', 0, 50, -80, 0, 50, TestBoxProgram(0, -80, 50, 0)});
    for (unsigned c = 'a'; c <= 'z'; ++c) {
        if (c == 'f')
            g.push_back({c, 0, 60, -80, 0, 50, TestBoxProgram(0, -80, 60, 0)});
        else if (c == 'g')
            g.push_back({c, 0, 50, -50, 20, 50, TestBoxProgram(0, -50, 50, 20)});
        else
            g.push_back({c, 0, 50, -50, 0, 50, TestBoxProgram(0, -50, 50, 0)});
    }
    return g;
}

// The fallback ("fonts/default.mvec" of these tests): the same metrics, and
// U+00E9 with an advance of 100.
std::vector<TTestGlyph> FallbackGlyphs() {
    std::vector<TTestGlyph> g = LayoutGlyphs();
    g.push_back({0xE9, 0, 100, -50, 0, 100, TestBoxProgram(0, -50, 100, 0)});
    return g;
}

class TextLayout : public ::testing::Test {
protected:
    void SetUp() override {
        mFace = BuildTestMvec(LayoutGlyphs());
        mFallback = BuildTestMvec(FallbackGlyphs());
        TFile::AddMemoryFile("fonts/layout.mvec", mFace.data(), unsigned(mFace.size()));
        TFile::AddMemoryFile("fonts/default.mvec", mFallback.data(), unsigned(mFallback.size()));
        TFontData::SetInstance(&mFonts);
        TTextGraphic::mLegacyLineWrap = false;
    }
    void TearDown() override {
        for (TTextGraphic* t : mBlocks) TTextGraphic::Destroy(t);
        TFontData::SetInstance(nullptr);
        TFile::AddMemoryFile("fonts/layout.mvec", nullptr, 0);
        TFile::AddMemoryFile("fonts/default.mvec", nullptr, 0);
        TTextGraphic::mLegacyLineWrap = false;
    }

    TTextGraphic* Make(const std::string& text, unsigned width = 400, unsigned height = 300,
                       unsigned flags = 0) {
        // Seeds of the markup fuzz target: a mode byte (box width, flags), then the text.
        std::vector<unsigned char> seed;
        seed.push_back((unsigned char)(std::min(7u, width / 60) << 5 | (flags & 3) | (flags >> 2 & 3) << 2));
        for (char c : text) seed.push_back((unsigned char)c);
        MaybeWriteFuzzSeed("markup",
                           "seed" + std::to_string(mSeeds++) + "-" +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name(),
                           seed);
        TTextGraphic* t = TTextGraphic::Create(str(text.c_str()), width, height, flags, "fonts/layout.mvec",
                                               25, TColor(1, 1, 1, 1));
        mBlocks.push_back(t);
        return t;
    }

    // The characters of each line, run by run, "|" between runs.
    static std::vector<std::string> Lines(const TTextGraphic* t) {
        std::vector<std::string> out;
        const std::string text = t->GetText().c_str();
        for (int l = 0; l < t->GetLineCount(); ++l) {
            std::string s;
            const TTextLine& line = t->GetLine(l);
            for (size_t r = 0; r < line.runs.size(); ++r) {
                if (r) s += "|";
                const TTextRun& run = line.runs[r];
                if (run.mEnd >= run.mStart) {
                    int end = run.mEnd;
                    if (text[size_t(end)] == '\\' && size_t(end) + 1 < text.size()) ++end;
                    TTextGraphic::DecodeChar(text.c_str(), int(text.size()), &end);
                    s += text.substr(size_t(run.mStart), size_t(end - run.mStart));
                }
            }
            out.push_back(s);
        }
        return out;
    }

    std::vector<unsigned char> mFace, mFallback;
    TFontData mFonts;
    std::vector<TTextGraphic*> mBlocks;
    int mSeeds = 0;
};

typedef std::vector<std::string> Texts;

TEST_F(TextLayout, RunMetricsFollowTheFont) {
    TTextGraphic* t = Make("ab");
    ASSERT_EQ(t->GetLineCount(), 1);
    const TTextLine& line = t->GetLine(0);
    ASSERT_EQ(line.runs.size(), 1u);
    const TTextRun& run = line.runs[0];
    EXPECT_FLOAT_EQ(run.mScale, 0.8f);
    EXPECT_EQ(run.mSize, 25);
    // 0.8 x (80 + 0.75 x 25)
    EXPECT_EQ(run.mBaseline, 79);
    EXPECT_EQ(line.height, 25);
    EXPECT_EQ(line.baseline, 79);
    // Pen: line shift 4, then two advances of 40 quarter pixels.
    EXPECT_EQ(run.mXStart, 0);
    EXPECT_EQ(run.mXEnd, 21);
    EXPECT_EQ(line.xAnchor, 0);
    EXPECT_FLOAT_EQ(line.xOffset, 1.5f);
    EXPECT_EQ(t->GetTotalHeight(), 25);
}

TEST_F(TextLayout, LineBreaking) {
    struct Case {
        const char* text;
        unsigned width;
        bool legacy;
        Texts lines;
    } cases[] = {
        // The space is on neither line.
        {"a b", 20, false, {"a", "b"}},
        {"a b", 40, false, {"a b"}},
        // A word wider than the box: each overflowing character moves on...
        {"abcd", 15, false, {"a", "b", "c", "d"}},
        // ...or, with legacy wrapping, stays and the next one starts the line.
        {"abcd", 15, true, {"ab", "cd"}},
        // A single character wider than the box stays on its own line.
        {"M", 5, false, {"M"}},
        {"aMa", 5, false, {"a", "M", "a"}},
        {"ab cd ef", 30, false, {"ab", "cd", "ef"}},
        // Line feeds and break tags end lines; "/p" too.
        {"ab\ncd", 400, false, {"ab", "cd"}},
        {"ab<br>cd</p>ef", 400, false, {"ab", "cd", "ef"}},
        // A space at the start of the line is no place to break.
        {" abcd", 20, false, {" a", "b", "c", "d"}},
    };
    for (const Case& c : cases) {
        TTextGraphic::mLegacyLineWrap = c.legacy;
        TTextGraphic* t = Make(c.text, c.width);
        EXPECT_EQ(Lines(t), c.lines) << c.text << " in " << c.width;
    }
}

TEST_F(TextLayout, WrapAtASpaceReadsTheTagsAfterItOnce) {
    // The first wrap happens inside the big word, after the space: its font
    // tag is read again on the next line from the state before it, so the
    // closing tag pairs up and "ef" is back at the block's size.
    TTextGraphic* t = Make("ab <font size=\"40\">cdcd</font> ef", 45);
    ASSERT_EQ(Lines(t), (Texts{"ab", "|cd", "cd|", "ef"}));
    EXPECT_EQ(t->GetLine(0).height, 25);
    EXPECT_EQ(t->GetLine(0).runs.size(), 1u);
    EXPECT_EQ(t->GetLine(0).runs.back().mXEnd, 21);
    EXPECT_EQ(t->GetLine(1).runs[1].mSize, 40);
    EXPECT_EQ(t->GetLine(1).height, 40);
    EXPECT_EQ(t->GetLine(2).runs[0].mSize, 40);
    EXPECT_EQ(t->GetLine(3).runs.back().mSize, 25);
    EXPECT_EQ(t->GetLine(3).height, 25);

    // A run holding only the space the line breaks at is left empty: it
    // gives the line neither its size nor its baseline, whether the break is
    // found in that run or in a later one.
    for (const char* text : {"ab<font size=\"40\"> cdcd", "ab<font size=\"40\"> c<b>dcd"}) {
        TTextGraphic* big = Make(text, 50);
        ASSERT_GE(big->GetLineCount(), 2) << text;
        EXPECT_EQ(Lines(big)[0], "ab|") << text;
        EXPECT_EQ(big->GetLine(0).height, 25) << text;
        EXPECT_EQ(big->GetLine(0).baseline, 79) << text;
    }
}

TEST_F(TextLayout, BreakTagsAndLineHeights) {
    TTextGraphic* t = Make("ab<br pad=\"10\">cd<br><br>e");
    ASSERT_EQ(t->GetLineCount(), 4);
    EXPECT_EQ(t->GetLine(0).height, 35);
    EXPECT_EQ(t->GetLine(1).height, 25);
    // A break alone on its line takes the height of the current size.
    EXPECT_EQ(t->GetLine(2).height, 25);
    EXPECT_EQ(t->GetTotalHeight(), 35 + 25 + 25 + 25);
}

TEST_F(TextLayout, BreakPadsAreClampedAndHeightsNeverWrap) {
    const struct {
        const char* pad;
        int height;
    } cases[] = {
        {"2147483647", 25 + TTextState::kMaxPad},  // used to overflow the line height
        {"99999999999", 25 + TTextState::kMaxPad},
        {"-99999999999", 25 - TTextState::kMaxPad},
        {"100000", 25 + 100000},
        {"-3", 22},
    };
    for (const auto& c : cases) {
        TTextGraphic* t = Make(std::string("a<br pad=\"") + c.pad + "\">b");
        ASSERT_EQ(t->GetLineCount(), 2) << c.pad;
        EXPECT_EQ(t->GetLine(0).height, c.height) << c.pad;
    }
    // Enough of the tallest lines to pass the int range: the sum stays at its top.
    std::string tall;
    const int lines = INT_MAX / (25 + TTextState::kMaxPad) + 10;
    for (int i = 0; i < lines; ++i) tall += "<br pad=\"100000\">";
    TTextGraphic* t = TTextGraphic::Create(str(tall.c_str()), 400, 300, TTextGraphic::kVAlignBottom,
                                           "fonts/layout.mvec", 25, TColor(1, 1, 1, 1));
    mBlocks.push_back(t);
    EXPECT_EQ(t->GetLineCount(), lines);
    EXPECT_EQ(t->GetTotalHeight(), INT_MAX);
    TRect bounds;
    t->GetTextBounds(&bounds, 1.0f);
    EXPECT_LE(bounds.top, bounds.bottom);
}

TEST_F(TextLayout, HugeBoxesAreClamped) {
    // A width that wrapped round (a box less its margins) or is near the
    // top of the int range lays out as the widest box: nothing wraps.
    for (unsigned width : {4000000000u, 0x7FFFFFFFu, 0x20000000u, TTextGraphic::kMaxBoxSize}) {
        TTextGraphic* t = Make("abc def ghi", width, 4000000000u);
        EXPECT_EQ(Lines(t), Texts{"abc def ghi"}) << width;
        TRect bounds;
        t->GetTextBounds(&bounds, 1.0f);
        EXPECT_LT(bounds.left, 10) << width;
        EXPECT_GT(bounds.right, 100) << width;
        EXPECT_EQ(t->GetMaxScroll(1.0f, 0), 0) << width;
    }
    TTextGraphic* t = Make("abc def ghi", 60);
    EXPECT_GT(t->GetLineCount(), 1);
    t->SetTextRect(4294967295u, 100);
    EXPECT_EQ(Lines(t), Texts{"abc def ghi"});
}

TEST_F(TextLayout, Alignment) {
    // Box 100: "ab" is 21 pixels wide with a line shift of 1 pixel.
    struct Case {
        const char* text;
        unsigned flags;
        int line;
        int anchor;
        float offset;
    } cases[] = {
        {"ab", TTextGraphic::kHAlignLeft, 0, 0, 1.5f},
        {"ab", TTextGraphic::kHAlignCenter, 0, 50, -10.5f + 1.5f},
        {"ab", TTextGraphic::kHAlignRight, 0, 99, -21.0f + 1.5f},
        // A centre tag ends its line; the word after it is centred on a line
        // of its own, and the word after the closing tag starts the next line
        // with the block's alignment.
        {"<center>ab</center>cd", TTextGraphic::kHAlignLeft, 1, 50, -10.5f + 1.5f},
        {"<center>ab</center>cd", TTextGraphic::kHAlignLeft, 2, 0, 1.5f},
        {"<right>ab</right>", TTextGraphic::kHAlignCenter, 1, 99, -21.0f + 1.5f},
        {"<left>ab", TTextGraphic::kHAlignRight, 1, 0, 1.5f},
    };
    for (const Case& c : cases) {
        TTextGraphic* t = Make(c.text, 100, 100, c.flags);
        ASSERT_GT(t->GetLineCount(), c.line) << c.text;
        EXPECT_EQ(t->GetLine(c.line).xAnchor, c.anchor) << c.text << " line " << c.line;
        EXPECT_FLOAT_EQ(t->GetLine(c.line).xOffset, c.offset) << c.text << " line " << c.line;
    }
    TTextGraphic* t = Make("<center>ab</center>cd", 100);
    EXPECT_EQ(Lines(t), (Texts{"", "ab", "cd"}));
}

TEST_F(TextLayout, VerticalAlignment) {
    TTextGraphic* top = Make("a\nb\nc", 100, 200, TTextGraphic::kVAlignTop);
    EXPECT_EQ(top->GetTopAnchor(), 0);
    EXPECT_FLOAT_EQ(top->GetVerticalOffset(), 0.0f);
    // Three lines of 20 pixels.
    TTextGraphic* centre = Make("<font size=\"20\">a\nb\nc", 100, 200, TTextGraphic::kVAlignCenter);
    EXPECT_EQ(centre->GetTotalHeight(), 60);
    EXPECT_EQ(centre->GetTopAnchor(), 100);
    EXPECT_FLOAT_EQ(centre->GetVerticalOffset(), -30.0f);
    TTextGraphic* bottom = Make("a\nb\nc", 100, 200, TTextGraphic::kVAlignBottom);
    EXPECT_EQ(bottom->GetTopAnchor(), 200);
    EXPECT_FLOAT_EQ(bottom->GetVerticalOffset(), -75.0f);
}

TEST_F(TextLayout, TagsSetRunStyles) {
    TTextGraphic* t = Make("<font size=\"20\" color=\"ff0000\">a</font>b<b>c</b><i>d</i><u>e</u>");
    const std::vector<TTextRun>& runs = t->GetLine(0).runs;
    // A tag ends the run before it: a tag at the start of a run leaves an
    // empty run.
    ASSERT_EQ(Lines(t), (Texts{"|a|b|c||d||e"}));
    EXPECT_EQ(runs[1].mSize, 20);
    EXPECT_FLOAT_EQ(runs[1].mScale, 0.8f * 20 * 4 / 100);
    EXPECT_EQ(runs[1].mColour, TColor(1, 0, 0, 1));
    EXPECT_EQ(runs[2].mSize, 25);
    EXPECT_EQ(runs[2].mColour, TColor(1, 1, 1, 1));
    EXPECT_TRUE(runs[3].mBold);
    EXPECT_FALSE(runs[5].mBold);
    EXPECT_TRUE(runs[5].mItalic);
    EXPECT_TRUE(runs[7].mUnderline);
    EXPECT_FALSE(runs[7].mItalic);
    // Entering italic moves the pen by a third of the descent (20 x 0.8 / 3),
    // leaving it by a third of the ascent (80 x 0.8 / 3); a run's start is
    // taken before its own move.
    // ("a" is at size 20: 32 quarter pixels.)
    const float beforeD = 4 + 32 + 2 * 40;
    EXPECT_EQ(runs[5].mXStart, int(beforeD) / 4);
    EXPECT_EQ(runs[6].mXStart, int(beforeD + 16.0f / 3 + 40 + 0.5f) / 4);
    EXPECT_EQ(runs[7].mXStart, int(beforeD + 16.0f / 3 + 40 + 64.0f / 3 + 0.5f) / 4);

    // Eight hexadecimal digits are RRGGBBAA for the font colour only.
    TTextGraphic* alpha = Make("<font color=\"ff000080\">a<a id=\"x\" color=\"#00ff00\">b");
    EXPECT_EQ(alpha->GetLine(0).runs[1].mColour, TColor(1, 0, 0, 128 / 255.0f));
    EXPECT_EQ(alpha->GetLine(0).runs[2].mLinkColour, TColor(0, 1, 0, 1));
}

TEST_F(TextLayout, TagsAreKnownByHowTheyBegin) {
    // "a", "b", "i" and "u" are decided by the first letter alone; unknown
    // tags are consumed and change nothing.
    TTextGraphic* t = Make("<bold>a<image>b</bx>c<under>d<zz>e</ux></i>f<apple id=\"k\">g</about>h");
    ASSERT_EQ(Lines(t), (Texts{"|a|b|c|d|e||f|g|h"}));
    const std::vector<TTextRun>& runs = t->GetLine(0).runs;
    EXPECT_TRUE(runs[1].mBold);
    EXPECT_TRUE(runs[2].mBold && runs[2].mItalic);
    EXPECT_FALSE(runs[3].mBold);
    EXPECT_TRUE(runs[4].mUnderline);
    EXPECT_TRUE(runs[5].mUnderline && runs[5].mItalic);
    EXPECT_FALSE(runs[7].mUnderline || runs[7].mItalic);
    EXPECT_EQ(runs[8].mLinkId, str("k"));
    // Without a colour the link takes the font colour; "/a" clears the id.
    EXPECT_EQ(runs[8].mLinkColour, TColor(1, 1, 1, 1));
    EXPECT_EQ(runs[9].mLinkId, str(""));
}

TEST_F(TextLayout, EscapesAndUnclosedTags) {
    // A backslash shows the tag as characters; bold stays off.
    TTextGraphic* t = Make("\\<b>x");
    EXPECT_EQ(Lines(t), (Texts{"\\<b>x"}));
    EXPECT_FALSE(t->GetLine(0).runs[0].mBold);
    // An escaped space is no break opportunity.
    TTextGraphic* s = Make("a\\ b", 20);
    EXPECT_EQ(Lines(s), (Texts{"a\\ ", "b"}));
    // Text without a closing ">" is shown as characters.
    TTextGraphic* open = Make("a<b");
    EXPECT_EQ(Lines(open), (Texts{"a<b"}));
    EXPECT_FALSE(open->GetLine(0).runs[0].mBold);
}

TEST_F(TextLayout, LinksPickAndRollover) {
    TTextGraphic* t = Make("<a id=\"go\" color=\"00ff00\">ab</a> cd");
    const TTextLine& line = t->GetLine(0);
    ASSERT_EQ(Lines(t), (Texts{"|ab| cd"}));
    EXPECT_EQ(line.runs[1].mLinkId, str("go"));
    EXPECT_EQ(line.runs[1].mLinkColour, TColor(0, 1, 0, 1));
    EXPECT_EQ(line.runs[2].mLinkId, str(""));
    // "ab" spans pixels 1.5 .. 22.5 of the line.
    EXPECT_EQ(t->Pick(TPoint{5, 10}, 0), str("go"));
    EXPECT_EQ(t->Pick(TPoint{30, 10}, 0), str(""));
    EXPECT_EQ(t->Pick(TPoint{5, 30}, 0), str(""));
    TPoint on{5, 10}, off{30, 10};
    EXPECT_TRUE(t->Rollover(&on, 0));
    EXPECT_FALSE(t->Rollover(&on, 0));
    EXPECT_EQ(t->GetRolloverId(), str("go"));
    EXPECT_TRUE(t->Rollover(&off, 0));
    EXPECT_TRUE(t->Rollover(&on, 0));
    EXPECT_TRUE(t->Rollover(nullptr, 0));
    EXPECT_EQ(t->GetRolloverId(), str(""));
}

TEST_F(TextLayout, TabsMoveThePen) {
    TTextGraphic* t = Make("a<tab pos=\"50\">b");
    const std::vector<TTextRun>& runs = t->GetLine(0).runs;
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].mTab, 200);
    EXPECT_EQ(runs[1].mXStart, 50);
    EXPECT_EQ(runs[1].mXEnd, 60);
    // The tab moves only the pen: the overhang of "f" (10 units past its
    // advance, 8 quarter pixels) is still taken by the next glyph.
    TTextGraphic* over = Make("f<tab pos=\"50\">b");
    ASSERT_EQ(over->GetLine(0).runs.size(), 2u);
    EXPECT_EQ(over->GetLine(0).runs[1].mXEnd, (200 - 8 + 40) / 4);
}

TEST_F(TextLayout, TagBufferAndQuoting) {
    // The tag buffer holds 128 characters: "b" and 127 more is one character
    // too many, so what follows the 128th is read as text.
    const std::string fits = "<b" + std::string(126, 'x') + ">c";
    const std::string full = "<b" + std::string(127, 'x') + ">c";
    TTextGraphic* a = Make(fits);
    EXPECT_EQ(Lines(a), (Texts{"|c"}));
    EXPECT_TRUE(a->GetLine(0).runs[1].mBold);
    TTextGraphic* b = Make(full);
    EXPECT_EQ(Lines(b), (Texts{"|>c"}));
    EXPECT_TRUE(b->GetLine(0).runs[1].mBold);
    // Either quote character turns quoting on or off: the apostrophe ends the
    // quoted part, so the space after it is dropped and ends the value, and
    // what follows is lower-cased.
    TTextGraphic* q = Make("<a id=\"It's X\">y");
    EXPECT_EQ(q->GetLine(0).runs[1].mLinkId, str("It'sx"));
    TTextGraphic* kept = Make("<a id=\"Big Top\">y");
    EXPECT_EQ(kept->GetLine(0).runs[1].mLinkId, str("Big Top"));
}

TEST_F(TextLayout, OutlinesAndCursor) {
    // An outline with a size and no colour keeps the previous colour:
    // transparent in a fresh layout.
    TTextGraphic* t = Make("<outline size=\"3\">a</outline>b<outline color=\"0000ff\">c<cursor>");
    const std::vector<TTextRun>& runs = t->GetLine(0).runs;
    ASSERT_GE(runs.size(), 3u);
    EXPECT_FLOAT_EQ(runs[1].mOutlineSize, 3.0f);
    EXPECT_EQ(runs[1].mOutlineColour, TColor(0, 0, 0, 0));
    EXPECT_FLOAT_EQ(runs[2].mOutlineSize, 0.0f);
    EXPECT_FLOAT_EQ(runs[3].mOutlineSize, 2.0f);
    EXPECT_EQ(runs[3].mOutlineColour, TColor(0, 0, 1, 1));
    EXPECT_TRUE(runs[3].mCursor);
    // The first outline of the line sets the left anchor.
    EXPECT_EQ(t->GetLine(0).xAnchor, 3);
}

TEST_F(TextLayout, MissingGlyphsComeFromTheFallbackFont) {
    TTextGraphic* t = Make(
        "a\xC3\xA9"
        "b");
    const std::vector<TTextRun>& runs = t->GetLine(0).runs;
    ASSERT_EQ(Lines(t), (Texts{"a|\xC3\xA9|b"}));
    TMvecFont* face = mFonts.GetMvec("fonts/layout.mvec");
    TMvecFont* fallback = mFonts.GetMvec("fonts/default.mvec");
    ASSERT_NE(face, fallback);
    EXPECT_EQ(runs[0].mFont, face);
    EXPECT_EQ(runs[1].mFont, fallback);
    EXPECT_EQ(runs[1].mOwnFont, face);
    EXPECT_EQ(runs[2].mFont, face);
    // The fallback glyph is 100 units: 80 quarter pixels.
    EXPECT_EQ(runs[2].mXStart, (4 + 40 + 80) / 4);
    // A character in neither font takes no room.
    TTextGraphic* none = Make("a\xE2\x82\xACz");
    EXPECT_EQ(none->GetLine(0).runs.back().mXEnd, (4 + 80) / 4);

    // The character that hands over to the fallback counts as content of the
    // face's run, so the line keeps the face's baseline: ascent 152, descent
    // 8, scale 0.5, 0.5 x (152 + 0.75 x 40) = 91, above the fallback's 79.
    std::vector<unsigned char> tall =
        BuildTestMvec({{'W', 0, 50, -152, 0, 50, TestBoxProgram(0, -152, 50, 0)},
                       {'g', 0, 50, -50, 8, 50, TestBoxProgram(0, -50, 50, 8)}});
    TFile::AddMemoryFile("fonts/tall.mvec", tall.data(), unsigned(tall.size()));
    TTextGraphic* handOver = Make("<font face=\"fonts/tall.mvec\">\xC3\xA9");
    TFile::AddMemoryFile("fonts/tall.mvec", nullptr, 0);
    ASSERT_EQ(Lines(handOver), (Texts{"||\xC3\xA9"}));
    EXPECT_EQ(handOver->GetLine(0).runs[1].mBaseline, 91);
    EXPECT_EQ(handOver->GetLine(0).runs[2].mBaseline, 79);
    EXPECT_EQ(handOver->GetLine(0).baseline, 91);
}

TEST_F(TextLayout, BoundsAndScrolling) {
    TTextGraphic* t = Make("ab\ncdcd\ne", 100, 60);
    TRect b;
    t->GetTextBounds(&b, 1.0f);
    EXPECT_EQ(b.left, 1);
    EXPECT_EQ(b.right, 1 + 41);
    EXPECT_EQ(b.top, 0);
    EXPECT_EQ(b.bottom, 75);
    t->GetTextBounds(&b, 2.0f);
    EXPECT_EQ(b.bottom, 150);
    // Three lines of 25 in a box of 60: two fit.
    EXPECT_EQ(t->GetMaxScroll(1.0f, 0), 1);
    EXPECT_EQ(t->GetMaxScroll(0.5f, 0), 0);
    EXPECT_EQ(t->GetMaxScroll(1.0f, 10), 2);
    t->SetScroll(1.0f);
    t->GetTextBounds(&b, 1.0f);
    EXPECT_EQ(b.right, 1 + 41);
    EXPECT_EQ(t->Pick(TPoint{5, 10}, 0), str(""));
    TTextGraphic* empty = Make("");
    EXPECT_EQ(empty->GetLineCount(), 0);
    EXPECT_EQ(empty->GetMaxScroll(1.0f, 0), 0);
    empty->GetTextBounds(&b, 1.0f);
    EXPECT_EQ(b.left, 0);
    EXPECT_EQ(b.right, 0);
}

TEST_F(TextLayout, SettersLayOutAgainOnlyOnChange) {
    TTextGraphic* t = Make("ab cd", 400);
    EXPECT_EQ(t->GetLineCount(), 1);
    t->SetTextRect(30, 100);
    EXPECT_EQ(t->GetLineCount(), 2);
    t->SetLineHeight(50);
    EXPECT_EQ(t->GetLine(0).height, 50);
    t->SetText("x");
    EXPECT_EQ(Lines(t), (Texts{"x"}));
    t->SetFont(nullptr);  // the built-in face
    EXPECT_EQ(t->GetLine(0).runs[0].mFont, mFonts.GetMvec("__DEFAULT"));
    t->SetRotation(90.0f, 5, 5);
    EXPECT_EQ(t->GetLineCount(), 1);
}

// Faults mended: deep nesting, wild sizes, broken UTF-8, unsafe and unknown
// faces.
TEST_F(TextLayout, DeepNestingStaysInsideTheStacks) {
    std::string text;
    for (int i = 0; i < 40; ++i) text += "<font size=\"" + std::to_string(20 + i) + "\"><center>";
    text += "a";
    for (int i = 0; i < 40; ++i) text += "</center></font>";
    text += "b";
    TTextGraphic* t = Make(text);
    // Beyond the stacks the deepest stored entry is in force: entry 31 got
    // size 20 + 30; deeper tags neither store nor change it.
    bool found = false;
    for (int l = 0; l < t->GetLineCount(); ++l)
        for (const TTextRun& r : t->GetLine(l).runs)
            if (r.mEnd >= r.mStart && t->GetText()[unsigned(r.mStart)] == 'a') {
                EXPECT_EQ(r.mSize, 50);
                found = true;
            }
    EXPECT_TRUE(found);
    // All closed again: "b" is in the block's size, on a left-aligned line.
    const TTextLine& last = t->GetLine(t->GetLineCount() - 1);
    EXPECT_EQ(last.runs.back().mSize, 25);
    EXPECT_EQ(last.xAnchor, 0);
}

TEST_F(TextLayout, FontSizesAreClamped) {
    struct Case {
        const char* text;
        int size;
    } cases[] = {{"<font size=\"-5\">a", TTextState::kMinFontSize},
                 {"<font size=\"0\">a", TTextState::kMinFontSize},
                 {"<font size=\"99999999999\">a", TTextState::kMaxFontSize},
                 {"<font size=\"30\">a", 30}};
    for (const Case& c : cases) {
        TTextGraphic* t = Make(c.text);
        EXPECT_EQ(t->GetLine(0).runs.back().mSize, c.size) << c.text;
        EXPECT_GT(t->GetLine(0).runs.back().mScale, 0.0f);
    }
    TTextGraphic* t = Make("a");
    t->SetLineHeight(0);
    EXPECT_EQ(t->GetLine(0).height, TTextState::kMinFontSize);
    t->SetLineHeight(0xFFFFFFFFu);
    EXPECT_EQ(t->GetLine(0).height, TTextState::kMaxFontSize);
}

TEST(TextDecode, Utf8NeverReadsPastTheEnd) {
    struct Case {
        std::string bytes;
        unsigned long code;
        int used;
    } cases[] = {
        {"A", 'A', 1},
        {"\xC3\xA9", 0xE9, 2},
        {"\xE2\x82\xAC", 0x20AC, 3},
        {"\xF0\x9F\x98\x80", 0x1F600, 4},
        {"\xE2\x82", (0x82 & 0x3F) | (0xE2 & 0x0F) << 6, 2},  // cut short by the end
        {"\xF0", 0, 1},
        {"\xC3", 0x03, 1},
        {"\x80", 0x80, 1},  // a stray continuation byte is one character
    };
    for (const Case& c : cases) {
        // A copy with no terminator right behind it, so a read past the end
        // shows under the sanitizers.
        std::vector<char> buf(c.bytes.begin(), c.bytes.end());
        int i = 0;
        unsigned long code = TTextGraphic::DecodeChar(buf.data(), int(buf.size()), &i);
        if (c.bytes != "\xF0") {
            EXPECT_EQ(code, c.code);
        }
        EXPECT_EQ(i, c.used);
    }
}

TEST_F(TextLayout, TruncatedUtf8AtTheEndOfTheText) {
    for (const char* text : {"ab\xE2\x82", "ab\xF0", "\xC3", "a\\"}) {
        TTextGraphic* t = Make(text);
        EXPECT_EQ(t->GetLineCount(), 1) << text;
    }
}

TEST_F(TextLayout, FacesComeOnlyFromTheDataFolder) {
    Make("a");
    TMvecFont* fallback = mFonts.GetMvec("fonts/default.mvec");
    const int fonts = mFonts.GetFontCount();
    for (const char* face : {"::fonts/layout.mvec", "user:fonts/layout.mvec", "common:x.mvec",
                             "desktop:x.mvec", "/etc/passwd", "fonts/../../x.mvec", "fonts/missing.mvec"}) {
        TTextGraphic* t = Make(std::string("<font face=\"") + face + "\">a");
        EXPECT_EQ(t->GetLine(0).runs.back().mFont, fallback) << face;
    }
    // Asking again costs nothing: one shared fallback, no new fonts.
    for (int i = 0; i < 3; ++i) Make("<font face=\"fonts/missing.mvec\">a");
    EXPECT_EQ(mFonts.GetFontCount(), fonts);
    TTextGraphic* ok = Make("<font face=\"fonts/layout.mvec\">a");
    EXPECT_EQ(ok->GetLine(0).runs.back().mFont, mFonts.GetMvec("fonts/layout.mvec"));
}

TEST_F(TextLayout, FacesThatLoadAreRememberedAfterManyMissingOnes) {
    // Player text can name any number of faces that do not exist; the
    // cache stops remembering those, never the ones that load.
    for (int i = 0; i < 300; ++i) mFonts.GetMvec(str::getFormatted("fonts/missing%d.mvec", i));
    const int fonts = mFonts.GetFontCount();
    TMvecFont* face = mFonts.GetMvec("fonts/layout.mvec");
    ASSERT_NE(face, mFonts.GetMvec("fonts/missing0.mvec"));
    for (int i = 0; i < 5; ++i) {
        Make("<font face=\"fonts/layout.mvec\">a");
        EXPECT_EQ(mFonts.GetMvec("fonts/layout.mvec"), face);
    }
    EXPECT_EQ(mFonts.GetFontCount(), fonts + 1);
    // Names past the cap still get the fallback, without new fonts.
    EXPECT_EQ(mFonts.GetMvec("fonts/missing299.mvec"), mFonts.GetMvec("fonts/missing0.mvec"));
    EXPECT_EQ(mFonts.GetFontCount(), fonts + 1);
}

TEST(FontData, FallsBackToTheBuiltInFace) {
    TFontData fonts;
    TMvecFont* builtIn = fonts.GetMvec("__DEFAULT");
    ASSERT_NE(builtIn, nullptr);
    EXPECT_EQ(builtIn->GetGlyphCount(), 468);
    EXPECT_EQ(fonts.GetMvec(""), builtIn);
    // No "fonts/default.mvec" among the files here: unknown faces get the
    // built-in face, shared.
    TFile::AddMemoryFile("fonts/default.mvec", nullptr, 0);
    EXPECT_EQ(fonts.GetMvec("fonts/nothing.mvec"), builtIn);
    EXPECT_EQ(fonts.GetMvec("fonts/nothing2.mvec"), builtIn);
    EXPECT_EQ(fonts.GetFontCount(), 1);
}

// The configuration key is what switches legacy wrapping on in a game; it
// cannot be switched off again, so this test comes last.
TEST_F(TextLayout, TheConfigurationKeySwitchesLegacyWrappingOn) {
    EXPECT_EQ(Lines(Make("abcd", 15)), (Texts{"a", "b", "c", "d"}));
    TConfig::Set("legacylinewrap", "1");
    EXPECT_FALSE(TTextGraphic::mLegacyLineWrap);
    EXPECT_EQ(Lines(Make("abcd", 15)), (Texts{"ab", "cd"}));
}

}  // namespace
