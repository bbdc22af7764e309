#include "core/ui/message.h"

#include "core/script/lpcd.h"
#include "core/script/luacompat.h"

namespace {

const char* const kMessageMetatable = "gkMessageMetatable";

// __gc of a message box. The box's pointer is cleared once the message is
// gone, so nothing can reach it through the box again (a finaliser that
// resurrected the box would otherwise find a dangling pointer).
int CollectMessage(lua_State* L) {
    if (lua_type(L, 1) != LUA_TUSERDATA || lua_objlen(L, 1) != sizeof(void*)) {
        return 0;
    }
    void** box = static_cast<void**>(lua_touserdata(L, 1));
    TMessage* message = static_cast<TMessage*>(*box);
    *box = nullptr;
    DeleteMessage(message);
    return 0;
}

}  // namespace

TMessage::TMessage(int type, str name, TWindow* target) : mType(type), mName(name), mTarget(target) {}

TMessage::~TMessage() = default;

TMessageClassId TMessage::ClassId() { return reinterpret_cast<TMessageClassId>(&TMessage::ClassId); }

const char* TMessage::GetTypeName() { return "TMessage"; }

bool TMessage::IsKindOf(TMessageClassId id) { return id == ClassId(); }

TMessage* CreateNamedMessage(int type, str name) { return new TMessage(type, name, nullptr); }

void DeleteMessage(TMessage* message) { delete message; }

int IndexMessage(lua_State* L) {
    TMessage* message = static_cast<TMessage*>(gkLuaToPointer(L, 1, kMessageMetatable));
    if (!message) {
        return 0;
    }
    const char* key = lua_type(L, 2) == LUA_TSTRING ? lua_tostring(L, 2) : nullptr;
    if (key && str(key) == str("type")) {
        lua_pushnumber(L, message->GetType());
    } else if (key && str(key) == str("name")) {
        LPCD::Push(L, message->GetName());
    } else {
        lua_pushnil(L);
    }
    return 1;
}

void gkInstallMessageMetatable(lua_State* L) {
    lua_checkstack(L, 3);
    lua_newtable(L);
    lua_pushcfunction(L, CollectMessage);
    lua_setfield(L, -2, "__gc");
    lua_pushcfunction(L, IndexMessage);
    lua_setfield(L, -2, "__index");
    lua_setfield(L, LUA_REGISTRYINDEX, kMessageMetatable);
}
