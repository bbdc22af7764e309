// The sprite animation library on its own: run in a bare Lua state whose
// sprite natives only record what they are asked, with the waits as yields.
#include "core/sprite/spriteanimationlibrary.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The natives are plain C functions with no access to the fixture, so they log to this global;
// SetUp empties it, and a test that plays twice clears it in between.
std::vector<std::string> gCalls;

// "%g" drops trailing zeros, so 2 prints as "2" and 0.75 as "0.75". A missing or non-numeric
// argument reads as 0.
std::string Number(lua_State* L, int index) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", lua_tonumber(L, index));
    return text;
}

int SetCurrentFrame(lua_State* L) {
    gCalls.push_back("frame " + Number(L, 1));
    return 0;
}

int SetAlpha(lua_State* L) {
    gCalls.push_back("alpha " + Number(L, 1));
    return 0;
}

// The argument count is checked because Number would print a missing argument as "0"; only a call
// with exactly one argument logs a number. The yield hands control back to the lua_resume in Play.
int WaitLuaNextFrame(lua_State* L) {
    gCalls.push_back(lua_gettop(L) == 1 ? "wait " + Number(L, 1) : "wait");
    return lua_yield(L, 0);
}

int Pause(lua_State* L) {
    gCalls.push_back(std::string("pause ") + (lua_toboolean(L, 1) ? "true " : "false ") + Number(L, 2));
    return 0;
}

int IsPlaying(lua_State* L) {
    gCalls.push_back("isplaying " + Number(L, 1));
    lua_pushboolean(L, 1);
    return 1;
}

int Die(lua_State*) {
    gCalls.push_back("die");
    return 0;
}

// All three arguments must be strings or numbers, since lua_tostring gives null for anything else
// and the concatenation needs real text. Only the name "missing" reports failure.
int Load(lua_State* L) {
    gCalls.push_back(std::string("load ") + lua_tostring(L, 1) + "|" + lua_tostring(L, 2) + "|" +
                     lua_tostring(L, 3));
    lua_pushboolean(L, std::strcmp(lua_tostring(L, 1), "missing") != 0);
    return 1;
}

int GetScript(lua_State* L) {
    lua_pushstring(L, "function Other() frames{5}; end");
    return 1;
}

// Returns the lower bound, so that random(3, 7) has the predictable result 3.
int Random(lua_State* L) {
    gCalls.push_back("random " + Number(L, 1) + " " + Number(L, 2));
    lua_pushnumber(L, lua_tonumber(L, 1));
    return 1;
}

class SpriteAnimationLibrary : public ::testing::Test {
protected:
    void SetUp() override {
        gCalls.clear();
        L = luaL_newstate();
        // Library openers are run through lua_call so that each gets a proper Lua call frame. Only
        // base and table are opened: a script that uses string or math fails here.
        lua_pushcfunction(L, luaopen_base);
        lua_call(L, 0, 0);
        lua_pushcfunction(L, luaopen_table);
        lua_call(L, 0, 0);
        const struct {
            const char* name;
            lua_CFunction function;
        } natives[] = {{"SetCurrentFrame", SetCurrentFrame},
                       {"SetAlpha", SetAlpha},
                       {"WaitLuaNextFrame", WaitLuaNextFrame},
                       {"Pause", Pause},
                       {"IsPlaying", IsPlaying},
                       {"Die", Die},
                       {"Load", Load},
                       {"GetScript", GetScript},
                       {"Random", Random}};
        for (const auto& n : natives) {
            lua_register(L, n.name, n.function);
        }
        // Loading only compiles the chunk; the lua_pcall after it runs it, with the natives
        // already registered as globals.
        ASSERT_EQ(luaL_loadbuffer(L, gkSpriteAnimationLibrary, gkSpriteAnimationLibrary_size,
                                  kSpriteAnimationChunkName),
                  0);
        ASSERT_EQ(lua_pcall(L, 0, 0, 0), 0);
    }
    void TearDown() override { lua_close(L); }

    // Defines the script's functions, then plays `function` as a coroutine
    // to its end; every resumption is one "|" in the call list.
    void Play(const char* script, const char* function) {
        ASSERT_EQ(luaL_dostring(L, script), 0) << lua_tostring(L, -1);
        // The new thread stays on the stack of L, which keeps it from being garbage collected
        // until the lua_pop at the end. It shares its globals with L, so Global can read what the
        // animation left behind.
        lua_State* thread = lua_newthread(L);
        lua_getglobal(thread, function);
        int status;
        int guard = 0;
        // The first resume starts the function, later ones continue after the yield. The guard
        // stops an endless animation at its 1000th yield; status is then still LUA_YIELD and the
        // assertion below fails.
        while ((status = lua_resume(thread, 0)) == LUA_YIELD && ++guard < 1000) {
            gCalls.push_back("|");
        }
        ASSERT_EQ(status, 0) << lua_tostring(thread, -1);
        lua_pop(L, 1);
    }

    // A global that is unset or not a number reads as 0.
    double Global(const char* name) {
        lua_getglobal(L, name);
        const double value = lua_tonumber(L, -1);
        lua_pop(L, 1);
        return value;
    }

    lua_State* L = nullptr;
};

using Calls = std::vector<std::string>;

TEST_F(SpriteAnimationLibrary, FramesCountFromOneAndWaitTheFrameDelay) {
    Play("function DoAnim() frames{3, 1} end", "DoAnim");
    EXPECT_EQ(gCalls, (Calls{"frame 2", "wait 16", "|", "frame 0", "wait 16", "|"}));
    EXPECT_EQ(Global("count"), 2);
    EXPECT_EQ(Global("frame"), 1);

    gCalls.clear();
    // The two passes of the loop each set frame 0 and wait 100; showFrame then only waits again,
    // without setting a frame.
    Play("function DoAnim() delay(100); loop(2, {1}); showFrame() end", "DoAnim");
    EXPECT_EQ(gCalls, (Calls{"frame 0", "wait 100", "|", "frame 0", "wait 100", "|", "wait 100", "|"}));
}

TEST_F(SpriteAnimationLibrary, PauseAlwaysPassesOneArgument) {
    Play("function DoAnim() pause(250); pause() end", "DoAnim");
    EXPECT_EQ(gCalls, (Calls{"wait 250", "|", "wait 0", "|"}));
}

TEST_F(SpriteAnimationLibrary, FadeoutTakesTheAlphaToZeroOverItsFrames) {
    // Each shown frame moves alpha by 1/4, from 1 down to 0. The last four of the eight frames log
    // no alpha, as the fade has ended.
    Play("function DoAnim() fadeout(4); frames{1,2,3,4,5,6,7,8} end", "DoAnim");
    std::vector<std::string> alphas;
    for (const std::string& call : gCalls) {
        if (call.compare(0, 5, "alpha") == 0) alphas.push_back(call);
    }
    EXPECT_EQ(alphas, (Calls{"alpha 0.75", "alpha 0.5", "alpha 0.25", "alpha 0"}));
    EXPECT_EQ(Global("alpha"), 0);
    EXPECT_EQ(Global("alphacount"), 0);
    EXPECT_EQ(Global("alphadelta"), 0);

    gCalls.clear();
    // Runs in the same Lua state, where alpha is now 0: two steps of 1/2 reach 1, each set before
    // its frame, and the third frame leaves alpha alone.
    Play("function Up() fadein(2); frames{1,1,1} end", "Up");
    EXPECT_EQ(gCalls, (Calls{"alpha 0.5", "frame 0", "wait 16", "|", "alpha 1", "frame 0", "wait 16", "|",
                             "frame 0", "wait 16", "|"}));
    gCalls.clear();
    Play("function Set() setAlpha(0.3) end", "Set");
    EXPECT_EQ(gCalls, (Calls{"alpha 0.3"}));
    EXPECT_DOUBLE_EQ(Global("alpha"), 0.3);
}

TEST_F(SpriteAnimationLibrary, ControlFunctionsCallTheSprite) {
    Play(
        "function DoAnim() halt(); stop(); stop(0); isPlaying(); isPlaying(2); endReferences(); "
        "result = random(3, 7); die() end",
        "DoAnim");
    // An omitted argument arrives as -1, while an explicit 0 is kept. No "|" appears because none
    // of these calls yields.
    EXPECT_EQ(gCalls, (Calls{"pause true -1", "pause true -1", "pause true 0", "isplaying -1", "isplaying 2",
                             "random 3 7", "die"}));
    EXPECT_EQ(Global("result"), 3);
}

TEST_F(SpriteAnimationLibrary, RunPlaysAnotherAnimationInsideTheCoroutine) {
    Play("function DoAnim() run{'anims/other', image = 'b.png', anim = 'Other'}; frames{2} end", "DoAnim");
    // Frame 5 of Other, from the text GetScript returns, logs as "frame 4". Its wait yields
    // through run to Play, and the caller's own frames{2} follows once Other has ended.
    EXPECT_EQ(gCalls,
              (Calls{"load anims/other|b.png|", "frame 4", "wait 16", "|", "frame 1", "wait 16", "|"}));
    gCalls.clear();
    Play("function DoAnim() run{'missing'}; frames{1} end", "DoAnim");
    // When Load returns false, run plays nothing and the caller carries on with its next frame;
    // the omitted image arrives as an empty string.
    EXPECT_EQ(gCalls, (Calls{"load missing||", "frame 0", "wait 16", "|"}));
}

}  // namespace
