#include "core/ui/windowscript.h"

#include "core/script/lpcd.h"
#include "core/script/luacompat.h"
#include "core/script/luafunction.h"
#include "core/ui/luamessagewrapper.h"
#include "core/ui/message.h"

namespace {

// Pops the stack top into the global `name` without running a metamethod of
// the globals table (a strict-globals guard must not raise here).
void SetRawGlobal(lua_State* L, const char* name) {
    lua_checkstack(L, 2);
    lua_pushstring(L, name);
    lua_insert(L, -2);
    lua_rawset(L, LUA_GLOBALSINDEX);
}

}  // namespace

TWindowScript::TWindowScript(lua_State* state) : TScript(state) {
    if (GetState()) {
        gkInstallMessageMetatable(GetState());
    }
}

TWindowScript::~TWindowScript() {
    // Every message Lua still holds is deleted now, while the classes its
    // collector calls into are all still there.
    if (GetState()) {
        lua_gc(GetState(), LUA_GCCOLLECT, 0);
    }
    mWindowStack.clear();
}

void TWindowScript::AddWindowType(str name, TWindowClassId classId) {
    const char* n = name.c_str();
    DoLuaString(
        str::getFormatted("function %s( table )\tCreating( '%s', table );\ttable.typename='%s';\n\treturn "
                          "function() DoWindow( table ) end end;",
                          n, n, n));
    mWindowTypes[name] = classId;
}

TWindowClassId TWindowScript::GetWindowType(str name) const {
    auto it = mWindowTypes.find(name);
    return it == mWindowTypes.end() ? 0 : it->second;
}

void TWindowScript::PushWindow(TWindow* window) { mWindowStack.push_back(window); }

void TWindowScript::NewModalWindow(TWindow* window) {
    mWindowStack.clear();
    if (window) {
        mWindowStack.push_back(window);
    }
}

void TWindowScript::PopWindow() {
    if (mWindowStack.size() > 1) {
        mWindowStack.pop_back();
    }
}

TWindow* TWindowScript::GetCurrentWindow() const {
    return mWindowStack.empty() ? nullptr : mWindowStack.back();
}

bool TWindowScript::EnableStringTable(bool enable) {
    const bool previous = mUseStringTable;
    mUseStringTable = enable;
    return previous;
}

void TWindowScript::PushMessage(TMessage* message) {
    lua_State* L = GetState();
    lua_checkstack(L, 1);
    if (!message) {
        LPCD::Push(L, CreateNamedMessage(TMessage::kCommandOnly, str()));
        return;
    }
    if (message->IsKindOf(TLuaMessageWrapper::ClassId())) {
        // Lua gets the object that was posted; once it is on the stack the
        // wrapper's anchor is no longer needed to keep it alive.
        TLuaMessageWrapper* wrapper = static_cast<TLuaMessageWrapper*>(message);
        lua_State* from = wrapper->PushLuaMessage();
        if (from != L) {
            lua_xmove(from, L, 1);
        }
        delete wrapper;
        return;
    }
    LPCD::Push(L, message);
}

bool TWindowScript::OnMessage(TMessage* message, TLuaFunction* command) {
    lua_State* L = GetState();
    if (!L) {
        delete message;
        return false;
    }
    if (CoroutineActive()) {
        if (mWaiting) {
            PushMessage(message);
            int count = 1;
            if (command) {
                command->Push();
                ++count;
            }
            if (Resume(count) != 0) {
                mWaiting = false;
            }
            return true;
        }
        // Nobody waits for the message: it is dropped (a wrapper with it;
        // the Lua message it carried stays Lua's).
        delete message;
        if (command) {
            lua_checkstack(L, 1);
            command->Push();
            if (lua_isfunction(L, -1)) {
                gkLuaCall(L, 0, 1);  // leaves the result or the error value
            }
            lua_pop(L, 1);
        }
        return false;
    }
    PushMessage(message);
    SetRawGlobal(L, "gMessageToQueue");
    DoLuaString("table.insert(gMessageQueue,gMessageToQueue); gMessageToQueue=nil;");
    if (command) {
        command->Push();
        SetRawGlobal(L, "gMessageCommand");
        DoLuaString("table.insert(gCommandQueue,gMessageCommand); gMessageCommand=nil;");
    }
    return true;
}
