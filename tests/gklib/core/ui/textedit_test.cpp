// The text entry without pixels: a keystroke table with the entered text,
// the caret, the type-7 messages and KeyHit's calls; the shown text with
// markup characters, passwords and the blinking caret; Tab between the
// entries of a dialog; Enter left to the dialog; paste; registration.
#include "core/ui/textedit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/files/stringtable.h"
#include "core/text/textgraphic.h"
#include "core/ui/button.h"
#include "gklib/core/ui/widgetenv.h"

namespace {

// An entry that notes KeyHit's calls ("<type>:<char>") and has a clipboard
// of its own.
class TNotingEdit : public TTextEdit {
public:
    // The call is noted before it is passed on, so refused keys appear too. Printable characters
    // are written as themselves and others as their number: 'a' with type 0 gives "0:a ", the left
    // arrow with type 1 gives "1:28 ".
    bool KeyHit(eKeyType type, char c) override {
        hits += std::to_string(type) + ":" +
                (c >= 32 && c < 127 ? std::string(1, c) : std::to_string(int(c))) + " ";
        return TTextEdit::KeyHit(type, c);
    }
    std::string hits;
    str clipboard;

protected:
    // Keeps the tests away from the system clipboard. It starts empty, so a paste brings in
    // nothing until a test fills it.
    str ReadClipboard() override { return clipboard; }
};

class TextEditTest : public ::testing::Test {
protected:
    void SetUp() override { dialog = env.PushDialog(); }
    // T cannot be deduced from the argument, so a plain Make(...) builds a TTextEdit. The entry is
    // adopted before Init because Init is when it joins its dialog's list, and for that it needs
    // its parent.
    template <class T = TTextEdit>
    T* Make(const std::string& style) {
        T* edit = new T;
        dialog->AdoptChild(edit, true);
        edit->Init(env.Style(style));
        return edit;
    }
    // The type-7 messages waiting, and forgets them.
    int Changes(const char* name) {
        // The count has to come before the dispatch, which empties the queue. A second call in a
        // row therefore gives 0, and messages of other names are dispatched along with the counted
        // ones.
        int n = 0;
        for (TMessage* m : env.Manager()->GetQueuedMessages()) {
            if (m->GetType() == TMessage::kTextEditChanged && m->GetName() == str(name)) ++n;
        }
        env.Manager()->DispatchMessages();
        return n;
    }
    // The text handed to the drawing block, with escapes, stars or caret mark, as opposed to
    // GetText, which gives what was entered.
    static std::string Shown(TTextEdit* e) { return e->GetTextGraphic()->GetText().c_str(); }

    TWidgetEnv env;
    TModalWindow* dialog = nullptr;
};

TEST_F(TextEditTest, KeystrokesEditTheTextAtTheCaret) {
    TNotingEdit* e = Make<TNotingEdit>("{ name = 'who', w = 200, h = 20, length = 5, ignore = '#!' }");
    enum Kind { kChar, kKey };
    // The steps share one entry, so each starts from the text and caret the one before left; a row
    // added in the middle shifts the expectations after it. In the hits, type 0 asks for an
    // insertion, 1 for an edit, and 5 reports a key that could not be carried out: a sixth
    // character in this five-character entry gives "0:w 5:w ".
    struct Step {
        Kind kind;
        char key;
        unsigned modifiers;
        bool handled;
        const char* text;
        unsigned caret;
        int changes;
        const char* hits;
    } steps[] = {
        {kChar, 'a', 0, true, "a", 1, 1, "0:a "},
        {kChar, 'b', 0, true, "ab", 2, 1, "0:b "},
        {kChar, '#', 0, true, "ab", 2, 1, ""},  // swallowed, still a change notice
        {kChar, 'c', 0, true, "abc", 3, 1, "0:c "},
        {kKey, TEvent::kLeft, 0, true, "abc", 2, 0, "1:28 "},
        {kChar, 'X', 0, true, "abXc", 3, 1, "0:X "},
        {kChar, 8, 0, true, "abc", 2, 1, "1:8 "},                      // Backspace
        {kKey, char(TEvent::kDelete), 0, true, "ab", 2, 1, ""},        // Delete: a change notice too
        {kKey, char(TEvent::kDelete), 0, true, "ab", 2, 0, "5:127 "},  // at the end: swallowed
        {kKey, TEvent::kRight, 0, true, "ab", 2, 0, "5:29 "},
        {kKey, TEvent::kLeft, 0, true, "ab", 1, 0, "1:28 "},
        {kKey, TEvent::kLeft, 0, true, "ab", 0, 0, "1:28 "},
        {kKey, TEvent::kLeft, 0, true, "ab", 0, 0, "5:28 "},  // at position 0: swallowed
        {kChar, 8, 0, false, "ab", 0, 0, "5:8 "},             // nothing before the caret
        {kChar, 'x', 0, true, "xab", 1, 1, "0:x "},
        {kChar, 'y', 0, true, "xyab", 2, 1, "0:y "},
        {kChar, 'z', 0, true, "xyzab", 3, 1, "0:z "},
        {kChar, 'w', 0, false, "xyzab", 3, 0, "0:w 5:w "},  // full: refused, no notice
        {kChar, '!', 0, true, "xyzab", 3, 1, ""},           // ignored even when full
        {kChar, 13, 0, false, "xyzab", 3, 0, "2:13 "},      // Enter is the dialog's
        {kChar, 27, 0, false, "xyzab", 3, 0, ""},
        {kChar, char(200), 0, false, "xyzab", 3, 0, ""},  // not in a plain entry
        {kChar, 127, 0, false, "xyzab", 3, 0, ""},        // the Delete byte is no character
        {kKey, 'A', 0, true, "xyzab", 3, 0, ""},          // keys are swallowed...
        {kKey, 'A', 1, true, "xyzab", 3, 0, ""},          // ...with shift too...
        {kKey, 'A', 2, false, "xyzab", 3, 0, ""},         // ...but not with control, option, bit 8
        {kKey, 'A', 4, false, "xyzab", 3, 0, ""},
        {kKey, 'A', 8, false, "xyzab", 3, 0, ""},
        {kKey, 'a', 0, false, "xyzab", 3, 0, ""},      // above "Z": not handled
        {kKey, 'V', 2, false, "xyzab", 3, 0, "4:0 "},  // an empty clipboard pastes nothing
        {kKey, TEvent::kPaste, 0, true, "xyzab", 3, 0, "4:0 "},
    };
    for (const Step& s : steps) {
        e->hits.clear();
        const bool handled = s.kind == kChar ? e->OnChar(s.key) : e->OnKeyDown(s.key, s.modifiers);
        // Names the step by the key's number, since several keys have no printable form: 'a' gives
        // "char 97 mods 0".
        const std::string at = std::string(s.kind == kChar ? "char " : "key ") + std::to_string(int(s.key)) +
                               " mods " + std::to_string(s.modifiers);
        EXPECT_EQ(handled, s.handled) << at;
        EXPECT_EQ(std::string(e->GetText().c_str()), s.text) << at;
        EXPECT_EQ(e->GetCaret(), s.caret) << at;
        // Called exactly once per step, even where 0 is expected, so that no notice is left over
        // for the next step.
        EXPECT_EQ(Changes("who"), s.changes) << at;
        EXPECT_EQ(e->hits, s.hits) << at;
    }
    EXPECT_EQ(Shown(e), "xyzab") << "no caret without the focus";

    e->SetEnabled(false);
    EXPECT_FALSE(e->OnChar('q'));
    EXPECT_EQ(e->GetText(), str("xyzab"));
}

// An entry that refuses every insertion and editing key, as a disabled
// entry of the game does.
class TRefusingEdit : public TTextEdit {
public:
    // Returning false from KeyHit is the veto: the entry then leaves the text and caret alone. The
    // other types keep the base behaviour.
    bool KeyHit(eKeyType type, char c) override {
        return type == kKeyInsert || type == kKeyEdit ? false : TTextEdit::KeyHit(type, c);
    }
};

TEST_F(TextEditTest, RefusedKeysChangeNothing) {
    TRefusingEdit* e = Make<TRefusingEdit>("{ name = 'no', w = 200, h = 20, label = 'abc' }");
    ASSERT_EQ(e->GetCaret(), 3u);
    EXPECT_FALSE(e->OnChar('x'));
    EXPECT_FALSE(e->OnChar(8)) << "Backspace";
    // The veto stops the caret but not the swallowing: an unmodified key is still reported as
    // handled, so it does not travel on.
    EXPECT_TRUE(e->OnKeyDown(TEvent::kLeft, 0)) << "swallowed";
    EXPECT_FALSE(e->OnKeyDown(TEvent::kLeft, 2)) << "with control it goes on to the hotkeys";
    EXPECT_EQ(e->GetCaret(), 3u);
    EXPECT_EQ(e->GetText(), str("abc"));
    EXPECT_EQ(Changes("no"), 0);
    // Nothing follows the caret, so there is no edit to refuse and the key is simply swallowed.
    EXPECT_TRUE(e->OnKeyDown(char(TEvent::kDelete), 0)) << "at the end";
    EXPECT_EQ(e->GetText(), str("abc"));
}

TEST_F(TextEditTest, APasteReplacesTheTextCleaned) {
    TNotingEdit* e = Make<TNotingEdit>("{ name = 'p', w = 200, h = 20, length = 6, ignore = '-' }");
    // The entry is kept between the cases, which is why "ab" after "a\tb" counts as no change. In
    // the accented case nine bytes are cut to six, two of them from 128 on, and removing those
    // leaves "abcd". That literal is split because the hex escape would otherwise take in the
    // letters after it. Byte 127 survives a paste, although typing it is refused.
    struct Case {
        const char* clipboard;
        const char* text;
        int changes;
    } cases[] = {
        {"a\tb", "ab", 1},            // the tab goes
        {"ab", "ab", 0},              // the same text: no change
        {"abcdefghij", "abcdef", 1},  // cut to the length
        {"a-b-c", "abc", 1},          // ignored characters removed
        {"\xC3\xA9"
         "abcdefg",
         "abcd", 1},  // cut first, then bytes from 128 on removed
        {"a\x7F", "a\x7F", 1},
    };
    for (const Case& c : cases) {
        e->clipboard = c.clipboard;
        // Modifier 2 with 'V' pastes. The whole text is replaced, not added to at the caret, and
        // the key counts as handled even when the text stays the same.
        EXPECT_TRUE(e->OnKeyDown('V', 2)) << c.clipboard;
        EXPECT_EQ(std::string(e->GetText().c_str()), c.text) << c.clipboard;
        EXPECT_EQ(e->GetCaret(), e->GetText().length());
        EXPECT_EQ(Changes("p"), c.changes) << c.clipboard;
    }
    // A maximum of zero leaves nothing of the pasted text.
    EXPECT_EQ(TTextEdit::CleanPaste("abc", 0, ""), str(""));
}

TEST_F(TextEditTest, TheShownTextIsTheTypedTextEscapedOrStarred) {
    TTextEdit* plain = Make("{ w = 200, h = 20, length = 20 }");
    // The '<' and the backslash each get a backslash in front, the '>' does not, so six typed
    // characters become eight shown ones.
    for (char c : std::string("<b>x\\y")) plain->OnChar(c);
    EXPECT_EQ(plain->GetText(), str("<b>x\\y")) << "entered as typed";
    EXPECT_EQ(Shown(plain), "\\<b>x\\\\y") << "shown as text, not markup";
    // Stops the test before the next line reaches into a line that does not exist.
    ASSERT_GT(plain->GetTextGraphic()->GetLineCount(), 0);
    EXPECT_FALSE(plain->GetTextGraphic()->GetLine(0).runs.front().mBold) << "no bold run";

    TTextEdit* secret = Make("{ w = 200, h = 20, password = true }");
    secret->OnChar('o');
    secret->OnChar('k');
    // A plain entry refuses bytes from 128 on, as the keystroke table shows with 200; a password
    // takes them, and each byte shows as one star.
    EXPECT_TRUE(secret->OnChar(char(0xE9))) << "any byte in a password";
    EXPECT_EQ(Shown(secret), "***");
    EXPECT_EQ(secret->GetText(), str("ok\xE9"));
    // In a plain entry this character would be escaped to two; here the stars count the entered
    // bytes, so there is one.
    secret->SetText("<");
    EXPECT_EQ(Shown(secret), "*");
}

TEST_F(TextEditTest, TheCaretBlinksWhileTheEntryHasTheFocus) {
    TTextEdit* e = Make("{ w = 200, h = 20, label = 'ab' }");
    EXPECT_EQ(e->GetText(), str("ab"));
    // Moves the caret from the end to between the letters, so the mark's place in the shown text
    // is tested and not just its presence.
    e->OnKeyDown(TEvent::kLeft, 0);
    env.Manager()->MoveFocus(e);
    // Each advance is added to the time before it, giving t = 0, 400, 401, 799, 800, 1201 and
    // 1600. The caret shows in the second half of every 800 ms: 1201 is 401 into its period, so
    // shown, while 400 and 800 are both still hidden.
    struct Step {
        int advance;
        bool shown;
    } steps[] = {{0, false}, {400, false}, {1, true}, {398, true}, {1, false}, {401, true}, {399, false}};
    for (const Step& s : steps) {
        env.ui.Advance(uint64_t(s.advance));
        e->UpdateText();
        EXPECT_EQ(e->IsCaretVisible(), s.shown) << "after " << s.advance;
        EXPECT_EQ(Shown(e), s.shown ? "a<cursor>b" : "ab") << "after " << s.advance;
    }
    // The 200 ms animation keeps it current on idle events (t = 1600 now).
    env.ui.Advance(401);
    // UpdateText is not called here: the idle event alone must refresh the text. Both waits are
    // longer than the 200 ms interval, so the animation is due each time.
    env.ui.Send(TEvent::kIdle);
    EXPECT_EQ(Shown(e), "a<cursor>b") << "t = 2001: shown";
    env.ui.Advance(399);
    env.ui.Send(TEvent::kIdle);
    EXPECT_EQ(Shown(e), "ab") << "t = 2400: hidden";

    e->SetEnabled(false);
    e->UpdateText();
    EXPECT_EQ(Shown(e), "ab") << "a disabled entry shows no caret";
    env.Manager()->MoveFocus(dialog);
    e->SetEnabled(true);
    e->UpdateText();
    EXPECT_EQ(Shown(e), "ab") << "without the focus";
}

TEST_F(TextEditTest, TabMovesAroundTheEntriesOfTheDialog) {
    TTextEdit* first = Make("{ name = 'first', w = 100, h = 20 }");
    // The second entry sits inside a panel, to show that the list belongs to the dialog and not to
    // the direct parent. It gets its Init only once the panel is in the dialog, and the list
    // follows the order of the Init calls.
    TWindow* panel = new TWindow;
    dialog->AdoptChild(panel, true);
    TTextEdit* second = new TTextEdit;
    panel->AdoptChild(second, true);
    second->Init(env.Style("{ name = 'second', w = 100, h = 20 }"));
    TTextEdit* third = Make("{ name = 'third', w = 100, h = 20 }");
    ASSERT_TRUE(first->GetRegistration());
    EXPECT_EQ(first->GetRegistration(), third->GetRegistration()) << "one list per dialog";
    EXPECT_EQ(*first->GetRegistration(), (std::vector<TTextEdit*>{first, second, third}));

    env.Manager()->MoveFocus(first);
    // Four Tabs for three entries, so the step from the last back to the first is covered.
    const char* order[] = {"second", "third", "first", "second"};
    for (const char* next : order) {
        env.ui.Send(TEvent::kChar, 0, 0, 9);
        ASSERT_TRUE(env.Manager()->GetFocusWindow());
        EXPECT_EQ(env.Manager()->GetFocusWindow()->GetName(), str(next));
    }

    // Orphaned first, so the dialog keeps no pointer to the deleted window; the entry's
    // destruction then takes it out of the list.
    dialog->OrphanChild(third);
    delete third;
    EXPECT_EQ(*first->GetRegistration(), (std::vector<TTextEdit*>{first, second})) << "it unregisters";
    // This entry never gets an Init. Adoption alone does not register it, so it joins at its first
    // key, at the end of the list and thus last in the Tab order.
    TTextEdit* loose = new TTextEdit;
    EXPECT_FALSE(loose->OnChar(9)) << "no list: nothing";
    dialog->AdoptChild(loose, true);
    EXPECT_FALSE(loose->IsRegistered());
    loose->OnKeyDown(TEvent::kLeft, 0);
    EXPECT_TRUE(loose->IsRegistered()) << "registered at its first key";
    EXPECT_EQ(first->GetRegistration()->back(), loose);
}

TEST_F(TextEditTest, EnterGoesToTheDialogsDefaultButtonAndChangesReachTheDialog) {
    TButton* ok = new TButton;
    ok->SetName("ok");
    dialog->AdoptChild(ok, true);
    ok->SetButtonFlag(TButton::kDefault, true);
    ok->SetCommand(new TLogAction(&env.log));
    TTextEdit* e = Make("{ name = 'nameedit', w = 100, h = 20 }");
    env.Manager()->MoveFocus(e);
    // Drops whatever the set-up logged, so that only the three events below are compared.
    env.log.clear();
    env.ui.Send(TEvent::kChar, 0, 0, 'j');
    // The entry swallows this key-down, so it leaves no line in the log. It does not handle the
    // Enter that follows, which goes on to the dialog and its default button.
    env.ui.Send(TEvent::kKeyDown, 0, 0, 'J');
    env.ui.Send(TEvent::kChar, 0, 0, 13);
    // The order matters as well: the command runs before the dialog receives messages 2 and 3.
    EXPECT_EQ(env.log, (std::vector<std::string>{"dialog message 7 nameedit", "command ok",
                                                 "dialog message 2 ", "dialog message 3 ok"}));
}

TEST_F(TextEditTest, TheLabelIsTakenLiterally) {
    const std::string sheet =
        "<Workbook><Table><Row><Cell><Data>hello</Data></Cell><Cell><Data>Bonjour</Data></Cell></Row>"
        "</Table></Workbook>";
    // The sheet would turn "hello" into "Bonjour", so with the lookup on an untranslated label
    // proves that the entry bypasses the table.
    env.ui.Platform().GetStringTable()->MergeStringBuffer(sheet.data(), sheet.size());
    env.Script()->EnableStringTable(true);
    // The length 3.9 is cut down to 3. The maximum does not shorten the five-letter label.
    TTextEdit* e = Make("{ w = 100, h = 20, label = 'hello', length = 3.9 }");
    EXPECT_EQ(e->GetText(), str("hello")) << "longer than the maximum, kept as given";
    EXPECT_EQ(e->GetMaxLength(), 3u);
    EXPECT_TRUE(env.Script()->IsStringTableEnabled()) << "restored";
    EXPECT_TRUE(e->GetFlags() & TWindow::kWindowFocusable);
    EXPECT_TRUE(e->GetCast<TText>());
    // This window is never adopted, so the test has to free it itself. The check below tests the
    // pointer first, as the cast would otherwise be called on null if the class were not
    // registered.
    std::unique_ptr<TWindow> made(TWindow::CreateFromId(TTextEdit::ClassId()));
    EXPECT_TRUE(made && made->GetCast<TTextEdit>());
}

}  // namespace
