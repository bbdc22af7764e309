/*
 * Checks the file, module and table functions that scripts call, and the host helpers for running
 * text, quoting strings, boxing pointers and opening a state. The fixture writes files into a test
 * data tree and scans it, then runs Lua that reaches those files through their virtual names.
 * Errors show up in two ways: Run returns the message as text, while the host's own calls report
 * to the captured log. The last two tests open states of their own, as one inspects freed memory
 * and the other ends its process.
 */
#include "core/script/luacompat.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/files/file.h"
#include "core/script/script.h"
#include "gklib/support/datatree.h"
#include "gklib/support/dbgcapture.h"
#include "gklib/support/luaeval.h"
#include "gklib/support/luapoison.h"

namespace {

class LuaCompat : public ::testing::Test {
protected:
    // The variable belongs to the whole process, so a value from the shell or from an earlier test
    // would change where require looks.
    void SetUp() override { unsetenv("LUA_PATH"); }
    void TearDown() override { unsetenv("LUA_PATH"); }

    void Write(const std::string& name, const std::string& text) {
        tree.Write("assets/" + name, text);
        // Tests add files while the script is already open, so the tree is scanned after each
        // write.
        tree.Scan();
    }
    std::string Run(const char* code) { return LuaRun(script.GetState(), code); }
    std::string Eval(const std::string& expression) { return LuaEval(script.GetState(), expression); }

    TestDataTree tree;
    TScript script;
};

TEST_F(LuaCompat, DofileAndLoadfileReadVirtualFiles) {
    Write("scripts/values.lua", "return 1, 'two'");
    EXPECT_EQ(Eval("select('#', dofile('assets/scripts/values.lua'))"), "2");
    EXPECT_EQ(Eval("select(2, dofile('Scripts/Values.lua'))"), "two");  // names are lower-cased
    EXPECT_EQ(Eval("type(loadfile('scripts/values.lua'))"), "function");
    // loadfile hands its message back as a second result, whereas dofile raises the same message
    // as an error.
    EXPECT_EQ(Eval("select(2, loadfile('scripts/none.lua'))"),
              "cannot read scripts/none.lua: No such file or directory");
    EXPECT_NE(Run("dofile('scripts/none.lua')").find("cannot read scripts/none.lua"), std::string::npos);
    Write("scripts/broken.lua", "if then");
    EXPECT_NE(Run("dofile('scripts/broken.lua')").find("scripts/broken.lua:1:"), std::string::npos);
}

int AppendChunk(lua_State*, const void* piece, size_t size, void* chunk) {
    // lua_dump calls this once per piece, so the pieces are appended. Returning 0 tells it to go
    // on.
    static_cast<std::string*>(chunk)->append(static_cast<const char*>(piece), size);
    return 0;
}

// Memory blocks read in text mode lose their carriage returns. A compiled
// chunk holding such bytes only loads because the loader reopens it in binary
// mode; Lua text with Windows line ends loads all the same.
TEST_F(LuaCompat, CompiledChunksKeepEveryByteAndTextLosesCarriageReturns) {
    lua_State* L = script.GetState();
    // The doubled backslash leaves the escape for Lua to read, so the compiled constants hold real
    // carriage returns. The result is 2 + 20 = 22 characters long, and a lost byte would spoil the
    // chunk or its length.
    ASSERT_EQ(luaL_loadstring(L, "return '\\r\\r' .. string.rep('\\r', 20)"), 0);
    static std::string chunk;
    // A static keeps its contents if the test is repeated in one process, and AppendChunk only
    // ever adds.
    chunk.clear();
    ASSERT_EQ(lua_dump(L, AppendChunk, &chunk), 0);
    lua_pop(L, 1);
    ASSERT_NE(chunk.find('\r'), std::string::npos);
    static std::string text = "first = 1\r\nsecond = 2\r\n";
    TFile::AddMemoryFile("mem/chunk.luac", &chunk[0], static_cast<unsigned int>(chunk.size()));
    TFile::AddMemoryFile("mem/crlf.lua", &text[0], static_cast<unsigned int>(text.size()));

    EXPECT_EQ(Eval("string.len(dofile('mem/chunk.luac'))"), "22");
    ASSERT_EQ(Run("dofile('mem/crlf.lua')"), "");
    EXPECT_EQ(Eval("first + second"), "3");

    TFile::AddMemoryFile("mem/chunk.luac", nullptr, 0);
    TFile::AddMemoryFile("mem/crlf.lua", nullptr, 0);
}

TEST_F(LuaCompat, DofileChunksMayYieldInsideACoroutine) {
    Write("screens/wait.lua", "coroutine.yield() waited = true");
    // The yield happens in the file's chunk, below dofile. Stock Lua refuses to yield across a
    // running C function, so the coroutine being active afterwards shows that dofile does not
    // stand in the way.
    script.DoLuaString("return function() dofile('screens/wait.lua') end");
    EXPECT_TRUE(script.CoroutineActive());
    EXPECT_EQ(script.Resume(0), 0);
    EXPECT_EQ(Eval("waited"), "true");
}

TEST_F(LuaCompat, RequireSearchesTheGlobalPathFirstAndLoadsOnce) {
    Write("mods/util.lua", "loads = (loads or 0) + 1 named = _REQUIREDNAME return { answer = 42 }");
    Write("other/util.lua", "return { answer = 'other' }");
    Write("mods/plain.lua", "plain = true");
    // Both paths offer a `util` module with a different answer, so the answer tells which path was
    // used.
    setenv("LUA_PATH", "other/?.lua", 1);
    // Each `?` is replaced by the module's name and the templates are tried in order: nowhere/util
    // is missing, so mods/util.lua is loaded. The second require returns the stored value, which
    // keeps `loads` at 1.
    ASSERT_EQ(Run("LUA_PATH = 'nowhere/?;mods/?.lua' a = require('util') b = require('util')"), "");
    EXPECT_EQ(Eval("a.answer"), "42");
    EXPECT_EQ(Eval("rawequal(a, b)"), "true");
    EXPECT_EQ(Eval("loads"), "1");
    EXPECT_EQ(Eval("named"), "util");
    EXPECT_EQ(Eval("rawequal(_LOADED.util, a)"), "true");
    EXPECT_EQ(Eval("require('plain')"), "true");  // a module returning nothing

    // Without the global, the environment's path counts.
    ASSERT_EQ(Run("LUA_PATH = nil _LOADED.util = nil c = require('util')"), "");
    EXPECT_EQ(Eval("c.answer"), "other");
}

TEST_F(LuaCompat, RequireFailuresAreLuaErrors) {
    Write("mods/bad.lua", "return = 1");
    ASSERT_EQ(Run("LUA_PATH = 'mods/?.lua'"), "");
    EXPECT_NE(Run("require('none')").find("could not load package `none' from path `mods/?.lua'"),
              std::string::npos);
    EXPECT_NE(Run("require('bad')").find("error loading package `bad'"), std::string::npos);
    ASSERT_EQ(Run("_LOADED = 5"), "");
    // The same missing module now gives another message, so `_LOADED` is checked before the
    // search.
    EXPECT_NE(Run("require('none')").find("`_LOADED' is not a table"), std::string::npos);
}

TEST_F(LuaCompat, GetnFollowsTheOldRule) {
    // A numeric `n` wins if it is not negative once its fraction is cut: 2.7 gives 2, and -0.5
    // gives 0 rather than the counted 1. Otherwise entries are counted from 1 up to the first nil,
    // so `n = -2` and NaN both give 1.
    struct Case {
        const char* table;
        const char* size;
    } cases[] = {
        {"{}", "0"},
        {"{ 1, 2, 3 }", "3"},
        {"{ 1, 2, 3, n = 2 }", "2"},
        {"{ n = 4 }", "4"},
        {"{ 1, nil, 3 }", "1"},
        {"{ 1, n = 'x' }", "1"},
        {"{ 1, n = -2 }", "1"},
        {"{ [2] = 1 }", "0"},
        {"{ 1, n = '3' }", "3"},
        {"{ 1, n = 2.7 }", "2"},
        {"{ 1, n = -0.5 }", "0"},
        {"{ 1, n = 0/0 }", "1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Eval((std::string("table.getn(") + c.table + ")").c_str()), c.size) << c.table;
    }
    EXPECT_NE(Run("table.getn(5)").find("table expected"), std::string::npos);
}

TEST_F(LuaCompat, DoBufferReportsThroughAlert) {
    lua_State* L = script.GetState();
    int top = lua_gettop(L);
    DbgCapture capture;
    EXPECT_NE(gkLuaDoString(L, "x = = 1"), 0);
    EXPECT_TRUE(capture.contains("Lua error: [string \"x = = 1\"]:1:"));
    EXPECT_NE(gkLuaDoString(L, "error('run')"), 0);
    EXPECT_TRUE(capture.contains("run"));
    EXPECT_EQ(lua_gettop(L), top);
    // Success leaves the chunk's results on the stack for the caller to remove, while the failures
    // above left the stack level.
    EXPECT_EQ(gkLuaDoString(L, "return 1, 2"), 0);
    EXPECT_EQ(lua_gettop(L), top + 2);
    lua_settop(L, top);
}

TEST_F(LuaCompat, StringLiteralsReadBackAsTheirText) {
    lua_State* L = script.GetState();
    // The byte 1 followed by the digit 7 is the delicate case: written as \1 and 7 in a Lua
    // literal, the two would read as the single escape \17. The C++ literal is split there for a
    // similar reason, as a hex escape would swallow the 7.
    const std::vector<std::string> texts = {
        "plain",
        "it's",
        "say \"hi\"",
        "back\\slash",
        "two\nlines\r\n",
        "\"); os.exit(); --",
        "]] .. x .. [[",
        std::string("nul\x01"
                    "7 and \x1f\x7f"),
        "trailing\\",
    };
    for (const std::string& text : texts) {
        const str literal = gkLuaStringLiteral(str(text.c_str()));
        ASSERT_EQ(Run((std::string("gLiteral = ") + literal.c_str()).c_str()), "") << literal.c_str();
        lua_getglobal(L, "gLiteral");
        size_t n = 0;
        // Read with its length, so that the comparison covers every byte and does not stop at a
        // zero.
        const char* back = lua_tolstring(L, -1, &n);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(std::string(back, n), text) << literal.c_str();
        lua_pop(L, 1);
        // One literal: no line end left in the source either.
        EXPECT_EQ(std::string(literal.c_str()).find('\n'), std::string::npos);
    }
}

TEST_F(LuaCompat, PointerBoxes) {
    lua_State* L = script.GetState();
    luaL_newmetatable(L, "gkTestBox");
    lua_pop(L, 1);
    int target = 0;
    gkLuaPushPointerBox(L, &target, "gkTestBox");
    EXPECT_EQ(gkLuaToPointer(L, -1, "gkTestBox"), &target);
    // The name acts as a type check: a box asked for under another name gives null, as does a
    // value that is no box.
    EXPECT_EQ(gkLuaToPointer(L, -1, "gkOtherBox"), nullptr);
    lua_pop(L, 1);
    lua_pushnumber(L, 1);
    EXPECT_EQ(gkLuaToPointer(L, -1, "gkTestBox"), nullptr);
    lua_pop(L, 1);
}

TEST(LuaNewState, OpensThroughTheAllocatorSetAndPoisonsWhatItFrees) {
    PoisonLuaMemory();
    size_t before = PoisonedLuaBytes();
    TScript* script = new TScript;
    lua_State* thread = nullptr;
    {
        lua_State* L = script->GetState();
        thread = lua_newthread(L);
        // The pop drops the only reference to the thread, so the full collection frees it. From
        // here on `thread` is just an address.
        lua_pop(L, 1);
        lua_gc(L, LUA_GCCOLLECT, 0);
    }
    // The collected thread's own block holds nothing but poison now.
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(thread);
    for (size_t i = 0; i < sizeof(void*) * 4; ++i) {
        ASSERT_EQ(bytes[i], kLuaPoisonByte) << i;
    }
    delete script;
    EXPECT_GT(PoisonedLuaBytes(), before);
}

TEST(LuaPanic, IsLoggedBeforeLuaEndsTheProcess) {
    // The statement runs in a child process, so its exit does not end the test run. With no
    // protected call around it, lua_error goes to the panic handler, and the message is matched
    // against the child's error output.
    EXPECT_EXIT(
        {
            lua_State* L = gkLuaNewState();
            lua_pushstring(L, "boom");
            lua_error(L);
        },
        ::testing::ExitedWithCode(EXIT_FAILURE), "Lua panic: boom");
}

}  // namespace
