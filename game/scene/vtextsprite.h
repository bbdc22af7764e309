// VTextSprite: a scene node showing a block of markup text (a label on an
// object, a button's caption, a digit's figure). It owns one TTextGraphic
// and keeps what is needed to rebuild it: text, font and size, colour,
// alignment flags, text box and margins, text scale, rotation, bold and
// italic marks, outline and drop shadow.
//
// The text graphic is built on the first SetText or GetTextGraphic and
// rebuilt when font, flags or a whole definition change; drawing never
// builds one. Drawing takes only the translation and the alpha of the
// composed draw spec: the text stays upright and unscaled under a
// rotated or scaled parent.
//
// The stored text is markup. Text from outside the game's own data (a
// player's name, a server's name) goes through SetPlainText, which escapes
// the markup's characters, so it shows as written and cannot open tags.
//
// A definition reads "spriteLayer" (depth -1), "layer" "name" "label"
// "scale" "w" "h" "y" "x" (depth 0), "bold" "italic" "margin" "flags"
// "font" "outline" (depth -1), "rotation" (depth 0) and "shadow" (depth 1).
// "label": "" empties the text, "#..." is the rest literally, anything else
// a string-table key. Margins are kept as left, top, left + right and
// top + bottom. Not a VObject; no part in hit tests. Main thread only.
#ifndef GAME_SCENE_VTEXTSPRITE_H
#define GAME_SCENE_VTEXTSPRITE_H

#include <boost/shared_ptr.hpp>

#include "core/base/color.h"
#include "core/base/rect.h"
#include "core/base/str.h"
#include "core/base/vec2.h"
#include "game/scene/vsprite.h"

class TTextGraphic;
class VLuaStyle;

class VTextSprite : public VSprite {
public:
    static boost::shared_ptr<VTextSprite> Create();

    // Empty name, layer 0, mouse off.
    VTextSprite();
    ~VTextSprite() override;

    void Draw(const TDrawSpec& spec, int depth = -1) override;
    void SetPosition(const TVec2& position) override;

    // --- its own slots, in order ---
    virtual void LoadFromTable(boost::shared_ptr<VLuaStyle> definition);
    // Builds the text graphic when there is none (box less margins, flags,
    // font, line height, colour, rotation, then the text).
    virtual TTextGraphic* GetTextGraphic();
    // The laid-out text's bounds at the text scale widened by the margins
    // (left and top out by their margins, right and bottom by theirs).
    virtual TRect GetTextBounds();
    virtual void SetFont(str font);
    virtual void SetLineHeight(unsigned int size);
    virtual void SetFlags(unsigned int flags);
    virtual void SetBold(bool bold);
    virtual void SetItalics(bool italic);
    virtual void SetOutline(const TColor& colour, unsigned int size);
    // Markup text; bold, italic and outline are wrapped round it.
    virtual void SetText(str text);
    virtual void SetColor(const TColor& colour);
    virtual void SetSize(int width, int height);

    // --- non-virtual ---
    // Shows the text as written: the markup's escape goes before every "<"
    // and "\" (for names players or servers wrote).
    void SetPlainText(str text);
    static str EscapeMarkup(const str& text);
    // Style, box, margins, scale, rotation, position, marks, outline and
    // text of the source (not the shadow, name or layers); with rebuild the
    // text graphic is built again.
    void CopyStyle(boost::shared_ptr<VTextSprite> source, bool rebuild);
    // The text handed to the text graphic: the text with bold, italic and
    // outline markup round it.
    str GetMarkup() const;

    const str& GetText() const { return mText; }
    unsigned int GetLineHeight() const { return mLineHeight; }
    const TColor& GetColor() const { return mColor; }
    const str& GetFont() const { return mFont; }
    unsigned int GetFlags() const { return mFlags; }
    const TRect& GetBox() const { return mBox; }
    // left, top, left + right, top + bottom.
    const TRect& GetMargins() const { return mMargins; }
    float GetTextScale() const { return mTextScale; }
    bool IsBold() const { return mBold; }
    bool IsItalic() const { return mItalic; }
    unsigned int GetOutlineSize() const { return mOutlineSize; }
    const TColor& GetOutlineColor() const { return mOutlineColor; }
    const TColor& GetShadowColor() const { return mShadowColor; }
    const TVec2& GetShadowOffset() const { return mShadowOffset; }
    const TVec2& GetRotationOrigin() const { return mRotationOrigin; }
    float GetRotationAngle() const { return mRotationAngle; }
    // Whether a text graphic exists (GetTextGraphic would build one).
    bool HasTextGraphic() const { return mTextGraphic != nullptr; }

private:
    void DestroyTextGraphic();
    void Rebuild();

    TTextGraphic* mTextGraphic = nullptr;
    str mText;
    unsigned int mLineHeight = 10;
    TColor mColor;
    str mFont;
    unsigned int mFlags = 5;
    TRect mBox;
    TRect mMargins;
    float mTextScale = 1.0f;
    TVec2 mRotationOrigin;
    float mRotationAngle = 0;
    bool mBold = false;
    bool mItalic = false;
    unsigned int mOutlineSize = 0;
    TColor mOutlineColor;
    TColor mShadowColor;
    TVec2 mShadowOffset;
};

#endif  // GAME_SCENE_VTEXTSPRITE_H
