#ifndef GK_CORE_TEXT_TEXTGRAPHIC_H
#define GK_CORE_TEXT_TEXTGRAPHIC_H

// TTextGraphic: a block of UTF-8 text with inline markup (see TTextState),
// laid out inside a box into lines of runs of vector-font glyphs and drawn
// with the glyph rasteriser.
//
// Every change of text or of a layout setting lays the whole text out again
// at once; drawing only walks the finished lines. On the drawing surface a
// block keeps the glyph quads it drew and draws them again while its layout,
// position, the viewport, scale, line spacing, opacity, scroll, rollover and
// the rasteriser's glyph atlas stay the same. Layout positions are kept
// in quarter pixels and stored per run in whole pixels; sizes are pixels at
// scale 1. A backslash makes the next character literal; a line feed ends
// the line. Text that players or the score server wrote is safe here:
// every read stays inside the text and the markup's stacks.

#include <boost/shared_ptr.hpp>

#include <memory>
#include <vector>

#include "core/base/color.h"
#include "core/base/point.h"
#include "core/base/rect.h"
#include "core/base/str.h"
#include "core/base/vec2.h"
#include "core/text/minivecdraw.h"
#include "core/text/textline.h"
#include "core/text/textstate.h"

class TMvecFont;
class TTexture;

class TTextGraphic {
public:
    // Flags: horizontal alignment of lines and vertical alignment of the block.
    enum : unsigned int {
        kHAlignLeft = 0,
        kHAlignCenter = 1,
        kHAlignRight = 2,
        kVAlignTop = 0,
        kVAlignCenter = 4,
        kVAlignBottom = 8
    };

    static TTextGraphic* Create(str text, unsigned int width, unsigned int height, unsigned int flags,
                                const char* face, unsigned int size, const TColor& colour);
    static void Destroy(TTextGraphic* block);

    // Box widths and heights (pixels) are kept within 0..kMaxBoxSize, so the
    // layout's quarter-pixel arithmetic cannot overflow (a width computed as
    // a box less its margins may have wrapped round to near 4e9).
    static constexpr unsigned int kMaxBoxSize = 1u << 24;

    // Each stores the value and lays out again, unless it equals the stored
    // one. A null or empty face means "__DEFAULT"; sizes are kept within
    // TTextState::kMinFontSize..kMaxFontSize, box sizes within kMaxBoxSize.
    void SetText(str text);
    void SetFont(const char* face);
    void SetLineHeight(unsigned int size);
    void SetColor(const TColor& colour);
    void SetTextRect(unsigned int width, unsigned int height);
    // Rotation about (x, y), in degrees; lays out again.
    void SetRotation(float degrees, unsigned int x, unsigned int y);
    // Pixels drawn into textures replace what is there.
    void SetNoBlend();
    void SetScroll(float lines) { mScroll = lines; }
    float GetScroll() const { return mScroll; }
    void SetFlags(unsigned int flags);

    void RenderText();

    // Draws the lines at `position` (pixels), skipping lines whose bottom
    // lies beyond maxHeight, on the screen (no target) or into the texture.
    void Draw(const TVec2& position, unsigned int maxHeight, float scale, int lineSpacing, float opacity,
              boost::shared_ptr<TTexture> target);
    void Draw(const TRect& rect, float scale, int lineSpacing, float opacity,
              boost::shared_ptr<TTexture> target);

    // The link id under a point in text coordinates (unscaled, unrotated), ""
    // for none.
    str Pick(const TPoint& point, int lineSpacing);
    // Sets the rollover link from Pick (no point: ""); true when it changed.
    bool Rollover(const TPoint* point, int lineSpacing);
    str GetRolloverId() const { return mRolloverId; }

    void GetTextBounds(TRect* bounds, float scale);
    int GetLineCount() const { return int(mLines.size()); }
    int GetMaxScroll(float scale, int lineSpacing) const;

    // Read access to the layout.
    const TTextLine& GetLine(int index) const { return *mLines[size_t(index)]; }
    str GetText() const { return mText; }
    // The sum of the line heights (held within the int range).
    int GetTotalHeight() const { return mTotalHeight; }
    int GetTopAnchor() const { return mTop; }
    float GetVerticalOffset() const { return mVerticalOffset; }
    int GetLeftBound() const { return mLeft; }

    // The UTF-8 character at text[*index] (bounded by `length`); *index moves
    // past it. Lead bytes below 0xC0 are one byte, below 0xE0 two, below 0xF0
    // three, else four; continuation bytes give their low six bits. A
    // character cut short by the end of the text ends there.
    static unsigned long DecodeChar(const char* text, int length, int* index);

    // Legacy line wrapping: an overflowing character stays on its line and
    // the next one starts the next line. The layout wraps so while this is
    // set or the configuration key "legacylinewrap" has been written
    // (TConfig::LegacyLineWrap).
    static bool mLegacyLineWrap;

    ~TTextGraphic();

private:
    TTextGraphic();
    TTextGraphic(const TTextGraphic&) = delete;
    TTextGraphic& operator=(const TTextGraphic&) = delete;

    bool LegacyLineWrap() const;

    // What decides the quads of a drawing on the surface.
    struct TDrawKey {
        const TGkMiniVecDraw* rasteriser = nullptr;
        unsigned generation = 0;
        float x = 0, y = 0;
        int viewX = 0, viewY = 0;
        unsigned maxHeight = 0;
        float scale = 0, opacity = 0, scroll = 0;
        int lineSpacing = 0;
        str rollover;
        bool operator==(const TDrawKey& k) const {
            return rasteriser == k.rasteriser && generation == k.generation && x == k.x && y == k.y &&
                   viewX == k.viewX && viewY == k.viewY && maxHeight == k.maxHeight && scale == k.scale &&
                   opacity == k.opacity && scroll == k.scroll && lineSpacing == k.lineSpacing &&
                   rollover == k.rollover;
        }
    };

    str mText;
    std::unique_ptr<TTextState> mState;
    int mLeft, mTop, mRight, mTotalHeight;
    int mWidth, mHeight;
    float mCos, mSin;
    int mRotateX, mRotateY;
    bool mCopy, mAccumulate;
    std::vector<boost::shared_ptr<TTextLine>> mLines;
    str mFace;
    int mSize;
    TColor mColour;
    float mScroll;
    float mVerticalOffset;
    str mRolloverId;
    unsigned int mFlags;
    bool mSpriteRender;
    // The last drawing's quads; valid until the layout changes.
    bool mKeptValid = false;
    TDrawKey mKeptKey;
    std::vector<TGkMiniVecDraw::TQuadRun> mKeptQuads;
};

#endif  // GK_CORE_TEXT_TEXTGRAPHIC_H
