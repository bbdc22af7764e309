// The processing machines in the running game, driven by clicks as a player
// would: the game (with the looking glass of machines_program.cpp) on the
// built data, in a shop whose upgrade file gives every machine and option
// the chains need on level 1. Each chain starts from a fresh profile:
//   mixer (milk) -> ingredient machine (strawberry) -> press (truffle) ->
//   topping machine (cherry): the chocolate in hand equals the vendor's
//   composition of that order;
//   mixer (dark) -> infuser (caramel) -> topping machine (sprinkles):
//   likewise;
//   the sauce dispenser: the bottle taken, the gauge counting down, the
//   dispenser refilled, the new bottle taken again.
// Every walk is waited for by what the player ends up holding, and each
// machine's work by its steps. The program grabs the screen at the moments
// worth a look (machines_e2e_*.png in the test's folder).
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "e2e/support/e2eprogram.h"

namespace fs = std::filesystem;

namespace {

// Where the shop's 800 x 600 window sits on the 1280 x 720 screen.
const int kLeft = (1280 - 800) / 2;
const int kTop = (720 - 600) / 2;

// The upgrades the chains need, all given from level 1.
const char* const kUpgrades[][2] = {
    {"kMixer1", "mixer"},      {"kMixer2", "mixer"},           {"kPress1", "press"},
    {"kPress2", "press"},      {"kIngredient1", "ingredient"}, {"kIngredient2", "ingredient"},
    {"kTopping1", "topping"},  {"kTopping2", "topping"},       {"kTopping3", "topping"},
    {"kInfusion1", "infuser"}, {"kSauce1", "sauce"},
};

std::string FixtureUpgrades() {
    std::string xml = "<upgrades>\n  <upgradetype type=\"station\">\n";
    for (const auto& u : kUpgrades) {
        std::string lower = u[0];
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        xml += std::string("    <upgrade name=\"") + u[0] +
               "\"><enabled>1</enabled><cost>0</cost><header>upgrade_" + lower +
               "_header</header><content>upgrade_" + lower + "_content</content><image>ui/upgrades/" + u[1] +
               "</image></upgrade>\n";
    }
    return xml + "  </upgradetype>\n</upgrades>\n";
}

// Places in shop pixels. The machines' feet come from the built data's
// station list (scripts/stations.lua: "<machine>.x, <machine>.y = X, Y");
// each click lies at an offset from its machine's foot: a solid part of its
// picture (a click on a clear pixel goes to whatever lies behind) or one of
// its option buttons (the places the machine's definition gives them).
// The shopkeeper stands in front of the machine he uses and covers the
// lower middle of it, so a body spot lies beside or above him.
struct Place {
    int x, y;
};
std::map<std::string, Place> ReadMachineFeet(const fs::path& stations) {
    std::ifstream in(stations);
    std::map<std::string, Place> feet;
    // Place('kind', number, point, x, y)
    const std::regex place(R"(^Place\('(\w+)',\s*\d+,\s*(?:\{[^}]*\}|'[^']*'),\s*(-?\d+),\s*(-?\d+)\))");
    std::string line;
    while (std::getline(in, line)) {
        std::smatch m;
        if (std::regex_search(line, m, place)) {
            feet[m[1]] = {std::stoi(m[2]), std::stoi(m[3])};
        }
    }
    return feet;
}
struct Spot {
    const char* machine;
    int dx, dy;
};
const Spot kMixerBody = {"mixer", -53, -78};
const Spot kMixerDark = {"mixer", -14, -178};
const Spot kMixerMilk = {"mixer", 18, -178};
const Spot kIngredientBody = {"ingredient", 0, -108};
const Spot kIngredientStrawberry = {"ingredient", 0, -176};
const Spot kInfuserBody = {"infuser", 0, -114};
const Spot kInfuserCaramel = {"infuser", -22, -178};
const Spot kToppingBody = {"topping", -28, -78};
const Spot kToppingSprinkles = {"topping", 0, -176};
const Spot kToppingCherry = {"topping", 22, -176};
const Spot kSauceBody = {"sauce", 9, -108};
const Spot kPressBody = {"press", -47, -78};
const Spot kPressTruffle = {"press", 0, -178};

const char* const kMilkBucket = ": chocolate shape -1 mix 1 ingredient -1 layers 0 -1 -1 -1 -1";
const char* const kDarkBucket = ": chocolate shape -1 mix 0 ingredient -1 layers 0 -1 -1 -1 -1";

class MachinesE2E : public ::testing::Test {
protected:
    void SetUp() override {
        char dir[] = "/tmp/machines_e2e.XXXXXX";
        ASSERT_TRUE(mkdtemp(dir));
        mHome = dir;
        const fs::path data = fs::path(mHome) / "gamedata";
        fs::create_directories(data);
        fs::copy(fs::path(GK_E2E_CHOCSHOP_DATA) / "assets", data / "assets", fs::copy_options::recursive);
        std::ofstream(data / "assets/locations/grytviken/upgrades.xml") << FixtureUpgrades();
        mFeet = ReadMachineFeet(fs::path(GK_E2E_CHOCSHOP_DATA) / "assets/scripts/stations.lua");
        for (const char* machine : {"mixer", "ingredient", "infuser", "topping", "sauce", "press"}) {
            ASSERT_EQ(mFeet.count(machine), 1u) << machine << " has no place in the station list";
        }

        ASSERT_TRUE(
            mProgram.Start(GK_E2E_MACHINES_PROGRAM, {"--windowed"}, "machines_e2e.log",
                           {"CHOCSHOP_DATA=" + data.string(), "HOME=" + mHome,
                            "MACHINES_E2E_SHOTS=" + fs::current_path().string(),
                            "XDG_DATA_HOME=" + mHome + "/data", "XDG_CONFIG_HOME=" + mHome + "/config"}));
        ASSERT_TRUE(mProgram.WaitForWindow("Chocolate Shop")) << mProgram.Log();
        ASSERT_TRUE(mProgram.WaitForGeometry(kLeft, kTop, 800, 600));
        Pause(1500);
        ASSERT_TRUE(mProgram.Key("space"));  // the title screen
        Pause(1000);
        ASSERT_TRUE(Click(Place{400, 164}));  // Play without a profile: the new profile's dialog
        Pause(1000);
        ASSERT_TRUE(Click(Place{400, 272}));
        for (const char* key : {"A", "n", "n"}) {
            ASSERT_TRUE(mProgram.Key(key));
            Pause(150);
        }
        ASSERT_TRUE(Click(Place{310, 361}));  // OK
        Pause(1000);
        ASSERT_TRUE(Click(Place{400, 164}));  // Play
        ASSERT_TRUE(Wait("e2e sauce bottle ready")) << "the shop with its machines did not open";
        Pause(4000);  // the count-down before the level starts
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(mHome, ignored);
    }

    static void Pause(int ms) { usleep(static_cast<useconds_t>(ms) * 1000); }
    // The pointer comes to rest over the place before the click, as a
    // player's does: the scene finds what lies under it at its next update.
    bool Click(Place at) {
        if (!mProgram.MoveTo(kLeft + at.x, kTop + at.y)) return false;
        Pause(300);
        return mProgram.ClickAt(kLeft + at.x, kTop + at.y);
    }
    // The pointer off the machines, so the pictures show them without the
    // glow of a hovered one.
    bool Click(Spot spot) {
        const Place foot = mFeet.at(spot.machine);
        return Click(Place{foot.x + spot.dx, foot.y + spot.dy});
    }
    bool Away() { return mProgram.MoveTo(kLeft + 400, kTop + 520); }
    int Count(const std::string& text) const { return mProgram.CountInLog(text); }
    bool Seen(const std::string& text) const { return Count(text) > 0; }
    // Waits for a line written after the first `before` of its kind.
    bool WaitAfter(const std::string& text, int before, int timeoutMs = 30000) {
        return mProgram.WaitForLog(text, before, timeoutMs);
    }
    bool Wait(const std::string& text) { return WaitAfter(text, 0); }
    // Clicks at `at`, then the machine runs its work through and comes to
    // rest, and the player holds `result`: when the machine did not hand
    // it over on arrival, a click on its body fetches it.
    void Work(Spot at, Spot body, const std::string& machine, const std::string& result) {
        const std::string begins = "e2e " + machine + " step 1";
        const std::string rests = "e2e " + machine + " step 0";
        const int begun = Count(begins), rested = Count(rests), held = Count(result);
        ASSERT_TRUE(Click(at));
        ASSERT_TRUE(Away());
        if (!WaitAfter(begins, begun)) {
            mProgram.Grab().SavePng("machines_e2e_" + machine + "_did_not_start.png");
            FAIL() << machine << " did not start\n" << mProgram.Log();
        }
        ASSERT_TRUE(WaitAfter(rests, rested, 60000)) << mProgram.Log();
        if (Count(result) == held) {
            ASSERT_TRUE(Click(body));
            ASSERT_TRUE(Away());
        }
        ASSERT_TRUE(WaitAfter(result, held)) << mProgram.Log();
        Pause(1000);  // the player has it in hand
    }
    void ExpectShot(const std::string& name) {
        EXPECT_TRUE(Seen("e2e shot machines_e2e_" + name + ".png")) << "no moment " << name;
    }

    TE2EProgram mProgram;
    std::string mHome;
    std::map<std::string, Place> mFeet;
};

TEST_F(MachinesE2E, MixerIngredientPressToppingMakeTheOrderedTruffle) {
    Work(kMixerMilk, kMixerBody, "mixer", kMilkBucket);
    Work(kIngredientStrawberry, kIngredientBody, "ingredient",
         ": chocolate shape -1 mix 1 ingredient 1 layers 0 -1 -1 -1 -1");
    Work(kPressTruffle, kPressBody, "press", ": chocolate shape 1 mix 1 ingredient 1 layers -1 1 1 -1 -1");
    Work(kToppingCherry, kToppingBody, "topping",
         ": chocolate shape 1 mix 1 ingredient 1 layers -1 1 1 -1 2");
    EXPECT_TRUE(Wait("e2e order truffle: equal")) << mProgram.Log();
    // Each counter once: one chocolate made, one truffle, no bar.
    EXPECT_TRUE(Seen("e2e value chocolates_made_this_level = 1"));
    EXPECT_FALSE(Seen("e2e value chocolates_made_this_level = 2"));
    EXPECT_TRUE(Seen("e2e value num_truffles = 1"));
    EXPECT_FALSE(Seen("e2e value num_truffles = 2"));
    EXPECT_TRUE(Seen("e2e value num_bars = 0"));
    EXPECT_FALSE(Seen("e2e value num_bars = 1"));
    for (const char* shot :
         {"mixer_fill", "ingredient_pump", "press_drop", "press_stamp", "topping_sprinkle"}) {
        ExpectShot(shot);
    }
}

TEST_F(MachinesE2E, MixerInfuserToppingMakeTheOrderedInfusion) {
    Work(kMixerDark, kMixerBody, "mixer", kDarkBucket);
    Work(kInfuserCaramel, kInfuserBody, "infuser",
         ": chocolate shape 3 mix 0 ingredient -1 layers -1 -1 0 0 -1");
    Work(kToppingSprinkles, kToppingBody, "topping",
         ": chocolate shape 3 mix 0 ingredient -1 layers -1 -1 0 0 1");
    EXPECT_TRUE(Wait("e2e order infusion: equal")) << mProgram.Log();
    EXPECT_TRUE(Seen("e2e value chocolates_made_this_level = 1"));
    EXPECT_FALSE(Seen("e2e value chocolates_made_this_level = 2"));
    EXPECT_TRUE(Seen("e2e value num_infusions = 1"));
    EXPECT_FALSE(Seen("e2e value num_infusions = 2"));
    for (const char* shot : {"infuser_drop", "infuser_infuse", "topping_sprinkle"}) {
        ExpectShot(shot);
    }
}

TEST_F(MachinesE2E, TheSauceBottleIsTakenAndRefilled) {
    const int ready = Count("e2e sauce bottle ready"), rested = Count("e2e sauce step 0");
    ASSERT_TRUE(Click(kSauceBody));
    ASSERT_TRUE(Away());
    ASSERT_TRUE(Wait(": bottle")) << mProgram.Log();
    ASSERT_TRUE(Wait("e2e sauce bottle taken"));
    // The cooldown (5 s), then the refill cycle; the new bottle shows when
    // the arm has retracted.
    ASSERT_TRUE(WaitAfter("e2e sauce step 1", 0, 20000)) << mProgram.Log();
    ASSERT_TRUE(WaitAfter("e2e sauce bottle ready", ready)) << mProgram.Log();
    ASSERT_TRUE(WaitAfter("e2e sauce step 0", rested));
    ExpectShot("sauce_cooldown");
    ExpectShot("sauce_refill");
    // The second bottle goes into the other hand.
    ASSERT_TRUE(Click(kSauceBody));
    EXPECT_TRUE(WaitAfter(": bottle", 1)) << mProgram.Log();
}

}  // namespace
