/*
 * Keeps a Lua value alive by storing it in the registry under the wrapper's own address, and
 * fetches it back by that key. A copy therefore needs an entry of its own. Reads push the value
 * onto mState, inspect it and pop it again.
 */
#include "core/script/luaobjectwrapper.h"

#include "core/script/luacompat.h"

TLuaObjectWrapper::TLuaObjectWrapper(lua_State* state)
    : mState(gkLuaMainState(state)), mTracked(gkLuaIsOpenUniverse(mState)) {
    if (lua_gettop(state) == 0) {
        lua_pushnil(state);
    }
    Anchor(state);
}

TLuaObjectWrapper::TLuaObjectWrapper(TLuaObjectWrapper& other)
    : mState(other.mState), mTracked(other.mTracked) {
    other.Push();
    Anchor(mState);
}

TLuaObjectWrapper::~TLuaObjectWrapper() {
    // A closed universe took its registry along, so there is no entry left to clear and mState
    // must not be used.
    if (mTracked && !gkLuaIsOpenUniverse(mState)) {
        return;
    }
    lua_checkstack(mState, 2);
    lua_pushlightuserdata(mState, this);
    lua_pushnil(mState);
    lua_rawset(mState, LUA_REGISTRYINDEX);
}

void TLuaObjectWrapper::Anchor(lua_State* from) {
    lua_checkstack(from, 2);
    lua_pushlightuserdata(from, this);
    // lua_rawset expects the key below the value and pops both.
    lua_insert(from, -2);
    lua_rawset(from, LUA_REGISTRYINDEX);
}

void TLuaObjectWrapper::Push() {
    lua_checkstack(mState, 2);
    lua_pushlightuserdata(mState, this);
    lua_rawget(mState, LUA_REGISTRYINDEX);
}

void TLuaObjectWrapper::PushOn(lua_State* thread) {
    Push();
    if (thread != mState) {
        lua_checkstack(thread, 1);
        lua_xmove(mState, thread, 1);
    }
}

bool TLuaObjectWrapper::IsTable() {
    Push();
    bool table = lua_istable(mState, -1);
    lua_pop(mState, 1);
    return table;
}

str TLuaObjectWrapper::AsString() {
    Push();
    str text = gkLuaToStr(mState, -1);
    lua_pop(mState, 1);
    return text;
}
