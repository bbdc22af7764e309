// The special stations in the game on its production data, with their
// upgrades owned (stations_program.cpp): a new profile by clicks, Play,
// and the shop of level 1 shows the display case against the right wall,
// the conveyor belt between the rows of tables and the disposal; a bucket
// made at the mixer goes by clicks into the display case, back into the
// shopkeeper's hands and into the disposal; a dark bar pressed from another
// bucket goes into the case, back out and onto the belt, which carries it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "e2e/support/e2eprogram.h"

namespace {

// The stations' own colours (their pictures): the display case's cabinet,
// the belt's band and the bin; the shopkeeper's trousers; a bucket's side;
// a dark bar's top.
const uint32_t kCabinet = 0x6B3F22;
const uint32_t kBelt = 0x7A746C;
const uint32_t kBin = 0xC9E2C1;
const uint32_t kTrousers = 0x5B5F70;
const uint32_t kBucket = 0xE8DCCB;
const uint32_t kBar = 0x4A2A17;  // a dark chocolate bar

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

// The window's place on the 1280 x 720 screen.
const int x = (1280 - 800) / 2, y = (720 - 600) / 2;

// A new profile by clicks, Play, and the shop of level 1 with its stations.
void OpenShop(TE2EProgram& program, const std::string& log) {
    char dir[] = "/tmp/stations_e2e.XXXXXX";
    ASSERT_TRUE(mkdtemp(dir));
    const std::string home = dir;
    ASSERT_TRUE(program.Start(GK_E2E_STATIONS, {"--windowed"}, log,
                              {"CHOCSHOP_DATA=" GK_E2E_CHOCSHOP_DATA, "HOME=" + home,
                               "XDG_DATA_HOME=" + home + "/data", "XDG_CONFIG_HOME=" + home + "/config"}));
    ASSERT_TRUE(program.WaitForWindow("Chocolate Shop")) << program.Log();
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
    shot.SavePng(log.substr(0, log.size() - 4) + "_shop.png");
    ASSERT_TRUE(AllHold(shot, checks)) << Failures(shot, checks);
    // The shop's opening transition holds input back for a moment.
    Wait(3000);
}

// What the shopkeeper standing at `foot` holds in his hands, right of his
// apron: mostly or hardly `rgb`.
TShareCheck InHands(int footX, int footY, uint32_t rgb,
                    const char* what = "the bucket in the shopkeeper's hands") {
    return Mostly(what, x + footX + 17, y + footY - 82, x + footX + 35, y + footY - 64, rgb, 0.15);
}
TShareCheck HandsEmpty(int footX, int footY, uint32_t rgb,
                       const char* what = "the bucket in the shopkeeper's hands") {
    return Hardly(what, x + footX + 17, y + footY - 82, x + footX + 35, y + footY - 64, rgb);
}

// Clicks the mixer's dark button, then its body until the shopkeeper holds
// the filled bucket (a click on the body before the bucket is filled does
// nothing; standing in front of the mixer he hides the bucket there).
void FetchBucket(TE2EProgram& program, const std::string& shotName) {
    ASSERT_TRUE(Click(program, x + 161, y + 82, x + 600, y + 520));
    const std::vector<TShareCheck> carried = {InHands(175, 300, kBucket)};
    TScreenShot shot;
    for (int tries = 0; tries < 6 && !AllHold(shot = program.Grab(), carried); ++tries) {
        Wait(2000);
        ASSERT_TRUE(Click(program, x + 124, y + 180, x + 600, y + 520));
        shot = program.GrabUntil(carried, 3000);
    }
    shot.SavePng(shotName);
    ASSERT_TRUE(AllHold(shot, carried)) << Failures(shot, carried);
}

TEST(StationsE2E, TheSpecialStationsStandInTheShop) {
    TE2EProgram program;
    OpenShop(program, "stations_e2e.log");
    if (HasFatalFailure()) return;
    TScreenShot shot;

    // A bucket from the mixer goes into the display case, out of it again
    // and into the disposal.
    FetchBucket(program, "stations_e2e_mixer.png");
    if (HasFatalFailure()) return;

    // Into the case (its walk point (745, 300) stands in front of it).
    ASSERT_TRUE(Click(program, x + 752, y + 200, x + 600, y + 520));
    const std::vector<TShareCheck> putIn = {
        Mostly("the shopkeeper's trousers at the case", x + 735, y + 275, x + 755, y + 288, kTrousers, 0.3),
        HandsEmpty(745, 300, kBucket)};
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
    const std::vector<TShareCheck> taken = {InHands(745, 300, kBucket)};
    EXPECT_TRUE(AllHold(shot = program.GrabUntil(taken), taken)) << Failures(shot, taken);

    // The disposal (walk point (745, 470)) throws it away: the shopkeeper
    // stands at the bin with empty hands.
    ASSERT_TRUE(Click(program, x + 752, y + 430, x + 600, y + 520));
    const std::vector<TShareCheck> thrown = {Mostly("the shopkeeper's trousers at the disposal", x + 735,
                                                    y + 445, x + 755, y + 458, kTrousers, 0.3),
                                             HandsEmpty(745, 470, kBucket)};
    EXPECT_TRUE(AllHold(shot = program.GrabUntil(thrown), thrown)) << Failures(shot, thrown);
    shot.SavePng("stations_e2e_disposal.png");
    EXPECT_TRUE(program.IsRunning());
}

// A dark bar pressed from a mixer's bucket goes into the display case,
// back into the shopkeeper's hands and onto the belt, which carries it
// along between the tables.
TEST(StationsE2E, APressedBarGoesThroughTheCaseOntoTheBelt) {
    TE2EProgram program;
    OpenShop(program, "stations_e2e_bar.log");
    if (HasFatalFailure()) return;
    FetchBucket(program, "stations_e2e_bar_mixer.png");
    if (HasFatalFailure()) return;

    // The press (its bar button) takes the bucket at the shopkeeper's
    // arrival (its walk point (625, 300)); a click on its body once it has
    // stamped the bar hands the bar over (the bucket's side gone from his
    // hands: its dark filling has the bar's colour).
    ASSERT_TRUE(Click(program, x + 585, y + 74, x + 600, y + 520));
    Wait(6000);
    const std::vector<TShareCheck> pressed = {InHands(625, 300, kBar, "the bar in the shopkeeper's hands"),
                                              HandsEmpty(625, 300, kBucket)};
    TScreenShot shot;
    for (int tries = 0; tries < 10 && !AllHold(shot = program.Grab(), pressed); ++tries) {
        ASSERT_TRUE(Click(program, x + 578, y + 180, x + 600, y + 520));
        shot = program.GrabUntil(pressed, 3000);
    }
    shot.SavePng("stations_e2e_bar_press.png");
    ASSERT_TRUE(AllHold(shot, pressed)) << Failures(shot, pressed);

    // Into the case; then to the belt's loading end with empty hands, out of
    // the way, so the bar shows on the case's glass shelf.
    ASSERT_TRUE(Click(program, x + 752, y + 200, x + 600, y + 520));
    const std::vector<TShareCheck> putIn = {
        Mostly("the shopkeeper's trousers at the case", x + 735, y + 275, x + 755, y + 288, kTrousers, 0.3),
        HandsEmpty(745, 300, kBar, "the bar in the shopkeeper's hands")};
    EXPECT_TRUE(AllHold(shot = program.GrabUntil(putIn), putIn)) << Failures(shot, putIn);
    ASSERT_TRUE(Click(program, x + 360, y + 412, x + 600, y + 520));
    const std::vector<TShareCheck> shown = {
        Mostly("the shopkeeper's trousers at the belt's end", x + 690, y + 467, x + 710, y + 480, kTrousers,
               0.3),
        Mostly("the bar on the case's glass shelf", x + 736, y + 150, x + 768, y + 190, kBar, 0.05)};
    EXPECT_TRUE(AllHold(shot = program.GrabUntil(shown), shown)) << Failures(shot, shown);
    shot.SavePng("stations_e2e_bar_display.png");

    // Taken back from the case, and put on the belt at its loading end.
    ASSERT_TRUE(Click(program, x + 752, y + 170, x + 600, y + 520));
    const std::vector<TShareCheck> taken = {InHands(745, 300, kBar, "the bar in the shopkeeper's hands")};
    EXPECT_TRUE(AllHold(shot = program.GrabUntil(taken), taken)) << Failures(shot, taken);
    ASSERT_TRUE(Click(program, x + 360, y + 412, x + 600, y + 520));
    const std::vector<TShareCheck> onBelt = {
        // his own outlines have a little of the bar's colour there
        TShareCheck{"the bar in the shopkeeper's hands", x + 717, y + 410, x + 735, y + 428, kBar, 0.0, 0.08},
        Mostly("the bar on the belt", x + 540, y + 420, x + 655, y + 465, kBar, 0.02)};
    EXPECT_TRUE(AllHold(shot = program.GrabUntil(onBelt), onBelt)) << Failures(shot, onBelt);
    shot.SavePng("stations_e2e_bar_belt.png");
    // The belt carries it on toward its far end.
    const std::vector<TShareCheck> carried = {
        Hardly("the bar near the belt's start", x + 540, y + 420, x + 655, y + 465, kBar),
        Mostly("the bar on the belt", x + 30, y + 395, x + 540, y + 480, kBar, 0.002)};
    EXPECT_TRUE(AllHold(shot = program.GrabUntil(carried), carried)) << Failures(shot, carried);
    shot.SavePng("stations_e2e_bar_carried.png");
    EXPECT_TRUE(program.IsRunning());
}

}  // namespace
