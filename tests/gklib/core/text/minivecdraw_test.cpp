// The glyph rasteriser's scan conversion, drawn into main-memory pixels: no
// display needed.
#include "core/text/minivecdraw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/text/mvecfont.h"
#include "gklib/support/mvecimage.h"

namespace {

struct TPixels {
    int w, h;
    std::vector<TColor32> p;
    TPixels(int width, int height) : w(width), h(height), p(size_t(width * height)) {}
    TColor32 At(int x, int y) const { return p[size_t(y * w + x)]; }
    int Alpha(int x, int y) const { return At(x, y).Alpha(); }
    int Lit() const {
        int n = 0;
        for (const TColor32& c : p) n += c.value != 0;
        return n;
    }
};

class Rasteriser : public ::testing::Test {
protected:
    void SetUp() override {
        mDraw.mCopy = true;  // pixels take the span colours as they are
        mDraw.SetColor(1, TColor(1, 1, 1, 1), 1.0f);
    }
    void DrawAt(TPixels& px, const unsigned char* program, float x, float y, int qx = 0, int qy = 0) {
        ASSERT_TRUE(mDraw.StartPixels(x, y, px.p.data(), px.w, px.h, px.w));
        mDraw.Draw(program, qx, qy);
        mDraw.Stop();
    }
    TGkMiniVecDraw mDraw;
};

TEST_F(Rasteriser, CoverageOfABox) {
    // One font unit is one pixel (4 quarter pixels). The sampling takes the
    // quarter rows below each edge row and one quarter column past the right
    // edge, so a 4 x 4 box covers its pixels fully inside, 3/4 along the top
    // row, 1/4 along the bottom row and the column past its right edge.
    mDraw.mScaleX = mDraw.mScaleY = 4.0f;
    TPixels px(16, 16);
    DrawAt(px, mDraw.GetBoxProgram(0, 0, 4, 4), 4, 4);
    auto alpha = [](int samples) { return (255 * 16 * samples) >> 8; };
    EXPECT_EQ(px.Alpha(5, 5), 255);  // 16 of 16: the slot's own alpha
    EXPECT_EQ(px.At(6, 6), TColor32(255, 255, 255, 255));
    EXPECT_EQ(px.Alpha(4, 4), alpha(12));
    EXPECT_EQ(px.Alpha(5, 4), alpha(12));
    EXPECT_EQ(px.Alpha(8, 4), alpha(3));
    EXPECT_EQ(px.Alpha(4, 8), alpha(4));  // a quarter
    EXPECT_EQ(px.Alpha(8, 8), alpha(1));
    EXPECT_EQ(px.Alpha(8, 5), alpha(4));
    EXPECT_EQ(px.Alpha(3, 5), 0);
    EXPECT_EQ(px.Alpha(5, 3), 0);
    EXPECT_EQ(px.Alpha(9, 5), 0);
    EXPECT_EQ(px.Alpha(5, 9), 0);
    EXPECT_EQ(px.Lit(), 25);
}

TEST_F(Rasteriser, ColourAndOpacityGoToTheSpans) {
    mDraw.mScaleX = mDraw.mScaleY = 4.0f;
    mDraw.SetColor(1, TColor(1, 0, 0, 1), 0.5f);
    TPixels px(16, 16);
    DrawAt(px, mDraw.GetBoxProgram(0, 0, 4, 4), 4, 4);
    EXPECT_EQ(px.At(5, 5), TColor32(255, 0, 0, 127));
    // An opacity above 1 saturates instead of wrapping round.
    mDraw.SetColor(1, TColor(0, 0, 1, 1), 1.5f);
    TPixels bright(16, 16);
    DrawAt(bright, mDraw.GetBoxProgram(0, 0, 4, 4), 4, 4);
    EXPECT_EQ(bright.At(5, 5), TColor32(0, 0, 255, 255));
}

TEST_F(Rasteriser, SpacesAndTheSpanCache) {
    const unsigned char space[] = {8};
    TPixels px(32, 16);
    DrawAt(px, space, 4, 4);
    EXPECT_EQ(px.Lit(), 0);
    EXPECT_EQ(mDraw.GetCacheEntryCount(), 1);

    mDraw.mScaleX = mDraw.mScaleY = 4.0f;
    const unsigned char* box = mDraw.GetBoxProgram(0, 0, 3, 3);
    TPixels a(32, 16), b(32, 16);
    DrawAt(a, box, 2, 2);
    EXPECT_EQ(mDraw.GetCacheEntryCount(), 2);
    // Four quarter pixels on: the same phase, replayed from the cache, and the
    // same pixels one further right.
    DrawAt(b, box, 2, 2, 4, 0);
    EXPECT_EQ(mDraw.GetCacheEntryCount(), 2);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x + 1 < 32; ++x) ASSERT_EQ(a.At(x, y), b.At(x + 1, y)) << x << "," << y;
    // One to three quarter pixels make an entry for that phase.
    DrawAt(b, box, 2, 2, 1, 0);
    DrawAt(b, box, 2, 2, 0, 3);
    EXPECT_EQ(mDraw.GetCacheEntryCount(), 4);
    // Another scale is another entry; the same settings again are not.
    mDraw.mScaleX = 8.0f;
    DrawAt(b, box, 2, 2);
    DrawAt(b, box, 2, 2, 8, 0);
    EXPECT_EQ(mDraw.GetCacheEntryCount(), 5);
}

TEST_F(Rasteriser, BoxProgramsAreKeyedByTheirGeometry) {
    const unsigned char* underline = mDraw.GetBoxProgram(0, 8, 1, 11);
    const unsigned char* cursor = mDraw.GetBoxProgram(0, 40, 3, -137);
    EXPECT_NE(underline, cursor);
    EXPECT_EQ(underline, mDraw.GetBoxProgram(0, 8, 1, 11));
    // Drawn with the same settings, each keeps its own spans.
    mDraw.mScaleX = mDraw.mScaleY = 1.0f;
    TPixels a(16, 64), b(16, 64);
    DrawAt(a, underline, 4, 50);
    DrawAt(b, cursor, 4, 50);
    EXPECT_NE(a.Lit(), b.Lit());
    TPixels again(16, 64);
    DrawBox(&mDraw, 0, 8, 1, 11, 32, 0);  // no output started: drawn nowhere, not into `again`
    DrawAt(again, underline, 4, 50);
    EXPECT_EQ(again.p, a.p);

    // An underline's length is its scale: one program, and a short line drawn
    // first never hands its spans to a longer one.
    auto width = [&](float length) {
        mDraw.mScaleX = length;
        TPixels line(64, 8);
        DrawAt(line, underline, 0, 0);
        int right = -1;
        for (int x = 0; x < 64; ++x)
            if (line.Alpha(x, 2) > 0) right = x;
        return right + 1;
    };
    EXPECT_EQ(width(40.0f), 11);  // ten pixels, and the quarter column past them
    EXPECT_EQ(width(160.0f), 41);
    EXPECT_EQ(width(40.0f), 11);
}

TEST_F(Rasteriser, OutlinesLieUnderTheGlyph) {
    mDraw.mScaleX = mDraw.mScaleY = 4.0f;
    mDraw.mCopy = false;  // blend, so that the order of the rows shows
    mDraw.mOutlineWidth[0] = 1.0f;
    mDraw.SetColor(255, TColor(1, 0, 0, 1), 1.0f);
    mDraw.SetColor(1, TColor(0, 0, 1, 1), 1.0f);
    TPixels px(24, 24);
    DrawAt(px, mDraw.GetBoxProgram(0, 0, 8, 8), 8, 8);
    // Inside: the glyph colour drawn last; just outside the box: outline red.
    EXPECT_EQ(px.At(12, 12).Blue(), 255);
    EXPECT_EQ(px.At(12, 12).Red(), 0);
    EXPECT_GT(px.At(7, 12).Red(), 200);
    EXPECT_EQ(px.At(7, 12).Blue(), 0);
    EXPECT_EQ(px.At(12, 2).value, 0u);
}

TEST_F(Rasteriser, AccumulateSkipsTransparentSpansOnly) {
    mDraw.mScaleX = mDraw.mScaleY = 4.0f;
    mDraw.mCopy = false;
    mDraw.mAccumulate = true;
    mDraw.mOutlineWidth[0] = 1.0f;
    mDraw.SetColor(255, TColor(0, 0, 0, 0), 1.0f);
    mDraw.SetColor(1, TColor(0, 1, 0, 1), 1.0f);
    TPixels px(24, 24);
    DrawAt(px, mDraw.GetBoxProgram(0, 0, 8, 8), 8, 8);
    EXPECT_EQ(px.At(12, 12), TColor32(0, 255, 0, 255));
    EXPECT_EQ(px.At(7, 12).value, 0u);
}

TEST_F(Rasteriser, FontGlyphsAndCurves) {
    TMvecFont font(NewImageCopy(gkDefaultMvecImage, gkDefaultMvecImage_size), gkDefaultMvecImage_size);
    // 16-pixel text: 0.8 x 16 x 4 / (ascent + descent) quarter pixels per unit.
    const float scale = 0.8f * 16 * 4 / (font.GetAscent() + font.GetDescent());
    mDraw.mScaleX = mDraw.mScaleY = scale;
    TPixels o(24, 24), l(24, 24);
    DrawAt(o, font.GetGlyphData(font.GetGlyphIndex('o')), 4, 18);
    DrawAt(l, font.GetGlyphData(font.GetGlyphIndex('l')), 4, 18);
    // The "o" is a ring: lit around an unlit middle.
    EXPECT_GT(o.Lit(), 20);
    int ringTop = -1;
    for (int y = 0; y < 24 && ringTop < 0; ++y)
        if (o.Alpha(7, y) > 128) ringTop = y;
    ASSERT_GE(ringTop, 0);
    EXPECT_LT(o.Alpha(7, ringTop + 3), 64);
    // The "l" is a bar: taller than wide, solid in its middle.
    int top = 24, bottom = -1, left = 24, right = -1;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            if (l.Alpha(x, y) > 0) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
    EXPECT_GT(bottom - top, 2 * (right - left));
    EXPECT_EQ(bottom, 18);  // the baseline row
}

// Faults mended: nothing is written outside the edge table or the coverage
// rows, however large, rotated or far off the glyph is.
TEST_F(Rasteriser, HugeAndRotatedShapesStayInsideTheTables) {
    TPixels px(64, 64);
    struct Case {
        float scaleX, scaleY, degrees;
    } cases[] = {
        {1.0e6f, 1.0f, 45.0f},  // a rotated underline of a very long line
        {1.0e6f, 1.0f, 90.0f}, {1.0f, 1.0e6f, 0.0f}, {4000.0f, 4000.0f, 30.0f},
        {-8.0f, 8.0f, 0.0f},   {NAN, 1.0f, 0.0f},    {INFINITY, INFINITY, 10.0f},
    };
    for (const Case& c : cases) {
        mDraw.mScaleX = c.scaleX;
        mDraw.mScaleY = c.scaleY;
        mDraw.mCos = std::cos(c.degrees * 3.14159265f / 180.0f);
        mDraw.mSin = c.degrees == 0.0f ? 0.0f : std::sin(c.degrees * 3.14159265f / 180.0f);
        mDraw.mOutlineWidth[0] = 2.0f;
        DrawAt(px, mDraw.GetBoxProgram(0, 8, 1, 11), 32, 32);
        EXPECT_LE(mDraw.GetEdgeTableSize(), 128 * 1024);
    }
    // A quarter-turned underline whose far end lies exactly one row past the
    // last row of the largest table (bias 65536): that end's edge used to be
    // filed one head beyond the table. The bar itself still shows, cut at the
    // table's end.
    mDraw.mScaleX = 65536.0f;
    mDraw.mScaleY = 1.0f;
    mDraw.mCos = 0.0f;
    mDraw.mSin = 1.0f;
    mDraw.mOutlineWidth[0] = 0.0f;
    TPixels bar(64, 64);
    DrawAt(bar, mDraw.GetBoxProgram(0, 8, 1, 11), 32, 32);
    EXPECT_EQ(mDraw.GetEdgeTableSize(), 128 * 1024);
    EXPECT_GT(bar.Alpha(29, 50), 0);
    EXPECT_EQ(bar.Alpha(29, 20), 0);
    // A box reaching beyond the last coverage column (1600 pixels right of
    // its origin) is cut there.
    mDraw.mCos = 1.0f;
    mDraw.mSin = 0.0f;
    mDraw.mOutlineWidth[0] = 0.0f;
    mDraw.mScaleX = 40.0f;  // a font unit is 10 pixels: the box is 4000 wide
    mDraw.mScaleY = 4.0f;
    std::vector<TColor32> wide(4000 * 8);
    ASSERT_TRUE(mDraw.StartPixels(0, 0, wide.data(), 4000, 8, 4000));
    mDraw.Draw(mDraw.GetBoxProgram(-200, 1, 200, 4), 2000 * 4, 0);
    mDraw.Stop();
    const TColor32* row = &wide[2 * 4000];
    EXPECT_EQ(row[399].value, 0u);  // more than 1600 pixels left of the origin
    EXPECT_NE(row[401].value, 0u);
    EXPECT_NE(row[2000].value, 0u);
    EXPECT_NE(row[2000 + 1597].value, 0u);
    EXPECT_EQ(row[2000 + 1600].value, 0u);  // the last column and beyond stay clear
}

TEST_F(Rasteriser, SpansAreClippedToThePixels) {
    mDraw.mScaleX = mDraw.mScaleY = 4.0f;
    TPixels px(8, 8);
    for (float x : {-20.0f, -3.0f, 5.0f, 30.0f})
        for (float y : {-20.0f, -3.0f, 5.0f, 30.0f}) DrawAt(px, mDraw.GetBoxProgram(0, 0, 6, 6), x, y);
    EXPECT_GT(px.Lit(), 0);
    // A second Start with other pixels stops the first output itself.
    TPixels a(8, 8), b(8, 8);
    ASSERT_TRUE(mDraw.StartPixels(0, 0, a.p.data(), 8, 8, 8));
    ASSERT_TRUE(mDraw.StartPixels(0, 0, b.p.data(), 8, 8, 8));
    mDraw.Draw(mDraw.GetBoxProgram(0, 0, 2, 2), 4, 4);
    mDraw.Stop();
    EXPECT_EQ(a.Lit(), 0);
    EXPECT_GT(b.Lit(), 0);
    EXPECT_FALSE(mDraw.StartPixels(0, 0, nullptr, 8, 8, 8));
}

}  // namespace
