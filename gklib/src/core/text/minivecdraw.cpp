/*
 * Turns glyph programs, small byte codes of moves, lines, curves and colours, into anti-aliased
 * horizontal spans and sends them to a pixel buffer or the screen. A caller selects the output
 * with Start or StartPixels, calls Draw for each glyph, and ends with Stop, which flushes what is
 * pending. Draw looks up the glyph's appearance in a cache; on a miss RunProgram files edges,
 * ScanConvert turns them into coverage and the spans are recorded for later replay. On the screen
 * a recorded glyph is preferably drawn as textured quads from the atlas. Recordings hold coverage
 * codes, not colours, so colours are applied at output. Calibrate finds the offsets that make the
 * renderer's lines hit the intended pixels.
 */
#include "core/text/minivecdraw.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/base/urect.h"
#include "core/base/vec.h"
#include "core/render/renderer.h"
#include "core/render/texture.h"
#include "core/render/vertexset.h"

namespace {

// Not owned: SetInstance stores the pointer, and the destructor clears it if it still names the
// dying object.
TGkMiniVecDraw* gInstance = nullptr;
// Called by ReleaseTarget after a locked target texture has been unlocked; may be null.
void (*gTextureDrawnHook)() = nullptr;

// Coverage row of each colour slot.
int RowOfSlot(int slot) {
    // Slots 255 and 254 are the two outlines, as ScanConvert assigns them, and slot 1 is the first
    // colour. All other slots share row 2, where the last SetColor wins.
    if (slot == 255) return 0;
    if (slot == 254) return 1;
    if (slot == 1) return 3;
    return 2;
}

// Rounds 2.5 to 3 and -2.5 to -3. The negated comparison also catches NaN, which becomes -1e7.
int RoundHalfAway(float v) {
    // Far-off coordinates are clipped later; keep the conversion defined.
    if (!(v > -1.0e7f)) v = -1.0e7f;
    if (v > 1.0e7f) v = 1.0e7f;
    return int(v < 0.0f ? v - 0.5f : v + 0.5f);
}

// Truncates toward zero, so -1.3 gives -1; NaN fails the first test and gives the lower limit.
int ClampToInt(float v) {
    if (!(v > -1.0e8f)) return -100000000;
    if (v > 1.0e8f) return 100000000;
    return int(v);
}

// Reads a signed little-endian value: the bytes 0x80, 0xFF make -128, which RunProgram's division
// by 128 turns into -1.
short Read16(const unsigned char* p) { return short(uint16_t(p[0] | p[1] << 8)); }

// Every span store grows with each new glyph appearance; a text block whose
// scale is animated would make new entries forever. Past this many spans the
// cache starts afresh.
const size_t kMaxCachedSpans = size_t(1) << 22;

// Quarter-pixel rows of the edge table at most (about 32000 pixels).
const int kMaxEdgeRows = 128 * 1024;

// The coverage column that stands for the glyph's own x = 0. Parts left of the glyph's origin thus
// still get column numbers of 0 or more.
const int kCoverageOrigin = 1600;

// Calibration: each candidate is tried at this many places, four rows apart.
const int kCandidates = 256;
// Two banks of 128 candidates, six places each and four pixel rows per place make 2 * 4 * 6 = 48
// rows.
const int kCalibrationPlaces = 6;
const int kCalibrationRows = 2 * 4 * kCalibrationPlaces;

}  // namespace

TGkMiniVecDraw* TGkMiniVecDraw::GetInstance() { return gInstance; }
void TGkMiniVecDraw::SetInstance(TGkMiniVecDraw* draw) { gInstance = draw; }
void TGkMiniVecDraw::SetTextureDrawnHook(void (*hook)()) { gTextureDrawnHook = hook; }

TGkMiniVecDraw::TGkMiniVecDraw()
    : mScaleX(1.0f),
      mScaleY(1.0f),
      mCos(1.0f),
      mSin(0.0f),
      mOutlineWidth{0.0f, 0.0f},
      mItalic(false),
      mCopy(false),
      mAccumulate(false),
      mOriginX(0),
      mOriginY(0),
      mSubX(0),
      mSubY(0),
      mGlyphX(0),
      mGlyphY(0),
      mPhaseX(0),
      mPhaseY(0),
      mLineOffset{0.25f, 0.25f, 0.25f},
      mCurrentSlot(1),
      mBias(2048),
      mLowRow(99999),
      mHighRow(-99999),
      mPenX(0.0f),
      mPenY(0.0f),
      mFills{0, 0},
      mFillBase(0),
      mGroup(2),
      mColourCount(0),
      mRowTouched{false, false, false, false},
      mLowColumn(kColumns - 1),
      mHighColumn(0),
      mBatchCapacity(256),
      mRecording(false),
      mCacheEntries(0),
      mGlyphTextures(true),
      mSuppressSpans(false),
      mOnSurface(false),
      mImagesGeneration(0),
      mQuadPage(-1),
      mViewX(0),
      mViewY(0),
      mCapture(nullptr),
      mCaptureComplete(false),
      mCaptureGeneration(0),
      mPixels(nullptr),
      mWidth(0),
      mHeight(0),
      mPitch(0),
      mHLineEnabled(false) {
    std::memset(mLevels, 0, sizeof mLevels);
    std::memset(mRowTable, 0, sizeof mRowTable);
    std::fill(mRowColour, mRowColour + 4, TColor32(0u));
    std::memset(mCoverage, 0, sizeof mCoverage);
    std::fill(mBuckets, mBuckets + kBuckets, nullptr);
    mEdges.reserve(512);
    // A head of -1 marks a row without edges. ScanConvert restores that value as it goes, so the
    // table is empty again between programs.
    mEdgeTable.assign(4096, -1);
    mBatch.reserve(128);
}

TGkMiniVecDraw::~TGkMiniVecDraw() {
    for (TCacheKey* head : mBuckets) {
        while (head) {
            TCacheKey* next = head->next;
            delete head;
            head = next;
        }
    }
    // Only a texture locked by Start needs unlocking; a buffer from StartPixels has no mTarget.
    // Pending spans are dropped, so call Stop first if they matter.
    if (mPixels && mTarget) mTarget->Unlock();
    if (gInstance == this) gInstance = nullptr;
}

// ---------------------------------------------------------------- colours

void TGkMiniVecDraw::SetColor(int slot, const TColor& colour, float opacity) {
    if (slot < 0 || slot >= kSlots) return;
    TColor32 c(colour);
    // An opacity above 1 must saturate, not wrap around to a faint colour.
    float scaled = float(c.Alpha()) * opacity;
    // Truncated and held within 0 to 255; a NaN opacity fails the first comparison and gives 0.
    int a = scaled > 0.0f ? (scaled < 255.0f ? int(scaled) : 255) : 0;
    // Levels for HLine, indexed by covered quarter samples minus one: alpha 255 gives 16, 39, 72
    // and 127.
    const int levels[4] = {17, 40, 73, 128};
    for (int k = 0; k < 4; ++k)
        mLevels[slot][k] = TColor32(c.Red(), c.Green(), c.Blue(), (unsigned char)((a * levels[k]) >> 8));
    mRowColour[RowOfSlot(slot)] = TColor32(c.Red(), c.Green(), c.Blue(), (unsigned char)a);
    TColor32* table = mRowTable[RowOfSlot(slot)];
    // A coverage code is the number of covered samples out of 16, minus one. At alpha 128, code 7
    // (eight samples) gives 128 * 16 * 8 / 256 = 64. Codes from 16 up come from overlapping runs
    // and count as full coverage.
    for (int j = 0; j < 32; ++j) {
        int alpha = j < 16 ? (a * 16 * (j + 1)) >> 8 : (a * 255) >> 8;
        table[j] = TColor32(c.Red(), c.Green(), c.Blue(), (unsigned char)alpha);
    }
}

void TGkMiniVecDraw::SetCurrentSlot(int slot) {
    if (slot >= 0 && slot < kSlots) mCurrentSlot = slot;
}

// ------------------------------------------------------------ output

bool TGkMiniVecDraw::Start(float x, float y, boost::shared_ptr<TTexture> target) {
    // With a null target, mPixels still set means that a StartPixels buffer is the current output,
    // so going to the screen is a change even though both targets are null.
    const bool sameOutput = target == mTarget && (target || !mPixels);
    // What is pending was drawn for the output it had: it goes there (and a
    // held texture is let go) before the output changes.
    if (!sameOutput) Stop();
    if (!target) {
        TRenderer* renderer = TRenderer::GetInstance();
        renderer->SetTexture(boost::shared_ptr<TTexture>());
        // Quads are drawn in viewport pixels, spans in surface pixels.
        FlushQuads();
        TRect viewport;
        renderer->GetViewport(&viewport);
        mViewX = viewport.left;
        mViewY = viewport.top;
        mAtlas.Check();
    }
    mOnSurface = !target;
    mOriginX = ClampToInt(x);
    mOriginY = ClampToInt(y);
    // The quarter-pixel remainder keeps the sign of x: -1.3 gives origin -1 and remainder -1.
    // Draw's shift and mask turn this into pixel -2 with phase 3, which is -1.25.
    mSubX = ClampToInt(4.0f * x) % 4;
    mSubY = ClampToInt(4.0f * y) % 4;
    // For an unchanged output the lock and the pending spans are kept, so many short texts can
    // share one batch.
    if (sameOutput) return true;
    mTarget = target;
    // When the lock fails mPixels stays null and Start still returns true; the spans are then
    // discarded at the flush.
    if (mTarget) GetPixelAccess(mTarget);
    return true;
}

// Draws into memory that the caller owns, which must stay valid until Stop or the next change of
// output. The pitch counts pixels. On false no output is set, since the previous one has already
// been stopped.
bool TGkMiniVecDraw::StartPixels(float x, float y, TColor32* pixels, int width, int height, int pitch) {
    Stop();
    mOriginX = ClampToInt(x);
    mOriginY = ClampToInt(y);
    mSubX = ClampToInt(4.0f * x) % 4;
    mSubY = ClampToInt(4.0f * y) % 4;
    if (!pixels || width <= 0 || height <= 0 || pitch < width) return false;
    mPixels = pixels;
    mWidth = width;
    mHeight = height;
    mPitch = pitch;
    return true;
}

bool TGkMiniVecDraw::GetPixelAccess(boost::shared_ptr<TTexture> texture) {
    mPixels = nullptr;
    if (!texture) return false;
    TColor32* pixels = nullptr;
    unsigned int pitch = 0;
    if (!texture->Lock(&pixels, &pitch) || !pixels) return false;
    mPixels = pixels;
    mWidth = int(texture->GetWidth());
    mHeight = int(texture->GetHeight());
    mPitch = int(pitch);
    return true;
}

void TGkMiniVecDraw::Stop() {
    // Flushing comes first: FlushLines needs mPixels or mOnSurface, which the next steps clear, to
    // know where the spans go.
    Flush();
    ReleaseTarget();
    mOnSurface = false;
}

void TGkMiniVecDraw::ReleaseTarget() {
    if (mPixels && mTarget) {
        mTarget->Unlock();
        if (gTextureDrawnHook) gTextureDrawnHook();
    }
    mPixels = nullptr;
    mWidth = mHeight = mPitch = 0;
    mTarget.reset();
}

void TGkMiniVecDraw::AddSpan(float x0, float x1, float y, TColor32 colour) {
    if (mSuppressSpans) return;
    // Quads queued earlier must reach the screen before this span to keep the drawing order.
    // EmitQuads does the same for lines, so at most one of the two queues is filled at a time.
    if (!mQuads.empty()) FlushQuads();
    mBatch.push_back(TBatchSpan{x0, x1, y, colour});
    // A span takes two vertices, so a capacity of 256 flushes at 128 spans and a capacity of 64 at
    // 32.
    if (int(mBatch.size()) * 2 >= mBatchCapacity) Flush();
}

void TGkMiniVecDraw::Flush() {
    FlushQuads();
    FlushLines();
}

void TGkMiniVecDraw::FlushLines() {
    if (mBatch.empty()) return;
    if (mPixels)
        FlushToPixelBuffer();
    else if (mOnSurface)
        FlushToScreen();
    // A target whose lock failed gets nothing, and so does drawing with no
    // output started.
    mBatch.clear();
}

void TGkMiniVecDraw::FlushToScreen() {
    // A capture keeps quads only. Once lines have gone to the screen, replaying it would miss
    // them, so it no longer counts as complete.
    mCaptureComplete = false;
    // Room for the largest batch capacity, 256 vertices.
    TPreScaledTransformedLitVert verts[256];
    unsigned int n = 0;
    for (const TBatchSpan& s : mBatch) {
        for (int end = 0; end < 2 && n < 256; ++end, ++n) {
            TPreScaledTransformedLitVert& v = verts[n];
            v.position = TVec3(end ? s.x1 : s.x0, s.y, 0.1f);
            v.rhw = 0.5f;
            v.diffuse = s.colour;
            v.specular = TColor32(0u);
            v.uv = TVec2(0.0f, 0.0f);
        }
    }
    TVertexSet set(verts, n);
    TRenderer::GetInstance()->DrawVertices(TRenderer::kDrawLines, set);
}

// ------------------------------------------------------------ glyph quads

namespace {

// Alpha of a coverage code at full opacity: the coverage table of a colour
// of alpha 255 (the vertex colour's alpha scales it, as the table does).
unsigned char CoverageAlpha(int code) {
    // Code 7 gives 127 and code 15 gives 255; codes of 16 and above give 254.
    const int j = std::min(code, 31);
    return (unsigned char)(j < 16 ? (255 * 16 * (j + 1)) >> 8 : (255 * 255) >> 8);
}

// Indices of quads drawn as two triangles each (TL, TR, BR and TL, BR, BL).
const unsigned kMaxQuadsPerDraw = 65536 / 4 - 1;

// Built on first use and then shared. 16383 quads use vertices 0 to 65531, which fit 16-bit
// indices; quad 2 gets 8, 9, 10 and 8, 10, 11.
unsigned short* QuadIndices() {
    static std::vector<unsigned short> indices;
    if (indices.empty()) {
        indices.resize(size_t(kMaxQuadsPerDraw) * 6);
        for (unsigned q = 0; q < kMaxQuadsPerDraw; ++q) {
            const unsigned short b = (unsigned short)(4 * q);
            const unsigned short six[6] = {b, (unsigned short)(b + 1), (unsigned short)(b + 2),
                                           b, (unsigned short)(b + 2), (unsigned short)(b + 3)};
            std::copy(six, six + 6, indices.begin() + long(6 * q));
        }
    }
    return indices.data();
}

void DrawQuads(const boost::shared_ptr<TTexture>& page, const TTransformedLitVert* vertices, size_t count) {
    TRenderer* renderer = TRenderer::GetInstance();
    renderer->SetTexture(page);
    // More quads than one index table covers are drawn in slices. Each slice passes its own first
    // vertex, so the indices start from 0 again.
    for (size_t done = 0; done < count;) {
        const size_t n = std::min(count - done, size_t(kMaxQuadsPerDraw));
        TVertexSet set(const_cast<TTransformedLitVert*>(vertices + 4 * done), unsigned(4 * n));
        renderer->DrawIndexedVertices(TRenderer::kDrawTriangles, set, QuadIndices(), unsigned(6 * n));
        done += n;
    }
}

}  // namespace

void TGkMiniVecDraw::SetGlyphTextures(bool on) {
    Flush();
    mGlyphTextures = on;
}

// Checks for rebuilt surfaces first, so that a holder comparing its remembered generation does not
// reuse pages that are no longer valid.
unsigned TGkMiniVecDraw::GetAtlasGeneration() {
    mAtlas.Check();
    return mAtlas.GetGeneration();
}

void TGkMiniVecDraw::BeginCapture(std::vector<TQuadRun>* runs) {
    // Quads queued before the capture are drawn now, so that they do not end up in the runs. The
    // list belongs to the caller and is appended to, not cleared.
    FlushQuads();
    mCapture = runs;
    mCaptureComplete = true;
    mCaptureGeneration = GetAtlasGeneration();
}

bool TGkMiniVecDraw::EndCapture() {
    // Flushed while mCapture is still set, so the last quads are kept too. The result is false
    // without a capture, after lines went to the screen, or when the atlas generation changed
    // meanwhile.
    FlushQuads();
    const bool complete = mCapture && mCaptureComplete && mCaptureGeneration == mAtlas.GetGeneration();
    mCapture = nullptr;
    return complete;
}

void TGkMiniVecDraw::DrawQuadRuns(const std::vector<TQuadRun>& runs) {
    for (const TQuadRun& run : runs) DrawQuads(run.page, run.vertices.data(), run.vertices.size() / 4);
}

void TGkMiniVecDraw::FlushQuads() {
    if (mQuads.empty()) return;
    const boost::shared_ptr<TTexture> page = mAtlas.GetPage(mQuadPage);
    if (page) {
        DrawQuads(page, mQuads.data(), mQuads.size() / 4);
        if (mCapture) {
            // Successive flushes from the same page extend one run, which keeps the number of draw
            // calls low on replay.
            if (mCapture->empty() || mCapture->back().page != page) mCapture->push_back(TQuadRun{page, {}});
            std::vector<TTransformedLitVert>& kept = mCapture->back().vertices;
            kept.insert(kept.end(), mQuads.begin(), mQuads.end());
        }
    }
    mQuads.clear();
}

// Paints the recorded spans starting at first into atlas slots, one layer per coverage row in use,
// because each row is tinted with its own colour. On false the atlas may have been cleared by
// Allocate, so the caller must compare generations before using older images.
bool TGkMiniVecDraw::BuildImage(size_t first, TGlyphImage* image) {
    image->count = 0;
    // The extent of each coverage row's spans.
    int x0[4], x1[4], y0[4], y1[4];
    for (int r = 0; r < 4; ++r) {
        x0[r] = y0[r] = INT32_MAX;
        x1[r] = y1[r] = INT32_MIN;
    }
    size_t end = first;
    for (; end < mSpans.size() && mSpans[end].code != 255; ++end) {
        const TSpan& sp = mSpans[end];
        const int r = sp.row & 3;
        x0[r] = std::min(x0[r], int(sp.x0));
        x1[r] = std::max(x1[r], int(sp.x1));
        y0[r] = std::min(y0[r], int(sp.y));
        y1[r] = std::max(y1[r], int(sp.y) + 1);
    }
    for (int r = 0; r < 4; ++r) {
        // A row without spans still has its inverted start values and needs no layer.
        if (x0[r] >= x1[r]) continue;
        const int w = x1[r] - x0[r], h = y1[r] - y0[r];
        TGlyphAtlas::TSlot slot;
        if (!mAtlas.Allocate(w, h, &slot)) return false;
        mAlphaScratch.assign(size_t(w) * size_t(h), 0);
        for (size_t i = first; i < end; ++i) {
            const TSpan& sp = mSpans[i];
            if ((sp.row & 3) != r) continue;
            unsigned char* row = mAlphaScratch.data() + size_t(sp.y - y0[r]) * size_t(w);
            // Spans of one coverage row do not overlap within a pixel row, so a plain fill loses
            // nothing.
            std::fill(row + (sp.x0 - x0[r]), row + (sp.x1 - x0[r]), CoverageAlpha(sp.code));
        }
        if (!mAtlas.Write(slot, mAlphaScratch.data(), w)) return false;
        TGlyphImage::TLayer& layer = image->layers[image->count++];
        layer = TGlyphImage::TLayer{short(r), short(slot.page), short(x0[r]),  short(y0[r]),
                                    short(w), short(h),         short(slot.x), short(slot.y)};
    }
    return true;
}

// Returns the atlas image of a cached glyph, building it once per atlas generation. The pointer
// refers into mImages and holds only until that vector changes, so it must be used at once. Null
// tells the caller to draw spans instead.
const TGkMiniVecDraw::TGlyphImage* TGkMiniVecDraw::ImageOf(TCacheKey* entry) {
    const unsigned generation = mAtlas.GetGeneration();
    // An image of -1 with the current generation means that building failed already; it is not
    // tried again until the generation changes. New entries start with generation 0, which the
    // atlas never uses.
    if (entry->imageGeneration == generation)
        return entry->image >= 0 ? &mImages[size_t(entry->image)] : nullptr;
    // Images of an older generation point to forgotten slots. Entries that index them are stale
    // too, as their own generation no longer matches.
    if (mImagesGeneration != generation) {
        mImages.clear();
        mImagesGeneration = generation;
    }
    // Pending quads name pages by number: they go out before the atlas may
    // clear itself for room.
    FlushQuads();
    TGlyphImage image;
    bool built = BuildImage(entry->firstSpan, &image);
    if (!built && mAtlas.GetGeneration() != generation) {
        // The atlas was full and started afresh: once more in the empty one.
        mImages.clear();
        mImagesGeneration = mAtlas.GetGeneration();
        built = BuildImage(entry->firstSpan, &image);
    }
    if (mAtlas.GetGeneration() != mImagesGeneration) {
        // Cleared while building (a glyph too large even for a fresh atlas).
        mImages.clear();
        mImagesGeneration = mAtlas.GetGeneration();
    }
    entry->imageGeneration = mAtlas.GetGeneration();
    entry->image = -1;
    if (!built) return nullptr;
    entry->image = int(mImages.size());
    mImages.push_back(image);
    return &mImages.back();
}

bool TGkMiniVecDraw::EmitQuads(TCacheKey* entry) {
    const TGlyphImage* image = ImageOf(entry);
    // Nothing has been queued yet at this point, so the caller can fall back to Replay without
    // drawing the glyph twice.
    if (!image) return false;
    if (!mBatch.empty()) FlushLines();
    // Converts texels to texture coordinates: in a 512 page, a 16 texel wide slot at 128 spans
    // 0.25 to 0.28125.
    const float scale = 1.0f / float(TGlyphAtlas::kPageSize);
    for (int i = 0; i < image->count; ++i) {
        const TGlyphImage::TLayer& l = image->layers[i];
        // A queue holds quads of a single page, so a change of page sends out what is there.
        if (l.page != mQuadPage) {
            FlushQuads();
            mQuadPage = l.page;
        }
        const float left = float(mGlyphX + l.x - mViewX), top = float(mGlyphY + l.y - mViewY);
        const float right = left + float(l.w), bottom = top + float(l.h);
        const float u0 = float(l.u) * scale, v0 = float(l.v) * scale;
        const float u1 = float(l.u + l.w) * scale, v1 = float(l.v + l.h) * scale;
        // The texture holds coverage alone. The vertex colour is taken from the current row, so a
        // cached glyph follows later SetColor calls.
        const TColor32 colour = mRowColour[l.row];
        const float corners[4][4] = {
            {left, top, u0, v0}, {right, top, u1, v0}, {right, bottom, u1, v1}, {left, bottom, u0, v1}};
        for (const auto& c : corners) {
            TTransformedLitVert v;
            v.position = TVec3(c[0], c[1], 0.1f);
            v.rhw = 0.5f;
            v.diffuse = colour;
            v.specular = TColor32(0, 0, 0, 255);
            v.uv = TVec2(c[2], c[3]);
            mQuads.push_back(v);
        }
    }
    return true;
}

void TGkMiniVecDraw::FlushToPixelBuffer() {
    if (!mPixels) return;
    for (const TBatchSpan& s : mBatch) {
        // Removes the line offsets that were added for the renderer's rasteriser, which gives back
        // the whole pixel coordinates.
        int row = ClampToInt(s.y - mLineOffset[2]);
        if (row < 0 || row >= mHeight) continue;
        int start = ClampToInt(s.x0 - mLineOffset[0]);
        int end = ClampToInt(s.x1 - mLineOffset[1]);
        if (start >= mWidth) continue;
        if (start < 0) start = 0;
        if (end > mWidth) end = mWidth;
        const unsigned sr = s.colour.Red(), sg = s.colour.Green(), sb = s.colour.Blue(),
                       sa = s.colour.Alpha();
        // With no alpha in either the span or the pixel, the sum below would be 0 and the division
        // would fail.
        if (mAccumulate && sa == 0) continue;
        unsigned char* p = reinterpret_cast<unsigned char*>(mPixels + size_t(row) * size_t(mPitch));
        for (int x = start; x < end; ++x) {
            unsigned char* px = p + 4 * x;  // blue, green, red, alpha
            if (mAccumulate) {
                // Averages the colours weighted by alpha and adds the alphas: blue 200 at alpha
                // 100 with blue 50 at alpha 50 gives (20000 + 2500) / 150 = 150 at alpha 150.
                unsigned d = px[3], sum = sa + d;
                px[0] = (unsigned char)((px[0] * d + sb * sa) / sum);
                px[1] = (unsigned char)((px[1] * d + sg * sa) / sum);
                px[2] = (unsigned char)((px[2] * d + sr * sa) / sum);
                px[3] = (unsigned char)(sum < 255 ? sum : 255);
            } else if (mCopy) {
                px[0] = (unsigned char)sb;
                px[1] = (unsigned char)sg;
                px[2] = (unsigned char)sr;
                px[3] = (unsigned char)sa;
            } else {
                // Ordinary blending, which leaves the pixel's alpha as it is: 100 under 200 at
                // alpha 51 gives (100 * 204 + 200 * 51) / 255 = 120.
                px[0] = (unsigned char)((px[0] * (255 - sa) + sb * sa) / 255);
                px[1] = (unsigned char)((px[1] * (255 - sa) + sg * sa) / 255);
                px[2] = (unsigned char)((px[2] * (255 - sa) + sr * sa) / 255);
            }
        }
    }
}

// ------------------------------------------------------------ drawing

// The bucket mixes every field of the key, not only the program address:
// one glyph drawn at many scales (zooming text) would otherwise make one
// long chain.
size_t TGkMiniVecDraw::BucketOf(const TCacheKey& k) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](uint64_t v) {
        h ^= v;
        h *= 1099511628211ull;
    };
    auto bits = [](float f) {
        uint32_t u;
        std::memcpy(&u, &f, sizeof u);
        return uint64_t(u);
    };
    mix(uint64_t(uintptr_t(k.program)));
    // Both phases are 0 to 3, so the three values fit side by side without overlapping.
    mix(uint64_t(k.xPhase) | uint64_t(k.yPhase) << 8 | uint64_t(k.italic) << 16);
    mix(bits(k.scaleX));
    mix(bits(k.scaleY));
    mix(bits(k.outline0));
    mix(bits(k.outline1));
    mix(bits(k.cosine));
    mix(bits(k.sine));
    return size_t(h % uint64_t(kBuckets));
}

// Different keys can share a bucket, so the fields are compared in full. Colours are not part of
// the key, because recorded spans look theirs up when drawn.
TGkMiniVecDraw::TCacheKey* TGkMiniVecDraw::FindKey(const TCacheKey& k) const {
    for (TCacheKey* e = mBuckets[BucketOf(k)]; e; e = e->next) {
        if (e->program == k.program && e->xPhase == k.xPhase && e->yPhase == k.yPhase &&
            e->scaleX == k.scaleX && e->scaleY == k.scaleY && e->outline0 == k.outline0 &&
            e->outline1 == k.outline1 && e->italic == k.italic && e->cosine == k.cosine && e->sine == k.sine)
            return e;
    }
    return nullptr;
}

// Draws a glyph at x, y in quarter pixels relative to the started origin. The program's address is
// part of the cache key, so its bytes must stay in place and unchanged while the cache lives.
void TGkMiniVecDraw::Draw(const unsigned char* program, int x, int y) {
    if (!program) return;
    const int qx = x + mSubX, qy = y + mSubY;
    // Shift and mask split the position into a pixel and a phase of 0 to 3, also below zero: 11
    // gives pixel 2, phase 3, and -1 gives pixel -1, phase 3.
    mGlyphX = (qx >> 2) + mOriginX;
    mGlyphY = (qy >> 2) + mOriginY;
    mPhaseX = qx & 3;
    mPhaseY = qy & 3;

    TCacheKey key{
        program, mPhaseX, mPhaseY, mScaleX, mScaleY, mOutlineWidth[0], mOutlineWidth[1], mItalic, mCos,
        mSin,    0,       nullptr, -1,      0};
    const bool quads = mGlyphTextures && mOnSurface && !mTarget && !mPixels;
    if (TCacheKey* hit = FindKey(key)) {
        if (!(quads && EmitQuads(hit))) Replay(hit->firstSpan);
        return;
    }
    // Must come before the new entry is made, since clearing deletes all entries and restarts the
    // span numbering.
    if (mSpans.size() > kMaxCachedSpans) ClearSpanCache();
    TCacheKey* entry = new TCacheKey(key);
    // An index rather than a pointer, because mSpans moves its contents when it grows.
    entry->firstSpan = mSpans.size();
    TCacheKey*& head = mBuckets[BucketOf(*entry)];
    entry->next = head;
    head = entry;
    ++mCacheEntries;
    mRecording = true;

    EnsureEdgeTable();
    ResetProgram();
    if (quads) {
        // Recorded only; what is emitted comes from the recording.
        mSuppressSpans = true;
        RunProgram(program);
        mSuppressSpans = false;
        EndRecording();
        // If the atlas cannot hold the glyph, its fresh recording is drawn as spans.
        if (!EmitQuads(entry)) Replay(entry->firstSpan);
        return;
    }
    RunProgram(program);
    EndRecording();
}

void TGkMiniVecDraw::ClearSpanCache() {
    for (TCacheKey*& head : mBuckets) {
        while (head) {
            TCacheKey* next = head->next;
            delete head;
            head = next;
        }
    }
    mSpans.clear();
    mCacheEntries = 0;
    mImages.clear();
    // The atlas slots of the forgotten glyphs are not taken back one by one.
    FlushQuads();
    mAtlas.Clear();
}

void TGkMiniVecDraw::EnsureEdgeTable() {
    // Rotation turns x extent into y extent, so the larger scale decides.
    float s = std::fabs(mScaleY);
    if (mSin != 0.0f) s = std::max(s, std::fabs(mScaleX));
    // Limits the scale so that the product below stays within kMaxEdgeRows: int(1 + 127) * 1024 =
    // 131072.
    if (!(s < 127.0f)) s = 127.0f;  // also catches NaN
    int needed = int(1.0f + s) * 1024;
    if (needed > kMaxEdgeRows) needed = kMaxEdgeRows;
    size_t size = mEdgeTable.size();
    if (size < size_t(needed)) {
        while (size < size_t(needed)) size *= 2;
        // The table only grows, and by doubling. No edges are filed at this point, so nothing is
        // lost by refilling it with -1.
        mEdgeTable.assign(size, -1);
    }
    // Sample row 0 lies in the middle of the needed range. At scale 1 that is 2048 rows with a
    // bias of 1024, while unrotated program coordinates reach no further than 256 either way.
    mBias = needed / 2;
}

void TGkMiniVecDraw::ResetProgram() {
    mEdges.clear();
    mActive.clear();
    SetColor(0, TColor(0.0f, 0.0f, 0.0f, 0.0f), 1.0f);
    // A low row above the high row means that no edge has been filed; ScanConvert then returns at
    // once.
    mLowRow = 99999;
    mHighRow = -99999;
    mPenX = mPenY = 0.0f;
    // Groups 0 and 1 are the outlines, so a glyph's own shapes start in group 2.
    mGroup = 2;
    mColourCount = 0;
    mFillBase = 0;
    mFills[0] = mFills[1] = 0;
}

// Runs the opcodes until one outside 1 to 7, which triggers the scan conversion. No length is
// passed in, so a program must contain such an ending opcode and full operands before it.
void TGkMiniVecDraw::RunProgram(const unsigned char* p) {
    for (;;) {
        const unsigned char op = *p++;
        switch (op) {
            case 1:
                // Four groups only: the two outlines, the base and one style group.
                if (mGroup < 3) ++mGroup;
                // Fill numbers in the new group count from the colours defined so far: with two
                // colours before it, fill 1 means slot 3.
                mFillBase = mColourCount;
                mFills[0] = mFills[1] = 0;
                break;
            case 2:
            case 3: {
                int f = *p++;
                // Fill 0 stays "no fill". The limit of 253 keeps clear of 254 and 255, the outline
                // slots.
                mFills[op - 2] = f == 0 ? 0 : std::min(mFillBase + f, 253);
                break;
            }
            case 4:
                // Coordinates are stored in 1/128 units, so 192 means 1.5.
                mPenX = float(Read16(p)) / 128.0f;
                mPenY = float(Read16(p + 2)) / 128.0f;
                p += 4;
                break;
            case 5:
                LineTo(float(Read16(p)) / 128.0f, float(Read16(p + 2)) / 128.0f);
                p += 4;
                break;
            case 6: {
                const float kx = float(Read16(p)) / 128.0f, ky = float(Read16(p + 2)) / 128.0f;
                const float ex = float(Read16(p + 4)) / 128.0f, ey = float(Read16(p + 6)) / 128.0f;
                p += 8;
                // The quadratic curve written as a * t^2 + b * t + start. From (0, 0) with control
                // (3, 9) to (6, 0) the points at 1/3 and 2/3 are (2, 4) and (4, 4).
                const float ax = mPenX - 2.0f * kx + ex, ay = mPenY - 2.0f * ky + ey;
                const float bx = 2.0f * (kx - mPenX), by = 2.0f * (ky - mPenY);
                // LineTo moves the pen, so the start point is saved for the second step.
                const float px = mPenX, py = mPenY;
                for (int i = 1; i < 3; ++i) {
                    const float t = float(i) / 3.0f;
                    LineTo(ax * t * t + bx * t + px, ay * t * t + by * t + py);
                }
                LineTo(ex, ey);  // the end point exactly
                break;
            }
            case 7:
                // Colours are numbered from 1. Beyond 253 they are ignored, but their three bytes
                // are still skipped so that the next opcode is read from the right place.
                if (mColourCount < 253) {
                    ++mColourCount;
                    SetColor(mColourCount, TColor(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1.0f), 1.0f);
                }
                p += 3;
                break;
            default:
                // The end opcode, or an invalid one, which ends the program too.
                ScanConvert();
                return;
        }
    }
}

void TGkMiniVecDraw::LineTo(float x, float y) {
    for (int slot = 0; slot < 2; ++slot)
        if (mOutlineWidth[slot] != 0.0f) SetEdgeOutline(mPenX, mPenY, x, y, slot);
    SetEdge(mPenX, mPenY, x, y, mFills, mGroup);
    mPenX = x;
    mPenY = y;
}

void TGkMiniVecDraw::SetEdge(float x0, float y0, float x1, float y1, const int* fills, int group) {
    // Slants the glyph by a third of the height: a point at y = -9 moves 3 to the right.
    if (mItalic) {
        x0 -= y0 / 3.0f;
        x1 -= y1 / 3.0f;
    }
    x0 *= mScaleX;
    x1 *= mScaleX;
    y0 *= mScaleY;
    y1 *= mScaleY;
    if (mSin != 0.0f) {
        const float rx0 = x0 * mCos - y0 * mSin, ry0 = y0 * mCos + x0 * mSin;
        const float rx1 = x1 * mCos - y1 * mSin, ry1 = y1 * mCos + x1 * mSin;
        x0 = rx0;
        y0 = ry0;
        x1 = rx1;
        y1 = ry1;
    }
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return;
    // Edges are stored with y0 as the smaller end. The original direction survives in swapped,
    // which the outline winding needs.
    const bool swapped = y0 > y1;
    if (swapped) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    // Rows of the table: samples s = row index - bias, for row indices inside
    // the table. Parts of a segment beyond them are cut off, so that no glyph,
    // however large or rotated, files an edge outside the table.
    // A segment that starts at or below the last row covers no sample of the
    // table (it would be filed one head past its end).
    const float top = float(-mBias), bottom = float(int(mEdgeTable.size()) - 1 - mBias);
    if (y1 < top || y0 >= bottom) return;
    const float slope = (y1 != y0) ? (x1 - x0) / (y1 - y0) : 0.0f;
    // Moving the end along the slope keeps the rest of the edge where it was.
    if (y0 < top) {
        x0 += (top - y0) * slope;
        y0 = top;
    }
    if (y1 > bottom) {
        x1 -= (y1 - bottom) * slope;
        y1 = bottom;
    }
    // The row of y is the floor of y: the edge then covers exactly the samples
    // s with y0 < s <= y1, and one whose ends share a row covers none.
    const int row0 = int(std::floor(y0)), row1 = int(std::floor(y1));
    if (row0 == row1) return;

    // Outline edges carry their direction (non-zero winding), the others
    // their fill (even-odd).
    const int fill = group < 2 ? (swapped ? 1 : 0) : (fills[0] != 0 ? fills[0] : fills[1]);
    const int index = row0 + mBias;
    // The edge becomes the new head of its row's list and links to the previous head by index,
    // which stays valid when mEdges grows.
    mEdges.push_back(TEdge{x0, y0, x1, y1, 0.0f, 0.0f, mEdgeTable[index], (unsigned char)fill,
                           (unsigned char)(group < 0 ? 0 : (group > 3 ? 3 : group))});
    mEdgeTable[index] = int(mEdges.size()) - 1;
    mLowRow = std::min(mLowRow, index);
    mHighRow = std::max(mHighRow, row1 + mBias);
}

// Files a hexagon around the segment with a pointed tip beyond each end, so that neighbouring
// segments overlap and leave no gap at the joints. For a horizontal segment at scale 4 both ways
// and width 0.5, w is 2 and the tips reach 0.5 units past the ends.
void TGkMiniVecDraw::SetEdgeOutline(float x0, float y0, float x1, float y1, int slot) {
    if (slot < 0 || slot > 1) return;
    const float w = 4.0f * mOutlineWidth[slot];
    float dx = x1 - x0, dy = y1 - y0;
    const float len = std::sqrt(dx * dx + dy * dy);
    // Rules out division by a zero length or a zero scale; a NaN length fails the comparison too.
    if (!(len > 0.0f) || mScaleX == 0.0f || mScaleY == 0.0f) return;
    dx /= len;
    dy /= len;
    const float px = w / mScaleX * dx, py = w / mScaleY * dy;
    const float pts[6][2] = {{x0 + py, y0 - px}, {x0 - px, y0 - py}, {x0 - py, y0 + px},
                             {x1 - py, y1 + px}, {x1 + px, y1 + py}, {x1 + py, y1 - px}};
    // Placeholders: for groups 0 and 1 SetEdge stores the direction instead of a fill.
    const int fills[2] = {1, 0};
    for (int i = 0; i < 6; ++i) {
        const int j = (i + 1) % 6;
        SetEdge(pts[i][0], pts[i][1], pts[j][0], pts[j][1], fills, slot);
    }
}

// Sweeps the filed edges from top to bottom in quarter-pixel rows and adds covered runs to the
// coverage rows. Each time a pixel row is complete, HLineBatchFlush turns it into spans.
void TGkMiniVecDraw::ScanConvert() {
    if (mLowRow > mHighRow) return;
    const int lastGroup = mGroup;
    for (int r = mLowRow; r <= mHighRow; ++r) {
        const float s = float(r - mBias);

        // Advance the active edges to this row and keep them ordered by x.
        mActive.erase(
            std::remove_if(mActive.begin(), mActive.end(), [&](int i) { return s > mEdges[size_t(i)].y1; }),
            mActive.end());
        for (int i : mActive) mEdges[size_t(i)].x += mEdges[size_t(i)].dxdy;
        // Edges seldom cross between two rows, so the list is almost in order and a simple
        // exchange sort ends after few passes.
        for (bool swapped = true; swapped;) {
            swapped = false;
            for (size_t i = 1; i < mActive.size(); ++i) {
                if (mEdges[size_t(mActive[i - 1])].x > mEdges[size_t(mActive[i])].x) {
                    std::swap(mActive[i - 1], mActive[i]);
                    swapped = true;
                }
            }
        }
        for (int i = mEdgeTable[size_t(r)]; i >= 0;) {
            TEdge& e = mEdges[size_t(i)];
            const int next = e.nextInRow;
            // SetEdge files no edge whose ends share a row, so the divisor is above 0.
            e.dxdy = (e.x1 - e.x0) / (e.y1 - e.y0);
            e.x = e.x0 + (s - e.y0) * e.dxdy + float(mPhaseX);
            size_t at = 0;
            while (at < mActive.size() && mEdges[size_t(mActive[at])].x < e.x) ++at;
            mActive.insert(mActive.begin() + long(at), i);
            i = next;
        }
        // Empties the row for the next program. Filed edges all lie between mLowRow and mHighRow,
        // so none is left behind.
        mEdgeTable[size_t(r)] = -1;

        // Walk the row: each interval between two edges takes the slot of the
        // highest group that covers it.
        int state[4] = {0, 0, 0, 0};
        int winding[2] = {0, 0};
        int runSlot = 0, runStart = 0, previous = 0;
        for (int i : mActive) {
            const TEdge& e = mEdges[size_t(i)];
            // An edge joins the active list at the floor of its y0 but covers samples strictly
            // below it, so here it may still be waiting.
            if (!(e.y0 < s)) continue;
            int slot = 0;
            // The states are those left of this edge and describe the interval since the previous
            // one. A base shape in group 2 thus hides the outline under it, and group 3 hides
            // both.
            for (int g = lastGroup; g >= 0; --g) {
                if (state[g] != 0) {
                    slot = state[g];
                    break;
                }
            }
            const int xi = RoundHalfAway(e.x);
            // The interval is uncovered, so an open run ended at the previous edge already.
            if (slot == 0) {
                if (runSlot != 0) EmitRun(runStart, previous, RowOfSlot(runSlot));
                runSlot = 0;
                runStart = xi;
            } else if (slot != runSlot) {
                if (runSlot != 0) EmitRun(runStart, previous, RowOfSlot(runSlot));
                runSlot = slot;
                runStart = previous;
            }
            if (e.group < 2) {
                winding[e.group] += e.fill ? 1 : -1;
                // Overlapping outline pieces raise the winding to 2 or more; the outline ends only
                // where it returns to 0.
                state[e.group] = winding[e.group] != 0 ? 255 - e.group : 0;
            } else {
                // Crossing a second edge of the same fill closes the shape, while an edge with
                // another fill switches to that one.
                state[e.group] = state[e.group] == e.fill ? 0 : e.fill;
            }
            previous = xi;
        }
        if (runSlot != 0) EmitRun(runStart, previous, RowOfSlot(runSlot));

        const int quarterRow = int(s) + mPhaseY;
        // A pixel is done after its fourth quarter row: with phase 1, row 6 gives 7, which
        // completes pixel row 1.
        if ((quarterRow & 3) == 3) HLineBatchFlush(mPhaseX, quarterRow >> 2);
    }
    mActive.clear();
    // Sends out the last pixel row when the glyph ends partway through it; without touched rows it
    // emits nothing.
    HLineBatchFlush(mPhaseX, (mHighRow - mBias + mPhaseY) >> 2);
}

void TGkMiniVecDraw::EmitRun(int a, int b, int row) {
    // Runs are clipped to the coverage columns; the end column's neighbour is
    // one of the guard columns at worst.
    const int limit = 4 * (kColumns - 1);
    // Both ends of a run are inclusive, so one is added to make B exclusive; a run with a equal to
    // b still covers one sample.
    int A = a + 4 * kCoverageOrigin, B = b + 4 * kCoverageOrigin + 1;
    A = std::max(0, std::min(A, limit));
    B = std::max(0, std::min(B, limit));
    if (A >= B) return;
    const int c0 = A >> 2, c1 = B >> 2;
    unsigned char* cov = mCoverage[row];
    // Stores changes of coverage, not coverage, so a run costs four additions whatever its length.
    // From sample 1 to 10 the changes are 3, 1, -2, -2, whose running sums 3, 4, 2, 0 are the
    // samples covered per pixel. Wrapping below zero in a byte is harmless, since the sums wrap
    // back.
    cov[c0] = (unsigned char)(cov[c0] + 4 - (A & 3));
    cov[c0 + 1] = (unsigned char)(cov[c0 + 1] + (A & 3));
    cov[c1] = (unsigned char)(cov[c1] - (4 - (B & 3)));
    cov[c1 + 1] = (unsigned char)(cov[c1 + 1] - (B & 3));
    mLowColumn = std::min(mLowColumn, c0);
    mHighColumn = std::max(mHighColumn, c1 + 1);
    mRowTouched[row] = true;
}

void TGkMiniVecDraw::HLineBatchFlush(int /*xPhase*/, int y) {
    const float base = float(mGlyphX - kCoverageOrigin);
    for (int row = 0; row < 4; ++row) {
        if (!mRowTouched[row]) continue;
        mRowTouched[row] = false;
        unsigned char* cov = mCoverage[row];
        // The sum starts at 255, one below 0 in a byte, so code 255 means uncovered and 16 covered
        // samples give 15. That leaves 255 free to end a recording.
        unsigned char code = 255;
        int start = mLowColumn;
        for (int c = mLowColumn; c <= mHighColumn + 1; ++c) {
            const unsigned char next = (unsigned char)(code + cov[c]);
            // Cleared while reading, so the next pixel row starts from zero coverage.
            cov[c] = 0;
            // Columns of equal coverage are joined into one span.
            if (next == code) continue;
            if (code != 255) {
                AddSpan(float(start) + base + mLineOffset[0], float(c) + base + mLineOffset[1],
                        float(mGlyphY + y) + mLineOffset[2], mRowTable[row][std::min<int>(code, 31)]);
                // Recorded relative to the glyph's origin, so the spans can be replayed at any
                // pixel position with the same phase.
                if (mRecording) RecordSpan(start - kCoverageOrigin, c - kCoverageOrigin, y, code, row);
            }
            start = c;
            code = next;
        }
    }
    // The column range is shared by the four coverage rows, so it is reset only after all of them
    // are done.
    mLowColumn = kColumns - 1;
    mHighColumn = 0;
}

void TGkMiniVecDraw::RecordSpan(int x0, int x1, int y, int code, int row) {
    mSpans.push_back(TSpan{short(x0), short(x1), short(y), (unsigned char)code, (unsigned char)row});
}

void TGkMiniVecDraw::EndRecording() {
    // The ending mark that Replay and BuildImage stop at; without it they would run on into the
    // next glyph.
    mSpans.push_back(TSpan{0, 0, 0, 255, 0});
    mRecording = false;
}

void TGkMiniVecDraw::Replay(size_t first) {
    for (size_t i = first; i < mSpans.size() && mSpans[i].code != 255; ++i) {
        const TSpan& s = mSpans[i];
        AddSpan(float(s.x0 + mGlyphX) + mLineOffset[0], float(s.x1 + mGlyphX) + mLineOffset[1],
                float(s.y + mGlyphY) + mLineOffset[2], mRowTable[s.row][std::min<int>(s.code, 31)]);
    }
}

// Draws a line of one pixel row from x0 to x1, both inclusive and in quarter pixels, in the
// current slot's colour. It draws nothing until Calibrate has enabled it.
void TGkMiniVecDraw::HLine(int x0, int x1, int y) {
    if (!mHLineEnabled || x1 < x0) return;
    // A line adds up to three spans, six vertices; making room first keeps them in one batch.
    if (mBatchCapacity - 2 * int(mBatch.size()) < 7) Flush();
    const float py = float((y >> 2) + mOriginY) + mLineOffset[2];
    const TColor32* level = mLevels[mCurrentSlot];
    const int p0 = (x0 >> 2) + mOriginX, p1 = (x1 >> 2) + mOriginX;
    auto span = [&](int from, int to, int k) {
        AddSpan(float(from) + mLineOffset[0], float(to) + mLineOffset[1], py, level[k]);
    };
    // Within one pixel the difference is the sample count minus one: 5 to 6 covers two samples and
    // uses level 1.
    if (p0 == p1) {
        span(p0, p0 + 1, (x1 & 3) - (x0 & 3));
        return;
    }
    int wholeFrom = p0 + 1;
    // For 6 to 13, pixel 1 is half covered at level 1, pixel 2 is whole at level 3, and pixel 3
    // takes samples 12 and 13 at level 1.
    if ((x0 & 3) == 0)
        wholeFrom = p0;
    else
        span(p0, p0 + 1, 3 - (x0 & 3));
    const int wholeTo = (x1 & 3) == 3 ? p1 + 1 : p1;
    if (wholeTo > wholeFrom) span(wholeFrom, wholeTo, 3);
    if ((x1 & 3) != 3) span(p1, p1 + 1, x1 & 3);
}

const unsigned char* TGkMiniVecDraw::GetBoxProgram(int x0, int y0, int x1, int y1) {
    std::vector<unsigned char>& p = mBoxPrograms[std::array<int, 4>{x0, y0, x1, y1}];
    // A box is encoded on first request and its bytes are then left alone, so they can serve as a
    // cached glyph program.
    if (p.empty()) {
        auto put = [&p](int v) {
            // Limited to what a signed 16-bit operand holds: 256 * 128 = 32768 becomes 32767.
            const int c = std::max(-32768, std::min(32767, v * 128));
            p.push_back((unsigned char)(c & 0xFF));
            p.push_back((unsigned char)((c >> 8) & 0xFF));
        };
        // Selects fill 1, hence slot 1, and starts a move to the first corner.
        p = {2, 1, 4};
        put(x0);
        put(y0);
        // The fourth point repeats the start, which closes the outline for the even-odd fill.
        const int pts[4][2] = {{x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
        for (const auto& pt : pts) {
            p.push_back(5);
            put(pt[0]);
            put(pt[1]);
        }
        // RunProgram has no case for 8, so it ends the program.
        p.push_back(8);
    }
    return p.data();
}

void DrawBox(TGkMiniVecDraw* draw, int x0, int y0, int x1, int y1, int x, int y) {
    if (!draw) return;
    draw->Draw(draw->GetBoxProgram(x0, y0, x1, y1), x, y);
}

// ------------------------------------------------------------ calibration

bool TGkMiniVecDraw::IsMacATIRadeonHD2400() const {
    // That card and its driver exist only on the original platform; no
    // renderer here reports it.
    return false;
}

// Candidates 0-127 are the classic set (start -1..-0.25, end -1..0.75, row
// 0..0.75); 128-255 repeat it three quarters of a pixel further right, which
// holds the offsets that Mesa's framebuffers need.
void TGkMiniVecDraw::SetCandidate(int i) {
    const float shift = i >= 128 ? 0.75f : 0.0f;
    i %= 128;
    // Candidate 45 gives start -0.75, end 0.25 and row 0.25; candidate 173 gives 0, 1 and 0.25.
    mLineOffset[0] = float((i % 32) / 8) * 0.25f - 1.0f + shift;
    mLineOffset[1] = float(i % 8) * 0.25f - 1.0f + shift;
    mLineOffset[2] = float(i / 32) * 0.25f;
}

// Draws the candidates into the texture through a render target and reads
// them back. Returns the best candidate, or -1; counts the candidates of the
// classic set that lit nothing.
//
// Each candidate is drawn at several places, one pixel apart in x and four
// rows apart: offsets that put a span's ends exactly on the boundary of a
// pixel's diamond light that pixel at some places and not at others (Mesa
// does), and only offsets that light exactly the span's pixels everywhere
// are good. Among equally good ones the most central is taken, the one
// farthest from such boundaries.
int TGkMiniVecDraw::MeasureCandidates(boost::shared_ptr<TTexture> texture, int* blank) {
    TRenderer* renderer = TRenderer::GetInstance();
    if (!renderer->BeginRenderTarget(texture, TRenderer::kRenderTargetOpaque)) return -1;
    renderer->FillRect(TURect(0, 0, 800, kCalibrationRows), TColor(0.0f, 0.0f, 0.0f, 1.0f),
                       boost::shared_ptr<TTexture>());
    {
        TBegin2d begin;
        SetColor(0, TColor(1.0f, 1.0f, 1.0f, 1.0f), 1.0f);
        SetCurrentSlot(0);
        Start(0.0f, 0.0f, boost::shared_ptr<TTexture>());
        for (int c = 0; c < kCandidates; ++c) {
            SetCandidate(c);
            const int i = c % 128, bank = c / 128;
            for (int k = 0; k < kCalibrationPlaces; ++k) {
                // Coordinates are in quarter pixels, so 16 is four pixel rows; the second bank
                // starts below the six places of the first, at pixel row 24.
                const int y = 16 * (k + bank * kCalibrationPlaces);
                // The two lines should light one pixel each, diagonally adjacent: candidate 3 at
                // place 2 should light (15, 9) and (16, 10).
                HLine(4 + 16 * i + 4 * k, 7 + 16 * i + 4 * k, y + 4);
                HLine(8 + 16 * i + 4 * k, 11 + 16 * i + 4 * k, y + 8);
            }
        }
        // Flushes the lines while the render target is still active.
        Stop();
    }

    renderer->EndRenderTarget();
    std::vector<TColor32> read;
    int w = 0, h = 0;
    TColor32* pixels = nullptr;
    unsigned int lockPitch = 0;
    if (texture->Lock(&pixels, &lockPitch) && pixels) {
        w = int(texture->GetWidth());
        h = std::min(int(texture->GetHeight()), kCalibrationRows);
        read.resize(size_t(w) * size_t(h));
        for (int y = 0; y < h; ++y)
            std::copy(pixels + size_t(y) * lockPitch, pixels + size_t(y) * lockPitch + size_t(w),
                      read.begin() + long(size_t(y) * size_t(w)));
        texture->Unlock();
    }
    const size_t pitch = size_t(w);
    if (read.empty()) return -1;

    const bool strict = IsMacATIRadeonHD2400();
    auto at = [&](int x, int y) -> unsigned long {
        if (x < 0 || y < 0 || x >= w || y >= h) return 0;
        // Alpha is masked off because the background was filled with full alpha and would
        // otherwise count as lit.
        return read[size_t(y) * pitch + size_t(x)].value & 0xFFFFFFul;
    };
    int best = -1;
    unsigned long bestScore = 0;
    float bestDistance = 0.0f;
    for (int c = 0; c < kCandidates; ++c) {
        const int i = c % 128, bank = c / 128;
        bool dark = true, exact = true;
        unsigned long score = 0;
        for (int k = 0; k < kCalibrationPlaces; ++k) {
            const int b = 4 * i + k, r = 4 * (k + bank * kCalibrationPlaces);
            const unsigned long want1 = at(b + 1, r + 1), want2 = at(b + 2, r + 2);
            const unsigned long others = at(b, r + 1) | at(b + 2, r + 1) | at(b + 1, r + 0) |
                                         at(b + 1, r + 2) | at(b + 3, r + 2) | at(b + 2, r + 3);
            dark = dark && !want1 && !want2 && !others;
            // Both wanted pixels must be lit and their checked neighbours dark at all six places;
            // one miss rules the candidate out.
            exact = exact && want1 && want2 && !others;
            if (k == 0) score = want1 + want2;
        }
        if (dark) {
            if (bank == 0) ++*blank;
            continue;
        }
        if (exact) {
            SetCandidate(c);
            // Distance from the preferred offsets (0.25, 0.25, 0.5), which candidate 210 meets
            // exactly. Equal score and distance go to the later candidate unless strict is set.
            const float distance = std::fabs(mLineOffset[0] - 0.25f) + std::fabs(mLineOffset[1] - 0.25f) +
                                   std::fabs(mLineOffset[2] - 0.5f);
            const bool better =
                best < 0 || score > bestScore ||
                (score == bestScore && (strict ? distance < bestDistance : distance <= bestDistance));
            if (better) {
                best = c;
                bestScore = score;
                bestDistance = distance;
            }
        }
    }
    return best;
}

void TGkMiniVecDraw::Calibrate() {
    // HLine ignores calls while this is off, and the measurement draws through HLine.
    mHLineEnabled = true;
    TRenderer* renderer = TRenderer::GetInstance();
    boost::shared_ptr<TTexture> texture = TTexture::Create(800, 512, true);
    int blank = 0;
    const int best = texture ? MeasureCandidates(texture, &blank) : -1;
    if (best < 0) {
        // When more than 75 of the 128 classic candidates lit nothing, the measurement is repeated
        // with smaller batches. The capacity test lets this happen once, so the recursion ends.
        if (blank > 75 && mBatchCapacity != 64) {
            mBatchCapacity = 64;
            mHLineEnabled = false;
            Calibrate();
            return;
        }
        // No candidate passed, so fixed offsets are used.
        SetLineOffsets(-0.75f, -0.75f, 0.25f);
    } else {
        // Measuring leaves the offsets at whichever candidate was tried last, so the winner has to
        // be set again.
        SetCandidate(best);
    }
    renderer->FillRect(TURect(0, 0, 800, 4), TColor(0.0f, 0.0f, 0.0f, 0.0f), boost::shared_ptr<TTexture>());
}
