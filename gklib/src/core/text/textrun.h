#ifndef GK_CORE_TEXT_TEXTRUN_H
#define GK_CORE_TEXT_TEXTRUN_H

// TTextRun: one span of a laid-out line between two tags or font changes,
// drawn with one font, size and style.

#include "core/base/color.h"
#include "core/base/str.h"

class TMvecFont;
class TTextState;

class TTextRun {
public:
    TTextRun();
    // A run from the current state at byte `start`. With a fallback font the
    // run draws with it and keeps the face's font as its own font.
    TTextRun(TTextState* state, int start, TMvecFont* fallback);

    TMvecFont* mFont;     // drawn with
    float mScale;         // quarter pixels per font unit
    int mSize;            // pixels
    int mBaseline;        // quarter pixels: scale x (ascent + top leading)
    TMvecFont* mOwnFont;  // the face's font when drawing with the fallback
    TColor mColour;
    bool mBold, mItalic, mUnderline, mCursor;
    int mStart, mEnd;    // first byte of the first and of the last character
    int mXStart, mXEnd;  // pixels from the line origin
    str mLinkId;
    TColor mLinkColour;
    float mOutlineSize;
    TColor mOutlineColour;
    int mTab;  // quarter pixels; not 0 when the run ends with a tab

private:
    void Init(TTextState* state, int start, TMvecFont* fallback);
};

#endif  // GK_CORE_TEXT_TEXTRUN_H
