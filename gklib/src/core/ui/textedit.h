// TTextEdit: the single-line text entry ("TextEdit" in the window
// library): player names, account names, passwords.
//
// A text window whose shown text is made from the entered text: the text
// as typed (markup characters escaped, so "<" and "\" show as themselves)
// or one "*" per byte for a password, with the caret tag "<cursor>" at the
// caret position while the caret blinks on. The caret blinks only while the
// entry is the focus window: hidden for 401 ms, shown for 399 ms of every
// 800 ms of the entry's own clock; a 200 ms window animation keeps the shown
// text current.
//
// Keystrokes arrive through the focus window's character and key-down
// handlers. Every keystroke that is taken or swallowed, and every change by
// Delete or a paste, posts an untargeted kTextEditChanged message named
// after the window. All entries under one modal window share a
// registration list in the order they registered; Tab moves the focus to
// the next one (after the last: the first). KeyHit decides which keystrokes
// are allowed, so derived entries can refuse input or react to a refusal.
#ifndef GK_CORE_UI_TEXTEDIT_H
#define GK_CORE_UI_TEXTEDIT_H

#include <memory>
#include <vector>

#include "core/platform/clock.h"
#include "core/ui/text.h"

// The factory: a new TTextEdit.
TWindow* TTextEditDynamicCreate();

class TTextEdit : public TText {
public:
    // The first argument of KeyHit.
    enum eKeyType {
        kKeyInsert = 0,   // a character to be inserted
        kKeyEdit = 1,     // Backspace with text before the caret, caret left or right
        kKeyEnter = 2,    // Enter
        kKeyTab = 3,      // Tab
        kKeyPaste = 4,    // paste
        kKeyRefused = 5,  // the key had nothing to act on, or the text is full
    };
    typedef std::vector<TTextEdit*> TRegistration;

    // Maximum length 10 bytes, empty, enabled, no password, nothing
    // ignored, unregistered; class bit kWindowFocusable; the blink clock
    // starts at 0 now.
    TTextEdit();
    // Unregister.
    ~TTextEdit() override;

    static TWindowClassId ClassId();
    // "TTextEdit".
    const char* GetTypeName() override;
    // True for TTextEdit, then as TText answers.
    bool IsKindOf(TWindowClassId id) override;

    // Registers, then "password" (false), "length" (10, bytes) and "ignore"
    // (characters swallowed), then TText::Init with the string-table lookup
    // of labels switched off (the label is the initial text, taken
    // literally).
    void Init(TWindowStyle& style) override;
    // Registers, then draws as a text window.
    void Draw() override;
    // UpdateText; true.
    bool OnTaskAnimate() override;
    // Typed characters (see the source for the whole table): Tab moves the
    // focus on, Enter is left to the dialog, Backspace deletes before the
    // caret, printable bytes are inserted (bytes from 128 on only into
    // passwords), characters of the ignore list are swallowed, control
    // characters are not handled. Nothing while disabled.
    bool OnChar(char c) override;
    // Registers, then: Left and Right move the caret, Delete removes the
    // byte at the caret, control-V or the paste key replaces the text with
    // the clipboard's (cleaned); keys above "Z" are not handled; any other
    // key (or a refused one) is handled unless control, option or bit 8 is
    // held, so modifier combinations reach the hotkeys.
    bool OnKeyDown(char key, unsigned modifiers) override;
    // The entered text becomes the argument, the caret goes to its end.
    void SetText(str text) override;
    // The entered text (not the shown one).
    str GetText() override;

    // Whether a keystroke may act. kKeyEdit and kKeyPaste: true; kKeyEnter,
    // kKeyTab and kKeyRefused: false; kKeyInsert: true while the text is
    // shorter than the maximum, else KeyHit(kKeyRefused, c) and false.
    virtual bool KeyHit(eKeyType type, char c);

    // Rebuilds the shown text (markup-escaped or starred, with the caret
    // while the entry has the focus and the blink is on).
    void UpdateText();
    // Removes the byte before the caret (nothing at position 0).
    void Backspace();
    // Joins the registration list of the parent modal window's entries (the
    // first registered entry found there, else a new list) and starts the
    // 200 ms animation. Nothing when registered or without a modal parent.
    void CheckRegistration();
    // Leaves the list and stops the animation.
    void Unregister();
    bool IsRegistered() const { return mRegistration != nullptr; }
    const std::shared_ptr<TRegistration>& GetRegistration() const { return mRegistration; }

    // The paste text cleaned as a paste takes it: cut to maxLength bytes,
    // then every character of `ignore`, every byte below 32 and every byte
    // from 128 on removed.
    static str CleanPaste(str text, unsigned maxLength, str ignore);

    unsigned GetMaxLength() const { return mMaxLength; }
    void SetMaxLength(unsigned length) { mMaxLength = length; }
    unsigned GetCaret() const { return mCaret; }
    bool IsEnabled() const { return mEnabled; }
    void SetEnabled(bool enabled) { mEnabled = enabled; }
    bool IsPassword() const { return mPassword; }
    void SetPassword(bool password);
    str GetIgnore() const { return mIgnore; }
    void SetIgnore(str ignore) { mIgnore = ignore; }
    bool IsCaretVisible() const { return mCaretVisible; }

protected:
    // The clipboard's text (this platform has none: empty).
    virtual str ReadClipboard();

private:
    void PostChanged();
    // The shown form of part of the entered text.
    str Shown(const str& part) const;

    unsigned mMaxLength = 10;
    std::shared_ptr<TRegistration> mRegistration;
    str mEntered;
    unsigned mCaret = 0;
    bool mEnabled = true;
    bool mPassword = false;
    bool mCaretVisible = false;
    str mIgnore;
    TClock mBlink;
};

#endif  // GK_CORE_UI_TEXTEDIT_H
