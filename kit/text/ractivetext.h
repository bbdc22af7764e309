// RActiveText: a free-floating text that lives outside the window tree, in
// an RActiveTextLayer, which updates it every 16 ms and drops it when its
// Update says it is finished. The game's payment, combo and goal texts
// derive from it and move, fade or count down in Update.
#ifndef GK_KIT_TEXT_RACTIVETEXT_H
#define GK_KIT_TEXT_RACTIVETEXT_H

#include "core/base/color.h"
#include "core/base/point.h"
#include "core/base/str.h"

class TTextGraphic;

class RActiveText {
public:
    static const char* const DEFAULT_FONT;  // "fonts/myriad_pro.mvec"
    static const TColor DEFAULT_COLOR;      // opaque black
    static const TPoint DEFAULT_DESTPOINT;  // (0, 0)
    static constexpr float DEFAULT_SCALE = 1.0f;
    static constexpr float DEFAULT_ALPHA = 1.0f;

    // A text centred at `centre` (layer coordinates) in a width x height
    // box with the text graphic's alignment flags, font, line height and
    // colour; scale 1, no extra line spacing, alpha 1.
    RActiveText(str text, TPoint centre, unsigned width, unsigned height, unsigned flags, str font,
                unsigned lineHeight, TColor colour);
    // Destroys the text graphic.
    virtual ~RActiveText();

    // The text graphic at the box around the centre, with the scale, line
    // spacing and alpha; nothing without a text graphic.
    virtual void Draw();
    // Called every layer tick with the milliseconds since the previous one;
    // false ends the text (the layer deletes it). The base keeps it.
    virtual bool Update(unsigned ms);
    // The text graphic's text; nothing without one.
    virtual void SetText(str text);

    TTextGraphic* GetTextGraphic() const { return mTextGraphic; }
    TPoint GetCentre() const { return TPoint(mX, mY); }
    void SetCentre(TPoint centre) { mX = centre.x, mY = centre.y; }
    float GetScale() const { return mScale; }
    void SetScale(float scale) { mScale = scale; }
    float GetAlpha() const { return mAlpha; }
    void SetAlpha(float alpha) { mAlpha = alpha; }
    int GetLineSpacing() const { return mLineSpacing; }
    void SetLineSpacing(int spacing) { mLineSpacing = spacing; }

protected:
    TTextGraphic* mTextGraphic = nullptr;
    int mX;
    int mY;
    float mScale = DEFAULT_SCALE;
    int mLineSpacing = 0;
    float mAlpha = DEFAULT_ALPHA;
    unsigned mWidth;
    unsigned mHeight;
    unsigned mFlags;
    str mFont;
    unsigned mLineHeight;
    TColor mColor;

private:
    RActiveText(const RActiveText&) = delete;
    RActiveText& operator=(const RActiveText&) = delete;
};

#endif  // GK_KIT_TEXT_RACTIVETEXT_H
