// The keyboard half of modal windows: key strings, hotkeys pressing buttons
// by name, and Enter and Escape with the default and cancel buttons.
#include "core/ui/modalwindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ui/button.h"
#include "gklib/core/ui/widgetenv.h"
#include "gklib/support/dbgcapture.h"

namespace {

// Sends key and character events through the window manager to a modal dialog and reads the
// outcome from a shared log. Hotkey strings are brought to one spelling, which serves as the key
// under which a button's name is stored; a key press builds on that to find the button and press
// it. Enter and Escape arrive as characters, pass the focus window first, and then make the dialog
// look through its visible children for a default or cancel button. Tests empty the log between
// steps, so each expectation covers one event.
TEST(KeyStrings, NormaliseToOneSpelling) {
    // Modifiers come out in lower case in the order shift, ctrl, alt, and the key in upper case. A
    // leading "@" swallows the modifiers, but at the end "@" is itself the key. In "shift-" the
    // dash has to serve as the key, giving "shift--".
    const char* cases[][2] = {
        {"Ctrl-Shift-s", "shift-ctrl-S"},
        {"control-alt-q", "ctrl-alt-Q"},
        {"ALT-SHIFT-f", "shift-alt-F"},
        {"alt-ctrl-shift-1", "shift-ctrl-alt-1"},
        {"@x", "@X"},
        {"@shift-x", "@X"},
        {"x", "X"},
        {"@", "@"},
        {"shift-", "shift--"},
        {"shift-@", "shift-@"},
        {"F", "F"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(std::string(TModalWindow::NormalizeKeyString(c[0]).c_str()), c[1]) << c[0];
    }
}

// Closes the button's dialog.
class TCloseAction : public TButton::Action {
public:
    void DoAction(TButton* b) override {
        // This runs inside the button's own press and takes its dialog off the stack, so the code
        // that called the command must not go on as if the button were still in place.
        TWindowManager::GetInstance()->PopModal(b->FindParentModal()->GetIdText());
    }
};

class ModalKeys : public ::testing::Test {
protected:
    void SetUp() override { dialog = env.PushDialog(); }
    // Buttons may share one spot because keys find them by name or flag, never by position. The
    // command logs "command" and the name, which shows the press itself apart from the message
    // that follows it.
    TButton* Button(const char* name, TWindow* parent = nullptr) {
        TButton* b = new TButton;
        b->SetName(name);
        (parent ? parent : dialog)->AdoptChild(b, true);
        Place(b, 0, 0, 10, 10);
        b->SetCommand(new TLogAction(&env.log));
        return b;
    }
    void Key(char c, unsigned modifiers = 0) { env.ui.Send(TEvent::kKeyDown, 0, 0, c, modifiers); }
    void Char(char c) { env.ui.Send(TEvent::kChar, 0, 0, c); }
    // What the log got since the last call (focus notes left out).
    std::vector<std::string> Took() {
        std::vector<std::string> out;
        for (const std::string& line : env.log) {
            // Focus moves as windows come and go, and those notes would make the expected lines
            // depend on it.
            if (line.find(" focus") == std::string::npos) out.push_back(line);
        }
        env.log.clear();
        return out;
    }
    typedef std::vector<std::string> Lines;

    TWidgetEnv env;
    TModalWindow* dialog = nullptr;
};

// Modifier bits are 1 for shift and 2 for ctrl, so 3 matches "ctrl-shift-s"; 7 sets a further one
// and still matches "@p". A press logs the command, then message 3 with the button's name. A key
// without a matching hotkey reaches the dialog as message 4 instead.
TEST_F(ModalKeys, HotkeysPressButtonsByName) {
    Button("save");
    Button("pause");
    Button("plain");
    dialog->AddHotkey("ctrl-shift-s", "save");
    dialog->AddHotkey("@p", "pause");
    dialog->AddHotkey("q", "plain");
    env.log.clear();
    struct Case {
        char key;
        unsigned modifiers;
        Lines took;
    } cases[] = {
        {'S', 3, {"command save", "dialog message 3 save"}},
        {'S', 1, {"dialog message 4 raw:S"}},  // shift alone: no hotkey, so "any key"
        {'P', 0, {"command pause", "dialog message 3 pause"}},
        {'P', 7, {"command pause", "dialog message 3 pause"}},  // "@": any modifiers
        {'Q', 0, {"command plain", "dialog message 3 plain"}},
        {'Q', 2, {"dialog message 4 raw:Q"}},  // a plain key only without modifiers
    };
    for (const Case& c : cases) {
        Key(c.key, c.modifiers);
        EXPECT_EQ(Took(), c.took) << c.key << " with " << c.modifiers;
    }

    // "Q" and the earlier "q" normalise to the same string, so this replaces the entry and does
    // not add a second one.
    dialog->AddHotkey("Q", "save");
    Key('Q');
    EXPECT_EQ(Took(), (Lines{"command save", "dialog message 3 save"})) << "registered again: replaced";
    dialog->AddHotkey("q", "");
    Key('Q');
    EXPECT_EQ(Took(), Lines{"dialog message 4 raw:Q"}) << "an empty name removes it";
    EXPECT_EQ(dialog->GetHotkey("Q"), str(""));

    DbgCapture dbg;
    // A name is looked up only when the key is pressed, so registering an unknown one succeeds and
    // the error appears later. The key still counts as handled, so no message 4 follows.
    dialog->AddHotkey("x", "nowhere");
    dialog->AddHotkey("y", "dialog");  // a window, but no button
    Key('X');
    Key('Y');
    EXPECT_EQ(Took(), Lines{}) << "consumed all the same";
    EXPECT_TRUE(dbg.contains("ERROR: Hot key button not found. Button:'nowhere'"));
    EXPECT_TRUE(dbg.contains("ERROR: Hot key button not found. Button:'dialog'"));
}

TEST_F(ModalKeys, EnterAndEscapeRunTheDefaultAndCancelButtons) {
    TButton* ok = Button("ok");
    ok->SetButtonFlag(TButton::kDefault, true);
    TProbe* field = new TProbe(&env.log, "field");
    dialog->AdoptChild(field, true);
    // Characters go to the focus window first. The probe logs them without consuming them, which
    // lets them travel on to the dialog.
    env.Manager()->MoveFocus(field);
    env.log.clear();

    Char(TEvent::kEnter);
    EXPECT_EQ(Took(), (Lines{"field char \r", "command ok", "field message 2 ", "dialog message 2 ",
                             "dialog message 3 ok"}))
        << "the command, then the default action at the focus window at once, the press message later";
    Char(TEvent::kEscape);
    EXPECT_EQ(Took(), (Lines{"field char \x1b", "field message 2 ", "dialog message 2 "}))
        << "no cancel button";
    Char('a');
    EXPECT_EQ(Took(), (Lines{"field char a"})) << "other characters are not consumed";

    // A hidden default button is passed over, but the action message still goes to the focus
    // window and up to the dialog.
    ok->SetFlags(ok->GetFlags() & ~TWindow::kWindowVisible);
    Char(TEvent::kEnter);
    EXPECT_EQ(Took(), (Lines{"field char \r", "field message 2 ", "dialog message 2 "}))
        << "hidden: only the action";

    TButton* cancel = Button("cancel");
    cancel->SetButtonFlag(TButton::kCancel, true);
    // This replaces the logging command, so no "command cancel" line is expected. The field
    // reports being popped but not deleted, so it still exists when the log is read.
    cancel->SetCommand(new TCloseAction);
    Char(TEvent::kEscape);
    EXPECT_EQ(Took(), (Lines{"field char \x1b", "field popped"}))
        << "the command took the button away with its dialog: nothing more";
}

TEST_F(ModalKeys, TheLastDefaultFoundWinsUntilBothAreKnown) {
    // Front to back: a panel holding a cancel button, then two default
    // buttons; the walk stops at the first default once the cancel is known.
    TWindow* panel = new TWindow;
    Place(panel, 0, 0, 100, 100);
    // Later children lie in front, so creating second before first makes the walk meet the panel,
    // then first, then second.
    TButton* second = Button("second");
    TButton* first = Button("first");
    dialog->AdoptChild(panel, true);  // in front of both
    TButton* cancel = Button("cancel", panel);
    cancel->SetButtonFlag(TButton::kCancel, true);
    second->SetButtonFlag(TButton::kDefault, true);
    first->SetButtonFlag(TButton::kDefault, true);
    env.log.clear();
    Char(TEvent::kEnter);
    EXPECT_EQ(Took()[0], "command first");

    // Now the walk never has both buttons, so it runs to the end and each default it meets
    // replaces the one before, leaving second.
    cancel->SetButtonFlag(TButton::kCancel, false);
    Char(TEvent::kEnter);
    EXPECT_EQ(Took()[0], "command second") << "without a cancel button the later default replaces the first";

    // A default button inside a hidden panel does not count.
    TButton* inner = Button("inner", panel);
    inner->SetButtonFlag(TButton::kDefault, true);
    // Both visible defaults are switched off, so inner is the only candidate left. Hiding its
    // panel must rule it out although its own visible bit is untouched, and only the action
    // message remains.
    first->SetButtonFlag(TButton::kDefault, false);
    second->SetButtonFlag(TButton::kDefault, false);
    panel->SetFlags(panel->GetFlags() & ~TWindow::kWindowVisible);
    Char(TEvent::kEnter);
    EXPECT_EQ(Took(), (Lines{"dialog message 2 "}));
}

}  // namespace
