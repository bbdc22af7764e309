#ifndef GK_TESTS_GKLIB_SUPPORT_MVECIMAGE_H
#define GK_TESTS_GKLIB_SUPPORT_MVECIMAGE_H

// Builds ".mvec" font images for tests and fuzz seeds.

#include <string>
#include <vector>

struct TTestGlyph {
    unsigned int code;
    // In font units (stored as x 128).
    float minX, maxX, minY, maxY, advance;
    std::vector<unsigned char> program;  // empty: a lone end opcode
};

// A program filling the rectangle (x0, y0)-(x1, y1), font units, in slot 1.
std::vector<unsigned char> TestBoxProgram(float x0, float y0, float x1, float y1);

// The image of a font with these glyphs, in the given order.
std::vector<unsigned char> BuildTestMvec(const std::vector<TTestGlyph>& glyphs);

// A new[] copy of an image, for handing to TMvecFont.
unsigned char* NewImageCopy(const std::vector<unsigned char>& image);
unsigned char* NewImageCopy(const unsigned char* data, unsigned long size);

// A small font covering "W", "a", "b", "g", "_", " ", "x" and U+00E9 (130
// high, so squeezed) with box glyphs: ascent 100 and descent 25 ("g"); each
// box glyph is 40 wide with an advance of 50, the space advances 25.
std::vector<TTestGlyph> SmallTestFont();

// When the environment names a folder in GK_WRITE_FUZZ_SEEDS, writes the
// bytes there under the name (used once to make the fuzz seed corpora).
void MaybeWriteFuzzSeed(const std::string& corpus, const std::string& name,
                        const std::vector<unsigned char>& bytes);

#endif  // GK_TESTS_GKLIB_SUPPORT_MVECIMAGE_H
