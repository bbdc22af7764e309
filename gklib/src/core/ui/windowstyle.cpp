/*
 * Turns style keys into C++ values by looking them up on the Lua stack. A getter takes the state
 * from the table, notes the stack height, has Find push the definition and the value, converts the
 * value on top and lets the stack keeper drop everything again. GetTagAt does the search by
 * calling itself with each further table of the chain pushed above the last, and the way back
 * removes those tables so that one value is left.
 */
#include "core/ui/windowstyle.h"

#include "core/base/debug.h"
#include "core/script/lpcd.h"
#include "core/script/luacompat.h"
#include "core/script/luafunction.h"
#include "core/script/luatable.h"

namespace {

// Restores the stack height on every way out of a getter.
class TStackKeeper {
public:
    // A null state is accepted because the getters build the keeper before they test the state;
    // the destructor then does nothing.
    explicit TStackKeeper(lua_State* L) : mState(L), mTop(L ? lua_gettop(L) : 0) {}
    ~TStackKeeper() {
        if (mState) {
            lua_settop(mState, mTop);
        }
    }
    TStackKeeper(const TStackKeeper&) = delete;
    TStackKeeper& operator=(const TStackKeeper&) = delete;

private:
    lua_State* mState;
    int mTop;
};

}  // namespace

TWindowStyle::TWindowStyle(TLuaTable* table) : mTable(table) {}

TWindowStyle::~TWindowStyle() = default;

lua_State* TWindowStyle::State() const { return mTable ? mTable->GetState() : nullptr; }

bool TWindowStyle::_GetTag(const char* key, bool useDefault) {
    lua_State* L = State();
    return L && GetTagAt(L, key, useDefault, 0);
}

bool TWindowStyle::GetTagAt(lua_State* L, const char* key, bool useDefault, int depth) {
    // Asked for at each level, since the tables of the chain stay on the stack during the deeper
    // search and Lua guarantees a C function just 20 free slots.
    lua_checkstack(L, 3);
    const int current = lua_gettop(L);
    // A start value that is not a table makes this a lookup of the global of that name.
    if (lua_istable(L, current)) {
        lua_pushstring(L, key);
        gkLuaGetEntry(L, current);
    } else {
        gkLuaGetGlobal(L, key);
    }
    if (!lua_isnil(L, -1)) {
        return true;
    }
    lua_pop(L, 1);

    // The recursion passes false, so the default style is entered once and its "parent" links are
    // followed from there.
    if (useDefault) {
        gkLuaGetGlobal(L, "gCurrentDefaultStyle");
    } else {
        lua_pushstring(L, "parent");
        gkLuaGetEntry(L, current);
    }
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        return false;
    }
    // The window library's AppendStyle can link a style to itself; a chain
    // that long is taken for such a loop.
    if (depth >= kMaxChainDepth) {
        WriteDbg("ERROR: style \"parent\" chain longer than %d tables while looking up '%s'", kMaxChainDepth,
                 key);
        lua_pop(L, 1);
        return false;
    }
    if (GetTagAt(L, key, false, depth + 1)) {
        // Drop the chain table below the found value.
        lua_remove(L, -2);
        return true;
    }
    lua_pop(L, 1);
    return false;
}

bool TWindowStyle::Find(lua_State* L, const str& key) {
    lua_checkstack(L, 2);
    mTable->Push();
    return GetTagAt(L, key.c_str(), true, 0);
}

double TWindowStyle::GetNumber(str key, double defaultValue) {
    lua_State* L = State();
    // Destroyed after the return value is computed, so the conversion still sees the found value
    // on the stack.
    TStackKeeper keep(L);
    if (!L || !Find(L, key)) {
        return defaultValue;
    }
    return lua_tonumber(L, -1);
}

int TWindowStyle::GetInt(str key, int defaultValue) {
    lua_State* L = State();
    TStackKeeper keep(L);
    if (!L || !Find(L, key)) {
        return defaultValue;
    }
    // The number reading truncated, held in the int range (NaN gives 0).
    return LPCD::Get(LPCD::TypeWrapper<int>(), L, lua_gettop(L));
}

str TWindowStyle::GetString(str key, str defaultValue) {
    lua_State* L = State();
    TStackKeeper keep(L);
    if (!L || !Find(L, key)) {
        return defaultValue;
    }
    return gkLuaToStr(L, -1);
}

TColor TWindowStyle::GetColor(str key, TColor defaultValue) {
    lua_State* L = State();
    TStackKeeper keep(L);
    if (!L || !Find(L, key)) {
        return defaultValue;
    }
    float part[4] = {0, 0, 0, 0};
    if (lua_istable(L, -1)) {
        lua_checkstack(L, 1);
        for (int i = 0; i < 4; ++i) {
            // A raw read skips metatables, and nil converts to 0: {1, 0.5} gives (1, 0.5, 0, 0),
            // that is alpha 0. The pop puts the table back at -1 for the next round.
            lua_rawgeti(L, -1, i + 1);
            part[i] = static_cast<float>(lua_tonumber(L, -1));
            lua_pop(L, 1);
        }
    }
    return TColor(part[0], part[1], part[2], part[3]);
}

bool TWindowStyle::GetBool(str key, bool defaultValue) {
    lua_State* L = State();
    TStackKeeper keep(L);
    if (!L || !Find(L, key)) {
        return defaultValue;
    }
    switch (lua_type(L, -1)) {
        case LUA_TBOOLEAN:
            return lua_toboolean(L, -1) != 0;
        case LUA_TNUMBER:
            return lua_tonumber(L, -1) != 0;  // NaN compares unequal: true
        case LUA_TSTRING:
            WriteDbg("PopBool used on lua string %s", lua_tostring(L, -1));
            return false;
        default:
            WriteDbg("PopBool used on a type that isn't a number, a boolean, or nil. (type: %d)",
                     lua_type(L, -1));
            return false;
    }
}

TLuaFunction* TWindowStyle::GetFunction(str key) {
    lua_State* L = State();
    TStackKeeper keep(L);
    if (!L || !Find(L, key)) {
        return nullptr;
    }
    return new TLuaFunction(L);
}

TLuaTable* TWindowStyle::GetTable(str key) {
    lua_State* L = State();
    TStackKeeper keep(L);
    if (!L || !Find(L, key)) {
        return nullptr;
    }
    return new TLuaTable(L);
}
