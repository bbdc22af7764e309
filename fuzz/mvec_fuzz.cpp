// Fuzzes the ".mvec" font reader: every query on every indexed glyph, and a
// walk over each glyph program that must stay inside the image.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/mvecfont.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  unsigned char* image = new unsigned char[size ? size : 1];
  if (size) std::memcpy(image, data, size);
  TMvecFont font(image, size);
  volatile float sink = font.GetAscent() + font.GetDescent() + font.GetLeading(true);
  for (int i = -1; i <= font.GetGlyphCount(); ++i) {
    sink = sink + font.GetGlyphMinX(i) + font.GetGlyphMaxX(i) + font.GetGlyphAdvance(i) + font.GetGlyphScaleY(i);
    const unsigned char* p = font.GetGlyphData(i);
    if (!p) continue;
    if (p < image || p >= image + size) __builtin_trap();
    if (!TMvecFont::IsValidProgram(p, size - size_t(p - image))) __builtin_trap();
  }
  for (unsigned long c = 0; c < 0x300; ++c) sink = sink + float(font.GetGlyphIndex(c));
  (void)sink;
  return 0;
}
