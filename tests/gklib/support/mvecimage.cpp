/*
 * Builds small vector font images in memory from glyphs described in font units. TestBoxProgram
 * makes the drawing bytes of one box, SmallTestFont collects such boxes into a glyph list, and
 * BuildTestMvec converts that list to stored units and passes it to BuildMvecImage. NewImageCopy
 * and MaybeWriteFuzzSeed then hand finished bytes to a new owner or to a folder.
 */
#include "gklib/support/mvecimage.h"

#include <sys/stat.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "mvecgen/mvecwriter.h"

namespace {

// Font units to the stored 1/128 units (16 bits, wrapping like the file).
int16_t Units(float v) { return int16_t(uint16_t(std::lround(v * 128.0f))); }

}  // namespace

std::vector<unsigned char> TestBoxProgram(float x0, float y0, float x1, float y1) {
    std::vector<unsigned char> p = {2, 1};
    // The fifth point repeats the first, which closes the outline.
    const float pts[5][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
    for (int i = 0; i < 5; ++i) {
        // The first point is introduced by 4 and the others by 5. Each takes 5 bytes with its
        // coordinates, so a box program is 2 + 25 + 1 = 28 bytes. An x of 5 is stored as 640.
        p.push_back(i == 0 ? 4 : 5);
        MvecPut16(p, uint16_t(Units(pts[i][0])));
        MvecPut16(p, uint16_t(Units(pts[i][1])));
    }
    p.push_back(8);
    return p;
}

std::vector<unsigned char> BuildTestMvec(const std::vector<TTestGlyph>& glyphs) {
    std::vector<TMvecWriterGlyph> records;
    for (const TTestGlyph& g : glyphs) {
        records.push_back(TMvecWriterGlyph{g.code, Units(g.minX), Units(g.maxX), Units(g.minY), Units(g.maxY),
                                           Units(g.advance), g.program});
        // Only the record gets the end opcode; the caller's glyph keeps its empty program.
        if (g.program.empty()) records.back().program.push_back(8);
    }
    return BuildMvecImage(records);
}

unsigned char* NewImageCopy(const unsigned char* data, unsigned long size) {
    // At least one byte is allocated, and data is not read when size is 0, so it may then be null.
    // The caller owns the result and must release it with delete[].
    unsigned char* copy = new unsigned char[size ? size : 1];
    if (size) std::memcpy(copy, data, size);
    return copy;
}

unsigned char* NewImageCopy(const std::vector<unsigned char>& image) {
    return NewImageCopy(image.data(), image.size());
}

std::vector<TTestGlyph> SmallTestFont() {
    auto box = [](unsigned code, float top, float bottom) {
        // Y grows downwards, so heights above the baseline are negative: 'W' runs from -100 to 0,
        // and 'g' reaches 25 below. X from 5 to 45 in an advance of 50 leaves 5 free on each side.
        return TTestGlyph{code, 5, 45, top, bottom, 50, TestBoxProgram(5, top, 45, bottom)};
    };
    return {
        TTestGlyph{' ', 0, 0, 0, 0, 25, {}},
        box('W', -100, 0),
        box('_', 10, 40),
        box('a', -60, 0),
        box('b', -100, 0),
        box('g', -60, 25),
        box('x', -60, 0),
        box(0xE9, -130, 0),
    };
}

void MaybeWriteFuzzSeed(const std::string& corpus, const std::string& name,
                        const std::vector<unsigned char>& bytes) {
    const char* root = std::getenv("GK_WRITE_FUZZ_SEEDS");
    if (!root || !*root) return;
    std::string dir = std::string(root) + "/" + corpus;
    // mkdir makes one level at a time, so the root comes first. Folders that already exist are
    // fine, so the results are ignored.
    mkdir(root, 0755);
    mkdir(dir.c_str(), 0755);
    std::string path = dir + "/" + name;
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}
