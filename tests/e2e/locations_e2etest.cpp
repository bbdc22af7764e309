// Every location's shop in the running game: a player made by clicks, then
// for each location the player's saved level moved to one of its levels
// (and its decoration upgrades bought, in the preference file as the game
// keeps them) and Play. Each shop shows its own back wall under the
// in-level display, and its three looks differ; the screenshots are kept
// (GK_E2E_SHOTS, or on failure) for a person to judge.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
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

namespace {

const int kX = (1280 - 800) / 2, kY = (720 - 600) / 2;
// The display's gold stripe under its bar.
const uint32_t kHudStripe = 0xD8A85A;

struct Shop {
    const char* location;
    int firstLevel;
    uint32_t wallBase;  // the dark strip at the foot of the back wall
};
const Shop kShops[] = {
    {"grytviken", 1, 0x6B4428},  {"namche", 11, 0x4A3426},  {"krakatoa", 21, 0x3E2C1C},
    {"kamchatka", 31, 0x3A2414}, {"iquitos", 41, 0x6A4424}, {"gaberoun", 51, 0x8A5A32},
};

void Wait(int ms) { usleep(static_cast<useconds_t>(ms) * 1000); }

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The place of an upgrade in the location's file: its byte in the player's
// block (-1 when the file does not list it).
int UpgradeIndex(const std::string& location, const std::string& name) {
    const std::string xml =
        ReadText(std::string(GK_DATA_DIR) + "/assets/locations/" + location + "/upgrades.xml");
    int index = 0;
    for (size_t at = xml.find("<upgrade name=\""); at != std::string::npos;
         at = xml.find("<upgrade name=\"", at + 1), ++index) {
        if (xml.compare(at + 15, name.size() + 1, name + "\"") == 0) return index;
    }
    return -1;
}

// The first player's saved level and decoration upgrades of a location
// (0, 1 or 2 of "kBackground1", "kBackground2" bought).
void SetPlayer(const std::string& home, const Shop& shop, int level, int decorations) {
    TPlatform::SetConfig(str(TPlatform::kEncryptionKey), str(GK_ENCRYPTION_KEY));
    TFile::mUserDir = gkGetUserFolder(str("ChocShop"));
    {
        TPrefs prefs(true);
        ASSERT_EQ(prefs.GetNumUsers(), 1) << home;
        prefs.SetInt(str("current_level"), level, 0, true);
        std::vector<char> block(75, static_cast<char>(0xFF));
        const char* names[] = {"kBackground1", "kBackground2"};
        for (int i = 0; i < decorations; ++i) {
            const int index = UpgradeIndex(shop.location, names[i]);
            ASSERT_GE(index, 0) << names[i] << " is not in " << shop.location << "'s upgrades";
            ASSERT_LT(index, 75);
            block[static_cast<size_t>(index)] = 1;
        }
        prefs.SetBinary(str("upgrades_") + shop.location, block.data(), 75, 0, true);
    }
    TFile::mUserDir = str();
}

// The share of the rectangle's pixels that differ between two shots by
// more than a small tolerance in some channel.
double Changed(const TScreenShot& a, const TScreenShot& b, int left, int top, int right, int bottom) {
    int changed = 0, all = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const uint32_t p = a.At(x, y), q = b.At(x, y);
            int most = 0;
            for (int shift = 0; shift < 24; shift += 8) {
                most = std::max(most, std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)));
            }
            changed += most > 12;
            ++all;
        }
    }
    return all ? double(changed) / all : 0.0;
}

class LocationsE2E : public ::testing::Test {
protected:
    void SetUp() override {
        char dir[] = "/tmp/chocshop_locations.XXXXXX";
        ASSERT_TRUE(mkdtemp(dir));
        home = dir;
        // The test reads and writes the game's preference file in the
        // game's own folder.
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    }
    void TearDown() override { std::filesystem::remove_all(home); }

    bool Start(TE2EProgram& game, const std::string& log) {
        return game.Start(GK_E2E_CHOCSHOP, {"--windowed"}, log,
                          {"CHOCSHOP_DATA=" GK_E2E_CHOCSHOP_DATA, "HOME=" + home,
                           "XDG_DATA_HOME=" + home + "/data", "XDG_CONFIG_HOME=" + home + "/config"}) &&
               game.WaitForWindow("Chocolate Shop") && game.WaitForGeometry(kX, kY, 800, 600);
    }
    // Past the title, Play: the shop of the player's level.
    TScreenShot Play(TE2EProgram& game, const Shop& shop) {
        Wait(1000);
        EXPECT_TRUE(game.Key("space"));
        const std::vector<TShareCheck> checks = {
            Mostly("the display's stripe", kX + 4, kY + 59, kX + 796, kY + 63, kHudStripe),
            Mostly("the back wall's base", kX + 72, kY + 250, kX + 100, kY + 260, shop.wallBase, 0.9)};
        // Play, again while the shop has not come (a slow start, as in the
        // sanitizer build, may not have shown the start screen yet: a click
        // on the title passes it too).
        TScreenShot shot;
        for (int attempt = 0; attempt < 4; ++attempt) {
            Wait(1000);
            EXPECT_TRUE(game.ClickAt(kX + 400, kY + 164));
            game.MoveTo(kX + 790, kY + 590);
            shot = game.GrabUntil(checks, 30000);
            if (AllHold(shot, checks)) break;
        }
        EXPECT_TRUE(AllHold(shot, checks)) << shop.location << ":\n" << Failures(shot, checks);
        // The day's pre-level window (Return starts it), then the count-down.
        Wait(500);
        EXPECT_TRUE(game.Key("Return"));
        Wait(1500);
        return game.Grab();
    }
    static void Keep(const TScreenShot& shot, const std::string& name) {
        if (::testing::Test::HasFailure() || std::getenv("GK_E2E_SHOTS")) shot.SavePng(name + ".png");
    }

    std::string home;
};

TEST_F(LocationsE2E, EachLocationShowsItsOwnShopInThreeLooks) {
    {
        // A new player, made as a person makes one.
        TE2EProgram game;
        ASSERT_TRUE(Start(game, "locations_newplayer.log")) << game.Log();
        Wait(1500);
        ASSERT_TRUE(game.Key("space"));
        Wait(1000);
        ASSERT_TRUE(game.ClickAt(kX + 400, kY + 164));
        Wait(1000);
        ASSERT_TRUE(game.ClickAt(kX + 400, kY + 272));
        for (const char* key : {"A", "n", "n"}) {
            ASSERT_TRUE(game.Key(key));
            Wait(150);
        }
        ASSERT_TRUE(game.ClickAt(kX + 310, kY + 361));
        Wait(1500);
    }
    for (const Shop& shop : kShops) {
        SCOPED_TRACE(shop.location);
        // The location's last levels: the decorations can be bought there.
        std::vector<TScreenShot> looks;
        for (int decorations = 0; decorations <= 2; ++decorations) {
            SetPlayer(home, shop, shop.firstLevel + 7, decorations);
            if (HasFatalFailure()) return;
            TE2EProgram game;
            const std::string name =
                std::string("locations_") + shop.location + "_look" + std::to_string(decorations);
            ASSERT_TRUE(Start(game, name + ".log")) << game.Log();
            looks.push_back(Play(game, shop));
            Keep(looks.back(), name);
        }
        // Each look changes the back wall or the floor in view.
        EXPECT_GT(Changed(looks[0], looks[1], kX, kY + 64, kX + 800, kY + 600), 0.03)
            << "default to upgrade1";
        EXPECT_GT(Changed(looks[1], looks[2], kX, kY + 64, kX + 800, kY + 600), 0.03)
            << "upgrade1 to upgrade2";
    }
}

}  // namespace
