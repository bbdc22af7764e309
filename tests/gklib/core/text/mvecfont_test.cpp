#include "core/text/mvecfont.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "gklib/support/mvecimage.h"

namespace {

std::unique_ptr<TMvecFont> FontOf(const std::vector<unsigned char>& image) {
    return std::unique_ptr<TMvecFont>(new TMvecFont(NewImageCopy(image), image.size()));
}

std::unique_ptr<TMvecFont> BuiltInFont() {
    return std::unique_ptr<TMvecFont>(
        new TMvecFont(NewImageCopy(gkDefaultMvecImage, gkDefaultMvecImage_size), gkDefaultMvecImage_size));
}

TEST(MvecFont, MetricsOfASmallFont) {
    std::vector<unsigned char> image = BuildTestMvec(SmallTestFont());
    MaybeWriteFuzzSeed("mvec", "small.mvec", image);
    auto font = FontOf(image);
    ASSERT_EQ(font->GetGlyphCount(), 8);
    EXPECT_FLOAT_EQ(font->GetAscent(), 100.0f);
    // The underscore reaches 40 below the baseline but does not deepen the line.
    EXPECT_FLOAT_EQ(font->GetDescent(), 25.0f);
    EXPECT_FLOAT_EQ(font->GetLinePercent(), 0.8f);

    int w = font->GetGlyphIndex('W');
    ASSERT_GE(w, 0);
    EXPECT_FLOAT_EQ(font->GetGlyphMinX(w), 5.0f);
    EXPECT_FLOAT_EQ(font->GetGlyphMaxX(w), 45.0f);
    EXPECT_FLOAT_EQ(font->GetGlyphAdvance(w), 50.0f);
    EXPECT_FLOAT_EQ(font->GetGlyphScaleY(w), 1.0f);
    EXPECT_FALSE(font->GetForceBold());
    EXPECT_FLOAT_EQ(font->GetBoldScale(), 1.0f);

    // Line box: L = 125 / 4; top 100 + 0.75 L, bottom 25 + 0.25 L.
    const float top = 100.0f + 0.75f * 31.25f, bottom = 25.0f + 0.25f * 31.25f;
    EXPECT_FLOAT_EQ(font->GetGlyphScaleY(font->GetGlyphIndex(0xE9)), top / 130.0f);
    EXPECT_FLOAT_EQ(font->GetGlyphScaleY(font->GetGlyphIndex('_')), bottom / 40.0f);
    EXPECT_FLOAT_EQ(font->GetGlyphScaleY(font->GetGlyphIndex('g')), 1.0f);

    const unsigned char* space = font->GetGlyphData(font->GetGlyphIndex(' '));
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space[0], 8);
}

TEST(MvecFont, LookupAndOutOfRangeQueries) {
    auto font = FontOf(BuildTestMvec(SmallTestFont()));
    EXPECT_EQ(font->GetGlyphIndex(' '), 0);
    EXPECT_EQ(font->GetGlyphIndex(0xE9), 7);
    EXPECT_EQ(font->GetGlyphIndex('c'), -1);  // between 'b' and 'g'
    EXPECT_EQ(font->GetGlyphIndex(0), -1);
    EXPECT_EQ(font->GetGlyphIndex(0xFFFFFFFFul), -1);
    for (int bad : {-1, 8, 1000}) {
        EXPECT_EQ(font->GetGlyphData(bad), nullptr);
        EXPECT_EQ(font->GetGlyphMinX(bad), 0.0f);
        EXPECT_EQ(font->GetGlyphMaxX(bad), 0.0f);
        EXPECT_EQ(font->GetGlyphAdvance(bad), 0.0f);
        EXPECT_EQ(font->GetGlyphScaleY(bad), 1.0f);
    }
}

TEST(MvecFont, LeadingSplitsThreeToOne) {
    // The built-in metrics: ascent 137.234375 and descent 40.25.
    auto font = FontOf(BuildTestMvec({
        {'W', 0, 10, -137.234375f, 0, 10, {}},
        {'g', 0, 10, -50, 40.25f, 10, {}},
    }));
    EXPECT_FLOAT_EQ(font->GetAscent(), 137.234375f);
    EXPECT_FLOAT_EQ(font->GetDescent(), 40.25f);
    EXPECT_NEAR(font->GetLeading(true), 33.27832f, 1e-4);
    EXPECT_NEAR(font->GetLeading(false), 11.09277f, 1e-4);
    EXPECT_FLOAT_EQ(font->GetLeading(true), 3.0f * font->GetLeading(false));
}

TEST(MvecFont, DamagedImagesGiveEmptyFonts) {
    std::vector<unsigned char> good = BuildTestMvec(SmallTestFont());
    std::vector<unsigned char> wrongMagic = good;
    wrongMagic[3] = '3';
    std::vector<std::vector<unsigned char>> cases = {
        {},
        {'M', 'V', 'C'},
        {'M', 'V', 'C', '4', 5},
        wrongMagic,
        std::vector<unsigned char>(good.begin(), good.begin() + 12)};
    for (const auto& image : cases) {
        auto font = FontOf(image);
        EXPECT_EQ(font->GetGlyphCount(), 0);
        EXPECT_EQ(font->GetGlyphIndex('W'), -1);
        EXPECT_EQ(font->GetAscent(), 0.0f);
        EXPECT_EQ(font->GetDescent(), 0.0f);
    }
    TMvecFont none(nullptr, 100);
    EXPECT_EQ(none.GetGlyphIndex('a'), -1);
    EXPECT_EQ(none.GetGlyphData(0), nullptr);
}

TEST(MvecFont, DamagedGlyphsAreLeftOut) {
    std::vector<TTestGlyph> glyphs = SmallTestFont();
    glyphs[3].program = {2, 1, 4, 0, 0, 0, 0, 9, 8};  // 'a': unknown opcode 9
    glyphs[4].program = {2, 1, 1, 1, 8};              // 'b': two style groups
    glyphs[6].program = {2, 1, 5, 0};                 // 'x': line cut short, no end
    std::vector<unsigned char> image = BuildTestMvec(glyphs);
    MaybeWriteFuzzSeed("mvec", "damaged.mvec", image);
    auto font = FontOf(image);
    EXPECT_EQ(font->GetGlyphIndex('a'), -1);
    EXPECT_EQ(font->GetGlyphIndex('b'), -1);
    EXPECT_GE(font->GetGlyphIndex('g'), 0);
    EXPECT_GE(font->GetGlyphIndex(0xE9), 0);

    // A count beyond the records present reads only the whole records; an
    // offset past the end and a program without its end opcode drop the glyph.
    std::vector<unsigned char> cut = BuildTestMvec(SmallTestFont());
    cut[4] = 200;
    cut[14 + 18 * 7] = 0xFF;     // offset of U+00E9 far past the end
    cut.resize(cut.size() - 1);  // and the last program loses its end opcode
    auto damaged = FontOf(cut);
    EXPECT_EQ(damaged->GetGlyphIndex(0xE9), -1);
    EXPECT_EQ(damaged->GetGlyphCount(), 7);

    // Records out of order are skipped rather than breaking the search.
    std::vector<TTestGlyph> unsorted = SmallTestFont();
    std::swap(unsorted[3], unsorted[5]);  // 'g' before 'a'
    auto shuffled = FontOf(BuildTestMvec(unsorted));
    EXPECT_GE(shuffled->GetGlyphIndex('g'), 0);
    EXPECT_EQ(shuffled->GetGlyphIndex('a'), -1);
    EXPECT_GE(shuffled->GetGlyphIndex('x'), 0);
}

// The built-in face and fonts/default.mvec come from the same generator and
// cover the same ranges, every code with a glyph.
TEST(MvecFont, BuiltInFaceCoversItsRanges) {
    auto font = BuiltInFont();
    const unsigned long ranges[][2] = {{0x20, 0x7E},     {0xA1, 0xFF},     {0x2C6, 0x2C6},
                                       {0x2DC, 0x2DC},   {0x200E, 0x2027}, {0x202A, 0x206F},
                                       {0x20A0, 0x20CF}, {0x2100, 0x2183}};
    int expected = 0;
    for (const auto& r : ranges) {
        for (unsigned long c = r[0]; c <= r[1]; ++c, ++expected) {
            int i = font->GetGlyphIndex(c);
            ASSERT_GE(i, 0) << "U+" << std::hex << c;
            ASSERT_NE(font->GetGlyphData(i), nullptr);
        }
    }
    EXPECT_EQ(expected, 468);
    EXPECT_EQ(font->GetGlyphCount(), 468);
    EXPECT_EQ(font->GetGlyphIndex(0x7F), -1);
    EXPECT_FLOAT_EQ(font->GetAscent(), 137.234375f);
    // Scaled from the source font: a descent in the neighbourhood of the
    // classic 40.25 units, with letters that have real ink and advances.
    EXPECT_GT(font->GetDescent(), 30.0f);
    EXPECT_LT(font->GetDescent(), 50.0f);
    int m = font->GetGlyphIndex('m');
    EXPECT_GT(font->GetGlyphAdvance(m), font->GetGlyphAdvance(font->GetGlyphIndex('i')));
    EXPECT_GT(font->GetGlyphMaxX(m), font->GetGlyphMinX(m));
    EXPECT_EQ(font->GetGlyphData(font->GetGlyphIndex(' '))[0], 8);
    // Accented capitals reach above the line box and are squeezed.
    EXPECT_LT(font->GetGlyphScaleY(font->GetGlyphIndex(0xC5)), 1.0f);
    EXPECT_FLOAT_EQ(font->GetGlyphScaleY(font->GetGlyphIndex('x')), 1.0f);

    std::ifstream in(std::string(GK_DATA_DIR) + "/assets/fonts/default.mvec", std::ios::binary);
    ASSERT_TRUE(in.good()) << "fonts/default.mvec missing from the data folder";
    std::vector<unsigned char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(file,
              std::vector<unsigned char>(gkDefaultMvecImage, gkDefaultMvecImage + gkDefaultMvecImage_size));
    std::ifstream licence(std::string(GK_DATA_DIR) + "/assets/fonts/default.mvec.copyright");
    EXPECT_TRUE(licence.good());
}

}  // namespace
