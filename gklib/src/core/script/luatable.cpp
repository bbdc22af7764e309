/*
 * Reads entries of an anchored table in two stages: PushValue brings the entry onto the stack,
 * then one of the OnTop helpers converts it and pops it. The helpers run only after PushValue
 * returned true, because an absent entry leaves nothing to pop. Iteration goes through a protected
 * call instead, with the current key held in a wrapper between steps.
 */
#include "core/script/luatable.h"

#include "core/base/debug.h"
#include "core/script/luacompat.h"
#include "core/script/script.h"

namespace {

int NextStep(lua_State* L) {
    // Stack: table, key. An invalid key raises here, inside the protection.
    if (lua_next(L, 1)) {
        return 2;
    }
    // At the end a single nil is returned. lua_pcall asked for two results and pads with another
    // nil, so GetNext finds a nil key at -2.
    lua_pushnil(L);
    return 1;
}

}  // namespace

TLuaTable::~TLuaTable() {}

bool TLuaTable::PushEntry() {
    // Stack: key. Becomes the value (or nothing for nil).
    Push();
    lua_insert(mState, -2);
    bool present = gkLuaGetEntry(mState, -2);
    // Takes the table out from under the result. An absent entry still occupies one slot, which is
    // popped below.
    lua_remove(mState, -2);
    if (!present) {
        lua_pop(mState, 1);
    }
    return present;
}

bool TLuaTable::PushValue(double index) {
    lua_checkstack(mState, 4);
    lua_pushnumber(mState, index);
    return PushEntry();
}

bool TLuaTable::PushValue(const char* key) {
    lua_checkstack(mState, 4);
    lua_pushstring(mState, key);
    return PushEntry();
}

double TLuaTable::NumberOnTop() {
    // lua_tonumber: a text holding a number converts, anything else is 0.
    double value = lua_tonumber(mState, -1);
    lua_pop(mState, 1);
    return value;
}

str TLuaTable::StringOnTop() {
    str value = gkLuaToStr(mState, -1);
    lua_pop(mState, 1);
    return value;
}

TLuaTable* TLuaTable::TableOnTop() {
    if (lua_istable(mState, -1)) {
        return new TLuaTable(mState);  // pops it
    }
    lua_pop(mState, 1);
    return nullptr;
}

TColor TLuaTable::ColorOnTop(TColor const& defaultValue) {
    // TableOnTop pops the entry whether or not it is a table, so both paths leave the stack level.
    // An entry {0.5, 0.25} sets red and green and keeps the default's blue and alpha.
    TLuaTable* entry = TableOnTop();
    if (!entry) {
        return defaultValue;
    }
    TColor color(static_cast<float>(entry->GetNumber(1, defaultValue.r)),
                 static_cast<float>(entry->GetNumber(2, defaultValue.g)),
                 static_cast<float>(entry->GetNumber(3, defaultValue.b)),
                 static_cast<float>(entry->GetNumber(4, defaultValue.a)));
    delete entry;
    return color;
}

double TLuaTable::GetNumber(double index, double defaultValue) {
    return PushValue(index) ? NumberOnTop() : defaultValue;
}

double TLuaTable::GetNumber(const char* key, double defaultValue) {
    return PushValue(key) ? NumberOnTop() : defaultValue;
}

str TLuaTable::GetString(double index, str defaultValue) {
    return PushValue(index) ? StringOnTop() : defaultValue;
}

str TLuaTable::GetString(const char* key, str defaultValue) {
    return PushValue(key) ? StringOnTop() : defaultValue;
}

bool TLuaTable::GetBoolean(const char* key, bool defaultValue) {
    if (!PushValue(key)) {
        return defaultValue;
    }
    bool value = lua_toboolean(mState, -1) != 0;
    lua_pop(mState, 1);
    return value;
}

TLuaTable* TLuaTable::GetTable(double index) { return PushValue(index) ? TableOnTop() : nullptr; }

TLuaTable* TLuaTable::GetTable(const char* key) { return PushValue(key) ? TableOnTop() : nullptr; }

TColor TLuaTable::GetColor(str key, TColor const& defaultValue) {
    return PushValue(key.c_str()) ? ColorOnTop(defaultValue) : defaultValue;
}

TColor TLuaTable::GetColor(double index, TColor const& defaultValue) {
    return PushValue(index) ? ColorOnTop(defaultValue) : defaultValue;
}

TLuaObjectWrapper* TLuaTable::GetNext(TLuaObjectWrapper** key) {
    lua_checkstack(mState, 5);
    int top = lua_gettop(mState);
    lua_pushcfunction(mState, NextStep);
    Push();
    if (*key) {
        (*key)->Push();
        // The key is already on the stack, which keeps it alive once its anchor is gone. Clearing
        // *key here means every early return below leaves it null.
        delete *key;
        *key = nullptr;
    } else {
        lua_pushnil(mState);
    }
    if (!lua_istable(mState, -2)) {
        lua_settop(mState, top);
        return nullptr;
    }
    int status;
    {
        TLuaCallScope scope(mState);
        status = lua_pcall(mState, 2, 2, 0);
    }
    if (status != 0) {
        WriteDbg("Lua error: %s", lua_isstring(mState, -1) ? lua_tostring(mState, -1) : "next");
        lua_settop(mState, top);
        return nullptr;
    }
    if (lua_isnil(mState, -2)) {
        lua_settop(mState, top);
        return nullptr;
    }
    // The value lies above the key. This wrapper pops it and so exposes the key for the next one;
    // swapping the two lines would swap key and value.
    TLuaObjectWrapper* value = new TLuaObjectWrapper(mState);
    *key = new TLuaObjectWrapper(mState);
    lua_settop(mState, top);
    return value;
}

int TLuaTable::GetSize() {
    Push();
    int size = gkLuaGetN(mState, -1);
    lua_pop(mState, 1);
    return size;
}

void TLuaTable::DeferDelete(TLuaTable* table) {
    if (!table) {
        return;
    }
    TScript::DeferDeleteInUniverse(table);
}
