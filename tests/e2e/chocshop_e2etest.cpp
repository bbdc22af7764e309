// The game itself under the private X server: from the title screen to the
// start screen, a new profile, then Play opens the shop of level 1 with its
// in-level display; "Menu" leads back to the start screen; a click on a
// table walks the shopkeeper to it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "e2e/support/e2eprogram.h"

namespace {

// The display's gold stripe under its bar, and the dark base of the shop's
// back wall left of the shopkeeper (the first shop's pictures).
const uint32_t kHudStripe = 0xD8A85A;
const uint32_t kWallBase = 0x6B4428;

void Wait(int ms) { usleep(static_cast<useconds_t>(ms) * 1000); }

std::vector<TShareCheck> ShopChecks(int x, int y) {
    // The wall base left of the first table, which stands in front of it.
    return {Mostly("the display's stripe", x + 4, y + 59, x + 796, y + 63, kHudStripe),
            Mostly("the back wall's base", x + 10, y + 250, x + 80, y + 260, kWallBase)};
}

// The shopkeeper's toque, cream against the door, the wall and the floor.
const uint32_t kToque = 0xFBF3E4;

// At least a share `atLeast` of the rectangle has the colour.
TShareCheck Some(const std::string& what, int left, int top, int right, int bottom, uint32_t rgb,
                 double atLeast) {
    return {what, left, top, right, bottom, rgb, atLeast, 1.0};
}

// The game on a fresh profile, from the title to the shop of level 1.
class ChocShopE2E : public ::testing::Test {
protected:
    void SetUp() override {
        char dir[] = "/tmp/chocshop_e2e.XXXXXX";
        ASSERT_TRUE(mkdtemp(dir));
        const std::string home = dir;
        ASSERT_TRUE(
            program.Start(GK_E2E_CHOCSHOP, {"--windowed"}, "chocshop_e2e.log",
                          {"CHOCSHOP_DATA=" GK_E2E_CHOCSHOP_DATA, "HOME=" + home,
                           "XDG_DATA_HOME=" + home + "/data", "XDG_CONFIG_HOME=" + home + "/config"}));
        ASSERT_TRUE(program.WaitForWindow("Chocolate Shop")) << program.Log();
        ASSERT_TRUE(program.WaitForGeometry(x, y, 800, 600));
        Wait(1500);
        ASSERT_TRUE(program.Key("space"));  // the title screen
        Wait(1000);
        // Play without a profile: the new profile's dialog; its name; OK.
        ASSERT_TRUE(program.ClickAt(x + 400, y + 164));
        Wait(1000);
        ASSERT_TRUE(program.ClickAt(x + 400, y + 272));
        for (const char* key : {"A", "n", "n"}) {
            ASSERT_TRUE(program.Key(key));
            Wait(150);
        }
        ASSERT_TRUE(program.ClickAt(x + 310, y + 361));
        Wait(1000);
        ASSERT_TRUE(program.ClickAt(x + 400, y + 164));  // Play
    }
    // A click as a player makes it: the pointer comes to rest first, so the
    // scene knows what is under it when the button goes down.
    bool ClickShop(int shopX, int shopY) {
        if (!program.MoveTo(x + shopX, y + shopY)) return false;
        Wait(300);
        return program.ClickAt(x + shopX, y + shopY);
    }

    const int x = (1280 - 800) / 2, y = (720 - 600) / 2;
    TE2EProgram program;
};

TEST_F(ChocShopE2E, PlayOpensTheShopOfLevelOne) {
    const std::vector<TShareCheck> checks = ShopChecks(x, y);
    TScreenShot shot = program.GrabUntil(checks);
    EXPECT_TRUE(AllHold(shot, checks)) << Failures(shot, checks);
    shot.SavePng("chocshop_e2e_shop.png");
    // "Menu": back to the start screen.
    ASSERT_TRUE(program.ClickAt(x + 700, y + 562));
    Wait(1500);
    EXPECT_FALSE(AllHold(program.Grab(), checks)) << "the shop is gone";
    EXPECT_TRUE(program.IsRunning());
}

// The customer tables: their feet (the seat 45 pixels left of it, the walk
// point 45 right, both 8 lower), as the floor's layout puts them.
const int kTables[6][2] = {{145, 392}, {305, 392}, {465, 392}, {145, 532}, {305, 532}, {465, 532}};

// The shopkeeper's toque over a walk point: the player stands there larger
// the lower it is (its own size at y 300, 20 % larger 300 pixels lower).
TShareCheck ToqueAt(const std::string& what, int x, int y, int px, int py) {
    const double scale = 1.0 + (py - 300) / 300.0 * 0.2;
    return Some(what, x + px - int(7 * scale), y + py - int(144 * scale), x + px + int(7 * scale),
                y + py - int(126 * scale), kToque, 0.5);
}

// The first table whose seat holds someone now: the seat's middle differs
// from the empty shop's picture almost everywhere.
int SeatedTable(const TScreenShot& empty, const TScreenShot& now, int x, int y) {
    for (int n = 0; n < 6; ++n) {
        const int sx = x + kTables[n][0] - 45, sy = y + kTables[n][1] + 8;
        int changed = 0, all = 0;
        for (int py = sy - 40; py < sy - 20; ++py) {
            for (int px = sx - 10; px < sx + 10; ++px, ++all) {
                changed += NearColour(empty.At(px, py), now.At(px, py), 40) ? 0 : 1;
            }
        }
        if (changed * 10 >= all * 6) return n;
    }
    return -1;
}

// The shopkeeper starts in front of the door (its feet at (400, 330)); once
// a customer sits down, a click on the top of that table walks it to the
// table's walk point.
TEST_F(ChocShopE2E, AClickOnATableWalksTheShopkeeperThere) {
    const TShareCheck atDoor = ToqueAt("the toque at the door", x, y, 400, 330);
    std::vector<TShareCheck> before = ShopChecks(x, y);
    before.push_back(atDoor);
    for (const auto& table : kTables) {
        before.push_back(Hardly("no toque at a table", atDoor.left - x - 400 + table[0] + 45, atDoor.top,
                                atDoor.right - x - 400 + table[0] + 45, atDoor.bottom, kToque));
    }
    // Still counting down: nobody is seated yet.
    const TScreenShot empty = program.GrabUntil(before);
    ASSERT_TRUE(AllHold(empty, before)) << Failures(empty, before);

    int table = -1;
    TScreenShot shot = program.GrabUntil([&](const TScreenShot& now) {
        table = SeatedTable(empty, now, x, y);
        return table >= 0;
    });
    ASSERT_GE(table, 0) << "no customer sat down";
    const int tx = kTables[table][0], ty = kTables[table][1];
    ASSERT_TRUE(ClickShop(tx + 20, ty - 60));
    const std::vector<TShareCheck> after = {
        ToqueAt("the toque at the table's walk point", x, y, tx + 45, ty + 8),
        Hardly("no toque at the door", atDoor.left, atDoor.top, atDoor.right, atDoor.bottom, kToque)};
    shot = program.GrabUntil(after);
    shot.SavePng("chocshop_e2e_walked.png");
    EXPECT_TRUE(AllHold(shot, after)) << "table " << table + 1 << ": " << Failures(shot, after);
    EXPECT_TRUE(program.IsRunning());
}

}  // namespace
