// The game's own scripts (data/scripts) on the real start-up, without a
// display: the title gives way to the start screen on a click, a new
// player is made with a typed name (an empty or taken name is refused), a
// player is chosen, the close request asks first and a confirmation ends
// the program, and the pause dialog resumes the level.
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "core/asset/assetmap.h"
#include "core/ui/button.h"
#include "core/ui/modalwindow.h"
#include "core/ui/textedit.h"
#include "core/ui/windowmanager.h"
#include "game/app/gamemain.h"
#include "game/app/tsettings.h"
#include "game/support/gametestenv.h"

namespace {

// Reads a file from the data folder of the source tree, in binary so line ends stay as stored. A
// file that can't be opened gives an empty string and no error here.
std::string Source(const std::string& name) {
    std::ifstream in(std::string(GK_SOURCE_DIR) + "/data/" + name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Each test gets its own started game. Helpers feed it events and button commands, then run frames
// so the scripts can react before the test looks at the window stack.
class ScreenFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scripts must be in the asset folder before GameStartUp. Only scripts are copied, so
        // string lookups find no text.
        for (const char* script : {"scripts/mainloop.lua", "scripts/quitverify.lua", "scripts/pause.lua"}) {
            g.WriteAsset(script, Source(script));
        }
        GameStartUp(&textures, "--windowed");
        Frames(5);
    }
    void TearDown() override { GameTeardown(); }

    TWindowManager* WM() { return g.env.Manager(); }
    // Without a modal window this gives "", so a comparison fails with a readable message instead
    // of following a null pointer.
    std::string Top() {
        TModalWindow* top = WM()->GetTopModalWindow();
        return top ? top->GetName().c_str() : "";
    }
    // `count` frames of 16 ms through the game's own event handling.
    void Frames(int count) {
        // The clock moves first; then a default-constructed event gives the game's handler its
        // turn in that frame.
        for (int i = 0; i < count; ++i) {
            g.Tick(16);
            TEvent idle;
            GameHandleEvent(&idle);
        }
    }
    // The key or flag comes last here but second in the TEvent constructor. Position defaults to
    // 0,0 for events that have none.
    void Event(TEvent::EEventCode type, int x = 0, int y = 0, int code = 0) {
        TEvent event(type, code, x, y, 0);
        GameHandleEvent(&event);
        Frames(2);
    }
    // A press of the named button of the top dialog, as a click runs it.
    bool Press(const char* name) {
        // Only the top dialog is searched. False means no dialog, no child of that name, or a
        // child that is no TButton; true says only that the command ran, so tests check a refusal
        // through Top().
        TModalWindow* top = WM()->GetTopModalWindow();
        TWindow* found = top ? top->GetChildWindow(str(name), -1) : nullptr;
        TButton* button = found ? found->GetCast<TButton>() : nullptr;
        if (!button) {
            return false;
        }
        // Runs the command directly, with no mouse position, then gives the scripts 15 frames (240
        // ms) to open or close dialogs.
        button->DoCommand();
        Frames(15);
        return true;
    }
    // Replaces the whole text of the entry, so a second call needs no clearing. A failed ASSERT_NE
    // leaves only this helper; the test body goes on.
    void Type(const char* entry, const char* text) {
        TWindow* found = WM()->GetTopModalWindow()->GetChildWindow(str(entry), -1);
        ASSERT_NE(found, nullptr) << entry;
        found->GetCast<TTextEdit>()->SetText(str(text));
    }
    // The name is pasted into a single-quoted Lua string, so it must hold no quote or backslash.
    std::string Label(const char* name) { return LuaEval(g.L(), std::string("GetLabel('") + name + "')"); }

    // Declared before textures, so it is destroyed after it; GameTeardown has run before either
    // goes.
    GameTestEnv g;
    TAssetMap textures;
};

TEST_F(ScreenFlowTest, TitleThenStartScreenAndNewPlayers) {
    EXPECT_EQ(Top(), "title");
    Event(TEvent::kMouseDown, 400, 300);
    Event(TEvent::kMouseUp, 400, 300);
    Frames(10);
    ASSERT_EQ(Top(), "start");
    EXPECT_EQ(Label("start_welcome"), "#####") << "the test's data has no strings";

    ASSERT_TRUE(Press("start_new_player"));
    ASSERT_EQ(Top(), "newplayer");
    ASSERT_TRUE(Press("newplayer_ok"));
    EXPECT_EQ(Top(), "newplayer") << "an empty name is refused";
    Type("newplayer_name", "  Ann ");
    ASSERT_TRUE(Press("newplayer_ok"));
    EXPECT_EQ(Top(), "start");
    ASSERT_EQ(gSettings->GetNumUsers(), 1);
    EXPECT_EQ(std::string(gSettings->GetCurrentUserName().c_str()), "Ann") << "trimmed";

    // The dialog stays open after the refusal, so the next name is typed into the same one. Bob
    // then becomes profile 1, behind Ann at 0.
    ASSERT_TRUE(Press("start_new_player"));
    Type("newplayer_name", "Ann");
    ASSERT_TRUE(Press("newplayer_ok"));
    EXPECT_EQ(Top(), "newplayer") << "a name in use is refused";
    Type("newplayer_name", "Bob");
    ASSERT_TRUE(Press("newplayer_ok"));
    EXPECT_EQ(gSettings->GetCurrentUser(), 1);

    ASSERT_TRUE(Press("start_choose_player"));
    ASSERT_EQ(Top(), "chooseplayer");
    EXPECT_EQ(gSettings->GetCurrentUser(), 1) << "listing the players keeps the current one";
    // The number in the button's name is the profile index: 0 is Ann.
    ASSERT_TRUE(Press("chooseplayer_0"));
    EXPECT_EQ(Top(), "start");
    EXPECT_EQ(std::string(gSettings->GetCurrentUserName().c_str()), "Ann");

    ASSERT_TRUE(Press("start_new_player"));
    ASSERT_TRUE(Press("newplayer_cancel"));
    EXPECT_EQ(Top(), "start");
    EXPECT_EQ(gSettings->GetNumUsers(), 2);
}

TEST_F(ScreenFlowTest, TheCloseBoxAsksAndAConfirmationEndsTheProgram) {
    // A key press leaves the title screen just as a click does.
    Event(TEvent::kKeyDown, 0, 0, 'A');
    Event(TEvent::kKeyUp, 0, 0, 'A');
    Frames(10);
    ASSERT_EQ(Top(), "start");
    Event(TEvent::kQuitRequest);
    Frames(10);
    ASSERT_TRUE(Press("quitverify_no"));
    EXPECT_EQ(Top(), "start");
    EXPECT_FALSE(g.Platform().IsExitRequested());

    // Two requests before an answer must not stack two questions; the depth taken below includes
    // the open dialog and has to shrink after one answer.
    Event(TEvent::kQuitRequest);
    Event(TEvent::kQuitRequest);
    Frames(10);
    ASSERT_NE(WM()->GetTopModalWindow()->GetChildWindow(str("quitverify_yes"), -1), nullptr);
    const size_t depth = WM()->GetModalStack().size();
    ASSERT_TRUE(Press("quitverify_yes"));
    EXPECT_TRUE(gSettings->AreQuitting());
    EXPECT_TRUE(g.Platform().IsExitRequested());
    EXPECT_LT(WM()->GetModalStack().size(), depth) << "one dialog only, and it closed";
    // The exit request puts a kQuit event in the platform's queue. GameHandleEvent answers it with
    // false, the sign that the program is to end.
    TEvent quit;
    g.Platform().GetEvent(&quit);
    EXPECT_EQ(quit.type, TEvent::kQuit);
    EXPECT_FALSE(GameHandleEvent(&quit));

    Event(TEvent::kQuitRequest);
    EXPECT_EQ(WM()->GetTopModalWindow()->GetChildWindow(str("quitverify_yes"), -1), nullptr)
        << "quitting: no second question";
}

TEST_F(ScreenFlowTest, ThePauseDialogResumesTheLevel) {
    // The flag alone makes the game count as inside a level; no level is loaded. Opening the pause
    // dialog clears it and resuming sets it again.
    gSettings->InsideGame(true);
    Event(TEvent::kKeyDown, 0, 0, TEvent::kEscape);
    Frames(10);
    ASSERT_NE(WM()->GetTopModalWindow()->GetChildWindow(str("pause_resume"), -1), nullptr);
    EXPECT_FALSE(gSettings->AreInsideGame());
    ASSERT_TRUE(Press("pause_resume"));
    EXPECT_TRUE(gSettings->AreInsideGame());
    EXPECT_EQ(WM()->GetTopModalWindow()->GetChildWindow(str("pause_resume"), -1), nullptr);

    // An activate event with code 0 brings up the same pause dialog as Escape did.
    Event(TEvent::kActivate, 0, 0, 0);
    Frames(10);
    ASSERT_TRUE(Press("pause_menu"));
    // Every dialog above the root screen closed, the start screen with them;
    // the flow makes its start screen again and goes on from there.
    Frames(10);
    EXPECT_EQ(WM()->GetModalStack().size(), 2u) << "the root screen and the start screen";
    EXPECT_EQ(Top(), "start");
    EXPECT_NE(WM()->GetTopModalWindow()->GetChildWindow(str("start_play"), -1), nullptr);
    EXPECT_TRUE(Press("start_sound")) << "the new start screen takes presses";
}

}  // namespace
