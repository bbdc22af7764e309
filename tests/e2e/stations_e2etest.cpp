// The special stations in the game on its production data, with their
// upgrades owned (stations_program.cpp): a new profile by clicks, Play,
// and the shop of level 1 shows the display case against the right wall,
// the conveyor belt between the rows of tables and the disposal; a bucket
// made at the mixer goes by clicks into the display case, back into the
// shopkeeper's hands and into the disposal.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "e2e/support/e2eprogram.h"

namespace {

// The stations' own colours (their pictures): the display case's cabinet,
// the belt's band and the bin; the shopkeeper's trousers; a bucket's side.
const uint32_t kCabinet = 0x6B3F22;
const uint32_t kBelt = 0x7A746C;
const uint32_t kBin = 0xC9E2C1;
const uint32_t kTrousers = 0x5B5F70;
const uint32_t kBucket = 0xE8DCCB;

void Wait(int ms) { usleep(static_cast<useconds_t>(ms) * 1000); }

// A player's click: the pointer comes to the point, then the button goes
// down (the scene finds the sprite under the pointer at its next update);
// then the pointer rests on the bare floor at `rest`, so no hover glow
// lightens what the checks look at.
bool Click(TE2EProgram& program, int x, int y, int restX, int restY) {
    if (!program.MoveTo(x, y)) return false;
    Wait(400);
    if (!program.ClickAt(x, y)) return false;
    Wait(300);
    return program.MoveTo(restX, restY);
}

std::vector<TShareCheck> StationChecks(int x, int y) {
    return {Mostly("the display case's cabinet", x + 714, y + 255, x + 718, y + 280, kCabinet),
            Mostly("the belt's band at its crest", x + 340, y + 404, x + 380, y + 408, kBelt, 0.85),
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

    // A bucket from the mixer (its first tank's button: dark chocolate),
    // fetched from the mixer by a click on its body once it is filled (the
    // shopkeeper standing in front of the mixer hides the bucket there), goes
    // into the display case, out of it again and into the disposal. The
    // shop's opening transition holds input back for a moment first.
    Wait(3000);
    ASSERT_TRUE(Click(program, x + 161, y + 82, x + 600, y + 520));
    // The bucket in the shopkeeper's hands: right of his apron, at his
    // foot's x + 15..37 and 85..60 pixels above it.
    const auto inHands = [&](int footX, int footY) {
        return Mostly("the bucket in the shopkeeper's hands", x + footX + 17, y + footY - 82, x + footX + 35,
                      y + footY - 64, kBucket, 0.15);
    };
    const auto handsEmpty = [&](int footX, int footY) {
        return Hardly("the bucket in the shopkeeper's hands", x + footX + 17, y + footY - 82, x + footX + 35,
                      y + footY - 64, kBucket);
    };
    // The mixer's walk point is (175, 300); a click on the body before the
    // bucket is filled does nothing, so it is tried again.
    const std::vector<TShareCheck> carried = {inHands(175, 300)};
    for (int tries = 0; tries < 6 && !AllHold(shot = program.Grab(), carried); ++tries) {
        Wait(2000);
        ASSERT_TRUE(Click(program, x + 124, y + 180, x + 600, y + 520));
        shot = program.GrabUntil(carried, 3000);
    }
    shot.SavePng("stations_e2e_mixer.png");
    EXPECT_TRUE(AllHold(shot, carried)) << Failures(shot, carried);

    // Into the case (its walk point (745, 300) stands in front of it).
    ASSERT_TRUE(Click(program, x + 752, y + 200, x + 600, y + 520));
    const std::vector<TShareCheck> putIn = {
        Mostly("the shopkeeper's trousers at the case", x + 735, y + 275, x + 755, y + 288, kTrousers, 0.3),
        handsEmpty(745, 300)};
    EXPECT_TRUE(AllHold(shot = program.GrabUntil(putIn), putIn)) << Failures(shot, putIn);

    // A click on the belt walks the shopkeeper to its loading end beside
    // its right-hand roller, out of the way of the case, which shows the
    // bucket on its glass shelf; empty hands put nothing on the belt.
    ASSERT_TRUE(Click(program, x + 360, y + 412, x + 600, y + 520));
    const std::vector<TShareCheck> shown = {
        Mostly("the shopkeeper's trousers at the belt's end", x + 690, y + 467, x + 710, y + 480, kTrousers,
               0.3),
        Mostly("the bucket on the case's glass shelf", x + 736, y + 150, x + 768, y + 190, kBucket, 0.1)};
    EXPECT_TRUE(AllHold(shot = program.GrabUntil(shown), shown)) << Failures(shot, shown);
    shot.SavePng("stations_e2e_display.png");

    // A click on the bucket in the case hands it back.
    ASSERT_TRUE(Click(program, x + 752, y + 170, x + 600, y + 520));
    const std::vector<TShareCheck> taken = {inHands(745, 300)};
    EXPECT_TRUE(AllHold(shot = program.GrabUntil(taken), taken)) << Failures(shot, taken);

    // The disposal (walk point (745, 470)) throws it away: the shopkeeper
    // stands at the bin with empty hands.
    ASSERT_TRUE(Click(program, x + 752, y + 430, x + 600, y + 520));
    const std::vector<TShareCheck> thrown = {Mostly("the shopkeeper's trousers at the disposal", x + 735,
                                                    y + 445, x + 755, y + 458, kTrousers, 0.3),
                                             handsEmpty(745, 470)};
    EXPECT_TRUE(AllHold(shot = program.GrabUntil(thrown), thrown)) << Failures(shot, thrown);
    shot.SavePng("stations_e2e_disposal.png");
    EXPECT_TRUE(program.IsRunning());
}

}  // namespace
