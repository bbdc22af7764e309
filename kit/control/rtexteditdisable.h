// RTextEditDisable: a text entry that disables a named RDisableButton of
// the top modal window while the entry's text, without leading and
// trailing spaces, is empty (a confirm button that needs a name). The
// decision is made from the text as it will be after each key, and again
// after every key the entry has handled, so a deletion that empties the
// name disables the button and a key that changes nothing changes nothing.
//
// Style keys (PostChildrenInit, after TWindow's): "disable" (the button's
// name, default ""). A name that matches no RDisableButton changes nothing.
#ifndef GK_KIT_CONTROL_RTEXTEDITDISABLE_H
#define GK_KIT_CONTROL_RTEXTEDITDISABLE_H

#include "core/ui/textedit.h"

class RDisableButton;

// The factory: a new RTextEditDisable.
TWindow* RTextEditDisableDynamicCreate();

class RTextEditDisable : public TTextEdit {
public:
    // No button named.
    RTextEditDisable();
    ~RTextEditDisable() override;

    static TWindowClassId ClassId();
    // "RTextEditDisable".
    const char* GetTypeName() override;
    bool IsKindOf(TWindowClassId id) override;

    // TWindow::PostChildrenInit; the name; the button set from the initial
    // text.
    void PostChildrenInit(TWindowStyle& style) override;
    // Whether the entry accepts the key (TTextEdit's answer); the button is
    // set from the text the key will leave.
    bool KeyHit(eKeyType kind, char c) override;
    // As a text entry, then the button is set from the text left (Delete
    // changes the text without asking KeyHit).
    bool OnKeyDown(char key, unsigned modifiers) override;

    // The text the key will leave: an accepted insertion adds c at the
    // caret, an accepted Backspace removes the byte before it, an accepted
    // paste gives the cleaned clipboard text; anything else leaves the text.
    str TextAfterKey(eKeyType kind, char c, bool allowed);
    // Disables the named button when the text without its leading and
    // trailing spaces is empty, enables it otherwise.
    void UpdateButton(const str& text);
    // The named button in the top modal window, null when there is none.
    RDisableButton* FindButton();

    str GetButtonName() const { return mButtonName; }
    void SetButtonName(str name) { mButtonName = name; }

private:
    str mButtonName;
};

#endif  // GK_KIT_CONTROL_RTEXTEDITDISABLE_H
