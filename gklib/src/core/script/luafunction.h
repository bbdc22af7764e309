// TLuaFunction: an anchored Lua function (a button's command, a closure
// waiting to run inside a coroutine). See TLuaObjectWrapper.
#ifndef GK_CORE_SCRIPT_LUAFUNCTION_H
#define GK_CORE_SCRIPT_LUAFUNCTION_H

#include "core/script/luaobjectwrapper.h"

class TLuaFunction : public TLuaObjectWrapper {
public:
    explicit TLuaFunction(lua_State* state) : TLuaObjectWrapper(state) {}
    TLuaFunction(TLuaFunction& other) : TLuaObjectWrapper(other) {}
    ~TLuaFunction() override;
};

#endif  // GK_CORE_SCRIPT_LUAFUNCTION_H
