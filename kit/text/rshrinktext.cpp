#include "kit/text/rshrinktext.h"

#include <algorithm>
#include <memory>

#include "core/base/debug.h"
#include "core/script/luatable.h"
#include "core/text/textgraphic.h"
#include "core/text/textstate.h"
#include "core/ui/windowstyle.h"

TWindow* RShrinkTextDynamicCreate() { return new RShrinkText; }

RShrinkText::RShrinkText() : TText(false) {}

RShrinkText::~RShrinkText() {}

TWindowClassId RShrinkText::ClassId() { return FactoryId(&RShrinkTextDynamicCreate); }

const char* RShrinkText::GetTypeName() { return "RShrinkText"; }

bool RShrinkText::IsKindOf(TWindowClassId id) { return id == ClassId() || TText::IsKindOf(id); }

void RShrinkText::Init(TWindowStyle& style) {
    // The text window's Init shows the label before the font's height is
    // known here: that text is shrunk once the height is read.
    mInInit = true;
    TText::Init(style);
    mInInit = false;
    std::unique_ptr<TLuaTable> font(style.GetTable("font"));
    if (font && font->GetSize() > 1) {
        // Held within the text graphic's sizes: a negative size would start
        // the shrink loop at four billion.
        const int size = font->GetString(2.0, str("0")).to_int();
        mInitialLineHeight = static_cast<uint32_t>(
            std::min(std::max(size, TTextState::kMinFontSize), TTextState::kMaxFontSize));
        mLineHeight = mInitialLineHeight;
    }
    SetText(GetText());
}

bool RShrinkText::Fits() {
    TRect bounds;
    GetTextBounds(&bounds);
    return bounds.right - bounds.left < static_cast<int>(GetWindowWidth()) &&
           bounds.bottom - bounds.top < static_cast<int>(GetWindowHeight());
}

void RShrinkText::SetText(str text) {
    if (mInitialLineHeight != 0) {
        mLineHeight = mInitialLineHeight;
        if (mText) {
            mText->SetLineHeight(mLineHeight);
        }
    }
    TText::SetText(text);
    if (!mText || mInInit) {
        return;
    }
    if (Fits()) {
        return;
    }
    // An unsigned line height of 0 has nothing left to lower: without this
    // stop the next step would wrap round to four billion.
    while (mLineHeight > 0) {
        --mLineHeight;
        mText->SetLineHeight(mLineHeight);
        if (mLineHeight > 0 && Fits()) {
            return;
        }
    }
    WriteDbg("RShrinkText: Line Height Zero");
}
