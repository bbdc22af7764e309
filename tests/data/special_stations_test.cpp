// The special stations' data against what their code relies on: the
// delivery's boxing (long enough for the chocolate to vanish into the box
// after frame 57, short enough to end before the zeppelin's 4.5 s flight in,
// even at the scene's slowest frame delay), the zeppelin's pickup (past the
// frame at which the delivery clears its pad), the work animations the
// stations play, and the conveyor's arc (a start angle clear of the
// spacing, an end beyond the start, and a zone of its own for each table).
// The zeppelin's pickup is drawn in the shop's pixels: its hooked box must
// be the box on the delivery's pad, and its last frame the flight out's
// first one at the point where that flight starts.
#include <gtest/gtest.h>
#include <png.h>

#include <lua.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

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

// A sheet's pixels (RGBA).
struct Sheet {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    unsigned Pixel(int x, int y) const {
        const unsigned char* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        return (unsigned(p[0]) << 24) | (unsigned(p[1]) << 16) | (unsigned(p[2]) << 8) | p[3];
    }
};

Sheet ReadSheet(const std::string& name) {
    Sheet sheet;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    const std::string path = (kAssets / (name + ".png")).string();
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        ADD_FAILURE() << path << " does not read";
        return sheet;
    }
    image.format = PNG_FORMAT_RGBA;
    sheet.width = static_cast<int>(image.width);
    sheet.height = static_cast<int>(image.height);
    sheet.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, sheet.rgba.data(), 0, nullptr)) {
        ADD_FAILURE() << path << " does not decode";
        sheet = Sheet();
    }
    return sheet;
}

// The opaque pixels of one frame, by the point of the scene each lands on
// when the frame is drawn with its registration point at `at`.
std::map<std::pair<int, int>, unsigned> Drawn(const std::string& name, int frame, int atX, int atY) {
    const TAnimationData data = Animation(name);
    const Sheet sheet = ReadSheet(name);
    std::map<std::pair<int, int>, unsigned> out;
    if (!data.IsFrame(frame) || sheet.rgba.empty()) {
        ADD_FAILURE() << name << " has no frame " << frame;
        return out;
    }
    const TAnimationData::TFrame& f = data.mFrames[frame];
    for (int y = 0; y < f.height; ++y) {
        for (int x = 0; x < f.width; ++x) {
            const unsigned pixel = sheet.Pixel(f.x + x, f.y + y);
            if ((pixel & 0xFF) == 0xFF) {
                out[std::make_pair(atX - f.regX + x, atY - f.regY + y)] = pixel;
            }
        }
    }
    return out;
}

// The share of `part`'s pixels that `whole` shows alike at the same points.
double Covered(const std::map<std::pair<int, int>, unsigned>& part,
               const std::map<std::pair<int, int>, unsigned>& whole) {
    int same = 0;
    for (const auto& p : part) {
        const auto it = whole.find(p.first);
        same += it != whole.end() && it->second == p.second;
    }
    return part.empty() ? 0.0 : double(same) / part.size();
}

TEST(SpecialStationsData, ThePickupMeetsTheBoxAndTheFlightOut) {
    const std::string pickup = "anim/machines/delivery/zepp_pickup";
    const int last = Animation(pickup).GetNumFrames() - 1;
    // The flight out starts at (633, 145); the pickup is shown at (0, 0).
    const auto flightOut = Drawn("anim/machines/delivery/zepp_with_box", 0, 633, 145);
    EXPECT_GT(Covered(flightOut, Drawn(pickup, last, 0, 0)), 0.99);
    // The delivery stands at (633, 258) (scripts/stations.lua); its frame 3
    // (2 from 0) is the boxed order on the pad, its frame 2 the empty pad.
    auto box = Drawn("machines/delivery/base", 2, 633, 258);
    for (const auto& p : Drawn("machines/delivery/base", 1, 633, 258)) box.erase(p.first);
    ASSERT_GT(box.size(), 500u) << "the boxed order shows on the pad";
    // From frame 7 (from 0) on, past which the pad is cleared, the zeppelin
    // holds the box; at frame 4 it has hooked it where it stood.
    EXPECT_GT(Covered(box, Drawn(pickup, 4, 0, 0)), 0.9);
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
