// RAdaptText: a "text" element: a text window at (x, y) showing the
// string table's entry for its label.
// Fields: x, y (0), width (800), height (600), halign (1), valign (4),
// label, font ("fonts/myriad_pro.mvec"), fontsize (20), padding (the text
// window's line spacing, 0), rotation (degrees, 0), alpha (1), color ("#"
// and six hexadecimal digits; default (0, 0, 0, 0)).
#ifndef GK_KIT_ADAPT_RADAPTTEXT_H
#define GK_KIT_ADAPT_RADAPTTEXT_H

#include "core/base/color.h"
#include "kit/adapt/radaptobject.h"

class TText;

class RAdaptText : public RAdaptObject {
public:
    RAdaptText();
    // Takes the window out of the screen and deletes it (unless it has been
    // taken out, or deleted, already).
    ~RAdaptText() override;

    // A new text window (alignment = horizontal + vertical flags) in front
    // of the screen's children, placed, with its line spacing, rotation
    // about its origin and alpha.
    void AddToOwner() override;
    void SetField(const str& name, const str& value) override;

    // "0"/"left" 0, "1"/"center" 1, "2"/"right" 2, anything else 1 (any
    // case).
    static int StringToHAlign(str text);
    // "0"/"top" 0, "1"/"center" 4, "2"/"bottom" 8, anything else 4.
    static int StringToVAlign(str text);
    // "#" and six hexadecimal digits (red, green, blue; "#" signs are
    // dropped, letters of either case) give the colour with alpha 1;
    // anything else (another length, a character that is not a hexadecimal
    // digit) gives (0, 0, 0, 0).
    static TColor HexToColor(str text);
    // The string table's entry for the label ("#####" when missing; "" with
    // no platform).
    str GetText() const;

    // The text window while it is on the screen; null once it was taken
    // out of it or deleted.
    TText* GetTextWindow() const;
    int GetX() const { return mX; }
    int GetY() const { return mY; }
    int GetWidth() const { return mWidth; }
    int GetHeight() const { return mHeight; }
    int GetHAlign() const { return mHAlign; }
    int GetVAlign() const { return mVAlign; }
    str GetLabel() const { return mLabel; }
    str GetFont() const { return mFont; }
    int GetFontSize() const { return mFontSize; }
    int GetPadding() const { return mPadding; }
    float GetRotation() const { return mRotation; }
    float GetAlpha() const { return mAlpha; }
    TColor GetColor() const { return mColor; }

private:
    TWindowRef mText;
    int mX = 0;
    int mY = 0;
    int mWidth = 800;
    int mHeight = 600;
    int mHAlign = 1;
    int mVAlign = 4;
    str mLabel;
    str mFont;
    int mFontSize = 20;
    int mPadding = 0;
    float mRotation = 0.0f;
    float mAlpha = 1.0f;
    TColor mColor;
};

#endif  // GK_KIT_ADAPT_RADAPTTEXT_H
