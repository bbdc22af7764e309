// Level 1 played by clicks, as a new player meets it: a new profile on the
// start screen, Play, then every customer in the order level 1 seats them:
// a click on the table hands the menu, the mixer's dark button fills a
// bucket, a click on the mixer takes it, the press's bar button presses it,
// a click on the press takes the bar, a click on the table serves it and
// another collects the money. The shopkeeper stops serving once the goal is
// reached (the display's gauge turns gold), so the level is passed without
// mastery; the end-of-level dialog shows the pass (compared with its
// golden picture), the dialog script logs "endlevel_pass", and after a
// clean quit the player's file holds level 1 as the highest completed with
// its status passed or mastered.
//
// Where to click comes from the game's own data: the tables and machines
// where the shop's stations script places them, their option buttons from
// the machines' definitions, the seats and the walk points from the floor's
// layout table; when to look comes from level 1's file (each customer's
// start share of the level time); the shopkeeper's walks, the customers'
// wishes and the goal are read off the screen, and only the machines' work
// is given a fixed time.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>
#include <lua.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/files/file.h"
#include "core/files/filesystem.h"
#include "core/files/prefs.h"
#include "core/platform/buildconfig.h"
#include "core/platform/platform.h"
#include "e2e/support/e2eprogram.h"
#include "gklib/support/golden.h"

namespace {

// The game window, centred on the 1280 x 720 screen.
const int kX = (1280 - 800) / 2;
const int kY = (720 - 600) / 2;

// The menu and a dark chocolate in a thought bubble, the shopkeeper's
// trousers, the gold of the display's gauge once the goal is reached, and the
// display's stripe.
const uint32_t kMenu = 0xFFF7E0;
const uint32_t kDarkChocolate = 0x5E371E;
const uint32_t kTrousers = 0x5B5F70;
const uint32_t kGaugeGold = 0xE0BF4F;
const uint32_t kHudStripe = 0xD8A85A;
// The dialog frame's cream.
const uint32_t kCream = 0xFBF3E4;

struct Point {
    int x = 0, y = 0;
};

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void Wait(int ms) { usleep(static_cast<useconds_t>(ms) * 1000); }

// The shop's places, read from the game's data.
struct Shop {
    Point table[6];       // a table's foot (stations.lua)
    Point seat[6];        // its customer's seat (layout.lua)
    Point tablePoint[6];  // where the shopkeeper stands to serve it (layout.lua)
    Point mixer, mixerPoint, mixerDark;
    Point press, pressPoint, pressBar;
};

int Field(lua_State* L, const char* path) {
    lua_getglobal(L, "Field");
    lua_pushstring(L, path);
    if (lua_pcall(L, 1, 1, 0) != 0 || !lua_isnumber(L, -1)) {
        ADD_FAILURE() << "no number at " << path << ": " << (lua_tostring(L, -1) ? lua_tostring(L, -1) : "");
        lua_pop(L, 1);
        return 0;
    }
    const int value = static_cast<int>(lua_tonumber(L, -1));
    lua_pop(L, 1);
    return value;
}

Point At(lua_State* L, const std::string& x, const std::string& y) {
    Point p;
    p.x = Field(L, x.c_str());
    p.y = Field(L, y.c_str());
    return p;
}

bool ReadShop(Shop* shop) {
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    const std::string assets = std::string(GK_E2E_CHOCSHOP_DATA) + "/assets/";
    const std::string layout = std::string(GK_SOURCE_DIR) + "/data-src/tables/zones/layout.lua";
    // The stations script reads its parts with the game's ReadFile; a path
    // "a.b.c" names a number in the tables read.
    const std::string setup =
        "local assets, layout = ...\n"
        "function ReadFile(name) return dofile(assets .. name) end\n"
        "gData = { stations = dofile(assets .. 'scripts/stations.lua'), layout = dofile(layout) }\n"
        "function Field(path)\n"
        "  local t = gData\n"
        "  for key in string.gmatch(path, '[^.]+') do t = t[tonumber(key) or key] end\n"
        "  return t\n"
        "end\n";
    bool ok = luaL_loadbuffer(L, setup.data(), setup.size(), "shop") == 0;
    if (ok) {
        lua_pushstring(L, assets.c_str());
        lua_pushstring(L, layout.c_str());
        ok = lua_pcall(L, 2, 0, 0) == 0;
    }
    if (!ok) {
        ADD_FAILURE() << "the shop's data: " << lua_tostring(L, -1);
        lua_close(L);
        return false;
    }
    for (int n = 1; n <= 6; ++n) {
        char key[16];
        std::snprintf(key, sizeof key, "%02d", n);
        shop->table[n - 1] = At(L, std::string("stations.station_") + key + ".x",
                                std::string("stations.station_") + key + ".y");
        const std::string station = std::string("layout.stations.station") + key;
        shop->seat[n - 1] = At(L, station + ".seat.1", station + ".seat.2");
        shop->tablePoint[n - 1] = At(L, station + ".player.1", station + ".player.2");
    }
    shop->mixer = At(L, "stations.station_mixer.x", "stations.station_mixer.y");
    const Point dark = At(L, "stations.station_mixer.machines.mixer.selections.button1.x",
                          "stations.station_mixer.machines.mixer.selections.button1.y");
    shop->mixerDark = {shop->mixer.x + dark.x, shop->mixer.y + dark.y};
    shop->mixerPoint = At(L, "layout.stations.station08.player.1", "layout.stations.station08.player.2");
    shop->press = At(L, "stations.station_press.x", "stations.station_press.y");
    const Point bar = At(L, "stations.station_press.machines.press.selections.button1.x",
                         "stations.station_press.machines.press.selections.button1.y");
    shop->pressBar = {shop->press.x + bar.x, shop->press.y + bar.y};
    shop->pressPoint = At(L, "layout.stations.station13.player.1", "layout.stations.station13.player.2");
    lua_close(L);
    return !::testing::Test::HasFailure();
}

// Level 1's customers: table number and start share (percent) of the level
// time, in the order of the file, and the level time in ms.
struct Arrival {
    int table;
    double startMs;
};

std::vector<Arrival> ReadLevelOne(int* levelMs) {
    const std::string text = ReadText(std::string(GK_E2E_CHOCSHOP_DATA) + "/assets/levels/level01.xml");
    std::smatch m;
    int minutes = 0, seconds = 0;
    if (std::regex_search(text, m, std::regex("<minutes>(\\d+)</minutes>"))) minutes = std::stoi(m[1]);
    if (std::regex_search(text, m, std::regex("<seconds>(\\d+)</seconds>"))) seconds = std::stoi(m[1]);
    *levelMs = (minutes * 60 + seconds) * 1000;
    std::vector<Arrival> arrivals;
    static const std::regex customer(
        "<customer>[\\s\\S]*?<station>station(\\d+)</station>[\\s\\S]*?<start>([0-9.]+)</start>");
    for (std::sregex_iterator c(text.begin(), text.end(), customer), end; c != end; ++c) {
        arrivals.push_back({std::stoi((*c)[1]), std::stod((*c)[2]) / 100.0 * *levelMs});
    }
    return arrivals;
}

class LevelOne {
public:
    LevelOne(TE2EProgram& game, const Shop& shop) : mGame(game), mShop(shop) {}

    // A player's click: the pointer comes to rest on the spot (the shop
    // lights what is under it on its next update), then the button goes
    // down and up.
    void Click(Point p) {
        ASSERT_TRUE(mGame.MoveTo(kX + p.x, kY + p.y));
        Wait(120);
        ASSERT_TRUE(mGame.ClickAt(kX + p.x, kY + p.y));
        Wait(60);
        ASSERT_TRUE(mGame.MoveTo(kX + 790, kY + 590));  // out of the way of the checks
    }
    // The share of a colour in the thought bubble of table n's customer.
    double Bubble(const TScreenShot& shot, int n, uint32_t rgb) const {
        const Point s = mShop.seat[n - 1];
        return shot.Share(kX + s.x + 30, kY + s.y - 145, kX + s.x + 66, kY + s.y - 110, rgb, 24);
    }
    // The customer sits at table n and asks for the menu (the bubble shows
    // it), or has ordered the bar (the bubble shows a dark bar).
    bool AsksForTheMenu(int n, int timeoutMs) {
        return Bubble(mGame.GrabUntil([&](const TScreenShot& shot) { return Bubble(shot, n, kMenu) > 0.2; },
                                      timeoutMs),
                      n, kMenu) > 0.2;
    }
    bool Ordered(int n, int timeoutMs) {
        return Bubble(mGame.GrabUntil(
                          [&](const TScreenShot& shot) { return Bubble(shot, n, kDarkChocolate) > 0.15; },
                          timeoutMs),
                      n, kDarkChocolate) > 0.15;
    }
    // The shopkeeper's trousers show just above the walk point, in every
    // view (at a machine it turns its back): it stands there.
    // The walk is timed by the frames the game draws, so a busy machine
    // walks slower than the clock: the test waits for the picture.
    bool ArriveAt(Point p) {
        auto there = [&](const TScreenShot& shot) {
            return shot.Share(kX + p.x - 12, kY + p.y - 22, kX + p.x + 12, kY + p.y - 8, kTrousers, 10) > 0.1;
        };
        const bool arrived = there(mGame.GrabUntil(there, 20000));
        Wait(200);
        return arrived;
    }
    bool GoalReached() {
        return mGame.Grab().Share(kX + 366, kY + 18, kX + 462, kY + 44, kGaugeGold, 24) > 0.02;
    }

    // One customer served at table n, from the menu to the money.
    void Serve(int n) {
        const Point table = {mShop.table[n - 1].x, mShop.table[n - 1].y - 50};
        Click(table);
        EXPECT_TRUE(ArriveAt(mShop.tablePoint[n - 1])) << "at table " << n;
        // While the menu is read: the mixer fills a bucket of dark
        // chocolate, the shopkeeper takes it.
        Click(mShop.mixerDark);
        EXPECT_TRUE(ArriveAt(mShop.mixerPoint)) << "at the mixer";
        Wait(2500);
        Click({mShop.mixer.x - 52, mShop.mixer.y - 100});
        Wait(600);
        // The press turns it into a bar, the shopkeeper takes it.
        Click(mShop.pressBar);
        EXPECT_TRUE(ArriveAt(mShop.pressPoint)) << "at the press";
        Wait(3000);
        Click({mShop.press.x, mShop.press.y - 30});
        Wait(600);
        ASSERT_TRUE(Ordered(n, 10000)) << "table " << n << " shows no order";
        Click(table);
        EXPECT_TRUE(ArriveAt(mShop.tablePoint[n - 1])) << "back at table " << n;
        Click(table);  // the money
        Wait(800);
    }

private:
    TE2EProgram& mGame;
    const Shop& mShop;
};

// What the player's file holds after the run, read as the game reads it.
struct Stored {
    int highest = -1;
    int status1 = -1;
};

Stored ReadStored() {
    TPlatform::SetConfig(str(TPlatform::kEncryptionKey), str(GK_ENCRYPTION_KEY));
    TFile::mUserDir = gkGetUserFolder(str("ChocShop"));
    Stored stored;
    TPrefs prefs(false);
    stored.highest = prefs.GetInt(str("highest_level"), -1, 0);
    unsigned char status[60] = {};
    if (prefs.GetBinary(str("level_status"), status, sizeof status, 0) == 0) stored.status1 = status[0];
    TFile::mUserDir = str();
    return stored;
}

TEST(LevelOneE2E, ANewPlayerPassesLevelOneByClicks) {
    Shop shop;
    ASSERT_TRUE(ReadShop(&shop));
    int levelMs = 0;
    const std::vector<Arrival> arrivals = ReadLevelOne(&levelMs);
    ASSERT_GT(levelMs, 0);
    ASSERT_FALSE(arrivals.empty());

    // A fresh player folder for the game and for reading its file after.
    char dir[] = "/tmp/chocshop_levelone.XXXXXX";
    ASSERT_TRUE(mkdtemp(dir));
    const std::string home = dir;
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);

    TE2EProgram game;
    ASSERT_TRUE(game.Start(GK_E2E_CHOCSHOP, {"--windowed"}, "levelone_e2e.log",
                           {"CHOCSHOP_DATA=" GK_E2E_CHOCSHOP_DATA}));
    ASSERT_TRUE(game.WaitForWindow("Chocolate Shop")) << game.Log();
    ASSERT_TRUE(game.WaitForGeometry(kX, kY, 800, 600));
    Wait(1500);
    ASSERT_TRUE(game.Key("space"));  // the title screen
    Wait(1000);
    // Play without a profile: the new profile's dialog, a name, OK; Play.
    ASSERT_TRUE(game.ClickAt(kX + 400, kY + 164));
    Wait(1000);
    ASSERT_TRUE(game.ClickAt(kX + 400, kY + 272));
    for (const char* key : {"A", "n", "n"}) {
        ASSERT_TRUE(game.Key(key));
        Wait(150);
    }
    ASSERT_TRUE(game.ClickAt(kX + 310, kY + 361));
    Wait(1000);
    ASSERT_TRUE(game.ClickAt(kX + 400, kY + 164));
    const std::vector<TShareCheck> inShop = {
        Mostly("the display's stripe", kX + 4, kY + 59, kX + 796, kY + 63, kHudStripe)};
    TScreenShot shot = game.GrabUntil(inShop);
    ASSERT_TRUE(AllHold(shot, inShop)) << Failures(shot, inShop);
    // The level clock starts after the one-second count-down.
    const auto begun = std::chrono::steady_clock::now();
    auto levelTime = [&] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begun).count() -
               1000;
    };

    LevelOne level(game, shop);
    int served = 0;
    for (const Arrival& a : arrivals) {
        SCOPED_TRACE("table " + std::to_string(a.table));
        const int due = static_cast<int>(std::max(0.0, a.startMs - levelTime()));
        ASSERT_TRUE(level.AsksForTheMenu(a.table, due + 20000)) << "no customer asks at table " << a.table;
        level.Serve(a.table);
        ++served;
        if (level.GoalReached()) break;
    }
    EXPECT_TRUE(level.GoalReached()) << served << " customers served";

    // The level ends once its clock has run out and the customers left
    // unserved have given up; then the dialog.
    ASSERT_TRUE(game.WaitForLog("endlevel_pass", 0, 240000)) << game.Log();
    const int panelLeft = 180 + 16, panelTop = 160 + 16, panelRight = 620 - 16, panelBottom = 440 - 16;
    // The dialog's frame: its cream inner margin down the left.
    const std::vector<TShareCheck> dialog = {Mostly("the dialog's margin", kX + panelLeft + 4,
                                                    kY + panelTop + 30, kX + panelLeft + 12,
                                                    kY + panelBottom - 30, kCream, 0.9)};
    shot = game.GrabUntil(dialog);
    shot.SavePng("levelone_e2e_end.png");
    ASSERT_TRUE(AllHold(shot, dialog)) << Failures(shot, dialog);
    // Drawn once more after it came up (its buttons settle on their first
    // frame), so the picture compared is the steady one.
    Wait(500);
    shot = game.Grab();
    shot.SavePng("levelone_e2e_end.png");
    // The panel as the golden shows it, without its line of the day's
    // takings (the tips follow how fast the customers were served).
    const int takingsTop = 160 + 68, takingsBottom = 160 + 98;
    std::vector<uint32_t> panel;
    int rows = 0;
    for (int y = panelTop; y < panelBottom; ++y) {
        if (y >= takingsTop && y < takingsBottom) continue;
        ++rows;
        for (int x = panelLeft; x < panelRight; ++x) panel.push_back(shot.At(kX + x, kY + y));
    }
    EXPECT_TRUE(MatchesGolden("e2e/golden/levelone_pass.png", panelRight - panelLeft, rows, panel, 24));
    EXPECT_EQ(game.CountInLog("endlevel_master"), 0) << "passed, not mastered";

    // A clean quit: the close box, then the quit verification's Yes.
    ASSERT_TRUE(game.CloseBox());
    Wait(1500);
    ASSERT_TRUE(game.ClickAt(kX + 300, kY + 334));
    EXPECT_EQ(game.WaitForExit(), 0) << game.Log();
    const Stored stored = ReadStored();
    EXPECT_EQ(stored.highest, 1);
    EXPECT_TRUE(stored.status1 == 1 || stored.status1 == 2) << stored.status1;
}

}  // namespace
