// The real program under the X server: the window, a click, full screen and
// back with Alt+Return, and the close box ending the run cleanly.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "e2e/support/e2eprogram.h"

namespace {

const uint32_t kBlue = 0x0000FF;
const uint32_t kRed = 0xFF0000;
const uint32_t kGreen = 0x00FF00;

// Saves the screen beside the test's log when a check about it failed, or
// always when GK_E2E_SHOTS is set (to look at).
void Keep(const TScreenShot& shot, const std::string& name) {
    if (::testing::Test::HasFailure() || std::getenv("GK_E2E_SHOTS")) shot.SavePng(name + ".png");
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

TEST(PlatformE2E, WindowClickFullScreenAndCloseBox) {
    TE2EProgram program;
    ASSERT_TRUE(program.Start(GK_E2E_PLATFORM_PROGRAM, {}, "platform_program.log"));
    ASSERT_TRUE(program.WaitForWindow("Platform check")) << program.Log();
    ASSERT_TRUE(program.WaitForLog("e2e: ready")) << program.Log();
    EXPECT_NE(program.Log().find("chocshop, version 1.0."), std::string::npos) << program.Log();

    // Windowed: 800 x 600, centred on the 1280 x 720 screen.
    const int x = (1280 - 800) / 2, y = (720 - 600) / 2;
    EXPECT_TRUE(program.WaitForGeometry(x, y, 800, 600)) << Where(program);
    ExpectScreen(program,
                 {Mostly("the screen above the square", x, y, x + 800, y + 200, kBlue),
                  Mostly("the square", x + 300, y + 200, x + 500, y + 400, kRed),
                  Hardly("beside the window", 0, 0, x, 720, kBlue)},
                 "windowed");

    // A click on the square turns it green.
    ASSERT_TRUE(program.ClickAt(x + 400, y + 300));
    ASSERT_TRUE(program.WaitForLog("e2e: clicked at 100,100")) << program.Log();
    ExpectScreen(program,
                 {Mostly("the square", x + 300, y + 200, x + 500, y + 400, kGreen),
                  Mostly("the screen below the square", x, y + 450, x + 800, y + 600, kBlue)},
                 "clicked");

    // Alt+Return: full screen, the 800 x 600 picture scaled to 960 x 720
    // between black bars of 160 pixels. The square: game (300, 200)-(500,
    // 400) is screen (520, 240)-(760, 480).
    ASSERT_TRUE(program.Key("alt+Return"));
    ASSERT_TRUE(program.WaitForLog("e2e: full screen 1")) << program.Log();
    EXPECT_TRUE(program.WaitForGeometry(0, 0, 1280, 720)) << Where(program);
    ExpectScreen(program,
                 {Mostly("the scaled screen above the square", 170, 10, 1110, 230, kBlue),
                  Mostly("the left bar", 0, 0, 158, 720, 0x000000),
                  Mostly("the right bar", 1122, 0, 1280, 720, 0x000000),
                  Mostly("the scaled square", 525, 245, 755, 475, kGreen)},
                 "fullscreen");
    // A click maps back to game pixels: the centre of the screen is (400,
    // 300), the square's (100, 100).
    ASSERT_TRUE(program.ClickAt(640, 360));
    ASSERT_TRUE(program.WaitForLog("e2e: clicked at 100,100", 1)) << program.Log();
    ExpectScreen(program,
                 {Mostly("the scaled square", 525, 245, 755, 475, kRed),
                  Mostly("the left bar", 0, 0, 158, 720, 0x000000)},
                 "fullscreen-clicked");

    // And back to the window. Until its next frame the window shows the
    // top left of the last full-screen one, so the whole picture is waited
    // for at the window's place.
    ASSERT_TRUE(program.Key("alt+Return"));
    ASSERT_TRUE(program.WaitForLog("e2e: full screen 0")) << program.Log();
    EXPECT_TRUE(program.WaitForGeometry(x, y, 800, 600)) << Where(program);
    ExpectScreen(program,
                 {Mostly("the screen above the square", x, y, x + 800, y + 200, kBlue),
                  Mostly("the square", x + 300, y + 200, x + 500, y + 400, kRed),
                  Hardly("beside the window", 0, 0, x, 720, kBlue),
                  Hardly("below the window", 0, y + 600, 1280, 720, kBlue)},
                 "windowed-again");

    // The close box: one quit request, a clean end with status 0.
    ASSERT_TRUE(program.CloseBox());
    EXPECT_EQ(program.WaitForExit(), 0) << program.Log();
    EXPECT_EQ(program.CountInLog("e2e: quit requested"), 1) << program.Log();
    EXPECT_EQ(program.CountInLog("e2e: clicked at 100,100"), 2) << program.Log();
    EXPECT_NE(program.Log().find("e2e: done"), std::string::npos) << program.Log();
}

}  // namespace
