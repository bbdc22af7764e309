// The game itself under the private X server: from the title screen to the
// start screen, a new profile, then Play opens the shop of level 1 with its
// in-level display; "Menu" leads back to the start screen.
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

TEST(ChocShopE2E, PlayOpensTheShopOfLevelOne) {
    char dir[] = "/tmp/chocshop_e2e.XXXXXX";
    ASSERT_TRUE(mkdtemp(dir));
    const std::string home = dir;
    TE2EProgram program;
    ASSERT_TRUE(program.Start(GK_E2E_CHOCSHOP, {"--windowed"}, "chocshop_e2e.log",
                              {"CHOCSHOP_DATA=" GK_E2E_CHOCSHOP_DATA, "HOME=" + home,
                               "XDG_DATA_HOME=" + home + "/data", "XDG_CONFIG_HOME=" + home + "/config"}));
    ASSERT_TRUE(program.WaitForWindow("Chocolate Shop")) << program.Log();
    const int x = (1280 - 800) / 2, y = (720 - 600) / 2;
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

}  // namespace
