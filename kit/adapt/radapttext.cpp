/*
 * Collects the settings of one text window from name and value strings, then builds the window
 * inside its owner on request. SetField only stores values; AddToOwner reads them once, so a field
 * set later does not reach a window that already exists. The window is held through a TWindowRef,
 * which AddToOwner checks to avoid building a second one and the destructor passes to
 * DeleteWindow.
 */
#include "kit/adapt/radapttext.h"

#include "core/files/stringtable.h"
#include "core/platform/platform.h"
#include "core/ui/text.h"
#include "kit/adapt/radapt.h"

RAdaptText::RAdaptText() : mLabel(""), mFont("fonts/myriad_pro.mvec"), mColor(0.0f, 0.0f, 0.0f, 0.0f) {}

RAdaptText::~RAdaptText() { DeleteWindow(&mText); }

TText* RAdaptText::GetTextWindow() const {
    TWindow* w = WindowOnScreen(mText);
    return w ? w->GetCast<TText>() : nullptr;
}

// Each value is converted when it is set, and an unknown name is ignored without notice. Numbers
// are stored as given, so a negative size stays visible through the getters until AddToOwner
// clamps it.
void RAdaptText::SetField(const str& name, const str& value) {
    if (name == str("x")) {
        mX = value.to_int();
    } else if (name == str("y")) {
        mY = value.to_int();
    } else if (name == str("width")) {
        mWidth = value.to_int();
    } else if (name == str("height")) {
        mHeight = value.to_int();
    } else if (name == str("halign")) {
        mHAlign = StringToHAlign(value);
    } else if (name == str("valign")) {
        mVAlign = StringToVAlign(value);
    } else if (name == str("label")) {
        mLabel = value;
    } else if (name == str("font")) {
        mFont = value;
    } else if (name == str("fontsize")) {
        mFontSize = value.to_int();
    } else if (name == str("padding")) {
        mPadding = value.to_int();
    } else if (name == str("rotation")) {
        mRotation = value.to_float();
    } else if (name == str("alpha")) {
        mAlpha = value.to_float();
    } else if (name == str("color")) {
        mColor = HexToColor(value);
    }
}

int RAdaptText::StringToHAlign(str text) {
    text.downcase();
    if (text == str("0") || text == str("left")) {
        return 0;
    }
    if (text == str("2") || text == str("right")) {
        return 2;
    }
    return 1;
}

int RAdaptText::StringToVAlign(str text) {
    text.downcase();
    if (text == str("0") || text == str("top")) {
        return 0;
    }
    if (text == str("2") || text == str("bottom")) {
        // Vertical values step by 4 and horizontal ones stay within 0 to 2, so their sum in
        // AddToOwner keeps both apart: right and bottom give 2 + 8 = 10, the defaults 1 + 4 = 5.
        return 8;
    }
    return 4;
}

namespace {

// The value of one hexadecimal digit, -1 for any other character.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

}  // namespace

TColor RAdaptText::HexToColor(str text) {
    const TColor none(0.0f, 0.0f, 0.0f, 0.0f);
    str digits = "";
    // Seven digits already make it no colour: stop there, so a long text
    // costs no more than a short one.
    for (unsigned i = 0; i < text.length() && digits.length() <= 6; ++i) {
        // A "#" is skipped wherever it stands and does not count towards the length, so "#FF8000"
        // and "FF8000" leave the same six digits.
        if (text[i] != '#') {
            digits += text[i];
        }
    }
    if (digits.length() != 6) {
        return none;
    }
    float components[3];
    for (int i = 0; i < 3; ++i) {
        const int high = HexDigit(digits[2 * i]);
        const int low = HexDigit(digits[2 * i + 1]);
        if (high < 0 || low < 0) {
            return none;  // not a colour at all
        }
        // Two digits make one byte, scaled so that FF is exactly 1: "80" gives 8 * 16 + 0 = 128,
        // and 128 / 255 is about 0.502.
        components[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return TColor(components[0], components[1], components[2], 1.0f);
}

str RAdaptText::GetText() const {
    TPlatform* platform = TPlatform::GetInstance();
    TStringTable* table = platform ? platform->GetStringTable() : nullptr;
    // The label is a key into the table, looked up anew on each call; the window receives the text
    // found at the moment AddToOwner runs.
    return table ? table->GetString(mLabel) : str("");
}

void RAdaptText::AddToOwner() {
    // Without an owner there is nowhere to put the window, and with a live one a repeated call
    // would add a duplicate.
    if (!mOwner || mText.Get()) {
        return;
    }
    TText* text = new TText(false);
    mText = TWindowRef(text);
    // Width, height and font size are clamped to 0 before the cast, because a negative int turned
    // into unsigned would wrap to a huge size.
    text->Create(GetText(), static_cast<unsigned>(mWidth > 0 ? mWidth : 0),
                 static_cast<unsigned>(mHeight > 0 ? mHeight : 0), static_cast<unsigned>(mHAlign + mVAlign),
                 mFont.c_str(), static_cast<unsigned>(mFontSize > 0 ? mFontSize : 0), mColor);
    mOwner->AdoptChild(text, true);
    text->SetWindowPos(mX, mY);
    text->SetLineSpacing(mPadding);
    text->SetRotation(mRotation, 0, 0);
    text->SetAlpha(mAlpha);
}
