// The machines' definitions (data/scripts/<machine>.lua) against the
// animations they name in the built data folder: each child that a machine
// plays has the function the machine plays on it, the scripts call unlock()
// and drop() where the press and the infuser wait for them (a weight that
// never unlocks leaves the press locked until its animation ends; a door
// that never drops leaves the bucket standing in the machine), the pictures
// the machines set by frame number have those frames, every frames{} of a
// script names frames its sheet has, and every anchor lies on its frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/files/xmlnode.h"
#include "core/sprite/animationdata.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

namespace fs = std::filesystem;

namespace {

const fs::path kAssets = GK_ASSETS_DIR;
const fs::path kScripts = GK_SOURCE_DIR "/data/scripts";

// Markers the script's calls leave in the played sequence.
const int kUnlock = -1;
const int kDrop = -2;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The animation that a definition names by file ("machines/press/weight").
bool LoadAnimation(const std::string& file, TAnimationData* data) {
    const std::string text = ReadText(kAssets / (file + ".xml"));
    if (text.empty()) return false;
    TXmlNode document;
    document.ParseString(text.data(), text.size());
    data->mFileName = file.c_str();
    return data->ReadXml(document);
}

int Record(lua_State* L, int marker) {
    lua_getglobal(L, "__played");
    const int n = static_cast<int>(lua_objlen(L, -1));
    lua_pushinteger(L, marker);
    lua_rawseti(L, -2, n + 1);
    lua_pop(L, 1);
    return 0;
}
int Frames(lua_State* L) {
    luaL_checktype(L, 1, LUA_TTABLE);
    for (int i = 1; i <= static_cast<int>(lua_objlen(L, 1)); ++i) {
        lua_rawgeti(L, 1, i);
        const int frame = static_cast<int>(lua_tointeger(L, -1));
        lua_pop(L, 1);
        Record(L, frame);
    }
    return 0;
}
int Unlock(lua_State* L) { return Record(L, kUnlock); }
int Drop(lua_State* L) { return Record(L, kDrop); }
int Nothing(lua_State*) { return 0; }
int GetDelay(lua_State* L) {
    lua_pushinteger(L, 30);
    return 1;
}

// Runs `function` of an animation script with the functions the game gives
// its sprites; the frames shown (1-based, as frames{} counts) and the calls
// of unlock() and drop(), in order. False when it does not run.
bool Play(const std::string& script, const std::string& function, std::vector<int>* played,
          std::string* error) {
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    lua_newtable(L);
    lua_setglobal(L, "__played");
    const std::pair<const char*, lua_CFunction> globals[] = {{"frames", Frames},     {"unlock", Unlock},
                                                             {"drop", Drop},         {"delay", Nothing},
                                                             {"getdelay", GetDelay}, {"playsound", Nothing}};
    for (const auto& g : globals) {
        lua_pushcfunction(L, g.second);
        lua_setglobal(L, g.first);
    }
    bool ok = luaL_loadbuffer(L, script.data(), script.size(), "script") == 0 && lua_pcall(L, 0, 0, 0) == 0;
    if (ok) {
        lua_getglobal(L, function.c_str());
        ok = lua_isfunction(L, -1) && lua_pcall(L, 0, 0, 0) == 0;
        if (!ok && lua_isstring(L, -1)) *error = lua_tostring(L, -1);
        if (!ok && error->empty()) *error = "no function " + function;
    } else {
        *error = lua_tostring(L, -1);
    }
    if (ok) {
        lua_getglobal(L, "__played");
        for (int i = 1; i <= static_cast<int>(lua_objlen(L, -1)); ++i) {
            lua_rawgeti(L, -1, i);
            played->push_back(static_cast<int>(lua_tointeger(L, -1)));
            lua_pop(L, 1);
        }
    }
    lua_close(L);
    return ok;
}

// A machine's definition, read from its shipped file.
class Definition {
public:
    explicit Definition(const std::string& script) : L(luaL_newstate()) {
        luaL_openlibs(L);
        mLoaded = luaL_dofile(L, (kScripts / script).c_str()) == 0 && lua_istable(L, -1);
    }
    ~Definition() { lua_close(L); }
    Definition(const Definition&) = delete;
    Definition& operator=(const Definition&) = delete;
    bool Loaded() const { return mLoaded; }

    // The animation files of a child's assets (every asset, every state),
    // or of the machine's own assets when `child` is empty.
    std::vector<std::string> Files(const std::string& machine, const std::string& child) {
        std::vector<std::string> files;
        const int top = lua_gettop(L);
        lua_getfield(L, top, "machines");
        if (lua_istable(L, -1)) lua_getfield(L, -1, machine.c_str());
        if (lua_istable(L, -1) && !child.empty()) {
            lua_getfield(L, -1, "children");
            if (lua_istable(L, -1)) lua_getfield(L, -1, child.c_str());
        }
        if (lua_istable(L, -1)) {
            lua_getfield(L, -1, "assets");
            if (lua_istable(L, -1)) {
                const int assets = lua_gettop(L);
                lua_pushnil(L);
                while (lua_next(L, assets)) {
                    if (lua_istable(L, -1)) {
                        for (int i = 1; i <= static_cast<int>(lua_objlen(L, -1)); ++i) {
                            lua_rawgeti(L, -1, i);
                            lua_getfield(L, -1, "file");
                            if (lua_isstring(L, -1)) files.push_back(lua_tostring(L, -1));
                            lua_pop(L, 2);
                        }
                    }
                    lua_pop(L, 1);
                }
            }
        }
        lua_settop(L, top);
        return files;
    }

private:
    lua_State* L;
    bool mLoaded = false;
};

struct Played {
    const char* script;    // data/scripts/<script>
    const char* machine;   // the machine's key in it
    const char* child;     // the child the machine plays it on
    const char* function;  // what the machine plays
    int call;              // kUnlock, kDrop or 0: the call it must make once
    int lastBefore;        // for the call: the frame (0-based) shown just before it, or -1
};

// What the machines play, and the calls they wait for.
const Played kPlayed[] = {
    {"press.lua", "press", "anim_largeweight", "DoAnim_0", kUnlock, 5},
    {"press.lua", "press", "anim_largeweight", "DoAnim_1", kUnlock, 5},
    {"press.lua", "press", "anim_largeweight", "DoAnim_2", kUnlock, 5},
    {"press.lua", "press", "anim_door", "DoDoor", kDrop, -1},
    {"press.lua", "press", "anim_fill", "DoAnim_0", 0, -1},
    {"press.lua", "press", "anim_fill", "DoAnim_1", 0, -1},
    {"press.lua", "press", "anim_fill", "DoAnim_2", 0, -1},
    {"press.lua", "press", "anim_wheel", "DoAnim_0", 0, -1},
    {"press.lua", "press", "anim_wheel", "DoAnim_1", 0, -1},
    {"press.lua", "press", "anim_wheel", "DoAnim_2", 0, -1},
    {"infuser.lua", "infuser", "anim_top_working", "DoAnim", kUnlock, -1},
    {"infuser.lua", "infuser", "anim_door", "DoDoor", kDrop, -1},
    {"infuser.lua", "infuser", "anim_base", "DoAnim", 0, -1},
    {"ingredient.lua", "ingredient", "anim_intro", "DoAnim", 0, -1},
    {"ingredient.lua", "ingredient", "anim_intro", "Reverse", 0, -1},
    {"ingredient.lua", "ingredient", "anim_top1", "DoAnim", 0, -1},
    {"ingredient.lua", "ingredient", "anim_top1", "Reverse", 0, -1},
    {"ingredient.lua", "ingredient", "anim_top2", "DoAnim", 0, -1},
    {"ingredient.lua", "ingredient", "anim_top2", "Reverse", 0, -1},
    {"ingredient.lua", "ingredient", "anim_pump", "DoAnim", 0, -1},
    {"topping.lua", "topping", "anim_funnel", "DoAnim", 0, -1},
    {"topping.lua", "topping", "anim_particles", "DoParticles", 0, -1},
    {"sauce.lua", "sauce", "anim_fill", "Reverse", 0, -1},
    {"sauce.lua", "sauce", "anim_dispenser", "DoAnim", 0, -1},
    {"sauce.lua", "sauce", "anim_top", "DoAnim", 0, -1},
    {"sauce.lua", "sauce", "anim_top", "Reverse", 0, -1},
    {"sauce.lua", "sauce", "anim_spray", "DoSauceFill", 0, -1},
    {"drink.lua", "drink", "anim_fill", "Reverse", 0, -1},
    {"drink.lua", "drink", "anim_dispenser", "DoAnim", 0, -1},
    {"drink.lua", "drink", "anim_top", "DoAnim", 0, -1},
    {"drink.lua", "drink", "anim_top", "Reverse", 0, -1},
    {"drink.lua", "drink", "anim_spray", "DoDrinkFill", 0, -1},
    {"drink.lua", "drink", "anim_fill_steam", "DoDrinkSteam", 0, -1},
};

TEST(MachineScripts, PlayWhatTheMachinesPlayAndCallWhatTheyWaitFor) {
    for (const Played& p : kPlayed) {
        SCOPED_TRACE(std::string(p.script) + " " + p.child + " " + p.function);
        Definition definition(p.script);
        ASSERT_TRUE(definition.Loaded());
        const std::vector<std::string> files = definition.Files(p.machine, p.child);
        ASSERT_FALSE(files.empty()) << "no such child, or no asset";
        for (const std::string& file : files) {
            SCOPED_TRACE(file);
            TAnimationData data;
            ASSERT_TRUE(LoadAnimation(file, &data)) << "not built";
            std::vector<int> played;
            std::string error;
            ASSERT_TRUE(Play(data.mScript.c_str(), p.function, &played, &error)) << error;
            int frames = 0;
            int calls = 0;
            int unexpected = 0;
            int lastBefore = -1;
            for (int step : played) {
                if (step > 0) {
                    ++frames;
                    if (calls == 0) lastBefore = step - 1;
                } else if (step == p.call) {
                    ++calls;
                } else {
                    ++unexpected;
                }
            }
            EXPECT_GT(frames, 0) << "shows nothing";
            EXPECT_EQ(unexpected, 0) << "calls what its machine does not wait for";
            if (p.call != 0) {
                EXPECT_EQ(calls, 1) << (p.call == kUnlock ? "unlock()" : "drop()") << " once";
                // Frames before and after the call: the moment is inside the
                // animation, not at an edge of it.
                EXPECT_NE(played.front(), p.call);
                EXPECT_NE(played.back(), p.call);
            }
            if (p.lastBefore >= 0) {
                EXPECT_EQ(lastBefore, p.lastBefore) << "the call comes on another frame";
            }
        }
    }
}

struct FrameNeed {
    const char* script;
    const char* machine;
    const char* child;  // empty: the machine's own picture
    int frames;         // at least this many frames
};

// The frames the machines set by number (0-based): the press's body rests at
// 3 and strikes at 4, its weight lands at 5; a dispenser's gauge shows 12
// and 13, its arm clinks after 22, its cap rests and fills at 1 and 2
// (sauce) or 28 and 29 (drink).
const FrameNeed kFrameNeeds[] = {
    {"press.lua", "press", "", 5},
    {"press.lua", "press", "anim_largeweight", 6},
    {"sauce.lua", "sauce", "static_fill", 14},
    {"sauce.lua", "sauce", "anim_fill", 14},
    {"sauce.lua", "sauce", "anim_dispenser", 24},
    {"sauce.lua", "sauce", "static_top", 3},
    {"drink.lua", "drink", "static_fill", 14},
    {"drink.lua", "drink", "anim_fill", 14},
    {"drink.lua", "drink", "anim_dispenser", 24},
    {"drink.lua", "drink", "static_top", 30},
};

TEST(MachineScripts, PicturesSetByNumberHaveTheirFrames) {
    for (const FrameNeed& need : kFrameNeeds) {
        SCOPED_TRACE(std::string(need.script) + " " + need.child);
        Definition definition(need.script);
        ASSERT_TRUE(definition.Loaded());
        const std::vector<std::string> files = definition.Files(need.machine, need.child);
        ASSERT_FALSE(files.empty());
        for (const std::string& file : files) {
            TAnimationData data;
            ASSERT_TRUE(LoadAnimation(file, &data)) << file;
            EXPECT_GE(data.GetNumFrames(), need.frames) << file;
        }
    }
}

// The clink sounds when the arm shows a frame after 22 during its DoAnim:
// an arm that never gets there refills in silence.
TEST(MachineScripts, TheDispensersArmReachesItsClink) {
    for (const char* kind : {"sauce", "drink"}) {
        SCOPED_TRACE(kind);
        Definition definition(std::string(kind) + ".lua");
        ASSERT_TRUE(definition.Loaded());
        for (const std::string& file : definition.Files(kind, "anim_dispenser")) {
            TAnimationData data;
            ASSERT_TRUE(LoadAnimation(file, &data)) << file;
            std::vector<int> played;
            std::string error;
            ASSERT_TRUE(Play(data.mScript.c_str(), "DoAnim", &played, &error)) << error;
            int highest = -1;
            for (int step : played) highest = std::max(highest, step - 1);
            EXPECT_GT(highest, 22) << file;
        }
    }
}

// Every animation below machines/: each frames{} of each function of its
// script names frames the sheet has, and every anchor lies on its frame
// (a sprite attached off its machine's picture floats beside it).
TEST(MachineScripts, ScriptsAndAnchorsStayOnTheirFrames) {
    const fs::path root = kAssets / "machines";
    ASSERT_TRUE(fs::is_directory(root));
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".xml") continue;
        fs::path name = fs::relative(entry.path(), kAssets);
        name.replace_extension();
        SCOPED_TRACE(name.generic_string());
        TAnimationData data;
        ASSERT_TRUE(LoadAnimation(name.generic_string(), &data));
        const std::string script = data.mScript.c_str();
        std::vector<std::string> functions;
        for (size_t at = script.find("function "); at != std::string::npos;
             at = script.find("function ", at + 1)) {
            const size_t open = script.find('(', at);
            if (open != std::string::npos) functions.push_back(script.substr(at + 9, open - at - 9));
        }
        for (const std::string& function : functions) {
            std::vector<int> played;
            std::string error;
            ASSERT_TRUE(Play(script, function, &played, &error)) << function << ": " << error;
            for (int step : played) {
                if (step > 0) {
                    EXPECT_LE(step, data.GetNumFrames()) << function << " shows a frame it has not";
                } else if (step == 0) {
                    ADD_FAILURE() << function << " shows frame 0 (frames{} counts from 1)";
                }
            }
        }
        for (int f = 0; f < data.GetNumFrames(); ++f) {
            const TAnimationData::TFrame& frame = data.mFrames[f];
            for (const TAnimationData::TAnchor& anchor : frame.anchors) {
                EXPECT_TRUE(anchor.x >= -frame.regX && anchor.x <= frame.width - frame.regX &&
                            anchor.y >= -frame.regY && anchor.y <= frame.height - frame.regY)
                    << "frame " << f << ": anchor " << anchor.name.c_str() << " at (" << anchor.x << ", "
                    << anchor.y << ") is off the frame";
            }
        }
    }
}

}  // namespace
