#include "core/script/script.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/asset/assetmanager.h"
#include "core/platform/tasklist.h"
#include "core/script/luacompat.h"
#include "core/script/luatable.h"
#include "core/script/scriptcode.h"
#include "gklib/support/datatree.h"
#include "gklib/support/dbgcapture.h"
#include "gklib/support/luaeval.h"
#include "gklib/support/luapoison.h"

GK_POISON_LUA_MEMORY();

namespace {

std::string Fixture(const char* name) {
    std::ifstream in(std::string(GK_SOURCE_DIR) + "/tests/gklib/core/script/fixtures/" + name,
                     std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Collects what scripts report through the bound Record.
class TRecorder : public TLuaPublisher {
public:
    void Record(str line) { lines.push_back(line.c_str()); }
    std::vector<std::string> lines;
};

// Runs an injected call inside the waiting coroutine, the way the window
// script host does: the coroutine receives (nil, closure).
class TInjectingScript : public TScript {
public:
    bool InjectFunction() override {
        lua_pushnil(GetState());
        lua_insert(GetState(), -2);
        return Resume(2) == 0;
    }
};

class ScriptTest : public ::testing::Test {
protected:
    // Lua text evaluated in the script's state, as text.
    static std::string Eval(TScript& script, const char* expression) {
        return LuaEval(script.GetState(), expression);
    }

    void Write(const std::string& name, const std::string& text) {
        tree.Write("assets/" + name, text);
        tree.Scan();
    }

    TestDataTree tree;
    TAssetManager registry;
};

TEST_F(ScriptTest, ScreenFlowYieldsAcrossPassesAndTakesAnInjectedCall) {
    Write("scripts/screenflow.lua", Fixture("screenflow.lua"));
    TRecorder recorder;
    TInjectingScript* script = new TInjectingScript;
    LPCD::Publish(script->GetState(), "Record", &recorder, &TRecorder::Record);
    TTaskList tasks;
    tasks.AdoptTask(script);

    ASSERT_TRUE(script->RunScript("scripts/screenflow.lua"));
    // The returned function has run up to its first yield.
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"loaded", "started"}));
    EXPECT_TRUE(script->CoroutineActive());
    EXPECT_GE(script->GetTimeUntilReady(), 0);

    tasks.DoAll(TTask::kEventPass);
    tasks.DoAll(TTask::kEventPass);
    EXPECT_EQ(recorder.lines.back(), "pass 2");

    // A call while the coroutine waits runs inside it; at most six arguments
    // reach the function; the caller still finds its one result.
    lua_State* L = script->GetState();
    int top = lua_gettop(L);
    luaL_loadstring(L, "return function( ... ) return table.getn( { ... } ) end");
    lua_call(L, 0, 1);
    for (int i = 1; i <= 7; ++i) {
        lua_pushinteger(L, i);
    }
    EXPECT_EQ(script->RunFunction(7, 1), 0);
    EXPECT_EQ(recorder.lines.back(), "command 6");
    EXPECT_EQ(lua_gettop(L), top + 1);
    EXPECT_TRUE(lua_isnil(L, -1));
    lua_settop(L, top);

    // Injection goes through DoLuaString too, keeping the stack as it was.
    script->DoLuaString("return 40 + 2");
    EXPECT_EQ(recorder.lines.back(), "command 42");
    EXPECT_EQ(lua_gettop(L), top);
    EXPECT_TRUE(script->CoroutineActive());

    lua_pushstring(L, "stop");
    EXPECT_EQ(script->Resume(1), 0);
    EXPECT_EQ(recorder.lines.back(), "stopped");
    EXPECT_FALSE(script->CoroutineActive());
    tasks.DoAll(TTask::kEventPass);
    EXPECT_EQ(script->GetTimeUntilReady(), -1);  // an ended coroutine pauses its task
    EXPECT_EQ(recorder.lines.back(), "stopped");
}

TEST_F(ScriptTest, WithoutInjectionACallWhileWaitingRunsDirectly) {
    TScript script;
    script.DoLuaString("function flow() while true do coroutine.yield() end end");
    script.DoLuaString("return flow");
    ASSERT_TRUE(script.CoroutineActive());
    script.DoLuaString("direct = 1 + 1");
    EXPECT_EQ(Eval(script, "direct"), "2");
    EXPECT_TRUE(script.CoroutineActive());
}

TEST_F(ScriptTest, MissingOrEmptyScriptNamesFailSilently) {
    TScript script;
    DbgCapture capture;
    EXPECT_FALSE(script.RunScript(""));
    EXPECT_FALSE(script.RunScript("scripts/nothere.lua"));
    EXPECT_TRUE(capture.lines().empty());
}

TEST_F(ScriptTest, CompileErrorsAreReportedEveryTimeAndNotCached) {
    Write("bad.lua", "x = = 1");
    TScript script;
    DbgCapture capture;
    EXPECT_FALSE(script.RunScript("bad.lua"));
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_TRUE(capture.contains("Lua error: bad.lua:1:"));
    EXPECT_FALSE(script.RunScript("bad.lua"));
    EXPECT_EQ(capture.lines().size(), 2u);
    EXPECT_FALSE(registry.GetAsset("bad.lua"));
}

TEST_F(ScriptTest, RunTimeErrorsGoToAlertAndFailTheRun) {
    Write("fails.lua", "error('broken')");
    TScript script;
    int top = lua_gettop(script.GetState());
    DbgCapture capture;
    EXPECT_FALSE(script.RunScript("fails.lua"));
    EXPECT_TRUE(capture.contains("Lua error: fails.lua:1: broken"));
    EXPECT_TRUE(capture.contains("Failed to run script fails.lua: 2"));
    EXPECT_EQ(lua_gettop(script.GetState()), top);
}

TEST_F(ScriptTest, CompiledCodeIsSharedWhileHeld) {
    Write("once.lua", "ran = (ran or 0) + 1");
    str error;
    boost::shared_ptr<TScriptCode> first = TScriptCode::Get("once.lua", TScript::mLuaPath, &error);
    ASSERT_TRUE(first);
    EXPECT_STREQ(first->GetTypeName(), "TScriptCode");
    EXPECT_TRUE(first->IsKindOf(TAsset::ClassId()));
    // Changing the file does not matter while the chunk lives: no second compile.
    Write("once.lua", "this does not compile");
    EXPECT_EQ(TScriptCode::Get("once.lua", TScript::mLuaPath, &error), first);
    TScript script;
    EXPECT_TRUE(script.RunScript("once.lua"));
    EXPECT_TRUE(script.RunScript("once.lua"));
    EXPECT_EQ(Eval(script, "ran"), "2");

    // A live asset of another kind under a script's name is a miss: the
    // script is compiled and takes the entry over.
    boost::shared_ptr<TAsset> other(new TAsset);
    registry.AddAsset("kind.lua", other);
    Write("kind.lua", "kind = 1");
    boost::shared_ptr<TScriptCode> kind = TScriptCode::Get("kind.lua", TScript::mLuaPath, &error);
    ASSERT_TRUE(kind);
    EXPECT_EQ(registry.GetAsset("kind.lua"), kind);

    first.reset();
    EXPECT_FALSE(TScriptCode::Get("once.lua", TScript::mLuaPath, &error));
    EXPECT_NE(std::string(error.c_str()).find("once.lua:1:"), std::string::npos);
    EXPECT_FALSE(TScriptCode::Get("", TScript::mLuaPath, &error));
}

TEST_F(ScriptTest, PrecompiledChunksAndHashLinesLoad) {
    Write("source.lua", "compiled = 'yes'");
    boost::shared_ptr<TScriptCode> code = TScriptCode::Get("source.lua", "", nullptr);
    ASSERT_TRUE(code);
    Write("compiled.luac", std::string(code->GetChunk(), code->GetLength()));
    Write("hash.lua", "#!/usr/bin/lua\nhashed = 'yes'\nerror('line ' .. 3)");
    TScript script;
    EXPECT_TRUE(script.RunScript("compiled.luac"));
    EXPECT_EQ(Eval(script, "compiled"), "yes");
    DbgCapture capture;
    EXPECT_FALSE(script.RunScript("hash.lua"));
    EXPECT_EQ(Eval(script, "hashed"), "yes");
    EXPECT_TRUE(capture.contains("hash.lua:3:"));  // line numbers hold
}

TEST_F(ScriptTest, DoLuaStringReportsParseErrorsAndCallsLuaErrorMessage) {
    TScript script;
    script.DoLuaString("function LuaErrorMessage( text ) reported = text end");
    lua_State* L = script.GetState();
    int top = lua_gettop(L);
    DbgCapture capture;
    script.DoLuaString("x = = 2");
    ASSERT_EQ(capture.lines().size(), 1u);
    const std::string& line = capture.lines()[0];
    EXPECT_EQ(line.rfind("DoLuaString Lua Error: ", 0), 0u);
    EXPECT_NE(line.find("\n\twhen parsing x = = 2"), std::string::npos);
    EXPECT_EQ(Eval(script, "string.find(reported, '\\n\\twhen parsing$') ~= nil"), "true");
    EXPECT_EQ(lua_gettop(L), top);

    // A run-time error was written by _ALERT and leaves no string: no report.
    capture.clear();
    script.DoLuaString("error('late')");
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_NE(capture.lines()[0].find("Lua error: "), std::string::npos);
    EXPECT_EQ(lua_gettop(L), top);

    // A length shorter than the text runs only that part; a longer one is cut.
    script.DoLuaString("short = 1; short = 2", 9);
    EXPECT_EQ(Eval(script, "short"), "1");
    script.DoLuaString("long = 3", 1000);
    EXPECT_EQ(Eval(script, "long"), "3");
}

TEST_F(ScriptTest, RunFunctionWithManyResultsReportsTheFailure) {
    TScript script;
    lua_State* L = script.GetState();
    luaL_loadstring(L, "error('two')");
    DbgCapture capture;
    EXPECT_EQ(script.RunFunction(0, 2), LUA_ERRRUN);
    EXPECT_TRUE(capture.contains("Lua error: "));
    EXPECT_TRUE(
        capture.contains("TScript::RunFunction failure. Too many return results? (2, FAILURE CODE 2)"));
    lua_settop(L, 0);

    luaL_loadstring(L, "return 1, 2");
    EXPECT_EQ(script.RunFunction(0, 2), 0);
    EXPECT_EQ(lua_gettop(L), 2);
    lua_settop(L, 0);
    capture.clear();
    EXPECT_EQ(script.RunFunction(0, 0), LUA_ERRRUN);  // nothing to call: no crash
    EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(ScriptTest, CoroutineFailuresAndTheirTask) {
    TScript script;
    TTaskList tasks;
    script.DoLuaString("return function() coroutine.yield() error('inside') end");
    ASSERT_TRUE(script.CoroutineActive());
    DbgCapture capture;
    EXPECT_TRUE(script.Animate());
    EXPECT_TRUE(capture.contains("lua_resume ERROR: "));
    EXPECT_TRUE(capture.contains("inside"));
    EXPECT_FALSE(script.CoroutineActive());
    EXPECT_EQ(script.GetTimeUntilReady(), -1);

    // A failing start, and resuming when nothing waits, write and go on.
    capture.clear();
    script.DoLuaString("return function() error('at once') end");
    EXPECT_TRUE(capture.contains("lua_resume error: "));
    EXPECT_EQ(script.GetTimeUntilReady(), -1);
    capture.clear();
    EXPECT_NE(script.Resume(0), 0);
    EXPECT_TRUE(capture.contains("lua_resume ERROR: cannot resume non-suspended coroutine"));
    // The state stays usable.
    script.DoLuaString("after = 'fine'");
    EXPECT_EQ(Eval(script, "after"), "fine");
}

TEST_F(ScriptTest, GlobalsStringsAndColors) {
    TScript script;
    lua_State* L = script.GetState();
    script.SetGlobalString("greeting", "hello");
    EXPECT_EQ(Eval(script, "greeting"), "hello");
    script.DoLuaString("palette = { 1, 2 }");
    std::unique_ptr<TLuaTable> palette(script.GetGlobalTable("palette"));
    ASSERT_TRUE(palette);
    EXPECT_EQ(palette->GetSize(), 2);
    EXPECT_EQ(script.GetGlobalTable("greeting"), nullptr);
    EXPECT_EQ(lua_gettop(L), 0);

    lua_pushnumber(L, 12);
    EXPECT_STREQ(script.PopString().c_str(), "12");
    lua_newtable(L);
    EXPECT_STREQ(script.PopString().c_str(), "");
    EXPECT_STREQ(script.PopString().c_str(), "");  // empty stack
    luaL_dostring(L, "return setmetatable({ 0.5, 0.25, 'x' }, { __index = function() return 1 end })");
    EXPECT_EQ(script.PopColor(), TColor(0.5f, 0.25f, 0, 0));  // raw: no alpha from __index
    lua_pushnumber(L, 3);
    EXPECT_EQ(script.PopColor(), TColor(0, 0, 0, 0));
    EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(ScriptTest, ErrorsInGlobalMetamethodsNeverAbort) {
    TScript script;
    script.DoLuaString(
        "setmetatable(_G, { __newindex = function() error('read only') end, "
        "__index = function() error('strict') end })");
    DbgCapture capture;
    script.SetGlobalString("newname", "v");
    EXPECT_TRUE(capture.contains("read only"));
    EXPECT_EQ(script.GetGlobalTable("other"), nullptr);
    EXPECT_TRUE(capture.contains("strict"));
}

TEST_F(ScriptTest, HostGlobalsAndDumpText) {
    TScript script;
    for (const char* name : {"_ALERT", "DebugOut", "DumpTable", "_Internal_DumpTable", "_Internal_DumpEntry",
                             "dofile", "loadfile", "require"}) {
        EXPECT_EQ(Eval(script, (std::string("type(") + name + ")").c_str()), "function") << name;
    }
    for (const char* absent : {"math", "io", "os", "debug", "package"}) {
        EXPECT_EQ(Eval(script, (std::string("type(") + absent + ")").c_str()), "nil") << absent;
    }
    EXPECT_EQ(Eval(script, "type(coroutine.yield)"), "function");
    EXPECT_EQ(Eval(script, "_SCRIPT ~= nil"), "true");
    EXPECT_EQ(Eval(script, "_Internal_DumpTable({ a = { b = 1 } }, 2)"), "  a -> {\n    b -> 1\n  }\n");
    EXPECT_EQ(Eval(script, "_Internal_DumpTable({}, 12)"), "            ...\n");
    script.DoLuaString("t = {} t.self = t DumpTable(t)");  // cycles end at the depth limit
    EXPECT_EQ(Eval(script, "_accumulated_table_data"), "");
}

TEST_F(ScriptTest, DebugOutWritesItsTextAsADebugLine) {
    // A script's log line reaches the program's log as it stands: percent
    // signs are text, not a format.
    TScript script;
    DbgCapture capture;
    script.DoLuaString("DebugOut('endlevel: endlevel_pass') DebugOut('100%d %s%%')");
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"endlevel: endlevel_pass", "100%d %s%%"}));
}

TEST_F(ScriptTest, ScriptNamesAThreadOnlyWhileItLives) {
    TScript script;
    lua_State* L = script.GetState();
    EXPECT_EQ(TScript::FromState(L), &script);
    TScript* thread = script.NewThread();
    ASSERT_TRUE(thread);
    EXPECT_EQ(TScript::FromState(L), thread);
    EXPECT_EQ(TScript::FromState(thread->GetState()), thread);
    thread->DoLuaString("shared = 'from the thread'");
    EXPECT_EQ(Eval(script, "shared"), "from the thread");
    delete thread;
    EXPECT_EQ(TScript::FromState(L), &script);

    // A thread whose parent goes first is left without a state, harmlessly.
    TScript* parent = new TScript;
    TScript* orphan = parent->NewThread();
    delete parent;
    EXPECT_EQ(orphan->GetState(), nullptr);
    EXPECT_FALSE(orphan->RunScript("x.lua"));
    EXPECT_NE(orphan->Resume(0), 0);
    delete orphan;
}

TEST_F(ScriptTest, GivenStatesAndThreads) {
    // A given state passes to the script, which closes it (the leak check of
    // the sanitizer build would see it otherwise).
    lua_State* own = luaL_newstate();
    {
        TScript script(own);
        EXPECT_EQ(script.GetState(), own);
        script.DoLuaString("x = 1");
        EXPECT_EQ(Eval(script, "x"), "1");
    }
    // A given thread stays its state's; _SCRIPT names the host again after.
    TScript host;
    lua_State* thread = lua_newthread(host.GetState());
    int ref = luaL_ref(host.GetState(), LUA_REGISTRYINDEX);
    {
        TScript onThread(thread);
        EXPECT_EQ(TScript::FromState(host.GetState()), &onThread);
        onThread.DoLuaString("fromThread = 1");
    }
    EXPECT_EQ(Eval(host, "fromThread"), "1");
    EXPECT_EQ(TScript::FromState(host.GetState()), &host);
    luaL_unref(host.GetState(), LUA_REGISTRYINDEX, ref);
}

TEST_F(ScriptTest, ThreadScriptsRunCoroutinesOfTheirOwn) {
    TScript script;
    script.DoLuaString(
        "function animate() frames = 0 while true do frames = frames + 1 "
        "coroutine.yield() end end");
    std::unique_ptr<TScript> thread(script.NewThread());
    lua_State* T = thread->GetState();
    lua_getglobal(T, "animate");
    EXPECT_EQ(thread->Resume(0), 0);  // starts the function found there
    EXPECT_TRUE(thread->CoroutineActive());
    EXPECT_FALSE(script.CoroutineActive());
    EXPECT_TRUE(thread->Animate());
    EXPECT_EQ(Eval(script, "frames"), "2");
}

// A call made on a thread script while its coroutine waits goes through the
// anchored closure: it must run on that thread's stack (the closure's anchor
// lives in the universe's main state), leaving both stacks as they were.
TEST_F(ScriptTest, CallsOnAWaitingThreadScriptRunAndKeepBothStacks) {
    TScript script;
    script.DoLuaString("function animate() while true do coroutine.yield() end end");
    std::unique_ptr<TScript> thread(script.NewThread());
    lua_State* T = thread->GetState();
    lua_getglobal(T, "animate");
    ASSERT_EQ(thread->Resume(0), 0);
    ASSERT_TRUE(thread->CoroutineActive());
    const int threadTop = lua_gettop(T), mainTop = lua_gettop(script.GetState());

    thread->DoLuaString("direct = 1 + 1");
    EXPECT_EQ(Eval(script, "direct"), "2");
    luaL_loadstring(T, "return function( a, b ) called = a .. b end");
    lua_call(T, 0, 1);
    lua_pushstring(T, "x");
    lua_pushstring(T, "y");
    EXPECT_EQ(thread->RunFunction(2, 1), 0);
    EXPECT_EQ(Eval(script, "called"), "xy");
    lua_pop(T, 1);  // the one result asked for

    EXPECT_EQ(lua_gettop(T), threadTop);
    EXPECT_EQ(lua_gettop(script.GetState()), mainTop);
    EXPECT_TRUE(thread->CoroutineActive());
}

// A table handed to a bound method stays valid while Lua code of the
// universe runs, even when the method calls back into Lua.
class TTableUser : public TLuaPublisher {
public:
    explicit TTableUser(TScript* script) : mScript(script) {}
    str Use(TLuaTable* table) {
        lua_State* L = mScript->GetState();
        luaL_loadstring(L, "collectgarbage()");
        mScript->RunFunction(0, 0);  // a safe point for a top-level call only
        return table->GetString("name", "gone");
    }
    TScript* mScript;
};

TEST_F(ScriptTest, DeferredTablesOutliveNestedCalls) {
    TScript script;
    TTableUser user(&script);
    LPCD::Publish(script.GetState(), "Use", &user, &TTableUser::Use);
    script.DoLuaString("result = Use({ name = 'alive' })");
    EXPECT_EQ(Eval(script, "result"), "alive");
    script.DoLuaString("result = Use({ name = 'again' })");
    EXPECT_EQ(Eval(script, "result"), "again");
}

TEST_F(ScriptTest, DeferredTablesOfAStateNamingNoScriptAreStillDeleted) {
    TScript script;
    TTableUser user(&script);
    LPCD::Publish(script.GetState(), "Use", &user, &TTableUser::Use);
    script.DoLuaString("_SCRIPT = nil result = Use({ name = 'orphan' })");
    EXPECT_EQ(Eval(script, "result"), "orphan");
    // The next safe point (and at the latest the state's closing) deletes
    // the table; the leak check of the sanitizer build would see it otherwise.
    script.DoLuaString("x = 1");
}

TEST_F(ScriptTest, YieldingIsKnownToBePossibleOnlyOutsideNativeCalls) {
    TScript script;
    lua_register(script.GetState(), "CanYield", [](lua_State* L) {
        lua_pushboolean(L, gkLuaCanYield(L));
        return 1;
    });
    script.DoLuaString(
        "function flow() direct = CanYield() pcall(function() nested = CanYield() end) "
        "coroutine.yield() end");
    script.DoLuaString("return flow");
    EXPECT_EQ(Eval(script, "direct"), "true");
    EXPECT_EQ(Eval(script, "nested"), "false");
    EXPECT_EQ(Eval(script, "CanYield()"), "false");  // the main thread
}

}  // namespace
