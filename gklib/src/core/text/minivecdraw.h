#ifndef GK_CORE_TEXT_MINIVECDRAW_H
#define GK_CORE_TEXT_MINIVECDRAW_H

// TGkMiniVecDraw: the glyph rasteriser, a software scan converter for glyph
// byte code (the programs of ".mvec" fonts and small programs built on the
// fly, such as the boxes of underlines and the text cursor).
//
// It works in quarter pixels: a program's contours become edges, the edges
// are walked one quarter-pixel row at a time, 4 x 4 sub-samples per pixel
// are counted into coverage rows and every run of equal coverage leaves as
// one horizontal span. A glyph's spans depend only on its program, its
// sub-pixel phase and its transform: they are recorded the first time and
// replayed afterwards, and colour is applied when they are emitted.
//
// On the drawing surface (Start without a target) each recorded glyph is
// turned once into pictures in the glyph atlas, one per coverage row it
// uses, and drawn as one textured quad per picture, coloured like the spans
// would be: the pixels are the spans' pixels. A glyph that does not fit the
// atlas, or a display that keeps no pixels, gets the spans as line lists
// through the renderer, as does everything while glyph textures are off.
// Into a locked texture or a caller's pixel buffer the spans are written
// straight into the pixels.
//
// Glyph byte code (coordinates signed 16-bit in 1/128 font unit, x right,
// y down; operands little-endian):
//   1          new style group (at most one per program)
//   2 f, 3 f   fill 0 / fill 1: 0, or the group's colour base + f
//   4 x y      move;  5 x y  line;  6 cx cy ex ey  quadratic curve
//   7 r g b    define the next colour slot
//   8          end: scan-convert and emit
// Any other opcode ends the program as if it were the end opcode.
//
// Calling order for one block of text: set the scale, rotation, outline
// widths, italic flag and colours, Start, Draw for each glyph (settings may
// change between glyphs), Stop. Main thread only.

#include <boost/shared_ptr.hpp>

#include <array>
#include <map>
#include <vector>

#include "core/base/color.h"
#include "core/render/vertexset.h"
#include "core/text/glyphatlas.h"

class TTexture;

class TGkMiniVecDraw {
public:
    TGkMiniVecDraw();
    virtual ~TGkMiniVecDraw();

    TGkMiniVecDraw(const TGkMiniVecDraw&) = delete;
    TGkMiniVecDraw& operator=(const TGkMiniVecDraw&) = delete;

    // The process's rasteriser, made and calibrated by the display set-up;
    // null before. The owner registers it and clears it before deleting it.
    static TGkMiniVecDraw* GetInstance();
    static void SetInstance(TGkMiniVecDraw* draw);

    // Begins output at pixel position (x, y): on the current drawing surface
    // (no target) or into the target texture, which stays locked until Stop.
    // Output pending for another output (an earlier Start or StartPixels
    // without a Stop) goes to that output first.
    bool Start(float x, float y, boost::shared_ptr<TTexture> target);
    // The same into a caller's main-memory pixels (0xAARRGGBB, pitch in
    // pixels), which must stay valid until Stop.
    bool StartPixels(float x, float y, TColor32* pixels, int width, int height, int pitch);
    // Rasterises one program at (x, y) quarter pixels from the Start position.
    // With no output started (before the first Start, or after Stop) it is
    // drawn nowhere.
    void Draw(const unsigned char* program, int x, int y);
    // Emits what is pending and releases a locked target.
    void Stop();

    // Colour of a slot: slot 1 is the glyph colour, 255 and 254 are the two
    // outline slots, slot 0 is transparent. Slots share four coverage rows
    // (255: row 0, 254: row 1, 1: row 3, all others: row 2); the last colour
    // set for any slot of a row colours the whole row.
    void SetColor(int slot, const TColor& colour, float opacity);
    // The slot whose level colours HLine uses.
    void SetCurrentSlot(int slot);

    // Transforms one segment (font units) and files it in the edge table.
    void SetEdge(float x0, float y0, float x1, float y1, const int* fills, int group);
    // Files the outline pen shape of one segment for outline slot 0 or 1.
    void SetEdgeOutline(float x0, float y0, float x1, float y1, int slot);
    // Turns the coverage rows into spans of pixel row y (relative to the
    // glyph's origin pixel).
    void HLineBatchFlush(int xPhase, int y);
    // Emits one quarter-pixel row directly, from quarter column x0 to x1
    // inclusive, in the current slot's level colours (calibration only).
    void HLine(int x0, int x1, int y);
    // Sends the pending spans to their output.
    void Flush();
    // Writes the pending spans into the locked pixels.
    void FlushToPixelBuffer();
    // Locks a texture for writing; false (and no pixels) when the lock fails.
    bool GetPixelAccess(boost::shared_ptr<TTexture> texture);
    // Finds the line offsets with which the graphics card lights exactly the
    // pixels of a span, measured in a render target.
    void Calibrate();

    // The program of a filled box (x0, y0)-(x1, y1) in whole font units. Each
    // geometry has one program of its own for the life of the rasteriser, so
    // the span cache, which is keyed by program address, never mixes boxes.
    const unsigned char* GetBoxProgram(int x0, int y0, int x1, int y1);

    // Inspection, for the display set-up's log and for tests.
    // The line offsets (0: span start, 1: span end, 2: row).
    float GetLineOffset(int which) const { return mLineOffset[which]; }
    void SetLineOffsets(float start, float end, float row) {
        mLineOffset[0] = start;
        mLineOffset[1] = end;
        mLineOffset[2] = row;
    }
    int GetBatchCapacity() const { return mBatchCapacity; }
    bool IsHLineEnabled() const { return mHLineEnabled; }
    int GetCacheEntryCount() const { return mCacheEntries; }
    int GetEdgeTableSize() const { return int(mEdgeTable.size()); }

    // Glyphs on the drawing surface as atlas quads (on, the default) or as
    // line spans (off).
    void SetGlyphTextures(bool on);
    bool GetGlyphTextures() const { return mGlyphTextures; }
    TGlyphAtlas& GetAtlas() { return mAtlas; }
    // The atlas generation after checking the display's surfaces: quads
    // kept from an earlier generation no longer show their glyphs.
    unsigned GetAtlasGeneration();

    // Screen output kept for drawing again: glyph quads of one atlas page
    // (4 vertices each, TL, TR, BR, BL, in viewport pixels).
    struct TQuadRun {
        boost::shared_ptr<TTexture> page;
        std::vector<TTransformedLitVert> vertices;
    };
    // From here on every quad drawn on the surface is also appended to
    // `runs`, until EndCapture, which tells whether everything drawn went
    // out as quads (no line spans, no atlas clearing) so that DrawQuadRuns
    // of the runs draws the same pixels while the atlas generation stays.
    void BeginCapture(std::vector<TQuadRun>* runs);
    bool EndCapture();
    static void DrawQuadRuns(const std::vector<TQuadRun>& runs);

    // Called after drawing into a texture ends, so that whatever shows the
    // texture is drawn again (the window manager marks the screen dirty).
    static void SetTextureDrawnHook(void (*hook)());

    // Client settings, read by Draw.
    float mScaleX, mScaleY;  // font units to quarter pixels
    float mCos, mSin;        // rotation
    float mOutlineWidth[2];  // pixels; 0: no outline in that slot
    bool mItalic;
    bool mCopy, mAccumulate;  // how spans are written into pixels

    static constexpr int kColumns = 3200;  // coverage columns, origin at 1600
    static constexpr int kSlots = 256;

private:
    struct TEdge {
        float x0, y0, x1, y1;
        float x, dxdy;
        int nextInRow;
        unsigned char fill, group;
    };
    struct TSpan {
        short x0, x1, y;
        unsigned char code, row;
    };
    struct TBatchSpan {
        float x0, x1, y;
        TColor32 colour;
    };
    struct TCacheKey {
        const unsigned char* program;
        int xPhase, yPhase;
        float scaleX, scaleY, outline0, outline1;
        bool italic;
        float cosine, sine;
        size_t firstSpan;
        TCacheKey* next;
        // The glyph's pictures in the atlas: index into mImages, -1 when it
        // cannot have any, valid while imageGeneration is the atlas's.
        int image;
        unsigned imageGeneration;
    };
    // Pictures of one glyph, one per coverage row, in row order; x and y are
    // pixels from the glyph's origin pixel.
    struct TGlyphImage {
        struct TLayer {
            short row, page;
            short x, y, w, h;
            short u, v;  // texels of the page
        };
        int count;
        TLayer layers[4];
    };

    void ResetProgram();
    void RunProgram(const unsigned char* program);
    // Files one segment from the current point (its outline pens first) and
    // moves the current point to its end.
    void LineTo(float x, float y);
    void ScanConvert();
    void EmitRun(int a, int b, int row);
    void AddSpan(float x0, float x1, float y, TColor32 colour);
    void RecordSpan(int x0, int x1, int y, int code, int row);
    void EndRecording();
    void Replay(size_t first);
    void FlushToScreen();
    void FlushLines();
    void FlushQuads();
    bool EmitQuads(TCacheKey* entry);
    const TGlyphImage* ImageOf(TCacheKey* entry);
    bool BuildImage(size_t first, TGlyphImage* image);
    void ClearSpanCache();
    void ReleaseTarget();
    void EnsureEdgeTable();
    TCacheKey* FindKey(const TCacheKey& key) const;
    static size_t BucketOf(const TCacheKey& key);
    bool IsMacATIRadeonHD2400() const;
    int MeasureCandidates(boost::shared_ptr<TTexture> texture, int* blank);
    void SetCandidate(int i);

    // Origin of the current output and of the current glyph.
    int mOriginX, mOriginY, mSubX, mSubY;
    int mGlyphX, mGlyphY, mPhaseX, mPhaseY;
    float mLineOffset[3];

    // Colour slots: four level colours each, and the slot's coverage row.
    TColor32 mLevels[kSlots][4];
    TColor32 mRowTable[4][32];
    TColor32 mRowColour[4];  // each row's colour with its opacity, for quads
    int mCurrentSlot;

    // Edges of the current program.
    std::vector<TEdge> mEdges;
    std::vector<int> mEdgeTable;  // head edge per quarter-pixel row, -1: none
    int mBias;
    int mLowRow, mHighRow;
    std::vector<int> mActive;

    // Interpreter state while a program runs.
    float mPenX, mPenY;
    int mFills[2];
    int mFillBase, mGroup, mColourCount;

    // Coverage: 4 rows of 8-bit accumulators, with two guard columns so the
    // last column's neighbour is always inside.
    unsigned char mCoverage[4][kColumns + 2];
    bool mRowTouched[4];
    int mLowColumn, mHighColumn;

    // Pending spans.
    std::vector<TBatchSpan> mBatch;
    int mBatchCapacity;

    // Span cache: keys in buckets by their hash; spans in one growing
    // store, each entry's spans closed by an end mark (code 255).
    static constexpr int kBuckets = 2039;
    TCacheKey* mBuckets[kBuckets];
    std::vector<TSpan> mSpans;
    bool mRecording;
    int mCacheEntries;

    std::map<std::array<int, 4>, std::vector<unsigned char>> mBoxPrograms;

    // Glyph pictures and the pending quads of one page.
    bool mGlyphTextures;
    bool mSuppressSpans;  // while a glyph is recorded for the atlas
    bool mOnSurface;      // started on the drawing surface, not stopped
    TGlyphAtlas mAtlas;
    std::vector<TGlyphImage> mImages;
    unsigned mImagesGeneration;
    std::vector<unsigned char> mAlphaScratch;
    std::vector<TTransformedLitVert> mQuads;
    int mQuadPage;
    int mViewX, mViewY;  // viewport origin of the current output
    std::vector<TQuadRun>* mCapture;
    bool mCaptureComplete;
    unsigned mCaptureGeneration;

    // Output target.
    boost::shared_ptr<TTexture> mTarget;
    TColor32* mPixels;
    int mWidth, mHeight, mPitch;
    bool mHLineEnabled;
};

// Draws a filled rectangle given in whole font units through Draw, in slot 1
// with the current transform, at (x, y) quarter pixels.
void DrawBox(TGkMiniVecDraw* draw, int x0, int y0, int x1, int y1, int x, int y);

#endif  // GK_CORE_TEXT_MINIVECDRAW_H
