/*
 * Keeps a button's disabled state in step with the text of this entry. Each path works out a text
 * and hands it to UpdateButton, which looks the button up by name every time, so no pointer to it
 * can go stale. KeyHit predicts the text a key will leave, and OnKeyDown checks again with the
 * text actually left.
 */
#include "kit/control/rtexteditdisable.h"

#include "core/ui/modalwindow.h"
#include "core/ui/windowmanager.h"
#include "core/ui/windowstyle.h"
#include "kit/control/rdisablebutton.h"
#include "kit/util/rutil.h"

TWindow* RTextEditDisableDynamicCreate() { return new RTextEditDisable; }

RTextEditDisable::RTextEditDisable() {}

RTextEditDisable::~RTextEditDisable() {}

TWindowClassId RTextEditDisable::ClassId() { return FactoryId(&RTextEditDisableDynamicCreate); }

const char* RTextEditDisable::GetTypeName() { return "RTextEditDisable"; }

bool RTextEditDisable::IsKindOf(TWindowClassId id) { return id == ClassId() || TTextEdit::IsKindOf(id); }

void RTextEditDisable::PostChildrenInit(TWindowStyle& style) {
    TWindow::PostChildrenInit(style);
    mButtonName = style.GetString("disable", str(""));
    // If the button cannot be found yet, nothing happens here and the next key sets it.
    UpdateButton(GetText());
}

RDisableButton* RTextEditDisable::FindButton() {
    TWindowManager* manager = TWindowManager::GetInstance();
    TModalWindow* top = manager ? manager->GetTopModalWindow() : nullptr;
    TWindow* found = top ? top->GetChildWindow(mButtonName, -1) : nullptr;
    return found ? found->GetCast<RDisableButton>() : nullptr;
}

str RTextEditDisable::TextAfterKey(eKeyType kind, char c, bool allowed) {
    const str text = GetText();
    if (!allowed) {
        return text;
    }
    const unsigned caret = GetCaret();
    switch (kind) {
        case kKeyInsert:
            // With "ab", the caret at 1 and 'x' typed, this gives "a" + 'x' + "b" = "axb".
            return text.substr(0, static_cast<int>(caret)) + c + text.substr(caret);
        case kKeyEdit:
            if (c == '\b' && caret > 0) {
                // With "abc" and the caret at 2, this gives "a" + "c" = "ac". At caret 0 there is
                // nothing to remove.
                return text.substr(0, static_cast<int>(caret) - 1) + text.substr(caret);
            }
            return text;  // the caret moves, the text stays
        case kKeyPaste: {
            const str clip = ReadClipboard();
            // A paste stands for the whole text and is not inserted at the caret; an empty
            // clipboard keeps the old text.
            return clip.length() ? CleanPaste(clip, GetMaxLength(), GetIgnore()) : text;
        }
        default:
            return text;
    }
}

void RTextEditDisable::UpdateButton(const str& text) {
    RDisableButton* button = FindButton();
    if (button) {
        // A text of nothing but spaces trims to length 0 and disables the button.
        button->ToggleState(RUtil::Trim(text).length() == 0);
    }
}

bool RTextEditDisable::KeyHit(eKeyType kind, char c) {
    const bool allowed = TTextEdit::KeyHit(kind, c);
    // TextAfterKey applies the key to the current text itself, so it relies on the text not having
    // changed yet at this point.
    UpdateButton(TextAfterKey(kind, c, allowed));
    return allowed;
}

bool RTextEditDisable::OnKeyDown(char key, unsigned modifiers) {
    const bool handled = TTextEdit::OnKeyDown(key, modifiers);
    UpdateButton(GetText());
    return handled;
}
