/*
 * Shows a block of markup text in a window and turns clicks on its links into button commands.
 * Init reads the style, lets TWindow::Init settle the size and calls Create, which makes the block
 * mText and passes the text on through the virtual SetText. Scrolling, picking, rollover and
 * drawing are forwarded to that block with the shared mLineSpacing, so clicks are tested against
 * the same spacing the lines are drawn with. mPressedLink carries a link from OnMouseDown to
 * OnMouseUp, where RunLink looks up the button.
 */
#include "core/ui/text.h"

#include <cstring>
#include <memory>

#include "core/base/debug.h"
#include "core/files/stringtable.h"
#include "core/platform/platform.h"
#include "core/render/renderer.h"
#include "core/script/luatable.h"
#include "core/text/textgraphic.h"
#include "core/ui/button.h"
#include "core/ui/modalwindow.h"
#include "core/ui/windowmanager.h"
#include "core/ui/windowscript.h"
#include "core/ui/windowstyle.h"

namespace {

// The label as the window shows it, under the string-table rule.
str LocalisedLabel(const str& label) {
    TWindowManager* wm = TWindowManager::GetInstance();
    TWindowScript* script = wm ? wm->GetScript() : nullptr;
    // The empty label has to leave here, because the next test reads its first character.
    if (label.length() == 0 || !script || !script->IsStringTableEnabled()) {
        return label;
    }
    if (label[0] == '#') {
        return label.substr(1);
    }
    // strspn counts the leading digits and points, so the label is a plain number only when that
    // count covers it all: "12.5" gives 4 of 4 and stays, "12a" gives 2 of 3 and is looked up as a
    // key.
    if (std::strspn(label.c_str(), "0123456789.") == label.length()) {
        return label;
    }
    TPlatform* platform = TPlatform::GetInstance();
    TStringTable* table = platform ? platform->GetStringTable() : nullptr;
    return table ? table->GetString(label) : label;
}

}  // namespace

TWindow* TTextDynamicCreate() { return new TText(false); }

TText::TText(bool cacheable) {
    if (cacheable) {
        AddClassFlags(kWindowCacheable);
    }
}

TText::~TText() {
    if (mText) {
        TTextGraphic::Destroy(mText);
        mText = nullptr;
    }
}

TWindowClassId TText::ClassId() { return FactoryId(&TTextDynamicCreate); }

const char* TText::GetTypeName() { return "TText"; }

bool TText::IsKindOf(TWindowClassId id) { return id == ClassId() || TWindow::IsKindOf(id); }

void TText::Init(TWindowStyle& style) {
    str face = "__DEFAULT";
    unsigned size = 16;
    TColor colour(0, 1, 0, 1);
    // The unique_ptr deletes the table wrapper at the end of the block. The font's fields are read
    // by position: 1 face, 2 size, 3 colour, each falling back to the default set above.
    if (std::unique_ptr<TLuaTable> font{style.GetTable("font")}) {
        face = font->GetString(1.0, face);
        const double fontSize = font->GetNumber(2.0, size);
        // The range is checked before the cast because converting a double that does not fit an
        // unsigned is undefined. 0.5, a negative size, a NaN and 1e6 all become 0 here and
        // therefore 12 below; 14.7 becomes 14.
        size = fontSize >= 1.0 && fontSize < 1e6 ? static_cast<unsigned>(fontSize) : 0u;
        if (size == 0) {
            size = 12;
        }
        colour = font->GetColor(3.0, colour);
    }
    const str name = style.GetString("name", str());
    const str label = LocalisedLabel(style.GetString("label", str()));

    const int defflags = style.GetInt("defflags", 0);
    const int flags = style.GetInt("flags", defflags);
    const int padding = style.GetInt("padding", 0);
    const float rotation = static_cast<float>(style.GetNumber("rotation", 0.0));
    int originX = style.GetInt("rotationOriginX", 0);
    int originY = style.GetInt("rotationOriginY", 0);
    const int rotationAlign = style.GetInt("rotationAlign", 0);

    TWindow::Init(style);

    const unsigned width = GetWindowWidth();
    const unsigned height = GetWindowHeight();
    if (width == 0 || height == 0) {
        WriteDbg("ERROR: Attempting to create text window of size(0,0): named '%s', label '%s'", name.c_str(),
                 label.c_str());
        return;
    }
    // Set directly before the block is made, so its first drawing already has the style's spacing.
    mLineSpacing = padding;
    Create(label, width, height, static_cast<unsigned>(flags), face.c_str(), size, colour);
    // Rotation comes after Create because SetRotation does nothing while there is no block.
    // rotationAlign is split into two flags per axis: 6 (2 + 4) sets the second flag for x and the
    // first for y.
    if (rotation != 0.0f) {
        int w = static_cast<int>(width);
        int h = static_cast<int>(height);
        FixSize(&originX, &w, &width, (rotationAlign & 1) != 0, (rotationAlign & 2) != 0, false);
        FixSize(&originY, &h, &height, (rotationAlign & 4) != 0, (rotationAlign & 8) != 0, false);
        SetRotation(rotation, originX, originY);
    }
}

bool TText::Create(str text, unsigned width, unsigned height, unsigned flags, const char* face, unsigned size,
                   const TColor& colour) {
    // Tested before the old block is destroyed, so a refused call leaves the window with the text
    // it had.
    if (width == 0 || height == 0) {
        return false;
    }
    if (mText) {
        TTextGraphic::Destroy(mText);
    }
    mText = TTextGraphic::Create(text, width, height, flags, face, size, colour);
    SetWindowSize(width, height);
    // A virtual call: TTextEdit takes the text as its entered text here and gives the block the
    // escaped or starred form, replacing the raw text the block was made with.
    SetText(text);
    return true;
}

void TText::SetText(str text) {
    // TTextEdit comes through here on every animation tick, so the comparison keeps an unchanged
    // text from redrawing the screen.
    if (!mText || mText->GetText() == text) {
        return;
    }
    // Every change is shown, the first text given to an empty block too.
    Invalidate();
    mText->SetText(text);
}

str TText::GetText() { return mText ? mText->GetText() : str(); }

void TText::GetTextBounds(TRect* bounds) {
    if (mText) {
        mText->GetTextBounds(bounds, 1.0f);
    } else {
        *bounds = TRect();
    }
}

void TText::SetRotation(float degrees, int x, int y) {
    if (mText) {
        mText->SetRotation(degrees, static_cast<unsigned>(x), static_cast<unsigned>(y));
    }
}

void TText::SetScroll(float position, float) {
    if (!mText) {
        return;
    }
    // With a largest scroll of 100 and the overshoot of 0.5, position 1 scrolls to 100.5 and
    // position 0.5 to 50.25.
    const float scroll =
        (static_cast<float>(mText->GetMaxScroll(mScale, mLineSpacing)) + mScrollOvershoot) * position;
    if (scroll != mText->GetScroll()) {
        mText->SetScroll(scroll);
        Invalidate();
    }
}

void TText::Draw() {
    if (!mText) {
        return;
    }
    TBegin2d twoD;
    TRect client;
    GetClientRect(&client);
    mText->Draw(TVec2(static_cast<float>(client.left), static_cast<float>(client.top)),
                static_cast<unsigned>(client.bottom - client.top), mScale, mLineSpacing, mAlpha,
                boost::shared_ptr<TTexture>());
}

bool TText::OnMouseDown(const TPoint& point) {
    if (!mText) {
        return false;
    }
    // A press beside the links stores the empty string, which also disarms a link left over from
    // an earlier press.
    mPressedLink = mText->Pick(point, mLineSpacing);
    return mPressedLink.length() != 0;
}

bool TText::OnMouseUp(const TPoint& point) {
    if (mPressedLink.length() == 0) {
        return false;
    }
    // The link is disarmed before its command runs, and RunLink gets the local copy, so the
    // command may change mPressedLink without touching the id in use.
    const str pressed = mPressedLink;
    mPressedLink = str();
    if (mText && mText->Pick(point, mLineSpacing) == pressed) {
        RunLink(pressed);
    }
    return true;
}

bool TText::OnMouseMove(const TPoint& point) {
    if (!mText || !mText->Rollover(&point, mLineSpacing)) {
        return false;
    }
    Invalidate();
    if (TWindowManager* wm = TWindowManager::GetInstance()) {
        // Without listening for the mouse the window would not hear it leave, and the last link
        // would keep its rollover colour.
        wm->AddMouseListener(this);
    }
    return true;
}

bool TText::OnMouseLeave() {
    if (mText) {
        mText->Rollover(nullptr, mLineSpacing);
    }
    Invalidate();
    if (TWindowManager* wm = TWindowManager::GetInstance()) {
        wm->RemoveMouseListener(this);
    }
    return true;
}

void TText::RunLink(const str& id) {
    TModalWindow* modal = FindParentModal();
    // The id is searched in the whole modal window, so the button need not be a child of this text
    // window.
    TWindow* target = modal ? modal->GetChildWindow(id, -1) : nullptr;
    if (!target) {
        WriteDbg("ERROR: Command window %s not found", id.c_str());
        return;
    }
    TButton* button = target->GetCast<TButton>();
    if (!button) {
        WriteDbg("ERROR: Command window %s not a derived class of TButton", id.c_str());
        return;
    }
    button->DoCommand();
}
