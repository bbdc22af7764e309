// The game under the X server, as a player meets it: the title screen, a
// click to the start screen, a profile made with clicks and typed text, full
// screen and back with Alt+Return, and the close box asking first, with a
// confirmation ending the run with status 0; a second run finds the profile
// again. The real chocshop runs the game's own scripts (data/scripts) with
// the kit's face, over pictures of flat colours made here, so every screen
// can be told apart by its colours; --windowed puts it in a window.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/files/file.h"
#include "core/files/filesystem.h"
#include "core/files/prefs.h"
#include "core/platform/buildconfig.h"
#include "core/platform/platform.h"
#include "e2e/support/e2eprogram.h"
#include "gklib/support/imagewriter.h"

namespace {

// The game window, centred on the 1280 x 720 screen.
const int kX = (1280 - 800) / 2;
const int kY = (720 - 600) / 2;

const uint32_t kTitleBrown = 0x5A2D12;
const uint32_t kButtonBlue = 0x3C8CDC;
const uint32_t kPressedBlue = 0x2860A0;
const uint32_t kCream = 0xF5E6C8;
const uint32_t kWhite = 0xFFFFFF;
const uint32_t kBlack = 0x000000;

void Keep(const TScreenShot& shot, const std::string& name) {
    if (::testing::Test::HasFailure() || std::getenv("GK_E2E_SHOTS")) shot.SavePng(name + ".png");
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    return static_cast<bool>(out);
}

// The strings file of the texts the scripts show (spreadsheet XML).
std::string Strings() {
    const char* const rows[][2] = {
        {"app_title", "Chocolate Shop"},
        {"title_click", "Click to begin"},
        {"start_welcome", "Welcome, %1%!"},
        {"start_no_player", "Welcome!"},
        {"start_new_player", "New player"},
        {"start_choose_player", "Choose player"},
        {"start_fullscreen", "Full screen"},
        {"start_sound", "Sound"},
        {"start_quit", "Quit"},
        {"newplayer_prompt", "Type your name:"},
        {"newplayer_ok", "OK"},
        {"newplayer_cancel", "Cancel"},
        {"newplayer_empty", "Type a name."},
        {"newplayer_taken", "Taken."},
        {"chooseplayer_prompt", "Who?"},
        {"chooseplayer_cancel", "Cancel"},
        {"quitverify_question", "Quit?"},
        {"quitverify_yes", "Quit"},
        {"quitverify_no", "Stay"},
        {"pause_title", "Paused"},
        {"pause_resume", "Resume"},
        {"pause_menu", "Menu"},
    };
    std::string xml = "<Workbook><Worksheet><Table>";
    for (const auto& row : rows) {
        xml += std::string("<Row><Cell><Data>") + row[0] + "</Data></Cell><Cell><Data>" + row[1] +
               "</Data></Cell></Row>";
    }
    return xml + "</Table></Worksheet></Workbook>";
}

// The program's resources folder: the scripts of data/scripts, the kit's
// face as the build made it, the strings and flat pictures of the names the
// scripts use. Its absolute path ("" when it could not be made).
std::string MakeResources() {
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd)) return "";
    const std::string root = std::string(cwd) + "/resources";
    const std::string assets = root + "/assets";
    for (const std::string& dir :
         {root, assets, assets + "/scripts", assets + "/fonts", assets + "/strings", assets + "/strings/en",
          assets + "/ui", assets + "/ui/buttons", assets + "/ui/backgrounds", assets + "/cursor"}) {
        mkdir(dir.c_str(), 0755);
    }
    bool ok = true;
    for (const char* script : {"mainloop.lua", "quitverify.lua", "pause.lua"}) {
        const std::string text = ReadFile(std::string(GK_SOURCE_DIR) + "/data/scripts/" + script);
        ok = ok && !text.empty() && WriteFile(assets + "/scripts/" + script, text);
    }
    const std::string face = ReadFile(std::string(GK_DATA_DIR) + "/assets/fonts/myriad_pro.mvec");
    ok = ok && !face.empty() && WriteFile(assets + "/fonts/myriad_pro.mvec", face);
    ok = ok && WriteFile(assets + "/strings/en/strings.xml", Strings()) &&
         WriteFile(assets + "/strings.xml", Strings()) &&
         WriteFile(assets + "/ui/backgrounds/title.png", MakeSolidPng(800, 600, kTitleBrown)) &&
         WriteFile(assets + "/ui/backgrounds/split9_dialog_small.png", MakeSolidPng(96, 96, kCream)) &&
         WriteFile(assets + "/ui/buttons/oval_lt_blue_up.png", MakeSolidPng(180, 56, kButtonBlue)) &&
         WriteFile(assets + "/ui/buttons/oval_lt_blue_down.png", MakeSolidPng(180, 56, kPressedBlue)) &&
         WriteFile(assets + "/cursor/chocolate_cursor_2.png", MakeSolidPng(8, 8, 0x804020));
    return ok ? root : "";
}

// A share check in game coordinates.
TShareCheck Game(const std::string& what, int left, int top, int right, int bottom, uint32_t rgb,
                 double atLeast = 0.97) {
    return Mostly(what, kX + left, kY + top, kX + right, kY + bottom, rgb, atLeast);
}

// The title: the shop front's brown over the whole window but its caption.
std::vector<TShareCheck> TitleScreen() {
    return {Game("the title above its caption", 0, 0, 800, 540, kTitleBrown),
            Hardly("beside the window", 0, 0, kX - 2, 720, kTitleBrown)};
}

// The start screen: the frame (cream) in the middle, its five blue buttons.
std::vector<TShareCheck> StartScreen() {
    return {Game("the frame left of the buttons", 246, 160, 300, 480, kCream),
            Game("the frame right of the buttons", 500, 160, 554, 480, kCream),
            Game("the first button's left end", 312, 168, 340, 218, kButtonBlue),
            Game("the last button's left end", 312, 432, 340, 482, kButtonBlue),
            Hardly("the title's own brown beside the frame", 20, 20, 200, 580, kTitleBrown)};
}

// The new player's dialog: its frame and the white entry over the start
// screen, which shows through the dialog's dim (0.35).
std::vector<TShareCheck> NameDialog() {
    return {Game("the name dialog's frame", 210, 190, 590, 250, kCream),
            Game("the name entry", 244, 254, 256, 290, kWhite),
            Game("the start screen's frame below, dimmed", 246, 440, 300, 480, 0x9F9682)};
}

// The quit question's frame, between the start screen's buttons.
std::vector<TShareCheck> QuitDialog() {
    return {Game("the question's frame", 200, 216, 600, 240, kCream),
            Game("its first answer's left end", 212, 308, 240, 358, kButtonBlue)};
}

TScreenShot ExpectScreen(const TE2EProgram& game, const std::vector<TShareCheck>& checks,
                         const std::string& name) {
    TScreenShot shot = game.GrabUntil(checks);
    EXPECT_TRUE(AllHold(shot, checks)) << name << ":\n" << Failures(shot, checks);
    Keep(shot, name);
    return shot;
}

bool Click(TE2EProgram& game, int x, int y) {
    const bool clicked = game.ClickAt(kX + x, kY + y);
    // The game's pointer is drawn where the mouse is: out of the way of the
    // checks.
    game.MoveTo(kX + 790, kY + 5);
    return clicked;
}

// What the preference file holds after a run, read as the game reads it.
struct TStoredPrefs {
    int users = -1;
    int current = -2;
    int fullScreen = -2;
    std::string firstName;
};

TStoredPrefs ReadPrefs() {
    TPlatform::SetConfig(str(TPlatform::kEncryptionKey), str(GK_ENCRYPTION_KEY));
    TFile::mUserDir = gkGetUserFolder(str("ChocShop"));
    TStoredPrefs stored;
    TPrefs prefs(false);
    stored.users = prefs.GetNumUsers();
    stored.current = prefs.GetInt(str("curuser"), -2, -1);
    stored.fullScreen = prefs.GetInt(str("fullscreen"), -2, -1);
    stored.firstName = prefs.GetStr(str("name"), str(), 0).c_str();
    TFile::mUserDir = str();
    return stored;
}

bool StartGame(TE2EProgram& game, const std::string& resources, const std::string& log) {
    return game.Start(GK_E2E_GAME_PROGRAM, {"--windowed"}, log, {"CHOCSHOP_DATA=" + resources}) &&
           game.WaitForWindow("Chocolate Shop");
}

// The close box, the question, the confirmation: a clean end.
void QuitByCloseBox(TE2EProgram& game, const std::string& name) {
    ASSERT_TRUE(game.CloseBox());
    ExpectScreen(game, QuitDialog(), name + "-quitverify");
    ASSERT_TRUE(Click(game, 300, 334));
    EXPECT_EQ(game.WaitForExit(), 0) << game.Log();
}

TEST(GameE2E, TitleStartScreenProfileFullScreenAndQuit) {
    const std::string resources = MakeResources();
    ASSERT_FALSE(resources.empty());
    {
        TE2EProgram game;
        ASSERT_TRUE(StartGame(game, resources, "game_first.log")) << game.Log();
        EXPECT_TRUE(game.WaitForGeometry(kX, kY, 800, 600)) << "--windowed";
        game.MoveTo(kX + 790, kY + 5);
        ExpectScreen(game, TitleScreen(), "title");

        ASSERT_TRUE(Click(game, 400, 300));
        std::vector<TShareCheck> nobody = StartScreen();
        nobody.push_back(Game("the short welcome of no player", 326, 100, 346, 130, kCream, 1.0));
        ExpectScreen(game, nobody, "start");

        // New player: the name typed, Return presses OK.
        ASSERT_TRUE(Click(game, 400, 194));
        ExpectScreen(game, NameDialog(), "newplayer");
        for (const char* key : {"shift+a", "n", "n", "Return"}) {
            ASSERT_TRUE(game.Key(key)) << key;
        }
        ExpectScreen(game, StartScreen(), "start-with-ann");

        // Alt+Return: full screen (the whole 1280 x 720 screen), then back.
        ASSERT_TRUE(game.Key("alt+Return"));
        EXPECT_TRUE(game.WaitForGeometry(0, 0, 1280, 720));
        ExpectScreen(game,
                     {Mostly("the scaled frame", 160 + 300, 200, 160 + 360, 560, kCream),
                      Mostly("the left bar", 0, 0, 150, 720, kBlack)},
                     "fullscreen");
        ASSERT_TRUE(game.Key("alt+Return"));
        EXPECT_TRUE(game.WaitForGeometry(kX, kY, 800, 600));
        ExpectScreen(game, StartScreen(), "windowed-again");

        QuitByCloseBox(game, "first");
    }
    TStoredPrefs stored = ReadPrefs();
    EXPECT_EQ(stored.users, 1);
    EXPECT_EQ(stored.firstName, "Ann");
    EXPECT_EQ(stored.current, 0);
    EXPECT_EQ(stored.fullScreen, 0) << "the last Alt+Return left it windowed";

    // A second run: the profile is there and current; the start screen shows
    // its welcome; quitting still asks.
    {
        TE2EProgram game;
        ASSERT_TRUE(StartGame(game, resources, "game_second.log")) << game.Log();
        game.MoveTo(kX + 790, kY + 5);
        ExpectScreen(game, TitleScreen(), "second-title");
        ASSERT_TRUE(game.Key("space"));
        std::vector<TShareCheck> ann = StartScreen();
        ann.push_back(TShareCheck{"the welcome of the player's name", kX + 326, kY + 100, kX + 346, kY + 130,
                                  kCream, 0.0, 0.95});
        ExpectScreen(game, ann, "second-start");
        QuitByCloseBox(game, "second");
    }
    stored = ReadPrefs();
    EXPECT_EQ(stored.users, 1);
    EXPECT_EQ(stored.firstName, "Ann");
    EXPECT_EQ(stored.current, 0);
}

}  // namespace
