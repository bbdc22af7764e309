/*
 * Reads a vector font image once, at construction, and answers later lookups from the tables built
 * then. The constructor filters the records through IsValidProgram and packs the survivors into
 * parallel arrays in ascending code order. GetGlyphIndex searches the codes, and the index it
 * returns selects the same glyph in the other arrays. Glyph programs are not copied: GetGlyphData
 * points into the image, so its pointers die with the font.
 */
#include "core/text/mvecfont.h"

#include <cstring>

const float TMvecFont::kLeadingTop = 0.15f;
const float TMvecFont::kLeadingBottom = 0.05f;

namespace {

const unsigned long kHeaderSize = 12;
const unsigned long kRecordSize = 18;

unsigned int Read16(const unsigned char* p) { return unsigned(p[0]) | unsigned(p[1]) << 8; }
// The cast to short restores the sign: bytes 80 FF read as 0xFF80, which is -128, or -1 font unit.
int ReadS16(const unsigned char* p) { return int(short(Read16(p))); }
unsigned long Read32(const unsigned char* p) {
    return static_cast<unsigned long>(p[0]) | static_cast<unsigned long>(p[1]) << 8 |
           static_cast<unsigned long>(p[2]) << 16 | static_cast<unsigned long>(p[3]) << 24;
}

}  // namespace

// Steps over whole instructions, so operand bytes are not mistaken for opcodes. Success is
// possible only at opcode 8; bytes after it are not looked at.
bool TMvecFont::IsValidProgram(const unsigned char* program, unsigned long available) {
    // Operand bytes per opcode 0..8; -1 marks an invalid opcode.
    static const int kOperands[9] = {-1, 0, 1, 1, 4, 4, 8, 3, 0};
    int groups = 0;
    int colours = 0;
    unsigned long pos = 0;
    while (pos < available) {
        unsigned char op = program[pos++];
        if (op > 8 || kOperands[op] < 0) return false;
        // pos never exceeds available here, so the unsigned difference cannot wrap.
        if (available - pos < static_cast<unsigned long>(kOperands[op])) return false;
        if (op == 8) return true;
        if (op == 1 && ++groups > 1) return false;
        // Slots 254 and 255 belong to the outlines; a program's own colours and
        // fills stay below them.
        if (op == 7 && ++colours > 253) return false;
        // A nonzero fill counts on from the colours defined so far: after 3 of them, fill 250
        // passes and 251 fails.
        if ((op == 2 || op == 3) && program[pos] != 0 && colours + program[pos] > 253) return false;
        pos += static_cast<unsigned long>(kOperands[op]);
    }
    return false;
}

TMvecFont::TMvecFont(unsigned char* data, unsigned long size)
    : mData(data),
      mSize(data ? size : 0),
      mCount(0),
      mCodes(nullptr),
      mScaleY(nullptr),
      mAscent(0.0f),
      mDescent(0.0f),
      mForceBold(false),
      mBoldScale(1.0f),
      mGlyphs(nullptr) {
    if (!mData || mSize < kHeaderSize || std::memcmp(mData, "MVC4", 4) != 0) return;

    unsigned long stored = Read16(mData + 4);
    // The stored count is cut to the records that fit: an image of 50 bytes has room for (50 - 12)
    // / 18 = 2.
    unsigned long fit = (mSize - kHeaderSize) / kRecordSize;
    if (stored > fit) stored = fit;
    if (stored == 0) return;

    mCodes = new unsigned int[stored];
    mScaleY = new float[stored];
    mGlyphs = new TGlyph[stored];
    int* minY = new int[stored];
    int* maxY = new int[stored];

    // Keep only sound records, in order: a code not above the one before
    // would break the binary search.
    int n = 0;
    for (unsigned long i = 0; i < stored; ++i) {
        const unsigned char* r = mData + kHeaderSize + i * kRecordSize;
        unsigned long code = Read32(r);
        unsigned long offset = Read32(r + 14);
        // Compared with the last kept code, so a dropped record does not affect its successors:
        // 65, 70, 66, 71 keeps 65, 70, 71.
        if (n > 0 && code <= mCodes[n - 1]) continue;
        // The range test comes first; otherwise mSize - offset could wrap to a huge length.
        if (offset >= mSize || !IsValidProgram(mData + offset, mSize - offset)) continue;
        mCodes[n] = unsigned(code);
        mGlyphs[n].offset = offset;
        mGlyphs[n].minX = float(ReadS16(r + 4)) / 128.0f;
        mGlyphs[n].maxX = float(ReadS16(r + 6)) / 128.0f;
        mGlyphs[n].advance = float(ReadS16(r + 12)) / 128.0f;
        minY[n] = ReadS16(r + 8);
        maxY[n] = ReadS16(r + 10);
        ++n;
    }
    // GetGlyphIndex searches mCount entries, so the count must be set before the metrics below
    // look anything up.
    mCount = n;

    int w = GetGlyphIndex('W');
    if (w >= 0) mAscent = -float(minY[w]) / 128.0f;
    // The underscore is left out so that its low stroke does not deepen the line.
    for (unsigned long c = 0; c < 128; ++c) {
        if (c == '_') continue;
        int i = GetGlyphIndex(c);
        if (i >= 0 && float(maxY[i]) / 128.0f > mDescent) mDescent = float(maxY[i]) / 128.0f;
    }

    // Leading is split 3:1, as in GetLeading. With ascent 0.75 and descent 0.25, top is 0.9375 and
    // bottom 0.3125; a glyph reaching 1.25 up then gives up = 1.333 and is squeezed to 0.75.
    float leading = (mAscent + mDescent) / 4.0f;
    float top = mAscent + 0.75f * leading;
    float bottom = mDescent + 0.25f * leading;
    for (int i = 0; i < mCount; ++i) {
        mScaleY[i] = 1.0f;
        // A font without "W" (or with no ink above the baseline) has no line box
        // to fit glyphs into; its glyphs keep their height.
        if (top <= 0.0f || bottom <= 0.0f) continue;
        float up = (-float(minY[i]) / 128.0f) / top;
        float down = (float(maxY[i]) / 128.0f) / bottom;
        if (up > 1.0f || down > 1.0f) mScaleY[i] = 1.0f / (up > down ? up : down);
    }
    delete[] minY;
    delete[] maxY;
}

TMvecFont::~TMvecFont() {
    delete[] mData;
    delete[] mCodes;
    delete[] mScaleY;
    delete[] mGlyphs;
}

// Binary search. With mCount 0 the loop does not run, so the null arrays of an empty font are not
// read.
int TMvecFont::GetGlyphIndex(unsigned long code) const {
    int low = 0;
    int high = mCount - 1;
    while (low <= high) {
        int probe = (low + high) / 2;
        if (mCodes[probe] == code) return probe;
        if (mCodes[probe] < code)
            low = probe + 1;
        else
            high = probe - 1;
    }
    return -1;
}

const unsigned char* TMvecFont::GetGlyphData(int index) const {
    if (index < 0 || index >= mCount) return nullptr;
    return mData + mGlyphs[index].offset;
}

float TMvecFont::GetGlyphMinX(int index) const {
    return (index < 0 || index >= mCount) ? 0.0f : mGlyphs[index].minX;
}

float TMvecFont::GetGlyphMaxX(int index) const {
    return (index < 0 || index >= mCount) ? 0.0f : mGlyphs[index].maxX;
}

float TMvecFont::GetGlyphAdvance(int index) const {
    return (index < 0 || index >= mCount) ? 0.0f : mGlyphs[index].advance;
}

float TMvecFont::GetGlyphScaleY(int index) const {
    return (index < 0 || index >= mCount) ? 1.0f : mScaleY[index];
}

float TMvecFont::GetLinePercent() const { return 1.0f - kLeadingTop - kLeadingBottom; }

float TMvecFont::GetLeading(bool top) const {
    const float s = kLeadingTop + kLeadingBottom;
    float leading = (mAscent + mDescent) * s / (1.0f - s);
    return (top ? kLeadingTop : kLeadingBottom) * leading / s;
}
