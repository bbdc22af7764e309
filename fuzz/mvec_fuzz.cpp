// Fuzzes the ".mvec" font reader: every query on every indexed glyph, a walk
// over each glyph program that must stay inside the image, and the first
// glyphs run through the rasteriser into main-memory pixels (plain, and
// rotated italic with an outline).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/text/minivecdraw.h"
#include "core/text/mvecfont.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    unsigned char* image = new unsigned char[size ? size : 1];
    if (size) std::memcpy(image, data, size);
    TMvecFont font(image, size);
    volatile float sink = font.GetAscent() + font.GetDescent() + font.GetLeading(true);
    for (int i = -1; i <= font.GetGlyphCount(); ++i) {
        sink = sink + font.GetGlyphMinX(i) + font.GetGlyphMaxX(i) + font.GetGlyphAdvance(i) +
               font.GetGlyphScaleY(i);
        const unsigned char* p = font.GetGlyphData(i);
        if (!p) continue;
        if (p < image || p >= image + size) __builtin_trap();
        if (!TMvecFont::IsValidProgram(p, size - size_t(p - image))) __builtin_trap();
    }
    for (unsigned long c = 0; c < 0x300; ++c) sink = sink + float(font.GetGlyphIndex(c));

    // A fresh rasteriser per input: its span cache is keyed by program
    // address, and the image of the previous input is gone.
    TGkMiniVecDraw draw;
    std::vector<TColor32> pixels(64 * 64);
    draw.SetColor(1, TColor(1, 1, 1, 1), 1.0f);
    for (int pass = 0; pass < 2; ++pass) {
        draw.mScaleX = draw.mScaleY = pass ? 0.7f : 0.25f;
        draw.mItalic = pass != 0;
        draw.mOutlineWidth[0] = pass ? 1.5f : 0.0f;
        draw.mCos = pass ? 0.8f : 1.0f;
        draw.mSin = pass ? 0.6f : 0.0f;
        draw.StartPixels(16.0f, 40.0f, pixels.data(), 64, 64, 64);
        for (int i = 0; i < font.GetGlyphCount() && i < 64; ++i)
            draw.Draw(font.GetGlyphData(i), (i & 7) * 5, 0);
        draw.Stop();
    }
    (void)sink;
    return 0;
}
