/*
 * Fills a run from the markup state in force at its first byte: font, scale, baseline, colours and
 * style. The x positions stay 0 here.
 */
#include "core/text/textrun.h"

#include "core/text/fontdata.h"
#include "core/text/mvecfont.h"
#include "core/text/textstate.h"

TTextRun::TTextRun()
    : mFont(nullptr),
      mScale(0.0f),
      mSize(0),
      mBaseline(0),
      mOwnFont(nullptr),
      mBold(false),
      mItalic(false),
      mUnderline(false),
      mCursor(false),
      mStart(0),
      mEnd(-1),
      mXStart(0),
      mXEnd(0),
      mOutlineSize(0.0f),
      mTab(0) {}

TTextRun::TTextRun(TTextState* state, int start, TMvecFont* fallback) : TTextRun() {
    Init(state, start, fallback);
}

void TTextRun::Init(TTextState* state, int start, TMvecFont* fallback) {
    const TTextFontEntry& top = state->TopFont();
    TMvecFont* face = TFontData::GetInstance()->GetMvec(top.face);
    if (fallback) {
        mFont = fallback;
        mOwnFont = face;
    } else {
        mFont = face;
    }
    mSize = top.size;
    mStart = start;
    // An end one before the start marks a run that holds no character yet.
    mEnd = start - 1;
    if (mFont) {
        const float extent = mFont->GetAscent() + mFont->GetDescent();
        // Size 16, line percent 1 and extent 1000 give 16 * 4 / 1000 = 0.064 quarter pixels per
        // unit; an extent of 0 or less gives scale 0 instead of a division by zero.
        mScale = extent > 0.0f ? mFont->GetLinePercent() * float(mSize) * 4.0f / extent : 0.0f;
        // Goes by the state's face name even when the fallback draws, and must precede the
        // baseline, which uses the reduced scale.
        if (top.face.find(str("lithos")) != str::kNotFound) mScale *= 0.7f;
        mBaseline = int(mScale * (mFont->GetAscent() + mFont->GetLeading(true)));
    }
    mColour = top.colour;
    mBold = state->mBold;
    mItalic = state->mItalic;
    mUnderline = state->mUnderline;
    mLinkId = state->mLinkId;
    mLinkColour = state->mLinkColour;
    mOutlineSize = state->mOutlineSize;
    mOutlineColour = state->mOutlineColour;
}
