// The special stations' data against what their code relies on: the
// delivery's boxing (long enough for the chocolate to vanish into the box
// after frame 57, short enough to end before the zeppelin's 4.5 s flight in,
// even at the scene's slowest frame delay), the zeppelin's pickup (past the
// frame at which the delivery clears its pad), the work animations the
// stations play, and the conveyor's arc (a start angle clear of the
// spacing, an end beyond the start, and a zone of its own for each table).
#include <gtest/gtest.h>
#include <lua.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "core/files/xmlnode.h"
#include "core/sprite/animationdata.h"

namespace fs = std::filesystem;

namespace {

const fs::path kAssets = GK_ASSETS_DIR;

TAnimationData Animation(const std::string& name) {
    const fs::path xml = kAssets / (name + ".xml");
    std::ifstream in(xml, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    TXmlNode document;
    document.ParseString(s.data(), s.size());
    TAnimationData data;
    data.mFileName = xml.c_str();
    EXPECT_TRUE(data.ReadXml(document)) << xml;
    return data;
}

bool Plays(const TAnimationData& data, const std::string& function) {
    return std::string(data.mScript.c_str()).find("function " + function + "()") != std::string::npos;
}

// The scene's frame delay of a sprite that nobody sets one for (ms): the
// slowest any machine part plays.
const int kSlowestDelay = 60;

TEST(SpecialStationsData, TheBoxingEndsBeforeTheZeppelinArrives) {
    const TAnimationData back = Animation("machines/delivery/boxing_back");
    const TAnimationData front = Animation("machines/delivery/boxing_front");
    EXPECT_GE(back.GetNumFrames(), 59);
    EXPECT_LT(back.GetNumFrames() * kSlowestDelay, 4500);
    EXPECT_EQ(front.GetNumFrames(), back.GetNumFrames());
    EXPECT_TRUE(Plays(back, "DoAnim"));
    EXPECT_TRUE(Plays(front, "DoFront"));
}

TEST(SpecialStationsData, AnimationsTheStationsPlay) {
    struct Case {
        const char* name;
        const char* function;
        int minFrames;
    };
    const Case cases[] = {
        {"anim/machines/delivery/zepp_pickup", "DoAnim", 9},  // the pad is cleared past frame 7
        {"anim/machines/delivery/zepp_no_box", "fly", 1},     // looped, the first state
        {"anim/machines/delivery/zepp_with_box", "fly", 1},
        {"machines/delivery/base", "DoAnim", 3},  // frames 1 and 2 (from 0): rest and boxed
        {"machines/disposal/lid", "DoAnim", 2},
        {"machines/conveyor/base", "DoAnim", 2},
    };
    for (const Case& c : cases) {
        const TAnimationData data = Animation(c.name);
        EXPECT_GE(data.GetNumFrames(), c.minFrames) << c.name;
        EXPECT_TRUE(Plays(data, c.function)) << c.name << " has no " << c.function;
    }
}

std::pair<double, double> Point(lua_State* L, int table, const char* key) {
    lua_getfield(L, table, key);
    lua_rawgeti(L, -1, 1);
    lua_rawgeti(L, -2, 2);
    const std::pair<double, double> p(lua_tonumber(L, -2), lua_tonumber(L, -1));
    lua_pop(L, 3);
    return p;
}

TEST(SpecialStationsData, TheBeltRunsPastEveryTable) {
    lua_State* L = luaL_newstate();
    ASSERT_EQ(luaL_dofile(L, (kAssets / "scripts/conveyor.lua").c_str()), 0) << lua_tostring(L, -1);
    const int def = lua_gettop(L);
    const auto c = Point(L, def, "arcCenter");
    const auto s = Point(L, def, "arcStart");
    const auto e = Point(L, def, "arcEnd");
    // The angles as the belt measures them (counterclockwise, y down).
    const double start = std::atan2(std::fabs(c.second - s.second), std::fabs(s.first - c.first));
    const double end = std::atan2(c.second - e.second, e.first - c.first);
    EXPECT_GE(start, 0.08);  // an item just put on is clear of angle 0
    EXPECT_GT(end, start);
    lua_getfield(L, def, "arcVelocity");
    EXPECT_GT(lua_tonumber(L, -1), 0.0);
    lua_pop(L, 1);

    lua_getfield(L, def, "stations");
    const int list = lua_gettop(L);
    std::map<std::string, double> zones;
    for (int i = 1;; i += 2) {
        lua_rawgeti(L, list, i);
        const char* name = lua_tostring(L, -1);
        lua_pop(L, 1);
        if (!name) break;
        lua_rawgeti(L, list, i + 1);
        lua_rawgeti(L, -1, 1);
        lua_rawgeti(L, -2, 2);
        const double x = lua_tonumber(L, -2), y = lua_tonumber(L, -1);
        lua_pop(L, 3);
        EXPECT_TRUE(zones.emplace(name, std::atan2(c.second - y, x - c.first)).second) << name << " twice";
    }
    lua_close(L);
    std::set<double> angles;
    for (int n = 1; n <= 6; ++n) {
        const std::string table = "station0" + std::to_string(n);
        ASSERT_EQ(zones.count(table), 1u) << table << " has no zone";
        EXPECT_GT(zones[table], start) << table;
        EXPECT_LT(zones[table], end) << table;
        EXPECT_TRUE(angles.insert(zones[table]).second) << table << " shares its place on the belt";
    }
    EXPECT_EQ(zones.size(), 6u);
}

}  // namespace
