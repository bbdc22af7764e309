/*
 * Lays out tagged UTF-8 text in a box and draws it through the shared glyph rasteriser. RenderText
 * turns the text into lines of runs, each run one stretch of characters with a single style and
 * font; the setters call it when a value changes. Draw, Pick, GetTextBounds and GetMaxScroll only
 * read those lines, so they reflect the last layout. Pens run in quarter pixels, while line and
 * run positions are kept in whole or fractional pixels. Draw repeats the layout's pen rules, so a
 * change to spacing in one must be made in the other. Screen output is kept as quads and replayed
 * until the draw key or the layout changes.
 */
#include "core/text/textgraphic.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/base/debug.h"
#include "core/platform/config.h"
#include "core/platform/platform.h"
#include "core/render/renderer.h"
#include "core/text/fontdata.h"
#include "core/text/minivecdraw.h"
#include "core/text/mvecfont.h"

bool TTextGraphic::mLegacyLineWrap = false;

namespace {

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3. The limits keep the conversion inside
// the int range, and the negated first test also catches NaN, which becomes -1.0e8.
int RoundHalfAway(float v) {
    if (!(v > -1.0e8f)) v = -1.0e8f;
    if (v > 1.0e8f) v = 1.0e8f;
    return int(v < 0.0f ? v - 0.5f : v + 0.5f);
}

// Quarter pixels to whole pixels: rounded, then divided toward zero.
int ToPixels(float quarterPixels) { return RoundHalfAway(quarterPixels) / 4; }

int BoxSize(unsigned int size) {
    return int(size > TTextGraphic::kMaxBoxSize ? TTextGraphic::kMaxBoxSize : size);
}

// A float as an int, held within the int range.
int ToInt(float v) {
    // NaN fails this comparison too and gives INT_MIN. float(INT_MAX) rounds up to 2^31, which an
    // int cannot hold, hence the >= in the next test.
    if (!(v > float(INT_MIN))) return INT_MIN;
    if (v >= float(INT_MAX)) return INT_MAX;
    return int(v);
}

}  // namespace

// Lenient UTF-8 decoding: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9. A stray continuation byte stands
// for itself, and a sequence cut off by the end of the text yields the bits read so far. Unless
// the index is already at the end, at least one byte is consumed, which the loops of RenderText
// and Draw need in order to finish.
unsigned long TTextGraphic::DecodeChar(const char* text, int length, int* index) {
    int i = *index;
    if (i >= length) return 0;
    const unsigned char lead = (unsigned char)text[i++];
    int extra = 0;
    unsigned long code = lead;
    if (lead >= 0xF0) {
        extra = 3;
        code = lead & 0x07;
    } else if (lead >= 0xE0) {
        extra = 2;
        code = lead & 0x0F;
    } else if (lead >= 0xC0) {
        extra = 1;
        code = lead & 0x1F;
    }
    for (; extra > 0 && i < length; --extra) code = (code << 6) | ((unsigned char)text[i++] & 0x3F);
    *index = i;
    return code;
}

TTextGraphic::TTextGraphic()
    : mState(new TTextState()),
      mLeft(0),
      mTop(0),
      mRight(0),
      mTotalHeight(0),
      mWidth(0),
      mHeight(0),
      mCos(1.0f),
      mSin(0.0f),
      mRotateX(0),
      mRotateY(0),
      mCopy(false),
      mAccumulate(false),
      mFace(TFontData::kDefaultFace),
      mSize(16),
      mColour(1.0f, 1.0f, 1.0f, 1.0f),
      mScroll(0.0f),
      mVerticalOffset(0.0f),
      mFlags(0),
      mSpriteRender(TPlatform::GetConfig(str(TPlatform::kTextGraphicSpriteRender), str("")).to_int() > 0) {}

TTextGraphic::~TTextGraphic() {}

// Fills the fields directly instead of calling the setters, so the text is laid out once rather
// than once per property. Empty text is not laid out at all; a later setter does it. The caller
// owns the result and gives it back through Destroy.
TTextGraphic* TTextGraphic::Create(str text, unsigned int width, unsigned int height, unsigned int flags,
                                   const char* face, unsigned int size, const TColor& colour) {
    TTextGraphic* t = new TTextGraphic();
    t->mFlags = flags;
    t->mFace = (face && *face) ? str(face) : str(TFontData::kDefaultFace);
    t->mSize = TTextState::ClampFontSize(long(size > 0x7FFFFFFFu ? 0x7FFFFFFFu : size));
    t->mColour = colour;
    t->mWidth = BoxSize(width);
    t->mHeight = BoxSize(height);
    t->mText = text;
    if (text.length() > 0) t->RenderText();
    return t;
}

void TTextGraphic::Destroy(TTextGraphic* block) { delete block; }

// An unchanged value returns early, which spares the layout and also leaves the kept quads usable.
// The other setters with such a test work the same way.
void TTextGraphic::SetText(str text) {
    if (text == mText) return;
    mText = text;
    RenderText();
}

void TTextGraphic::SetFont(const char* face) {
    const str f = (face && *face) ? str(face) : str(TFontData::kDefaultFace);
    if (f == mFace) return;
    mFace = f;
    RenderText();
}

void TTextGraphic::SetLineHeight(unsigned int size) {
    // Clamped before the comparison, so two requests that end at the same size count as no change.
    const int s = TTextState::ClampFontSize(long(size > 0x7FFFFFFFu ? 0x7FFFFFFFu : size));
    if (s == mSize) return;
    mSize = s;
    RenderText();
}

void TTextGraphic::SetColor(const TColor& colour) {
    // Colour is copied into the runs during layout, so a new one needs a new layout although no
    // position moves.
    if (colour == mColour) return;
    mColour = colour;
    RenderText();
}

void TTextGraphic::SetTextRect(unsigned int width, unsigned int height) {
    const int w = BoxSize(width);
    const int h = BoxSize(height);
    if (w == mWidth && h == mHeight) return;
    mWidth = w;
    mHeight = h;
    RenderText();
}

void TTextGraphic::SetFlags(unsigned int flags) {
    if (flags == mFlags) return;
    mFlags = flags;
    RenderText();
}

void TTextGraphic::SetRotation(float degrees, unsigned int x, unsigned int y) {
    const double radians = double(degrees) * 3.14159265358979323846 / 180.0;
    mCos = float(std::cos(radians));
    mSin = float(std::sin(radians));
    // Angles such as 360 degrees leave a tiny sine behind. Snapping to exactly 1 and 0 lets Draw's
    // test mSin != 0 skip the rotation.
    if (std::fabs(mCos - 1.0f) < 0.0001f && std::fabs(mSin) < 0.0001f) {
        mCos = 1.0f;
        mSin = 0.0f;
    }
    mRotateX = int(x);
    mRotateY = int(y);
    // The angle is not part of the draw key, so it is RenderText that drops the quads kept for the
    // old angle.
    RenderText();
}

void TTextGraphic::SetNoBlend() {
    mCopy = true;
    mAccumulate = false;
}

// Either switch turns the old wrapping on. RenderText reads it once per layout, so a change shows
// only after the next one.
bool TTextGraphic::LegacyLineWrap() const { return mLegacyLineWrap || TConfig::LegacyLineWrap(); }

// Builds mLines from mText. The outer loop makes one line per pass, the middle loop one run, and
// the innermost loop reads characters until a tag, a newline, a change of font or a full line ends
// the run. mState carries the tag styles from run to run and across lines. Text that ends in a
// newline gets no further empty line, because the outer loop stops at the end of the text.
void TTextGraphic::RenderText() {
    mKeptValid = false;
    mKeptQuads.clear();
    mLines.clear();
    mTotalHeight = 0;
    mTop = 0;
    mVerticalOffset = 0.0f;
    // INT_MAX marks that no line has been seen yet, so the first line's anchor wins the minimum
    // below; it becomes 0 at the end if there was none.
    mLeft = INT_MAX;
    mRight = 0;
    mState->Reset(mFace, mSize, mColour);
    TMvecFont* fallback = TFontData::GetInstance()->GetMvec(str(TFontData::kDefaultFontFile));
    const char* text = mText.c_str();
    const int length = int(mText.length());
    const bool legacy = LegacyLineWrap();
    // -1 means that no alignment tag has taken effect and the alignment bits of mFlags apply.
    int lineAlign = -1;
    bool useFallback = false;
    int i = 0;

    while (i < length) {
        boost::shared_ptr<TTextLine> line = boost::make_shared<TTextLine>();
        // pen is the line width so far. carry is the correction owed after a glyph whose ink
        // reaches past its advance; it survives a change of run but not of line.
        float pen = 0.0f, carry = 0.0f;
        bool firstGlyph = true;
        float firstOutline = 0.0f, lastOutline = 0.0f, lineShift = 0.0f;
        int pad = 0;
        bool prevItalic = false, lineEnded = false, alignChanged = false;
        // The last usable space: where it is and what the layout was before it,
        // so that a line broken there can be taken back exactly.
        int spaceIndex = -1, spaceRun = 0, spaceRunEnd = 0;
        float spacePen = 0.0f, spaceLastOutline = 0.0f;
        TTextState spaceState;
        int stalls = 0;

        while (!lineEnded && i < length) {
            const int runIndex = i;
            TTextRun run(mState.get(), i, useFallback ? fallback : nullptr);
            useFallback = false;
            run.mXStart = ToPixels(pen);
            float italicShift = 0.0f;
            // A change of slant shifts the pen by a third of the descent when entering italics and
            // of the ascent when leaving. With scale 48 and descent 0.25 that is 4 quarter pixels.
            // Draw repeats this step.
            if (run.mItalic != prevItalic) {
                if (run.mFont)
                    italicShift =
                        run.mScale / 3.0f * (prevItalic ? run.mFont->GetAscent() : run.mFont->GetDescent());
                pen += italicShift;
                prevItalic = run.mItalic;
            }
            // wrappedAtSpace ends up true only when the break lies in an earlier run; the current
            // run is then thrown away instead of being added to the line.
            bool content = false, firstItem = true, wrappedAtSpace = false;

            while (i < length) {
                // A '<' that ParseTag rejects falls through and is laid out as an ordinary
                // character. An accepted tag always ends the run, since the style may differ after
                // it.
                if (text[i] == '<') {
                    int len = 0, tagPad = 0, tab = 0;
                    bool lineBreak = false, cursor = false, align = false;
                    if (mState->ParseTag(text + i, unsigned(length - i), &len, &lineBreak, &tagPad, &cursor,
                                         &align, &tab)) {
                        i += len;
                        if (lineBreak) {
                            // A break tag counts as content, so even a line holding nothing else
                            // keeps the run's size. A plain newline does not, and a line with only
                            // that has height 0.
                            content = true;
                            pad = tagPad;
                            lineEnded = true;
                        }
                        if (align) alignChanged = true;
                        if (tab > 0) {
                            run.mTab = tab;
                            // A tab is an absolute position from the start of the line, not a
                            // distance from the current pen.
                            pen = float(tab);
                        }
                        if (cursor) {
                            run.mCursor = true;
                            content = true;
                            if (firstItem) pen -= italicShift;
                        }
                        break;
                    }
                }
                if (text[i] == '\n') {
                    ++i;
                    lineEnded = true;
                    break;
                }
                const int itemStart = i;
                bool literal = false;
                // A backslash takes the next character literally: an escaped '<' starts no tag and
                // an escaped space is no place to break. As the last byte of the text the
                // backslash stands for itself.
                if (text[i] == '\\' && i + 1 < length) {
                    literal = true;
                    ++i;
                }
                const unsigned long code = DecodeChar(text, length, &i);
                firstItem = false;
                if (!run.mFont) {
                    content = true;
                    run.mEnd = itemStart;
                    WriteDbg("ERROR: FONT missing in text when attempting to render string %s.", text);
                    continue;
                }
                // Glyphs missing in the face come from the fallback font, in runs of
                // their own; the face takes over again where it has the glyph.
                // The character that ends a run this way still counts as its content.
                if (run.mOwnFont && run.mOwnFont != run.mFont && run.mOwnFont->GetGlyphIndex(code) >= 0) {
                    content = true;
                    i = itemStart;
                    break;
                }
                const int glyph = run.mFont->GetGlyphIndex(code);
                if (glyph < 0 && fallback && fallback != run.mFont && fallback->GetGlyphIndex(code) >= 0) {
                    content = true;
                    i = itemStart;
                    useFallback = true;
                    break;
                }
                const bool contentBefore = content;
                content = true;
                const int endBefore = run.mEnd;
                // Everything is recorded as it was before the space, so a break here leaves the
                // space out of the line. The current run is not in the list yet; the list's size
                // is the index it will get.
                if (code == ' ' && !literal) {
                    spaceIndex = itemStart;
                    spacePen = pen;
                    spaceRun = int(line->runs.size());
                    spaceRunEnd = run.mEnd;
                    spaceLastOutline = lastOutline;
                    spaceState = *mState;
                }
                // mEnd is the start of the run's last character, inclusive; for an escaped
                // character it is the backslash. A value below mStart means an empty run.
                run.mEnd = itemStart;
                if (glyph < 0) continue;  // in neither font: takes no room

                const float v = run.mFont->GetGlyphAdvance(glyph), m = run.mFont->GetGlyphMaxX(glyph);
                const float k = run.mScale;
                const float penBefore = pen, carryBefore = carry, lastOutlineBefore = lastOutline;
                const bool firstOfLine = firstGlyph;
                pen += carry;
                // Ink wider than the advance must still fit at the end of a line. With advance
                // 0.5, ink to 0.6 and scale 40, the pen moves 24 and carry becomes -4, so the next
                // glyph starts from 20 as the advance asks.
                if (m > v) {
                    pen += m * k;
                    carry = (v - m) * k;
                } else {
                    pen += v * k;
                    carry = 0.0f;
                }
                if (firstGlyph) {
                    // Places the ink of the line's first glyph 4 quarter pixels from the line
                    // start, whatever its side bearing: with scale 40 and minX 0.05 the shift is 4
                    // - 2 = 2. Draw receives it through xOffset.
                    lineShift = 4.0f - k * run.mFont->GetGlyphMinX(glyph);
                    pen += lineShift;
                    firstOutline = run.mOutlineSize;
                    firstGlyph = false;
                }
                lastOutline = run.mOutlineSize;

                // The room needed is the pen plus both edge outlines and one pixel. In a box 100
                // wide without outlines, a line is full once the rounded pen exceeds 396.
                if (RoundHalfAway((firstOutline + 1.0f + lastOutline) * 4.0f + pen) > 4 * mWidth) {
                    lineEnded = true;
                    // A space at pen 0 is no break point, since breaking there would leave an
                    // empty line.
                    if (spaceIndex >= 0 && spacePen != 0.0f) {
                        // Break at the space: what follows it goes to the next line, read
                        // again from the state the space saw.
                        wrappedAtSpace = true;
                        pen = spacePen;
                        lastOutline = spaceLastOutline;
                        *mState = spaceState;
                        i = spaceIndex + 1;
                        // The space lies in a run already added to the line. Later runs are
                        // dropped and that run is cut back; a cursor or tab it ended with came
                        // after the space and goes to the next line with the rest.
                        if (spaceRun < int(line->runs.size())) {
                            line->runs.resize(size_t(spaceRun) + 1);
                            TTextRun& kept = line->runs.back();
                            kept.mEnd = spaceRunEnd;
                            kept.mXEnd = ToPixels(spacePen);
                            kept.mCursor = false;
                            kept.mTab = 0;
                            // Left with nothing but the space it gave up, it has no content,
                            // just like a current run cut back to nothing below.
                            if (kept.mEnd < kept.mStart) {
                                kept.mSize = 0;
                                kept.mBaseline = 0;
                            }
                        } else {
                            // The space lies in the current run, which is therefore shortened and
                            // still added to the line below.
                            wrappedAtSpace = false;
                            run.mEnd = spaceRunEnd;
                            content = run.mEnd >= run.mStart;
                        }
                    } else if (!firstOfLine && !legacy) {
                        // The character starts the next line.
                        pen = penBefore;
                        carry = carryBefore;
                        lastOutline = lastOutlineBefore;
                        run.mEnd = endBefore;
                        content = contentBefore;
                        i = itemStart;
                    }
                    break;
                }
            }

            if (!wrappedAtSpace) {
                run.mXEnd = ToPixels(pen);
                if (!content) {
                    // An empty run must not raise the height or baseline of its line.
                    run.mSize = 0;
                    run.mBaseline = 0;
                }
                line->runs.push_back(run);
            }
            // Every run but one that hands over to another font moves on; should
            // that ever fail, skip a byte rather than loop.
            if (i == runIndex && !lineEnded && ++stalls > 2) {
                DecodeChar(text, length, &i);
                stalls = 0;
            }
        }

        for (const TTextRun& r : line->runs) {
            line->height = std::max(line->height, r.mSize);
            line->baseline = std::max(line->baseline, r.mBaseline);
        }
        line->height += pad;
        const int w = ToPixels(pen);
        // Each line is placed by an anchor plus an offset, because Draw scales the offset but not
        // the anchor, so text grows around the anchor. Centred in a box 200 wide, a line of 80 has
        // anchor 100 and offset -40.
        const unsigned int a = lineAlign >= 0 ? unsigned(lineAlign) : mFlags;
        if (a & kHAlignCenter) {
            line->xAnchor = mWidth / 2;
            line->xOffset = -float(w) * 0.5f;
        } else if (a & kHAlignRight) {
            line->xAnchor = mWidth - RoundHalfAway(lastOutline) - 1;
            line->xOffset = -float(w);
        } else {
            line->xAnchor = RoundHalfAway(firstOutline);
            line->xOffset = 0.0f;
        }
        // lineShift is in quarter pixels and xOffset in pixels, hence the factor 0.25.
        line->xOffset += lineShift * 0.25f + 0.5f;
        // Read after the line has been placed, so an alignment tag takes effect from the following
        // line.
        if (alignChanged) lineAlign = mState->TopAlignment();
        mLeft = std::min(mLeft, line->xAnchor);
        mRight = std::max(mRight, line->xAnchor + int(line->xOffset) + w);
        // Many tall lines (pads reach kMaxPad) must not wrap the sum round.
        const long long total = (long long)mTotalHeight + line->height;
        mTotalHeight = int(total > INT_MAX ? INT_MAX : (total < INT_MIN ? INT_MIN : total));
        mLines.push_back(line);
    }

    // Anchor and offset are split vertically for the same reason: a height of 60 centred in 100
    // gives mTop 50 and offset -30.
    if (mFlags & kVAlignCenter) {
        mTop = mHeight / 2;
        mVerticalOffset = -float(mTotalHeight) * 0.5f;
    } else if (mFlags & kVAlignBottom) {
        mTop = mHeight;
        mVerticalOffset = -float(mTotalHeight);
    }
    if (mLeft == INT_MAX) mLeft = 0;
}

// Only the rectangle's corner and height are used; line breaks keep the width set for the layout.
// A negative height counts as 0.
void TTextGraphic::Draw(const TRect& rect, float scale, int lineSpacing, float opacity,
                        boost::shared_ptr<TTexture> target) {
    const int h = rect.bottom - rect.top;
    Draw(TVec2(float(rect.left), float(rect.top)), unsigned(h < 0 ? 0 : h), scale, lineSpacing, opacity,
         target);
}

// Draws the lines from mScroll on that fit into maxHeight. On the screen with glyph textures on,
// the resulting quads are captured and an identical later call replays them. A negative or NaN
// scale draws nothing.
void TTextGraphic::Draw(const TVec2& position, unsigned int maxHeight, float scale, int lineSpacing,
                        float opacity, boost::shared_ptr<TTexture> target) {
    if (!(scale >= 0.0f) || mLines.empty()) return;
    TGkMiniVecDraw* draw = TGkMiniVecDraw::GetInstance();
    if (!draw) return;
    TVec2 pos = position;
    TDrawKey key;
    bool keep = false;
    if (!target) {
        TRect viewport;
        TRenderer::GetInstance()->GetViewport(&viewport);
        // Screen positions are relative to the viewport; positions in a target texture are used as
        // given.
        pos.x += float(viewport.left);
        pos.y += float(viewport.top);
        if (draw->GetGlyphTextures()) {
            // The key holds the arguments and shared settings that alter the quads. Text, font,
            // size and box are absent because RenderText invalidates the kept quads when they
            // change.
            key.rasteriser = draw;
            key.generation = draw->GetAtlasGeneration();
            key.x = position.x;
            key.y = position.y;
            key.viewX = viewport.left;
            key.viewY = viewport.top;
            key.maxHeight = maxHeight;
            key.scale = scale;
            key.opacity = opacity;
            key.scroll = mScroll;
            key.lineSpacing = lineSpacing;
            key.rollover = mRolloverId;
            if (mKeptValid && key == mKeptKey) {
                TGkMiniVecDraw::DrawQuadRuns(mKeptQuads);
                return;
            }
            keep = true;
            mKeptValid = false;
            mKeptQuads.clear();
            draw->BeginCapture(&mKeptQuads);
        }
    }
    // The rasteriser is shared between text blocks, so its settings are written anew on each call.
    draw->mCopy = mCopy;
    draw->mAccumulate = mAccumulate;
    draw->mCos = mCos;
    draw->mSin = mSin;

    const char* text = mText.c_str();
    const int length = int(mText.length());
    float lineTop = mSpriteRender ? (scale != 0.0f ? float(mTop) / scale : 0.0f) + mVerticalOffset
                                  : scale * mVerticalOffset + float(mTop);
    const int count = int(mLines.size());
    // The whole part of mScroll selects the first line and the fraction moves the text up by that
    // share of mSize. With scroll 2.25, size 16 and scale 1, drawing starts at line index 2,
    // shifted up by 4 pixels.
    int first = int(std::max(mScroll, 0.0f));
    if (first > count) first = count;
    const float startY = pos.y - (mScroll - float(first)) * float(mSize) * scale;
    bool started = false;

    for (int l = first; l < count; ++l) {
        const TTextLine& line = *mLines[size_t(l)];
        const float bottom =
            mSpriteRender ? (lineTop + float(mSize)) * scale : float(line.height) * scale + lineTop;
        // A line that would cross maxHeight is left out whole rather than clipped, but lineTop
        // still moves past it.
        if (!line.runs.empty() && !(bottom > float(maxHeight) || bottom < 0.0f)) {
            float penX = 0.0f, penY = 0.0f;
            bool prevItalic = false;
            for (const TTextRun& run : line.runs) {
                TMvecFont* font = run.mFont;
                const bool rollover = mRolloverId.length() > 0 && run.mLinkId == mRolloverId;
                const TColor& colour = rollover ? run.mLinkColour : run.mColour;
                draw->mItalic = run.mItalic;
                draw->mOutlineWidth[0] = draw->mOutlineWidth[1] = 0.0f;
                int used = 0;
                if (run.mOutlineSize != 0.0f) {
                    draw->mOutlineWidth[0] = run.mOutlineSize;
                    draw->SetColor(255, run.mOutlineColour, opacity);
                    used = 1;
                }
                // Bold is an outline in the text colour. It takes the second slot when the run has
                // a real outline, which is widened by the same amount to stay visible around it:
                // size 40 at scale 1 gives w = 0.5, so an outline of 2 becomes 2.5.
                if (run.mBold || (font && font->GetForceBold())) {
                    const float w = float(run.mSize) * scale * 0.0125f * (font ? font->GetBoldScale() : 1.0f);
                    draw->mOutlineWidth[used] = w;
                    draw->SetColor(used ? 254 : 255, colour, opacity);
                    if (used) draw->mOutlineWidth[0] += w;
                }

                float x = scale * line.xOffset + float(line.xAnchor);
                float y = (float(line.baseline) * 0.25f + lineTop) * scale;
                // Turns the line's origin around the pivot in block coordinates, before the
                // block's position is added.
                if (mSin != 0.0f) {
                    const float dx = x - float(mRotateX), dy = y - float(mRotateY);
                    x = dx * mCos - dy * mSin + float(mRotateX);
                    y = dx * mSin + dy * mCos + float(mRotateY);
                }
                // Called for each run with the same line origin; penX and penY carry the distance
                // along the line. One Stop after the loop closes the output.
                draw->Start(x + pos.x, y + startY, target);
                started = true;
                draw->SetColor(1, colour, opacity);

                if (run.mItalic != prevItalic) {
                    if (font) {
                        const float d =
                            scale * run.mScale / 3.0f * (prevItalic ? font->GetAscent() : font->GetDescent());
                        penX += d * mCos;
                        penY += d * mSin;
                    }
                    prevItalic = run.mItalic;
                }
                const float runPenX = penX, runPenY = penY;
                float advances = 0.0f;
                if (font) {
                    // Decodes exactly as the layout did, with the same escape rule. Tags never
                    // fall inside a run, so none need to be skipped here.
                    for (int j = run.mStart; j <= run.mEnd && j < length;) {
                        if (text[j] == '\\' && j + 1 < length) ++j;
                        const unsigned long code = DecodeChar(text, length, &j);
                        const int glyph = font->GetGlyphIndex(code);
                        if (glyph < 0) continue;
                        draw->mScaleX = scale * run.mScale;
                        draw->mScaleY = draw->mScaleX * font->GetGlyphScaleY(glyph);
                        draw->Draw(font->GetGlyphData(glyph), RoundHalfAway(penX), int(penY));
                        const float advance = font->GetGlyphAdvance(glyph);
                        advances += advance;
                        // No carry is needed: the layout's pen plus its carry also comes to the
                        // plain sum of advances. The cosine and sine spread each advance along the
                        // turned baseline.
                        penX += advance * run.mScale * scale * mCos;
                        penY += advance * run.mScale * scale * mSin;
                    }
                }
                if (run.mTab != 0) {
                    penX = float(run.mTab) * mCos;
                    penY = float(run.mTab) * mSin;
                }
                if (run.mCursor && font) {
                    // With mScaleX 1 the caret is 3 quarter pixels wide at any text size. Its
                    // height comes from rounded metrics: ascent 0.75 and descent 0.25 give a box
                    // from 0 up to 1 font unit.
                    draw->mScaleX = 1.0f;
                    draw->mScaleY = scale * run.mScale;
                    DrawBox(draw, 0, RoundHalfAway(font->GetDescent()), 3, -RoundHalfAway(font->GetAscent()),
                            RoundHalfAway(penX), int(penY));
                }
                if (run.mUnderline && advances > 0.0f) {
                    // A box one unit wide is stretched over the run: advances of 2.5 at scale 64
                    // give 160 quarter pixels, or 40 pixels. With mScaleY 1 it lies 8 to 11
                    // quarter pixels below the baseline whatever the font size.
                    draw->mScaleX = scale * run.mScale * advances;
                    draw->mScaleY = 1.0f;
                    draw->mOutlineWidth[0] = draw->mOutlineWidth[1] = 0.0f;
                    draw->mItalic = false;
                    DrawBox(draw, 0, 8, 1, 11, RoundHalfAway(runPenX), int(runPenY));
                }
            }
        }
        lineTop += float(line.height + lineSpacing);
    }
    if (started) draw->Stop();
    if (keep) {
        // EndCapture returns false when some output did not go out as quads; a replay would then
        // be incomplete, so the next call draws afresh.
        mKeptValid = draw->EndCapture();
        mKeptKey = key;
        if (!mKeptValid) mKeptQuads.clear();
    }
}

// Returns the link id of the run under a point in unscaled, unrotated block coordinates, or an
// empty string. The gap of lineSpacing above a line belongs to that line, and a run's right edge
// is exclusive, so runs that touch do not both match.
str TTextGraphic::Pick(const TPoint& point, int lineSpacing) {
    float lineTop = float(mTop) + mVerticalOffset;
    const int count = int(mLines.size());
    for (int l = std::min(int(std::max(mScroll, 0.0f)), count); l < count; ++l) {
        const TTextLine& line = *mLines[size_t(l)];
        const float y = float(point.y);
        if (y >= lineTop - float(lineSpacing) && y < lineTop + float(line.height)) {
            const float x = float(point.x);
            for (const TTextRun& run : line.runs) {
                const float left = float(line.xAnchor + run.mXStart) + line.xOffset;
                const float right = float(line.xAnchor + run.mXEnd) + line.xOffset;
                if (left <= x && x < right) return run.mLinkId;
            }
        }
        lineTop += float(line.height + lineSpacing);
    }
    return str("");
}

// A null point clears the highlight. True means that the id changed and the block should be drawn
// again; no layout is needed, since the id only picks a colour in Draw and is part of the draw
// key.
bool TTextGraphic::Rollover(const TPoint* point, int lineSpacing) {
    const str id = point ? Pick(*point, lineSpacing) : str("");
    if (id == mRolloverId) return false;
    mRolloverId = id;
    return true;
}

// Horizontal limits cover the lines from the scroll position on, while the height covers the whole
// text. Only offsets are scaled: anchor 100, offset -40 and scale 2 give a left edge of 20.
void TTextGraphic::GetTextBounds(TRect* bounds, float scale) {
    if (!bounds) return;
    int left = INT_MAX, right = INT_MIN;
    const int count = int(mLines.size());
    for (int l = std::min(int(std::max(mScroll, 0.0f)), count); l < count; ++l) {
        const TTextLine& line = *mLines[size_t(l)];
        if (line.runs.empty()) continue;
        left = std::min(
            left, ToInt(float(line.xAnchor) + (line.xOffset + float(line.runs.front().mXStart)) * scale));
        right = std::max(right,
                         ToInt(float(line.xAnchor) + (line.xOffset + float(line.runs.back().mXEnd)) * scale));
    }
    if (left == INT_MAX) left = 0;
    if (right == INT_MIN) right = 0;
    bounds->left = left;
    bounds->right = right;
    const long long top = (long long)ToInt(scale * mVerticalOffset) + mTop;
    bounds->top = int(top > INT_MAX ? INT_MAX : (top < INT_MIN ? INT_MIN : top));
    bounds->bottom = ToInt(scale * float(mTotalHeight) + float(bounds->top));
}

// Adds up line heights from the last line upward and returns the first line from which the rest
// still fits. Ten lines of 20 in a height of 100 give 5: five lines reach exactly 100, the sixth
// exceeds it. If everything fits, the result is 0.
int TTextGraphic::GetMaxScroll(float scale, int lineSpacing) const {
    float sum = 0.0f;
    for (int l = int(mLines.size()) - 1; l >= 0; --l) {
        sum += float(mLines[size_t(l)]->height + lineSpacing) * scale;
        if (sum > float(mHeight)) return l + 1;
    }
    return 0;
}
