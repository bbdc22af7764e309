// The special stations in the game on its production data, with their
// upgrades owned (stations_program.cpp): a new profile by clicks, Play,
// and the shop of level 1 shows the display case against the right wall,
// the conveyor belt between the rows of tables and the disposal, and a
// click on the disposal walks the shopkeeper to it (its point in front).
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "e2e/support/e2eprogram.h"

namespace {

// The stations' own colours (their pictures): the display case's cabinet,
// the belt's band and the bin; the shopkeeper's shirt.
const uint32_t kCabinet = 0x6B3F22;
const uint32_t kBelt = 0x7A746C;
const uint32_t kBin = 0xC9E2C1;
const uint32_t kShirt = 0x4F7FB0;

void Wait(int ms) { usleep(static_cast<useconds_t>(ms) * 1000); }

std::vector<TShareCheck> StationChecks(int x, int y) {
    return {Mostly("the display case's cabinet", x + 714, y + 255, x + 718, y + 280, kCabinet),
            Mostly("the belt's band at its crest", x + 440, y + 322, x + 470, y + 326, kBelt, 0.85),
            Mostly("the disposal's bin", x + 744, y + 420, x + 749, y + 445, kBin)};
}

TEST(StationsE2E, TheSpecialStationsStandInTheShop) {
    char dir[] = "/tmp/stations_e2e.XXXXXX";
    ASSERT_TRUE(mkdtemp(dir));
    const std::string home = dir;
    TE2EProgram program;
    ASSERT_TRUE(program.Start(GK_E2E_STATIONS, {"--windowed"}, "stations_e2e.log",
                              {"CHOCSHOP_DATA=" GK_E2E_CHOCSHOP_DATA, "HOME=" + home,
                               "XDG_DATA_HOME=" + home + "/data", "XDG_CONFIG_HOME=" + home + "/config"}));
    ASSERT_TRUE(program.WaitForWindow("Chocolate Shop")) << program.Log();
    const int x = (1280 - 800) / 2, y = (720 - 600) / 2;
    ASSERT_TRUE(program.WaitForGeometry(x, y, 800, 600));
    Wait(1500);
    ASSERT_TRUE(program.Key("space"));  // the title screen
    Wait(1000);
    ASSERT_TRUE(program.ClickAt(x + 400, y + 164));  // Play without a profile: a new one
    Wait(1000);
    ASSERT_TRUE(program.ClickAt(x + 400, y + 272));
    for (const char* key : {"B", "e", "a"}) {
        ASSERT_TRUE(program.Key(key));
        Wait(150);
    }
    ASSERT_TRUE(program.ClickAt(x + 310, y + 361));
    Wait(1000);
    ASSERT_TRUE(program.ClickAt(x + 400, y + 164));  // Play
    const std::vector<TShareCheck> checks = StationChecks(x, y);
    TScreenShot shot = program.GrabUntil(checks);
    shot.SavePng("stations_e2e_shop.png");
    EXPECT_TRUE(AllHold(shot, checks)) << Failures(shot, checks);

    // The pointer comes to the bin before the button goes down, as a
    // player's does (the scene finds the sprite under the pointer at its
    // next update).
    Wait(1000);
    ASSERT_TRUE(program.MoveTo(x + 752, y + 430));
    Wait(500);
    ASSERT_TRUE(program.ClickAt(x + 752, y + 430));
    const std::vector<TShareCheck> arrived = {
        Mostly("the shopkeeper's shirt at the disposal", x + 712, y + 388, x + 724, y + 408, kShirt, 0.6)};
    shot = program.GrabUntil(arrived, 15000);
    shot.SavePng("stations_e2e_disposal.png");
    EXPECT_TRUE(AllHold(shot, arrived)) << Failures(shot, arrived);
    EXPECT_TRUE(program.IsRunning());
}

}  // namespace
