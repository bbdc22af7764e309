#ifndef GK_CORE_TEXT_MVECFONT_H
#define GK_CORE_TEXT_MVECFONT_H

// TMvecFont: one ".mvec" vector font held in memory.
//
// File layout (little-endian): "MVC4", a 16-bit glyph count N, 6 reserved
// bytes, N records of 18 bytes sorted by ascending character code (code u32,
// ink min x, max x, min y, max y and advance as signed 16-bit values in 1/128
// font unit, u32 file offset of the glyph's byte code), then the byte code.
// Coordinates grow right and down from the glyph origin on the baseline.
//
// The font answers lookups only; it draws nothing (TGkMiniVecDraw runs the
// byte code, TTextGraphic lays text out with the metrics).
//
// The image is untrusted: only glyphs whose record and byte code lie wholly
// inside the image, whose code is above the one before it and whose program
// is well formed (known opcodes with their operands, ending with the end
// opcode) are indexed. Damaged glyphs are left out, so the text layout takes
// them from the fallback font instead; a damaged header gives an empty font.

class TMvecFont {
public:
    // Takes ownership of `data` (allocated with new[]), `size` bytes long. A null
    // image, a short one or a wrong magic leave an empty font.
    TMvecFont(unsigned char* data, unsigned long size);
    ~TMvecFont();

    TMvecFont(const TMvecFont&) = delete;
    TMvecFont& operator=(const TMvecFont&) = delete;

    // Index of the glyph for the character code, or -1.
    int GetGlyphIndex(unsigned long code) const;
    // The glyph's byte code; null for an index outside 0..count-1. The program
    // is known to end with the end opcode inside the image.
    const unsigned char* GetGlyphData(int index) const;
    // Record values in font units; 0 for an index outside 0..count-1.
    float GetGlyphMinX(int index) const;
    float GetGlyphMaxX(int index) const;
    float GetGlyphAdvance(int index) const;
    // Vertical squeeze that keeps the glyph inside the line box; 1 outside.
    float GetGlyphScaleY(int index) const;

    int GetGlyphCount() const { return mCount; }
    float GetAscent() const { return mAscent; }
    float GetDescent() const { return mDescent; }
    // Share of the line height taken by ascent + descent (0.8).
    float GetLinePercent() const;
    // Leading above the ascent (top) or below the descent, in font units.
    float GetLeading(bool top) const;
    bool GetForceBold() const { return mForceBold; }
    float GetBoldScale() const { return mBoldScale; }

    // Checks one glyph program starting at `program` with `available` bytes
    // readable: true when it ends with the end opcode within them and uses
    // only known opcodes, at most one style-group opcode and colour slots that
    // stay clear of the outline slots.
    static bool IsValidProgram(const unsigned char* program, unsigned long available);

    static const float kLeadingTop;     // 0.15
    static const float kLeadingBottom;  // 0.05

private:
    struct TGlyph {
        unsigned long offset;
        float minX, maxX, advance;
    };

    unsigned char* mData;
    unsigned long mSize;
    int mCount;
    unsigned int* mCodes;
    float* mScaleY;
    float mAscent;
    float mDescent;
    bool mForceBold;
    float mBoldScale;
    TGlyph* mGlyphs;
};

// The built-in face "__DEFAULT", generated from a free outline font at build
// time (tools/mvecgen): a complete ".mvec" image.
extern const unsigned char gkDefaultMvecImage[];
extern const unsigned int gkDefaultMvecImage_size;

#endif  // GK_CORE_TEXT_MVECFONT_H
