/*
 * Turns keystrokes into an entered text and a caret position, and builds from them the markup that
 * the base class shows. OnChar and OnKeyDown ask KeyHit for permission, change mEntered and
 * mCaret, call UpdateText and post the change. UpdateText also runs from the window animation,
 * which makes the caret blink. mCaret is a byte index into mEntered, not into the shown text, and
 * must stay within 0 and its length. Entries of one modal window share a list of raw pointers,
 * joined in CheckRegistration and left in Unregister.
 */
#include "core/ui/textedit.h"

#include <algorithm>

#include "core/base/event.h"
#include "core/platform/platform.h"
#include "core/ui/message.h"
#include "core/ui/modalwindow.h"
#include "core/ui/textspider.h"
#include "core/ui/windowmanager.h"
#include "core/ui/windowstyle.h"

namespace {

TWindowManager* Manager() { return TWindowManager::GetInstance(); }

constexpr char kTab = 9;
constexpr char kBackspace = 8;
// The blink period and the part of it the caret is hidden for (0..400
// inclusive: 401 ms hidden, 399 ms shown).
constexpr uint32_t kBlinkPeriod = 800;
// At 1000 ms the remainder is 200 and the caret is hidden; at 1300 ms it is 500 and the caret
// shows.
constexpr uint32_t kBlinkHidden = 400;
constexpr int kAnimationPeriod = 200;

bool Contains(const str& set, char c) { return set.find(c) != str::kNotFound; }

}  // namespace

TWindow* TTextEditDynamicCreate() { return new TTextEdit; }

TTextEdit::TTextEdit() : TText(false) {
    AddClassFlags(kWindowFocusable);
    mBlink.Reset();
    mBlink.Start();
}

// The shared list holds plain pointers, so an entry that stayed in it would leave the others a
// dangling Tab target.
TTextEdit::~TTextEdit() { Unregister(); }

TWindowClassId TTextEdit::ClassId() { return FactoryId(&TTextEditDynamicCreate); }

const char* TTextEdit::GetTypeName() { return "TTextEdit"; }

bool TTextEdit::IsKindOf(TWindowClassId id) { return id == ClassId() || TText::IsKindOf(id); }

void TTextEdit::Init(TWindowStyle& style) {
    CheckRegistration();
    // Read before TText::Init, which sets the initial text: a password label is then starred from
    // the start.
    mPassword = style.GetBool("password", false);
    UpdateText();
    const double length = style.GetNumber("length", 10);
    // Zero, a negative number and a NaN give 0, an entry that accepts no typed characters. The
    // upper bound keeps the cast within an unsigned; 12.9 becomes 12.
    mMaxLength = length > 0 ? static_cast<unsigned>(std::min(length, 4294967295.0)) : 0u;
    mIgnore = style.GetString("ignore", str());
    TWindowManager* wm = Manager();
    // The old setting is kept and put back after TText::Init, so other windows' labels are looked
    // up as before. With the lookup on, an initial text "#1" would lose its "#".
    const bool lookup = wm ? wm->EnableStringTable(false) : false;
    TText::Init(style);
    if (wm) {
        wm->EnableStringTable(lookup);
    }
}

void TTextEdit::Draw() {
    // An entry that had no modal parent during Init gets another chance to register here.
    CheckRegistration();
    TText::Draw();
}

bool TTextEdit::OnTaskAnimate() {
    UpdateText();
    return true;
}

void TTextEdit::SetText(str text) {
    // The text is not cut to mMaxLength. A longer one is kept whole, and KeyHit refuses insertions
    // until it has been shortened below the maximum.
    mEntered = text;
    mCaret = mEntered.length();
    UpdateText();
}

str TTextEdit::GetText() { return mEntered; }

void TTextEdit::SetPassword(bool password) {
    mPassword = password;
    UpdateText();
}

bool TTextEdit::KeyHit(eKeyType type, char c) {
    switch (type) {
        case kKeyEdit:
        case kKeyPaste:
            return true;
        case kKeyInsert:
            if (mEntered.length() < mMaxLength) {
                return true;
            }
            // Only a notification, its answer is unused: a derived entry can react to a full text,
            // but the character stays refused.
            KeyHit(kKeyRefused, c);
            return false;
        default:
            return false;
    }
}

str TTextEdit::Shown(const str& part) const {
    str out;
    const char* s = part.c_str();
    for (unsigned i = 0, n = part.length(); i < n; ++i) {
        // Stars come first, so a "<" in a password is one "*" with no escape before it.
        if (mPassword) {
            out += '*';
            continue;
        }
        // What the player typed is text, never markup: the markup's escape
        // character makes "<" and "\" literal.
        if (s[i] == '<' || s[i] == '\\') {
            out += '\\';
        }
        out += s[i];
    }
    return out;
}

void TTextEdit::UpdateText() {
    TWindowManager* wm = Manager();
    if (!wm || wm->GetFocusWindow() != this) {
        TText::SetText(Shown(mEntered));
        return;
    }
    const uint32_t t = mBlink.GetTime();
    // The caret flag is tracked apart from the text, so the screen is invalidated when the blink
    // changes phase, not on every tick.
    if (t % kBlinkPeriod <= kBlinkHidden) {
        if (mCaretVisible) {
            mCaretVisible = false;
            Invalidate();
        }
        TText::SetText(Shown(mEntered));
        return;
    }
    if (!mCaretVisible) {
        mCaretVisible = true;
        Invalidate();
    }
    // The entered text is split at the caret before escaping, since escapes shift positions. For
    // "a<b" with the caret at 2 the result is "a\<", the cursor tag, then "b".
    str shown = Shown(mEntered.substr(0, static_cast<int>(mCaret)));
    if (mEnabled) {
        shown += "<cursor>";
    }
    shown += Shown(mEntered.substr(mCaret));
    TText::SetText(shown);
}

void TTextEdit::Backspace() {
    if (mCaret == 0) {
        return;
    }
    mEntered.erase(mCaret - 1, 1);
    --mCaret;
    UpdateText();
}

void TTextEdit::CheckRegistration() {
    // Registering once keeps the entry from appearing twice in the list and from restarting its
    // animation. Without a modal parent nothing is stored, so later calls try again.
    if (mRegistration) {
        return;
    }
    TModalWindow* modal = FindParentModal();
    if (!modal) {
        return;
    }
    StartWindowAnimation(kAnimationPeriod, true, true, false);
    TextSpider spider(this);
    modal->ForEachChild(&spider, false);
    if (TTextEdit* other = spider.GetFound()) {
        // The pointer to the list is shared, not the contents copied, so entries that join or
        // leave later are seen by all members. The list goes when its last member lets go.
        mRegistration = other->mRegistration;
        mRegistration->push_back(this);
    } else {
        mRegistration = std::make_shared<TRegistration>(1, this);
    }
}

void TTextEdit::Unregister() {
    if (mRegistration) {
        mRegistration->erase(std::remove(mRegistration->begin(), mRegistration->end(), this),
                             mRegistration->end());
        mRegistration.reset();
    }
    StopWindowAnimation();
}

void TTextEdit::PostChanged() {
    if (TWindowManager* wm = Manager()) {
        wm->PostWindowMessage(new TMessage(TMessage::kTextEditChanged, GetName(), nullptr));
    }
}

// Typed characters:
//   Tab        not handled; when KeyHit(kKeyTab) refuses (the default), the
//              focus moves to the next registered entry.
//   Enter      not handled unless KeyHit(kKeyEnter) allows it, so the
//              dialog's default button runs.
//   Backspace  with text before the caret and KeyHit(kKeyEdit): deletes;
//              at position 0 KeyHit(kKeyRefused) decides.
//   others     bytes below 32 and the Delete byte are not handled, bytes
//              from 128 on only in passwords; ignored characters are
//              swallowed; the rest is inserted when KeyHit(kKeyInsert)
//              allows.
// What is handled posts kTextEditChanged.
bool TTextEdit::OnChar(char c) {
    if (!mEnabled) {
        return false;
    }
    const unsigned char byte = static_cast<unsigned char>(c);
    if (c == kTab) {
        if (KeyHit(kKeyTab, c)) {
            PostChanged();
            return true;
        }
        if (mRegistration && !mRegistration->empty()) {
            auto self = std::find(mRegistration->begin(), mRegistration->end(), this);
            // With entries A, B and C, Tab in C goes back to A; an entry alone in the list gets
            // the focus again. An entry not found in the list also leads to the first.
            TTextEdit* next = self == mRegistration->end() || std::next(self) == mRegistration->end()
                                  ? mRegistration->front()
                                  : *std::next(self);
            if (TWindowManager* wm = Manager()) {
                wm->MoveFocus(next);
            }
        }
        return false;
    }
    if (c == TEvent::kEnter) {
        if (!KeyHit(kKeyEnter, c)) {
            return false;
        }
        PostChanged();
        return true;
    }
    if (c == kBackspace) {
        if (mCaret > 0) {
            if (!KeyHit(kKeyEdit, c)) {
                return false;
            }
            Backspace();
        } else if (!KeyHit(kKeyRefused, c)) {
            // At position 0 a derived KeyHit can claim the key by answering true; the change
            // message is then posted although the text is the same.
            return false;
        }
        PostChanged();
        return true;
    }
    // The Delete byte is a control character too: the platform sends it as
    // a character after the Delete key (which OnKeyDown has handled).
    if (byte < 32 || byte == 127) {
        return false;
    }
    if (byte >= 128 && !mPassword) {
        return false;
    }
    // Tested before KeyHit, so an ignored character is swallowed even when the text is full and
    // causes no refusal.
    if (Contains(mIgnore, c)) {
        PostChanged();
        return true;
    }
    if (!KeyHit(kKeyInsert, c)) {
        return false;
    }
    // One byte goes in at the caret: "ac" with the caret at 1 and "b" typed gives "abc". The caret
    // moves before UpdateText so that it is shown behind the new byte.
    mEntered = mEntered.substr(0, static_cast<int>(mCaret)) + c + mEntered.substr(mCaret);
    ++mCaret;
    UpdateText();
    PostChanged();
    return true;
}

bool TTextEdit::OnKeyDown(char key, unsigned modifiers) {
    CheckRegistration();
    const unsigned char code = static_cast<unsigned char>(key);
    const unsigned length = mEntered.length();
    if (key == TEvent::kLeft) {
        if (mCaret == 0) {
            KeyHit(kKeyRefused, key);
            return true;
        }
        // When KeyHit refuses, control falls through to the modifier rule at the end.
        if (KeyHit(kKeyEdit, key)) {
            --mCaret;
            UpdateText();
            return true;
        }
    } else if (key == TEvent::kRight) {
        if (mCaret >= length) {
            KeyHit(kKeyRefused, key);
            return true;
        }
        if (KeyHit(kKeyEdit, key)) {
            ++mCaret;
            UpdateText();
            return true;
        }
    } else if (code == TEvent::kDelete) {
        if (mCaret < length) {
            mEntered.erase(mCaret, 1);
            UpdateText();
            PostChanged();
        } else {
            KeyHit(kKeyRefused, key);
        }
        return true;
    } else if (code > 'Z') {
        return false;
    } else if ((key == 'V' && (modifiers & 0x2u)) || key == TEvent::kPaste) {
        if (KeyHit(kKeyPaste, 0)) {
            const str clip = ReadClipboard();
            if (clip.length() != 0) {
                const str before = mEntered;
                // A paste replaces the whole text and puts the caret at the end. A clipboard with
                // no usable characters therefore empties the entry.
                SetText(CleanPaste(clip, mMaxLength, mIgnore));
                if (mEntered != before) {
                    PostChanged();
                }
                return true;
            }
        }
    }
    // A plain letter is claimed here although OnChar inserts it. Control with S (bit 0x2) gives
    // false and stays free for a hotkey.
    return (modifiers & (0x2u | 0x4u | 0x8u)) == 0;
}

str TTextEdit::CleanPaste(str text, unsigned maxLength, str ignore) {
    // The cut comes before the cleaning, so removed bytes count towards the limit: with a maximum
    // of 5, "ab", a newline and "cdef" give "abcd". Taking the smaller length first also keeps a
    // huge maximum from turning negative in the cast to int.
    const str cut = text.substr(0, static_cast<int>(std::min<unsigned>(maxLength, text.length())));
    str out = "";
    const char* s = cut.c_str();
    for (unsigned i = 0, n = cut.length(); i < n; ++i) {
        const unsigned char byte = static_cast<unsigned char>(s[i]);
        if (byte < 32 || byte >= 128 || Contains(ignore, s[i])) {
            continue;
        }
        out += s[i];
    }
    return out;
}

str TTextEdit::ReadClipboard() {
    TPlatform* platform = TPlatform::GetInstance();
    // Without a platform the result is empty, which OnKeyDown treats as nothing to paste, leaving
    // the text alone.
    return platform ? platform->StringFromClipboard() : str();
}
