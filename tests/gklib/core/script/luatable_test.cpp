/*
 * Checks the C++ wrappers that hold on to Lua values: typed getters with defaults, iteration, size
 * and lifetime. A wrapper takes the value on top of the stack and anchors it in the registry under
 * its own address, which keeps the collector away until the wrapper is deleted. Getters leave the
 * stack at the level they found, even after an error. The lifetime tests let wrappers outlive the
 * thread that made them, or the whole state, and rely on freed Lua memory being poisoned to expose
 * a stale access.
 */
#include "core/script/luatable.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/script/luafunction.h"
#include "core/script/script.h"
#include "gklib/support/dbgcapture.h"
#include "gklib/support/luapoison.h"

GK_POISON_LUA_MEMORY();

namespace {

class LuaTable : public ::testing::Test {
protected:
    void SetUp() override { L = script.GetState(); }

    // A wrapper of the value of a Lua expression.
    std::unique_ptr<TLuaTable> Wrap(const char* expression) {
        // EXPECT is used for the checks because a fatal ASSERT only compiles in a function
        // returning void. The caller owns the wrapper, and as a local of the test it goes before
        // the fixture's script does.
        std::string code = std::string("return ") + expression;
        EXPECT_EQ(luaL_loadstring(L, code.c_str()), 0);
        EXPECT_EQ(lua_pcall(L, 0, 1, 0), 0);
        return std::unique_ptr<TLuaTable>(new TLuaTable(L));
    }

    TScript script;
    lua_State* L = nullptr;
};

TEST_F(LuaTable, NumbersAndTheirDefaults) {
    auto t = Wrap("{ x = 'abc', y = 4.5, z = '12', [1] = 7, [2] = 'abc', [3] = {}, f = false }");
    // A getter has to push what it reads, so a value left behind by one of the calls below would
    // raise the level compared at the end.
    int top = lua_gettop(L);
    // Only an absent entry gives the default; a present one that is not a
    // number reads as 0, by key and by index alike.
    EXPECT_EQ(t->GetNumber("x", 5), 0);
    EXPECT_EQ(t->GetNumber("f", 5), 0);
    EXPECT_EQ(t->GetNumber("missing", 5), 5);
    EXPECT_EQ(t->GetNumber("y", 5), 4.5);
    EXPECT_EQ(t->GetNumber("z", 5), 12);  // a text holding a number
    EXPECT_EQ(t->GetNumber(1, 0), 7);
    EXPECT_EQ(t->GetNumber(2, 5), 0);
    EXPECT_EQ(t->GetNumber(3, 5), 0);
    EXPECT_EQ(t->GetNumber(4, 5), 5);
    EXPECT_EQ(lua_gettop(L), top);
}

TEST_F(LuaTable, StringsBooleansAndTables) {
    auto t = Wrap("{ 7, 'seven', {}, b = false, c = 0, s = 'text', inner = { v = 1 } }");
    EXPECT_STREQ(t->GetString(1, "d").c_str(), "7");
    EXPECT_STREQ(t->GetString(2, "d").c_str(), "seven");
    EXPECT_STREQ(t->GetString(3, "d").c_str(), "");  // present, not text
    EXPECT_STREQ(t->GetString(9, "d").c_str(), "d");
    EXPECT_STREQ(t->GetString("s", "d").c_str(), "text");
    // The default is true, so this shows that a stored false is not mistaken for a missing entry.
    EXPECT_FALSE(t->GetBoolean("b", true));
    EXPECT_TRUE(t->GetBoolean("c", false));  // 0 is true in Lua
    EXPECT_TRUE(t->GetBoolean("missing", true));

    // GetTable returns a new wrapper that the caller must delete, or null if the entry is missing
    // or is no table.
    std::unique_ptr<TLuaTable> inner(t->GetTable("inner"));
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->GetNumber("v", 0), 1);
    EXPECT_EQ(t->GetTable("s"), nullptr);
    EXPECT_EQ(t->GetTable(42), nullptr);
}

TEST_F(LuaTable, Colors) {
    auto t = Wrap(
        "{ c = { 0.5, 0.25 }, n = 3, full = { 1, 2, 3, 4 }, [2] = { 0.1, 0.2, 0.3, 0.4 }, "
        "odd = { 'x', 0.5 } }");
    TColor fallback(0.9f, 0.8f, 0.7f, 0.6f);
    // Each component falls back on its own: { 0.5, 0.25 } supplies red and green, and blue 0.7 and
    // alpha 0.6 come from the fallback. An entry that is no table gives the whole fallback.
    TColor c = t->GetColor(str("c"), fallback);
    EXPECT_EQ(c, TColor(0.5f, 0.25f, 0.7f, 0.6f));
    EXPECT_EQ(t->GetColor(str("n"), fallback), fallback);
    EXPECT_EQ(t->GetColor(str("missing"), fallback), fallback);
    EXPECT_EQ(t->GetColor(str("full"), fallback), TColor(1, 2, 3, 4));  // taken as they are
    EXPECT_EQ(t->GetColor(2, fallback), TColor(0.1f, 0.2f, 0.3f, 0.4f));
    // A component that is present but no number reads as 0 like any GetNumber.
    EXPECT_EQ(t->GetColor(str("odd"), fallback), TColor(0, 0.5f, 0.7f, 0.6f));
}

TEST_F(LuaTable, MetatablesApplyAndTheirErrorsGiveDefaults) {
    auto t = Wrap(
        "setmetatable({}, { __index = function(t, k) if k == 'bad' then error('boom') end "
        "return 10 end })");
    int top = lua_gettop(L);
    // The table itself is empty, so the 10 comes from the __index function and the default is not
    // used.
    EXPECT_EQ(t->GetNumber("any", 0), 10);
    DbgCapture capture;
    // The error raised in the metamethod is caught inside the getter, which logs it and returns
    // the default as if the entry were absent.
    EXPECT_EQ(t->GetNumber("bad", 3), 3);
    EXPECT_TRUE(capture.contains("boom"));
    EXPECT_EQ(lua_gettop(L), top);
}

TEST_F(LuaTable, GettersOnAValueThatIsNoTableGiveDefaults) {
    for (const char* value : {"5", "'text'", "nil", "newproxy(true)"}) {
        SCOPED_TRACE(value);
        auto t = Wrap(value);
        int top = lua_gettop(L);
        EXPECT_FALSE(t->IsTable());
        EXPECT_EQ(t->GetNumber("x", 5), 5);
        EXPECT_STREQ(t->GetString(1, "d").c_str(), "d");
        EXPECT_TRUE(t->GetBoolean("b", true));
        EXPECT_EQ(t->GetTable("t"), nullptr);
        // Lua strings have a metatable that leads to the string library, so plainly indexing
        // 'text' with "len" would find a function. The wrapper has to refuse any value that is no
        // table.
        EXPECT_FALSE(t->PushValue("len"));
        EXPECT_EQ(t->GetSize(), 0);
        TLuaObjectWrapper* key = nullptr;
        EXPECT_EQ(t->GetNext(&key), nullptr);
        EXPECT_EQ(lua_gettop(L), top);
    }
}

TEST_F(LuaTable, PushValueLeavesOnlyPresentValues) {
    auto t = Wrap("{ a = 1 }");
    int top = lua_gettop(L);
    // On true the value is on the stack and the caller must pop it. On false nothing was pushed,
    // so there is nothing to pop.
    ASSERT_TRUE(t->PushValue("a"));
    EXPECT_EQ(lua_tonumber(L, -1), 1);
    lua_pop(L, 1);
    EXPECT_FALSE(t->PushValue("b"));
    EXPECT_EQ(lua_gettop(L), top);
}

TEST_F(LuaTable, IterationVisitsEveryEntryOnce) {
    auto t = Wrap("{ 10, 20, x = 'y' }");
    std::map<std::string, std::string> seen;
    // A null key starts the walk. Each step replaces the key with that of the entry it returns,
    // and the caller deletes the value. At the end both come back null, so no key is left to
    // delete.
    TLuaObjectWrapper* key = nullptr;
    while (TLuaObjectWrapper* value = t->GetNext(&key)) {
        // The numeric keys 1 and 2 are read as text in the middle of the walk, which must not lose
        // its place through that.
        seen[key->AsString().c_str()] = value->AsString().c_str();
        delete value;
    }
    EXPECT_EQ(key, nullptr);
    EXPECT_EQ(seen, (std::map<std::string, std::string>{{"1", "10"}, {"2", "20"}, {"x", "y"}}));

    auto empty = Wrap("{}");
    key = nullptr;
    EXPECT_EQ(empty->GetNext(&key), nullptr);
    EXPECT_EQ(key, nullptr);
}

TEST_F(LuaTable, IterationWithAKeyRemovedMeanwhileStopsCleanly) {
    lua_newtable(L);
    for (int i = 1; i <= 40; ++i) {
        lua_pushfstring(L, "k%d", i);
        lua_pushinteger(L, i);
        lua_settable(L, -3);
    }
    // Pushes a second reference to the same table: the global takes one, so that the Lua code
    // below can change the table, and the wrapper uses the other.
    lua_pushvalue(L, -1);
    lua_setglobal(L, "t");
    TLuaTable t(L);
    TLuaObjectWrapper* key = nullptr;
    TLuaObjectWrapper* value = t.GetNext(&key);
    ASSERT_TRUE(value);
    delete value;
    // Remove the current key and collect, so "next" cannot find it again.
    std::string code = std::string("t['") + key->AsString().c_str() +
                       "'] = nil for i = 1, 40 do "
                       "t['n' .. i] = i end collectgarbage()";
    // The table holds k1 to k40 in 64 hash slots. Forty more names outgrow that, so the table is
    // rebuilt and the removed key leaves no trace in it for the walk to go on from.
    ASSERT_EQ(luaL_dostring(L, code.c_str()), 0);
    DbgCapture capture;
    int steps = 0;
    // At most 39 + 40 = 79 entries are left to visit, so only a walk that runs in circles could
    // reach 1000 steps.
    while ((value = t.GetNext(&key)) != nullptr && steps < 1000) {
        delete value;
        ++steps;
    }
    EXPECT_LT(steps, 1000);  // ended (with an error or at the end), no crash
    // The walk may have stopped on an error with a key still held. Deleting a null pointer does
    // nothing, so both endings are covered.
    delete key;
}

TEST_F(LuaTable, CopiesAnchorTheValueIndependently) {
    auto first = Wrap("{ v = 'kept' }");
    TLuaTable* second = new TLuaTable(*first);
    // Anchors are keyed by the wrapper's address, so the copy needs one of its own. If it leaned
    // on the first wrapper's, the collection below would free the table.
    first.reset();
    lua_gc(L, LUA_GCCOLLECT, 0);
    EXPECT_STREQ(second->GetString("v", "").c_str(), "kept");
    delete second;
}

TEST_F(LuaTable, SizeFollowsTheOldGetnRule) {
    // A usable `n` overrides the count, even when it is smaller than the number of entries. Text
    // that is no number and negative values fall back to counting, and 1e20 is pinned to the
    // largest int.
    EXPECT_EQ(Wrap("{ 1, 2, 3 }")->GetSize(), 3);
    EXPECT_EQ(Wrap("{ 1, 2, 3, n = 1 }")->GetSize(), 1);
    EXPECT_EQ(Wrap("{ n = 5 }")->GetSize(), 5);
    EXPECT_EQ(Wrap("{ 1, 2, nil, 4 }")->GetSize(), 2);  // the first nil ends the count
    EXPECT_EQ(Wrap("{ 1, 2, n = 'x' }")->GetSize(), 2);
    EXPECT_EQ(Wrap("{ 1, 2, n = -1 }")->GetSize(), 2);
    EXPECT_EQ(Wrap("{ n = 1e20 }")->GetSize(), 2147483647);
}

TEST_F(LuaTable, AnchorsKeepValuesAliveAndReleaseThem) {
    auto fn = Wrap("function() return 1 end");
    lua_pushlightuserdata(L, fn.get());
    lua_rawget(L, LUA_REGISTRYINDEX);
    EXPECT_TRUE(lua_isfunction(L, -1));
    lua_pop(L, 1);
    // Kept only as a registry key once the wrapper is deleted; nothing is read through it.
    void* address = fn.get();
    fn.reset();
    lua_pushlightuserdata(L, address);
    lua_rawget(L, LUA_REGISTRYINDEX);
    EXPECT_TRUE(lua_isnil(L, -1));
    lua_pop(L, 1);
}

TEST_F(LuaTable, AsStringOfWrappers) {
    EXPECT_STREQ(Wrap("12")->AsString().c_str(), "12");
    EXPECT_STREQ(Wrap("'t'")->AsString().c_str(), "t");
    EXPECT_STREQ(Wrap("{}")->AsString().c_str(), "");
    EXPECT_TRUE(Wrap("{}")->IsTable());
}

}  // namespace

namespace {

TEST(LuaTableLifetime, AWrapperOutlivingItsScriptsStateTouchesNothing) {
    // Lives on past the block, whose end closes the state. The delete then has to notice that the
    // state is gone instead of clearing its registry entry there.
    TLuaTable* survivor = nullptr;
    size_t poisoned = PoisonedLuaBytes();
    {
        TScript script;
        lua_newtable(script.GetState());
        survivor = new TLuaTable(script.GetState());
    }
    // The closed universe's memory is poisoned: a destructor that reached
    // into it would crash here.
    ASSERT_GT(PoisonedLuaBytes(), poisoned);
    delete survivor;
}

// Wrappers that the Lua function Keep(value) makes, on the thread that calls
// it: a TLuaFunction of a function, a TLuaTable of anything else.
std::vector<TLuaObjectWrapper*> gKept;

int Keep(lua_State* L) {
    // Drops extra arguments, or fills in nil for a missing one, so that the value at index 1 is
    // also the top of the stack, where the wrappers take it from.
    lua_settop(L, 1);
    if (lua_isfunction(L, 1)) {
        gKept.push_back(new TLuaFunction(L));
    } else {
        gKept.push_back(new TLuaTable(L));
    }
    return 0;
}

// Keeps a style table and a command function, as the window system does.
#define GK_KEEP_BOTH "Keep({ v = 'style' }) Keep(function(x) return 'ran ' .. x end)"

// A wrapper that remembered the calling thread would be left with a dead pointer once that thread
// is collected. Each case ends its thread in a different way, and the same checks then use both
// wrappers from the main state.
TEST(LuaTableLifetime, WrappersMadeInsideACoroutineOutliveItsThread) {
    struct TCase {
        const char* name;
        // Runs GK_KEEP_BOTH on a thread of `script`'s universe that is gone
        // (unanchored) once this returns.
        void (*run)(TScript& script);
    };
    const TCase cases[] = {
        {"coroutine.create",
         [](TScript& script) {
             // `co` is local to this chunk, so nothing refers to the thread after the chunk ends.
             script.DoLuaString("local co = coroutine.create(function() " GK_KEEP_BOTH
                                " end) assert(coroutine.resume(co))");
         }},
        {"coroutine.wrap",
         [](TScript& script) { script.DoLuaString("coroutine.wrap(function() " GK_KEEP_BOTH " end)()"); }},
        {"a coroutine suspended and dropped",
         [](TScript& script) {
             // The coroutine is never resumed after its yield, so it is collected while suspended
             // rather than finished.
             script.DoLuaString("local co = coroutine.create(function() " GK_KEEP_BOTH
                                " coroutine.yield() end) assert(coroutine.resume(co))");
         }},
        {"the host's coroutine",
         [](TScript& script) {
             script.DoLuaString("return function() " GK_KEEP_BOTH " coroutine.yield() end", -1, 1);
             lua_pop(script.GetState(), 1);
             // The function yields once after keeping both values, so it has to be resumed until
             // it has run to its end.
             while (script.CoroutineActive()) {
                 script.Resume(0);
             }
         }},
        {"a sprite animation's thread",
         [](TScript& script) {
             TScript* thread = script.NewThread();
             thread->DoLuaString(GK_KEEP_BOTH);
             // Gives up the thread while the script that it came from stays open.
             delete thread;
         }},
        {"a coroutine of a sprite animation's thread",
         [](TScript& script) {
             TScript* thread = script.NewThread();
             thread->DoLuaString("return function() " GK_KEEP_BOTH " end", -1, 1);
             delete thread;
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TScript script;
        lua_State* L = script.GetState();
        lua_register(L, "Keep", Keep);
        // Only forgets the pointers: the previous case handed both wrappers to unique pointers,
        // which have deleted them.
        gKept.clear();
        {
            DbgCapture capture;
            c.run(script);
            // An error in the Lua text would be logged here. The message after << is evaluated
            // only when the check fails, so front() is not called on an empty list.
            EXPECT_TRUE(capture.lines().empty()) << capture.lines().front();
        }
        ASSERT_EQ(gKept.size(), 2u);
        // Collect the ended threads (their memory is poisoned now).
        lua_gc(L, LUA_GCCOLLECT, 0);
        // An object with a __gc method is only finalised by one collection and freed by a later
        // one, so the second run clears what the first left.
        lua_gc(L, LUA_GCCOLLECT, 0);

        // The casts rely on the order in GK_KEEP_BOTH, the table first and the function second.
        // From here on the unique pointers own the wrappers.
        std::unique_ptr<TLuaTable> style(static_cast<TLuaTable*>(gKept[0]));
        std::unique_ptr<TLuaFunction> command(static_cast<TLuaFunction*>(gKept[1]));
        // The wrapper must report the main state and not the thread it was made on, since later
        // calls go through this pointer.
        EXPECT_EQ(style->GetState(), L);
        EXPECT_STREQ(style->GetString("v", "").c_str(), "style");
        TLuaTable copy(*style);
        style.reset();
        lua_gc(L, LUA_GCCOLLECT, 0);
        EXPECT_STREQ(copy.GetString("v", "").c_str(), "style");

        int top = lua_gettop(L);
        // Puts the function on the main state's stack, so the argument has to be pushed there too.
        // With 'now' the call returns 'ran now'.
        command->Push();
        ASSERT_EQ(command->GetState(), L);
        lua_pushliteral(L, "now");
        ASSERT_EQ(lua_pcall(L, 1, 1, 0), 0);
        EXPECT_STREQ(lua_tostring(L, -1), "ran now");
        lua_settop(L, top);
    }
}

}  // namespace
