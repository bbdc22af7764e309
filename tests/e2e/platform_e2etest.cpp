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

TEST(PlatformE2E, WindowClickFullScreenAndCloseBox) {
    TE2EProgram program;
    ASSERT_TRUE(program.Start(GK_E2E_PLATFORM_PROGRAM, {}, "platform_program.log"));
    ASSERT_TRUE(program.WaitForWindow("Platform check")) << program.Log();
    ASSERT_TRUE(program.WaitForLog("e2e: ready")) << program.Log();
    EXPECT_NE(program.Log().find("chocshop, version 1.0."), std::string::npos) << program.Log();

    // Windowed: 800 x 600, centred on the 1280 x 720 screen.
    int x = 0, y = 0, width = 0, height = 0;
    ASSERT_TRUE(program.Geometry(&x, &y, &width, &height));
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
    EXPECT_EQ(x, (1280 - 800) / 2);
    EXPECT_EQ(y, (720 - 600) / 2);
    TScreenShot shot = program.GrabUntil(
        [&](const TScreenShot& s) { return s.Share(x + 300, y + 200, x + 500, y + 400, kRed) > 0.99; });
    EXPECT_GT(shot.Share(x, y, x + 800, y + 200, kBlue), 0.99);  // the screen above the square
    EXPECT_GT(shot.Share(x + 300, y + 200, x + 500, y + 400, kRed), 0.99);
    EXPECT_LT(shot.Share(0, 0, x, 720, kBlue), 0.01);  // nothing drawn beside the window
    Keep(shot, "windowed");

    // A click on the square turns it green.
    ASSERT_TRUE(program.ClickAt(x + 400, y + 300));
    ASSERT_TRUE(program.WaitForLog("e2e: clicked at")) << program.Log();
    shot = program.GrabUntil(
        [&](const TScreenShot& s) { return s.Share(x + 300, y + 200, x + 500, y + 400, kGreen) > 0.99; });
    EXPECT_GT(shot.Share(x + 300, y + 200, x + 500, y + 400, kGreen), 0.99);
    EXPECT_GT(shot.Share(x, y + 450, x + 800, y + 600, kBlue), 0.99);
    Keep(shot, "clicked");

    // Alt+Return: full screen, the 800 x 600 picture scaled to 960 x 720
    // between black bars of 160 pixels.
    ASSERT_TRUE(program.Key("alt+Return"));
    ASSERT_TRUE(program.WaitForLog("e2e: full screen 1")) << program.Log();
    shot = program.GrabUntil([&](const TScreenShot& s) {
        return s.Share(160, 0, 1120, 200, kBlue) > 0.99 && s.Share(0, 0, 150, 720, 0x000000) > 0.99;
    });
    EXPECT_GT(shot.Share(170, 10, 1110, 230, kBlue), 0.99);
    EXPECT_GT(shot.Share(0, 0, 158, 720, 0x000000), 0.99);
    EXPECT_GT(shot.Share(1122, 0, 1280, 720, 0x000000), 0.99);
    // The square: game (300, 200)-(500, 400) is screen (520, 240)-(760, 480).
    EXPECT_GT(shot.Share(525, 245, 755, 475, kGreen), 0.99);
    Keep(shot, "fullscreen");
    // A click maps back to game pixels: the centre of the screen is (400, 300).
    ASSERT_TRUE(program.ClickAt(640, 360));
    ASSERT_TRUE(program.WaitForLog("e2e: clicked at", 1)) << program.Log();
    EXPECT_NE(program.Log().find("e2e: clicked at 100,100"), std::string::npos) << program.Log();
    shot = program.GrabUntil([](const TScreenShot& s) { return s.Share(525, 245, 755, 475, kRed) > 0.99; });
    EXPECT_GT(shot.Share(525, 245, 755, 475, kRed), 0.99);
    Keep(shot, "fullscreen-clicked");

    // And back to the window.
    ASSERT_TRUE(program.Key("alt+Return"));
    ASSERT_TRUE(program.WaitForLog("e2e: full screen 0")) << program.Log();
    shot = program.GrabUntil([&](const TScreenShot& s) { return s.Share(0, 0, 200, 720, kBlue) < 0.01; });
    ASSERT_TRUE(program.Geometry(&x, &y, &width, &height));
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
    EXPECT_LT(shot.Share(0, 0, x, 720, kBlue), 0.01);
    EXPECT_GT(shot.Share(x + 300, y + 200, x + 500, y + 400, kRed), 0.99);
    Keep(shot, "windowed-again");

    // The close box: one quit request, a clean end with status 0.
    ASSERT_TRUE(program.CloseBox());
    EXPECT_EQ(program.WaitForExit(), 0) << program.Log();
    EXPECT_EQ(program.CountInLog("e2e: quit requested"), 1) << program.Log();
    EXPECT_NE(program.Log().find("e2e: done"), std::string::npos) << program.Log();
}

}  // namespace
