// The entry that disables a button while its trimmed text is empty, decided
// from the text each key leaves.
#include "kit/control/rtexteditdisable.h"

#include <gtest/gtest.h>

#include "gklib/core/ui/widgetenv.h"
#include "kit/control/rdisablebutton.h"

namespace {

// The button is adopted before a test makes its entry, because the entry already sets the button's
// state while it is being built, before a key arrives. The entry finds the button by the name in
// its disable setting.
class RTextEditDisableTest : public ::testing::Test {
protected:
    void SetUp() override {
        modal = env.PushDialog();
        button = new RDisableButton;
        button->SetName("ok");
        modal->AdoptChild(button, true);
    }
    RTextEditDisable* Make(const std::string& initial) {
        RTextEditDisable* entry = new RTextEditDisable;
        modal->AdoptChild(entry, true);
        // The initial text is pasted into a quoted Lua string, so a quote or backslash in it would
        // change or break the style.
        TWindowStyle& s =
            env.Style("{ x = 0, y = 40, w = 200, h = 20, disable = 'ok', label = '" + initial + "' }");
        entry->Init(s);
        entry->PostChildrenInit(s);
        return entry;
    }
    TWidgetEnv env;
    TModalWindow* modal = nullptr;
    RDisableButton* button = nullptr;
};

// A key for the entry: a typed character or a key code.
struct TKey {
    // Selects the handler: kChar goes to OnChar, kKeyDown to OnKeyDown.
    enum { kChar, kKeyDown } how;
    char code;
};

TEST_F(RTextEditDisableTest, TheButtonFollowsTheTextEachKeyLeaves) {
    // Backspace arrives as character 8, while the arrows and Delete arrive as key codes, so the
    // two ways of deleting text take different paths through the entry.
    const TKey backspace{TKey::kChar, 8}, left{TKey::kKeyDown, TEvent::kLeft},
        right{TKey::kKeyDown, TEvent::kRight}, del{TKey::kKeyDown, static_cast<char>(TEvent::kDelete)};
    const struct {
        const char* initial;
        std::vector<TKey> keys;
        bool disabled;
        const char* text;
    } cases[] = {
        {"A", {}, false, "A"},  // a pre-filled one-letter name starts enabled
        {"", {}, true, ""},
        {"  ", {}, true, "  "},
        {"A", {backspace}, true, ""},
        {"A", {backspace, {TKey::kChar, 'B'}}, false, "B"},
        {"", {{TKey::kChar, ' '}}, true, " "},
        {"", {{TKey::kChar, 'x'}}, false, "x"},
        {"A", {left}, false, "A"},  // a caret move changes nothing
        {"A", {left, right}, false, "A"},
        {"A", {left, backspace}, false, "A"},  // nothing before the caret to delete
        {"A", {left, del}, true, ""},          // Delete empties it without asking KeyHit
        {"AB", {backspace}, false, "A"},
        {" A", {backspace}, true, " "},
    };
    // All cases share one button, which keeps the state the previous case left. The expected
    // states alternate, so an entry that failed to set the button would show: the empty text in
    // the second case must disable what \"A\" left enabled.
    for (const auto& c : cases) {
        RTextEditDisable* entry = Make(c.initial);
        for (const TKey& k : c.keys) {
            if (k.how == TKey::kChar) {
                entry->OnChar(k.code);
            } else {
                entry->OnKeyDown(k.code, 0);
            }
        }
        EXPECT_EQ(std::string(entry->GetText().c_str()), c.text) << "'" << c.initial << "'";
        EXPECT_EQ(button->IsDisabled(), c.disabled)
            << "'" << c.initial << "' after " << c.keys.size() << " keys";
        // Taking the entry out before deleting it leaves the dialog without a dead child and the
        // next case with a single entry driving the button.
        modal->OrphanChild(entry);
        delete entry;
    }
}

TEST_F(RTextEditDisableTest, AFullEntryRefusesTheKeyAndKeepsTheButton) {
    // Ten letters fill the limit exactly, so the eleventh is dropped and the text the button
    // depends on stays as it was.
    RTextEditDisable* entry = Make("ABCDEFGHIJ");  // the default 10 bytes
    EXPECT_FALSE(button->IsDisabled());
    entry->OnChar('K');
    EXPECT_EQ(std::string(entry->GetText().c_str()), "ABCDEFGHIJ");
    EXPECT_FALSE(button->IsDisabled());
}

TEST_F(RTextEditDisableTest, ANameThatMatchesNoDisableButtonChangesNothing) {
    // Renaming comes before Make, so the lookup for 'ok' fails from the start. The empty text
    // would otherwise have disabled the button.
    button->SetName("something else");
    RTextEditDisable* entry = Make("");
    EXPECT_FALSE(button->IsDisabled());
    EXPECT_EQ(entry->FindButton(), nullptr);
    entry->OnChar('x');
    EXPECT_FALSE(button->IsDisabled());
}

}  // namespace
