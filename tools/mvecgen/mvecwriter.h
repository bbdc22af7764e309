#ifndef GK_TOOLS_MVECGEN_MVECWRITER_H
#define GK_TOOLS_MVECGEN_MVECWRITER_H

// Writes ".mvec" font images: the bytes "MVC4", a 16-bit glyph count, six
// reserved zero bytes, one 18-byte record per glyph (code u32, ink min x,
// max x, min y, max y and advance as signed 16-bit values in 1/128 font
// unit, u32 offset of the glyph's program from the start of the image), then
// the programs in record order. All numbers little-endian.
//
// Header only: used by the font generator and by the tests' font fixtures.
// The caller gives the glyphs in ascending code order; nothing is sorted or
// checked here.

#include <cstdint>
#include <vector>

struct TMvecWriterGlyph {
    uint32_t code;
    int16_t minX, maxX, minY, maxY, advance;  // 1/128 font unit
    std::vector<uint8_t> program;             // ends with the end opcode
};

inline void MvecPut16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(uint8_t(v & 0xFF));
    out.push_back(uint8_t(v >> 8));
}

inline void MvecPut32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t((v >> (8 * i)) & 0xFF));
}

inline std::vector<uint8_t> BuildMvecImage(const std::vector<TMvecWriterGlyph>& glyphs) {
    std::vector<uint8_t> image = {'M', 'V', 'C', '4'};
    MvecPut16(image, uint16_t(glyphs.size()));
    image.insert(image.end(), 6, 0);
    uint32_t offset = uint32_t(12 + 18 * glyphs.size());
    for (const TMvecWriterGlyph& g : glyphs) {
        MvecPut32(image, g.code);
        for (int16_t v : {g.minX, g.maxX, g.minY, g.maxY, g.advance}) MvecPut16(image, uint16_t(v));
        MvecPut32(image, offset);
        offset += uint32_t(g.program.size());
    }
    for (const TMvecWriterGlyph& g : glyphs) image.insert(image.end(), g.program.begin(), g.program.end());
    return image;
}

#endif  // GK_TOOLS_MVECGEN_MVECWRITER_H
