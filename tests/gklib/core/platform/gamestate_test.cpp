/*
 * Tests the game's store of string keys and values, which TGameState::GetInstance gives out while
 * a platform exists. A write is stored first and then shown to the handlers; a read passes the
 * stored value through them, and they may replace it. Two kinds of write do more: a key starting
 * with ++ counts up the key named after it, and mute acts on the sound manager's master volume.
 * Given a script, the store also publishes its functions there as Lua globals and withdraws them
 * when it is deleted.
 */
#include "core/platform/gamestate.h"

#include <gtest/gtest.h>

#include <string>

#include "core/audio/soundmanager.h"
#include "core/platform/gamestatedata.h"
#include "core/platform/gamestatehandler.h"
#include "core/platform/platform.h"
#include "core/script/lpcd.h"
#include "core/script/script.h"
#include "core/ui/windowmanager.h"
#include "core/ui/windowscript.h"
#include "gklib/support/fake_time.h"
#include "gklib/support/luaeval.h"
#include "gklib/support/luapoison.h"

GK_POISON_LUA_MEMORY();

namespace {

// The value passed with a ++ key is ignored. Counting starts from 0 when the key is unset or holds
// no number, so "abc" becomes "1". An integer value is kept as its decimal text.
TEST(GameState, IncrementsAndPlainValues) {
    TPlatform platform;
    TGameState* store = TGameState::GetInstance();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(TGameState::GetInstance(), store);
    store->SetState("++wins", "ignored");
    EXPECT_EQ(store->GetState("wins"), str("1"));
    store->SetState("++wins", "");
    EXPECT_EQ(store->GetState("wins"), str("2"));
    store->SetState("name", "abc");
    store->SetState("++name", "");
    EXPECT_EQ(store->GetState("name"), str("1"));
    store->SetState("count", 42);
    EXPECT_EQ(store->GetState("count"), str("42"));
    // A key never set reads as empty (and is entered); "++" is never a key.
    EXPECT_EQ(store->GetState("never"), str(""));
    EXPECT_EQ(store->GetState("++wins"), str(""));
    EXPECT_FALSE(store->QueryRestartMode());
    EXPECT_FALSE(store->QueryJumpToMenu());
    // Keys are case-sensitive.
    EXPECT_EQ(store->GetState("Wins"), str(""));
}

TEST(GameState, MuteSavesAndRestoresTheMasterVolume) {
    TFakeTime time;
    TPlatform platform;
    // A platform has no sound manager until InitSound, and muting is checked through that
    // manager's volume.
    ASSERT_TRUE(platform.InitSound());
    TSoundManager* sounds = platform.GetSoundManager();
    sounds->SetVolume(0.8f);
    TGameState* store = TGameState::GetInstance();
    EXPECT_FALSE(store->QueryMuteGame());
    store->SetState("mute", "1");
    EXPECT_FLOAT_EQ(sounds->GetVolume(-1), 0.0f);
    EXPECT_TRUE(store->QueryMuteGame());
    // The volume to restore is saved only on the change from unmuted to muted. If this second
    // write saved it again, it would save 0, and unmuting below would stay silent instead of
    // returning to 0.8.
    store->SetState("mute", "1");  // the same state again changes nothing
    EXPECT_FLOAT_EQ(sounds->GetVolume(-1), 0.0f);
    EXPECT_TRUE(store->QueryMuteGame());
    store->SetState("mute", "0");
    EXPECT_FLOAT_EQ(sounds->GetVolume(-1), 0.8f);
    EXPECT_FALSE(store->QueryMuteGame());
    store->SetState("mute", "yes");  // reads as 0
    EXPECT_FLOAT_EQ(sounds->GetVolume(-1), 0.8f);
    EXPECT_FALSE(store->QueryMuteGame());
}

// Logs into a string owned by the test, because the handler is deleted with the store and the
// string must outlive it to show the deletion. Two of its queries answer true where a store
// without handlers answers false, so the test can tell whose answer came back.
class TRecordingHandler : public TGameStateHandler {
public:
    explicit TRecordingHandler(std::string& log) : mLog(log) {}
    ~TRecordingHandler() override { mLog += "deleted;"; }
    bool OnSetState(const char* key, const char* value) override {
        mLog += std::string("set ") + key + "=" + value + ";";
        // Answering true for this key lets the test show that the answer does not keep the value
        // out of the store.
        return std::string(key) == "taken";
    }
    const char* GetState(const char* key, const char* value) override {
        // Returns either a literal or the pointer it was given, so the result needs no storage in
        // the handler.
        return std::string(key) == "rewritten" ? "by handler" : value;
    }
    bool QueryRestartMode() override { return true; }
    bool QueryJumpToMenu() override { return false; }
    bool QueryMuteGame() override { return true; }

private:
    std::string& mLog;
};

TEST(GameState, HandlersSeeWritesRewriteReadsAndAnswerQueries) {
    std::string log;
    {
        TPlatform platform;
        TGameState* store = TGameState::GetInstance();
        // The list is static and the store deletes what is in it, so a handler must be made with
        // new and not be deleted by the test.
        TGameStateData::mHandlers.push_back(new TRecordingHandler(log));
        store->SetState("taken", "1");
        store->SetState("seen", "2");
        EXPECT_EQ(log, "set taken=1;set seen=2;");
        // Stored before the handlers are asked.
        EXPECT_EQ(store->GetState("taken"), str("1"));
        EXPECT_EQ(store->GetState("rewritten"), str("by handler"));
        EXPECT_TRUE(store->QueryRestartMode());
        EXPECT_FALSE(store->QueryJumpToMenu());
        EXPECT_TRUE(store->QueryMuteGame());
    }
    // The platform's teardown deletes the store with its handlers.
    EXPECT_EQ(log, "set taken=1;set seen=2;deleted;");
    EXPECT_TRUE(TGameStateData::mHandlers.empty());
    EXPECT_EQ(TGameStateData::mGameState, nullptr);
}

TEST(GameState, NoStoreWithoutAPlatformNorDuringItsTeardown) {
    EXPECT_EQ(TGameState::GetInstance(), nullptr);
    SetState("key", "value");  // nothing to write to
    EXPECT_EQ(TGameState::GetInstance(), nullptr);

    // A task that asks for the store while the platform goes.
    struct TAsker : TTask {
        explicit TAsker(TGameState** seen) : mSeen(seen) {}
        // Asks from the destructor, which runs while the platform is deleting its tasks. The
        // answer goes into a variable of the test, since the task itself is gone afterwards.
        ~TAsker() override { *mSeen = TGameState::GetInstance(); }
        bool DoTask() override { return true; }
        TGameState** mSeen;
    };
    TGameState* seen = reinterpret_cast<TGameState*>(1);
    {
        TPlatform platform;
        // Using the store here makes sure that it exists before the teardown begins.
        TGameState::GetInstance()->SetState("k", "v");
        platform.AdoptTask(new TAsker(&seen));
    }
    // The tasks go while the platform is still the instance: the store is
    // still there then; it is never made afresh afterwards.
    EXPECT_NE(seen, nullptr);
    EXPECT_EQ(TGameState::GetInstance(), nullptr);
}

// The store keeps and returns values just the same without a script; only the Lua functions are
// left out.
TEST(GameState, WithoutAWindowScriptNothingIsPublished) {
    TPlatform platform;  // a bare platform has no window manager
    EXPECT_EQ(TWindowManager::GetInstance(), nullptr);
    TGameState* store = TGameState::GetInstance();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(LPCD::CountBindings(store), 0);
    store->SetState("a", "b");
    EXPECT_EQ(store->GetState("a"), str("b"));
}

TEST(GameState, TheLuaFunctionsOfTheWindowScript) {
    TPlatform platform;
    TWindowManager* windows = new TWindowManager;
    platform.AdoptWindowManager(windows);
    // The script is attached before the store is first asked for, so that the store finds it and
    // can publish its functions there.
    windows->AttachWindowScript(new TWindowScript);
    lua_State* L = windows->GetScript()->GetState();
    TGameState* store = TGameState::GetInstance();
    // The four bound to the store object are GetState and the three queries called below.
    EXPECT_EQ(LPCD::CountBindings(store), 4);  // _SetState is a free function
    EXPECT_EQ(LuaRun(L, "_SetState('level', '3'); _SetState('++level', '')"), "");
    // Lua stored 3 and then counted it up, and C++ reads the 4 from the same store.
    EXPECT_EQ(store->GetState("level"), str("4"));
    EXPECT_EQ(LuaEval(L, "GetState('level')"), "4");
    EXPECT_EQ(LuaEval(L, "QueryMuteGame()"), "false");
    EXPECT_EQ(LuaRun(L, "_SetState('mute', '1')"), "");
    EXPECT_EQ(LuaEval(L, "QueryMuteGame()"), "true");
    EXPECT_EQ(LuaEval(L, "QueryRestartMode()"), "false");
    EXPECT_EQ(LuaEval(L, "QueryJumpToMenu()"), "false");
    // A function kept by Lua fails cleanly once the store is gone, and the
    // globals are withdrawn.
    EXPECT_EQ(LuaRun(L, "kept = GetState"), "");
    // Withdrawing the global does not take away the copy in kept. That binding must notice that
    // its object is gone and raise a Lua error, not call into a deleted store.
    delete store;
    EXPECT_EQ(LuaEval(L, "GetState"), "nil");
    EXPECT_NE(LuaRun(L, "kept('level')").find("object destroyed"), std::string::npos);
}

TEST(GameState, AStoreOnAGivenScript) {
    TPlatform platform;
    TScript script;
    {
        // A store can also be made directly on a script, with no window manager involved. It goes
        // at the end of the block while the script lives on, so the checks after it see that the
        // globals were withdrawn.
        TGameState store(&script);
        store.SetState("x", "1");
        EXPECT_EQ(LuaEval(script.GetState(), "GetState('x')"), "1");
    }
    EXPECT_EQ(LuaEval(script.GetState(), "GetState"), "nil");
    EXPECT_EQ(LuaEval(script.GetState(), "_SetState"), "nil");
}

}  // namespace
