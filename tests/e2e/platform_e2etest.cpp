// The real program under the X server: a screen built by a window script
// (a dialog with one button, from definition tables), a click on the button
// changing what is drawn, full screen and back with Alt+Return (a click
// there reaching the same button), and the close box ending the run
// cleanly.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "e2e/support/e2eprogram.h"
#include "gklib/support/imagewriter.h"

namespace {

const uint32_t kBlue = 0x0000FF;
const uint32_t kYellow = 0xFFFF00;
const uint32_t kRed = 0xFF0000;
const uint32_t kGreen = 0x00FF00;
const uint32_t kBlack = 0x000000;
// The button is where the pointer is: the game's arrow, drawn over it,
// covers about 1 % of it.
const double kUnderThePointer = 0.97;

// Saves the screen beside the test's log when a check about it failed, or
// always when GK_E2E_SHOTS is set (to look at).
void Keep(const TScreenShot& shot, const std::string& name) {
    if (::testing::Test::HasFailure() || std::getenv("GK_E2E_SHOTS")) shot.SavePng(name + ".png");
}

bool WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    return static_cast<bool>(out);
}

bool CopyFile(const std::string& from, const std::string& to) {
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(to, std::ios::binary);
    out << in.rdbuf();
    return in && out;
}

// The program's resources folder: the flow and its dialog from
// tests/e2e/data, and the pictures, made here. Its absolute path.
std::string MakeResources() {
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd)) return "";
    const std::string root = std::string(cwd) + "/resources";
    const std::string assets = root + "/assets";
    mkdir(root.c_str(), 0755);
    mkdir(assets.c_str(), 0755);
    const std::string scripts = std::string(GK_SOURCE_DIR) + "/tests/e2e/data/";
    bool ok = CopyFile(scripts + "screen.lua", assets + "/screen.lua") &&
              CopyFile(scripts + "dialog.lua", assets + "/dialog.lua") &&
              WriteFile(assets + "/blue.png", MakeSolidPng(800, 600, kBlue)) &&
              WriteFile(assets + "/yellow.png", MakeSolidPng(400, 250, kYellow)) &&
              WriteFile(assets + "/red.png", MakeSolidPng(200, 150, kRed)) &&
              WriteFile(assets + "/green.png", MakeSolidPng(200, 150, kGreen));
    return ok ? root : "";
}

// The window's place and size as text, for failure messages.
std::string Where(const TE2EProgram& program) {
    int x = 0, y = 0, width = 0, height = 0;
    if (!program.Geometry(&x, &y, &width, &height)) return "no window";
    return std::to_string(width) + "x" + std::to_string(height) + " at (" + std::to_string(x) + ", " +
           std::to_string(y) + ")";
}

// Waits until the screen shows everything `checks` asks for; fails with
// what is wrong (and keeps the picture) when it does not in time.
TScreenShot ExpectScreen(const TE2EProgram& program, const std::vector<TShareCheck>& checks,
                         const std::string& name) {
    TScreenShot shot = program.GrabUntil(checks);
    EXPECT_TRUE(AllHold(shot, checks)) << name << ":\n" << Failures(shot, checks);
    Keep(shot, name);
    return shot;
}

// The dialog in the window at (x, y): the game's pixels as they are.
std::vector<TShareCheck> Windowed(int x, int y, uint32_t square) {
    return {Mostly("the screen above the dialog", x, y, x + 800, y + 165, kBlue),
            Mostly("the screen below the dialog", x, y + 435, x + 800, y + 600, kBlue),
            Mostly("the panel left of the button", x + 210, y + 185, x + 290, y + 415, kYellow),
            Mostly("the panel right of the button", x + 510, y + 185, x + 590, y + 415, kYellow),
            Mostly("the button", x + 310, y + 235, x + 490, y + 365, square, kUnderThePointer),
            Hardly("beside the window", 0, 0, x, 720, kBlue),
            Hardly("below the window", 0, y + 600, 1280, 720, kBlue)};
}

// The dialog in full screen: game (gx, gy) is screen (160 + 1.2 gx, 1.2 gy)
// between black bars.
std::vector<TShareCheck> FullScreen(uint32_t square) {
    return {Mostly("the scaled screen above the dialog", 172, 12, 1108, 192, kBlue),
            Mostly("the scaled panel left of the button", 412, 222, 508, 498, kYellow),
            Mostly("the scaled button", 532, 282, 748, 438, square, kUnderThePointer),
            Mostly("the left bar", 0, 0, 158, 720, kBlack),
            Mostly("the right bar", 1122, 0, 1280, 720, kBlack)};
}

TEST(PlatformE2E, AScriptedScreenClickFullScreenAndCloseBox) {
    const std::string resources = MakeResources();
    ASSERT_FALSE(resources.empty());
    TE2EProgram program;
    ASSERT_TRUE(
        program.Start(GK_E2E_PLATFORM_PROGRAM, {}, "platform_program.log", {"CHOCSHOP_DATA=" + resources}));
    ASSERT_TRUE(program.WaitForWindow("Platform check")) << program.Log();
    ASSERT_TRUE(program.WaitForLog("e2e: ready")) << program.Log();
    EXPECT_NE(program.Log().find("chocshop, version 1.0."), std::string::npos) << program.Log();
    EXPECT_TRUE(program.WaitForLog("e2e: dialog shows red.png")) << program.Log();

    // Windowed: 800 x 600, centred on the 1280 x 720 screen.
    const int x = (1280 - 800) / 2, y = (720 - 600) / 2;
    EXPECT_TRUE(program.WaitForGeometry(x, y, 800, 600)) << Where(program);
    ExpectScreen(program, Windowed(x, y, kRed), "windowed");

    // A click on the scripted button: the flow opens the dialog again with
    // the other colour.
    ASSERT_TRUE(program.ClickAt(x + 400, y + 300));
    ASSERT_TRUE(program.WaitForLog("e2e: button pressed")) << program.Log();
    EXPECT_TRUE(program.WaitForLog("e2e: dialog shows green.png")) << program.Log();
    ExpectScreen(program, Windowed(x, y, kGreen), "clicked");

    // Alt+Return: full screen, the 800 x 600 picture scaled to 960 x 720
    // between black bars of 160 pixels.
    ASSERT_TRUE(program.Key("alt+Return"));
    ASSERT_TRUE(program.WaitForLog("e2e: full screen 1")) << program.Log();
    EXPECT_TRUE(program.WaitForGeometry(0, 0, 1280, 720)) << Where(program);
    ExpectScreen(program, FullScreen(kGreen), "fullscreen");
    // A click on the button's scaled place reaches it: the centre of the
    // screen is the game's (400, 300).
    ASSERT_TRUE(program.ClickAt(640, 360));
    ASSERT_TRUE(program.WaitForLog("e2e: button pressed", 1)) << program.Log();
    ExpectScreen(program, FullScreen(kRed), "fullscreen-clicked");

    // And back to the window. Until its next frame the window shows the
    // top left of the last full-screen one, so the whole picture is waited
    // for at the window's place.
    ASSERT_TRUE(program.Key("alt+Return"));
    ASSERT_TRUE(program.WaitForLog("e2e: full screen 0")) << program.Log();
    EXPECT_TRUE(program.WaitForGeometry(x, y, 800, 600)) << Where(program);
    ExpectScreen(program, Windowed(x, y, kRed), "windowed-again");

    // The close box: one quit request, a clean end with status 0 (under
    // the sanitizer build, also without a leak).
    ASSERT_TRUE(program.CloseBox());
    EXPECT_EQ(program.WaitForExit(), 0) << program.Log();
    EXPECT_EQ(program.CountInLog("e2e: quit requested"), 1) << program.Log();
    EXPECT_EQ(program.CountInLog("e2e: button pressed"), 2) << program.Log();
    EXPECT_EQ(program.CountInLog("e2e: mouse up at 400,300"), 2) << program.Log();
    EXPECT_NE(program.Log().find("e2e: done"), std::string::npos) << program.Log();
}

}  // namespace
