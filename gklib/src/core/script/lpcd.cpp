/*
 * Keeps track of which Lua userdata refer to which native object, so that calls after the object's
 * end raise an error. Creating an owned binding enters it in a process-wide index; releasing the
 * owner marks its bindings dead and removes them, while collection by Lua removes a single live
 * one.
 */
#include "core/script/lpcd.h"

#include <unordered_map>

#include "core/script/luacompat.h"

namespace {

// Registry name of the metatable every binding userdata gets (its __gc
// forgets the binding).
const char* const kBindingMetatable = "gk.lpcd.binding";
// Registry name of the message metatable (the window message box).
const char* const kMessageMetatable = "gkMessageMetatable";

// Live bindings by owner. A binding leaves the index when its object is
// released or when Lua collects it (a closed state collects them all), so
// the index never points at freed memory.
std::unordered_multimap<const void*, LPCD::TBinding*>& Index() {
    static std::unordered_multimap<const void*, LPCD::TBinding*> index;
    return index;
}

// An owner may have many bindings, so the pointer is compared to erase just this one.
void Forget(LPCD::TBinding* binding) {
    auto range = Index().equal_range(binding->owner);
    for (auto it = range.first; it != range.second; ++it) {
        if (it->second == binding) {
            Index().erase(it);
            return;
        }
    }
}

int CollectBinding(lua_State* L) {
    auto* binding = static_cast<LPCD::TBinding*>(lua_touserdata(L, 1));
    // Dead bindings left the index in ReleaseObject, and ownerless ones never entered it.
    if (binding && binding->alive && binding->owner) {
        Forget(binding);
    }
    return 0;
}

}  // namespace

// The address of this base is the key OwnerKey computes, so both agree even if the base is not at
// the object's start.
TLuaPublisher::~TLuaPublisher() { LPCD::ReleaseObject(this); }

namespace LPCD {

void* NewBinding(lua_State* L, std::size_t size, const void* owner) {
    void* memory = lua_newuserdata(L, size);
    TBinding* head = new (memory) TBinding;
    head->owner = owner;
    head->alive = true;
    if (owner) {
        // The metatable is created once per state; either way it is left on the stack for
        // lua_setmetatable.
        if (luaL_newmetatable(L, kBindingMetatable)) {
            lua_pushcfunction(L, CollectBinding);
            lua_setfield(L, -2, "__gc");
        }
        lua_setmetatable(L, -2);
        Index().emplace(owner, head);
    }
    return memory;
}

void ReleaseObject(const void* owner) {
    if (!owner) {
        return;
    }
    auto range = Index().equal_range(owner);
    for (auto it = range.first; it != range.second; ++it) {
        // Lua may still hold the userdata, whose memory stays valid until collected, so
        // dispatchers can read this mark.
        it->second->alive = false;
    }
    Index().erase(range.first, range.second);
}

int CountBindings(const void* owner) { return static_cast<int>(Index().count(owner)); }

int ObjectDestroyed(lua_State* L) { return luaL_error(L, "object destroyed"); }

bool IsBoundTo(lua_State* L, const char* name, const void* owner) {
    if (!L || !owner) {
        return false;
    }
    lua_checkstack(L, 3);
    const int top = lua_gettop(L);
    lua_pushstring(L, name);
    lua_rawget(L, LUA_GLOBALSINDEX);
    bool bound = false;
    // Each successful step leaves one value on the stack, which puts the userdata at -3 once the
    // expected metatable is pushed. The metatables are compared before the memory is read as a
    // TBinding.
    if (lua_iscfunction(L, -1) && lua_getupvalue(L, -1, 1) && lua_isuserdata(L, -1) &&
        lua_getmetatable(L, -1)) {
        luaL_getmetatable(L, kBindingMetatable);
        if (lua_rawequal(L, -1, -2)) {
            const TBinding* binding = static_cast<const TBinding*>(lua_touserdata(L, -3));
            bound = binding && binding->owner == owner;
        }
    }
    lua_settop(L, top);
    return bound;
}

TLuaTable* Get(TypeWrapper<TLuaTable*>, lua_State* L, int index) {
    lua_checkstack(L, 1);
    // An argument that was not passed is wrapped as nil.
    if (index > lua_gettop(L)) {
        lua_pushnil(L);
    } else {
        lua_pushvalue(L, index);
    }
    TLuaTable* table = new TLuaTable(L);
    TLuaTable::DeferDelete(table);
    return table;
}

TMessage* Get(TypeWrapper<TMessage*>, lua_State* L, int index) {
    if (index > lua_gettop(L)) {
        return nullptr;
    }
    return static_cast<TMessage*>(gkLuaToPointer(L, index, kMessageMetatable));
}

void Push(lua_State* L, TMessage* value) {
    if (!value) {
        lua_pushnil(L);
        return;
    }
    gkLuaPushPointerBox(L, value, kMessageMetatable);
}

}  // namespace LPCD
