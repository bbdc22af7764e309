/*
 * Follows messages as they cross between C++ and Lua, and who deletes them. A message pushed to
 * Lua belongs to its userdata; the wrapper takes that value from the top of the Lua stack and
 * keeps it alive while the window manager carries it. Sending any event delivers what was posted,
 * to a listener, a modal window or finally the script's gMessageQueue. The message is deleted by
 * garbage collection once neither Lua nor a wrapper refers to it.
 */
#include "core/ui/luamessagewrapper.h"

#include <gtest/gtest.h>

#include "core/script/lpcd.h"
#include "core/ui/messagelistener.h"
#include "core/ui/windowscript.h"
#include "gklib/core/ui/probewindow.h"
#include "gklib/support/luaeval.h"
#include "gklib/support/luapoison.h"

GK_POISON_LUA_MEMORY();

namespace {

class LuaMessageTest : public ::testing::Test {
protected:
    void SetUp() override {
        env.Manager()->SetScreen(new TScreen);
        script = new TWindowScript;
        env.Manager()->AttachWindowScript(script);  // the platform task list owns it now
        L = script->GetState();
        LPCD::Publish(L, "CreateNamedMessage", &CreateNamedMessage);
        // Messages that no window takes are appended to gMessageQueue, so the tables must exist
        // before anything is posted.
        ASSERT_EQ(LuaRun(L, "gMessageQueue = {}; gCommandQueue = {}"), "");
    }
    // Wraps the Lua global `name` and posts the wrapper.
    void Post(const char* name) {
        lua_getglobal(L, name);
        env.Manager()->PostWindowMessage(new TLuaMessageWrapper(L));
    }
    // A full collection runs the finalizers at a known point, so the deletion counts don't depend
    // on the collector's own timing.
    void Collect() { lua_gc(L, LUA_GCCOLLECT, 0); }

    TLog log;
    TUiEnv env;
    TWindowScript* script = nullptr;
    lua_State* L = nullptr;
};

TEST_F(LuaMessageTest, MessagesReadTheirFieldsInLua) {
    EXPECT_EQ(LuaEval(L, "CreateNamedMessage(1000, 'abc').type"), "1000");
    EXPECT_EQ(LuaEval(L, "CreateNamedMessage(1000, 'abc').name"), "abc");
    EXPECT_EQ(LuaEval(L, "CreateNamedMessage(1000, 'abc').target"), "nil");
    EXPECT_EQ(LuaEval(L, "CreateNamedMessage(3.7, '').type"), "3");
    // A full userdata that is no message reads as no message.
    lua_newuserdata(L, sizeof(void*));
    EXPECT_EQ(LPCD::Get(LPCD::TypeWrapper<TMessage*>(), L, -1), nullptr);
    lua_pop(L, 1);
}

TEST_F(LuaMessageTest, APostedMessageNobodyTakesComesBackAsTheSameObject) {
    ASSERT_EQ(LuaRun(L, "posted = CreateNamedMessage(1000, 'back')"), "");
    Post("posted");
    // The mouse move itself is irrelevant; handling an event makes the manager deliver the posted
    // message.
    env.Send(TEvent::kMouseMove, 1, 1);
    EXPECT_EQ(LuaEval(L, "#gMessageQueue"), "1");
    EXPECT_EQ(LuaEval(L, "gMessageQueue[1] == posted"), "true");
    EXPECT_EQ(LuaEval(L, "gMessageQueue[1].name"), "back");
}

TEST_F(LuaMessageTest, AConsumedPostedMessageIsDeletedOnceWhenLuaLetsGo) {
    int deleted = 0;
    TModalProbe* dialog = new TModalProbe(&log, "dialog");
    env.Manager()->PushModal(dialog);
    // The dialog must consume the message, or it would land in gMessageQueue and that table would
    // keep it alive after held is cleared.
    dialog->consumes = {"message"};
    LPCD::Push(L, new TCountedMessage(&deleted, 1000, "taken"));
    lua_setglobal(L, "held");
    Post("held");
    env.Send(TEvent::kMouseMove, 1, 1);
    EXPECT_EQ(log.back(), "dialog message 1000 taken");
    Collect();
    EXPECT_EQ(deleted, 0) << "Lua still refers to it";
    ASSERT_EQ(LuaRun(L, "held = nil"), "");
    Collect();
    EXPECT_EQ(deleted, 1);
}

TEST_F(LuaMessageTest, ListenersSeeTheMessageInside) {
    struct TInner : TMessageListener {
        TMessage* seen = nullptr;
        bool OnMessage(TMessage* m) override {
            seen = m;
            return true;
        }
    };
    TInner* listener = new TInner;
    env.Manager()->AdoptMessageListener(listener);
    ASSERT_EQ(LuaRun(L, "posted = CreateNamedMessage(1000, 'x')"), "");
    lua_getglobal(L, "posted");
    // The raw pointer stays valid after the pop because the global still holds the userdata. The
    // listener must be given this message and not the wrapper around it.
    TMessage* inside = LPCD::Get(LPCD::TypeWrapper<TMessage*>(), L, -1);
    lua_pop(L, 1);
    Post("posted");
    env.Send(TEvent::kMouseMove, 1, 1);
    EXPECT_EQ(listener->seen, inside);
}

TEST_F(LuaMessageTest, AMessageTheScriptDropsIsDeleted) {
    int deleted = 0;
    // A coroutine that waits in a yield of its own: it is not waiting for a
    // message, so one that arrives is dropped.
    ASSERT_EQ(LuaRun(L, "function flow() return function() while true do coroutine.yield() end end end"), "");
    lua_getglobal(L, "flow");
    ASSERT_EQ(script->RunFunction(0, 1), 0);
    lua_pop(L, 1);
    ASSERT_TRUE(script->CoroutineActive());

    // OnMessage takes ownership, so a plain C++ message that is dropped is deleted before the call
    // returns.
    script->OnMessage(new TCountedMessage(&deleted, 1000, "plain"), nullptr);
    EXPECT_EQ(deleted, 1);

    // Here Lua owns the message, so dropping it deletes only the wrapper. The count moves from 1
    // to 2 after the global is cleared and a collection has run.
    LPCD::Push(L, new TCountedMessage(&deleted, 1000, "from lua"));
    lua_setglobal(L, "held");
    lua_getglobal(L, "held");
    script->OnMessage(new TLuaMessageWrapper(L), nullptr);
    ASSERT_EQ(LuaRun(L, "held = nil"), "");
    Collect();
    EXPECT_EQ(deleted, 2) << "the wrapper went with the drop, so nothing anchors the Lua message";
}

}  // namespace
