/*
 * Shows text through a TTextGraphic that is created on demand and owned by the sprite. The
 * sprite's own fields are the lasting state: font, flags, box and margins are handed over at
 * creation, so a changed font or flags destroys the graphic and builds a new one from the fields.
 * Colour, line height and size are changed on the live graphic, while bold, italic and outline are
 * markup tags wrapped around the text each time it is set. Draw uses an existing graphic and does
 * not create one.
 */
#include "game/scene/vtextsprite.h"

#include <algorithm>
#include <cmath>

#include "core/files/stringtable.h"
#include "core/platform/platform.h"
#include "core/script/luatable.h"
#include "core/text/textgraphic.h"
#include "game/scene/vluastyle.h"

namespace {

bool IsEmpty(const str& text) { return text.length() == 0; }

// A box size less its margins, never below 0.
unsigned int Inner(int size, int margins) { return static_cast<unsigned int>(std::max(size - margins, 0)); }

// A size entry as the font and outline read it: clamped to the unsigned
// range, truncated.
unsigned int SizeEntry(TLuaTable* table, int index, unsigned int current) {
    const double value = table->GetNumber(double(index), double(current));
    // Written as a negated test so that NaN also gives 0, as negative values do. Both limits are
    // checked before the cast, since converting an out-of-range double is undefined; 12.9 becomes
    // 12.
    if (!(value > 0)) return 0;
    if (value >= 4294967295.0) return 4294967295u;
    return static_cast<unsigned int>(value);
}

str StringTableText(const str& key) {
    TPlatform* platform = TPlatform::GetInstance();
    TStringTable* table = platform ? platform->GetStringTable() : nullptr;
    // Without a platform or a string table the text is a visible placeholder.
    return table ? table->GetString(key) : str("#####");
}

}  // namespace

boost::shared_ptr<VTextSprite> VTextSprite::Create() {
    return boost::static_pointer_cast<VTextSprite>((new VTextSprite())->GetRef());
}

VTextSprite::VTextSprite() : VSprite(str(), 0) { mMouse = false; }

VTextSprite::~VTextSprite() { DestroyTextGraphic(); }

void VTextSprite::DestroyTextGraphic() {
    if (mTextGraphic) {
        TTextGraphic::Destroy(mTextGraphic);
        mTextGraphic = nullptr;
    }
}

// GetTextGraphic puts the current text back into the new graphic, so callers only need to update
// the fields first.
void VTextSprite::Rebuild() {
    DestroyTextGraphic();
    GetTextGraphic();
}

void VTextSprite::SetPosition(const TVec2& position) { VSprite::SetPosition(position); }

TTextGraphic* VTextSprite::GetTextGraphic() {
    if (!mTextGraphic) {
        // mMargins.right and mMargins.bottom already hold the sums of both sides: a box 200 wide
        // with margins 10 and 15 leaves 175 for the text.
        mTextGraphic = TTextGraphic::Create(str(), Inner(mBox.right - mBox.left, mMargins.right),
                                            Inner(mBox.bottom - mBox.top, mMargins.bottom), mFlags,
                                            mFont.c_str(), mLineHeight, mColor);
        if (!mTextGraphic) {
            return nullptr;
        }
        // The origin is passed unsigned, so negative coordinates are raised to 0 before the cast.
        mTextGraphic->SetRotation(mRotationAngle,
                                  static_cast<unsigned int>(std::max(mRotationOrigin.x, 0.0f)),
                                  static_cast<unsigned int>(std::max(mRotationOrigin.y, 0.0f)));
        if (!IsEmpty(mText)) {
            // mTextGraphic is already set here, so the GetTextGraphic call inside SetText returns
            // at once instead of recursing.
            SetText(mText);
        }
    }
    return mTextGraphic;
}

// Tags nest with bold innermost and outline outermost: bold "Hi" with a red outline of size 2
// becomes <outline color='ff0000' size=2><b>Hi</b></outline>. Colour components are scaled to
// 0..255 and truncated, so 0.5 is written as 7f. mText itself stays without these tags, which lets
// a style change wrap it afresh.
str VTextSprite::GetMarkup() const {
    str text = mText;
    if (mBold) {
        text = str::getFormatted("<b>%s</b>", text.c_str());
    }
    if (mItalic) {
        text = str::getFormatted("<i>%s</i>", text.c_str());
    }
    if (mOutlineSize != 0) {
        // "%.2x" pads to two digits as "%0.2x" does.
        text = str::getFormatted("<outline color='%.2x%.2x%.2x' size=%i>%s</outline>",
                                 static_cast<unsigned int>(mOutlineColor.r * 255),
                                 static_cast<unsigned int>(mOutlineColor.g * 255),
                                 static_cast<unsigned int>(mOutlineColor.b * 255),
                                 static_cast<int>(mOutlineSize), text.c_str());
    }
    return text;
}

void VTextSprite::SetText(str text) {
    // Cleared first so that a graphic created by the next call does not set the old text on the
    // way. The parameter is taken by value because callers pass mText itself, which this line
    // empties.
    mText = str();
    GetTextGraphic();  // a new graphic starts empty
    mText = text;
    if (mTextGraphic) {
        mTextGraphic->SetText(GetMarkup());
    }
}

str VTextSprite::EscapeMarkup(const str& text) {
    str out;
    const char* s = text.c_str();
    for (unsigned int i = 0, n = text.length(); i < n; ++i) {
        // A backslash is put before each of these, so that a<b becomes a\<b and is not read as the
        // start of a tag; a backslash is doubled for the same reason.
        if (s[i] == '<' || s[i] == '\\') {
            out += '\\';
        }
        out += s[i];
    }
    return out;
}

void VTextSprite::SetPlainText(str text) { SetText(EscapeMarkup(text)); }

void VTextSprite::SetColor(const TColor& colour) {
    mColor = colour;
    if (mTextGraphic) {
        mTextGraphic->SetColor(colour);
    }
}

void VTextSprite::SetFont(str font) {
    // An unchanged font returns early, which spares a rebuild of the graphic.
    if (font == mFont) {
        return;
    }
    mFont = font;
    if (mTextGraphic) {
        Rebuild();
    }
}

void VTextSprite::SetFlags(unsigned int flags) {
    if (flags == mFlags) {
        return;
    }
    mFlags = flags;
    if (mTextGraphic) {
        Rebuild();
    }
}

void VTextSprite::SetLineHeight(unsigned int size) {
    mLineHeight = size;
    if (mTextGraphic) {
        mTextGraphic->SetLineHeight(size);
    }
}

void VTextSprite::SetBold(bool bold) {
    if (bold == mBold) {
        return;
    }
    mBold = bold;
    // The style lives in the markup, so setting the text again is enough. With empty text there is
    // nothing to wrap, and no graphic is created just for the flag.
    if (!IsEmpty(mText)) {
        SetText(mText);
    }
}

void VTextSprite::SetItalics(bool italic) {
    if (italic == mItalic) {
        return;
    }
    mItalic = italic;
    if (!IsEmpty(mText)) {
        SetText(mText);
    }
}

void VTextSprite::SetOutline(const TColor& colour, unsigned int size) {
    if (size == mOutlineSize && colour.r == mOutlineColor.r && colour.g == mOutlineColor.g &&
        colour.b == mOutlineColor.b && colour.a == mOutlineColor.a) {
        return;
    }
    mOutlineColor = colour;
    mOutlineSize = size;
    if (!IsEmpty(mText)) {
        SetText(mText);
    }
}

void VTextSprite::SetSize(int width, int height) {
    mBox.right = mBox.left + width;
    mBox.bottom = mBox.top + height;
    if (mTextGraphic) {
        mTextGraphic->SetTextRect(Inner(width, mMargins.right), Inner(height, mMargins.bottom));
    }
}

TRect VTextSprite::GetTextBounds() {
    TRect bounds;
    if (mTextGraphic) {
        mTextGraphic->GetTextBounds(&bounds, mTextScale);
    }
    // mMargins holds left, top, left + right, top + bottom.
    bounds.left -= mMargins.left;
    bounds.top -= mMargins.top;
    bounds.right += mMargins.right - mMargins.left;
    bounds.bottom += mMargins.bottom - mMargins.top;
    return bounds;
}

// The fields are copied directly, without the setters' rebuilds. With rebuild false an existing
// graphic keeps its old look and text until it is rebuilt; with rebuild true it is rebuilt even
// when the source is null or this sprite.
void VTextSprite::CopyStyle(boost::shared_ptr<VTextSprite> source, bool rebuild) {
    if (source && source.get() != this) {
        mLineHeight = source->mLineHeight;
        mColor = source->mColor;
        mFont = source->mFont;
        mFlags = source->mFlags;
        mBox = source->mBox;
        mMargins = source->mMargins;
        mTextScale = source->mTextScale;
        mRotationOrigin = source->mRotationOrigin;
        mRotationAngle = source->mRotationAngle;
        SetPosition(source->GetPosition());
        mBold = source->mBold;
        mItalic = source->mItalic;
        mOutlineSize = source->mOutlineSize;
        mOutlineColor = source->mOutlineColor;
        mText = source->mText;
    }
    if (rebuild) {
        Rebuild();
    }
}

// Current values serve as the defaults for most entries, so a definition can change just part of a
// sprite. The label is different: leaving it out empties the text.
void VTextSprite::LoadFromTable(boost::shared_ptr<VLuaStyle> definition) {
    if (!definition || !definition->Exists()) {
        return;
    }
    mSpriteLayer = definition->GetNumber<int>("spriteLayer", mSpriteLayer, -1);
    SetLayer(definition->GetNumber<int>("layer", mLayer, 0));
    mName = definition->GetString("name", mName, 0);
    const str label = definition->GetString("label", str(), 0);
    if (IsEmpty(label)) {
        mText = str();
    } else if (label[0] == '#') {
        // A leading '#' marks literal text, so "#Hello" shows Hello, while any other label is a
        // string table key.
        mText = label.substr(1);
    } else {
        mText = StringTableText(label);
    }
    mTextScale = definition->GetNumber<float>("scale", mTextScale, 0);
    const int width = definition->GetNumber<int>("w", mBox.right - mBox.left, 0);
    const int height = definition->GetNumber<int>("h", mBox.bottom - mBox.top, 0);
    // The box always restarts at 0,0; the x and y entries move the sprite, not the box.
    mBox = TRect(0, 0, width, height);
    const TVec2 position = GetPosition();
    const float y = definition->GetNumber<float>("y", position.y, 0);
    const float x = definition->GetNumber<float>("x", position.x, 0);
    SetPosition(TVec2(x, y));
    mBold = definition->GetBoolean("bold", mBold, -1);
    mItalic = definition->GetBoolean("italic", mItalic, -1);
    if (TLuaTable* margin = definition->GetTable("margin", -1)) {
        int m[4];
        for (int i = 0; i < 4; ++i) {
            const double value = margin->GetNumber(double(i + 1), 0);
            // Clamped before the cast to int, which would be undefined for values outside its
            // range.
            m[i] = static_cast<int>(std::max(-2147483647.0, std::min(2147483647.0, std::trunc(value))));
        }
        // Entries are left, top, right, bottom and are stored with sums: 10, 5, 15, 5 becomes 10,
        // 5, 25, 10.
        mMargins = TRect(m[0], m[1], m[0] + m[2], m[1] + m[3]);
        delete margin;
    }
    mFlags = definition->GetNumber<unsigned int>("flags", mFlags, -1);
    if (TLuaTable* font = definition->GetTable("font", -1)) {
        mFont = font->GetString(1, mFont);
        mLineHeight = SizeEntry(font, 2, mLineHeight);
        mColor = font->GetColor(3, mColor);
        delete font;
    }
    if (TLuaTable* outline = definition->GetTable("outline", -1)) {
        mOutlineColor = outline->GetColor(1, mOutlineColor);
        mOutlineSize = SizeEntry(outline, 2, mOutlineSize);
        delete outline;
    }
    if (TLuaTable* rotation = definition->GetTable("rotation", 0)) {
        mRotationOrigin = TVec2(static_cast<float>(rotation->GetNumber(1, 0)),
                                static_cast<float>(rotation->GetNumber(2, 0)));
        mRotationAngle = static_cast<float>(rotation->GetNumber(3, 0));
        delete rotation;
    }
    if (TLuaTable* shadow = definition->GetTable("shadow", 1)) {
        mShadowOffset =
            TVec2(static_cast<float>(shadow->GetNumber(1, 0)), static_cast<float>(shadow->GetNumber(2, 0)));
        mShadowColor = shadow->GetColor(3, TColor(0, 0, 0, 0.5f));
        delete shadow;
    }
    // Done once, after all fields are read. A sprite with neither graphic nor text is left without
    // one.
    if (mTextGraphic || !IsEmpty(mText)) {
        Rebuild();
    }
}

void VTextSprite::Draw(const TDrawSpec& spec, int) {
    if (!mTextGraphic) {
        return;
    }
    const TDrawSpec composed = mDrawSpec.GetRelative(spec);
    // Adding 0.5 before truncation rounds to the nearest pixel, so 10.6 becomes 11.
    const int ox = static_cast<int>(composed.mMatrix.m[2].x + 0.5f) + mMargins.left;
    const int oy = static_cast<int>(composed.mMatrix.m[2].y + 0.5f) + mMargins.top;
    const TRect rect(ox + mBox.left, oy + mBox.top, ox + mBox.right, oy + mBox.bottom);
    const float alpha = composed.mAlpha;
    // A zero offset means no shadow.
    if (std::sqrt(mShadowOffset.x * mShadowOffset.x + mShadowOffset.y * mShadowOffset.y) > 0) {
        const int dx = static_cast<int>(mShadowOffset.x + 0.5f),
                  dy = static_cast<int>(mShadowOffset.y + 0.5f);
        const TRect shadow(rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy);
        // The shadow goes first so that the text lies over it. Both use the same graphic, so its
        // colour must be set back to mColor before the text is drawn.
        mTextGraphic->SetColor(mShadowColor);
        // The alphas multiply: a shadow of 0.5 on a sprite at 0.8 is drawn at 0.4.
        mTextGraphic->Draw(shadow, mTextScale, 0, alpha * mShadowColor.a, boost::shared_ptr<TTexture>());
        mTextGraphic->SetColor(mColor);
    }
    mTextGraphic->Draw(rect, mTextScale, 0, alpha, boost::shared_ptr<TTexture>());
}
