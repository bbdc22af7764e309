#ifndef GK_TESTS_GKLIB_SUPPORT_LUAEVAL_H
#define GK_TESTS_GKLIB_SUPPORT_LUAEVAL_H

#include <string>

#include <lua.hpp>

// Runs Lua text in `L` with a plain protected call (not through the host);
// "" on success, else the error text. The stack is left as it was.
std::string LuaRun(lua_State* L, const char* code);

// The value of a Lua expression evaluated the same way, as gkLuaToText gives
// it; "error: <message>" when it does not compile or run.
std::string LuaEval(lua_State* L, const char* expression);
inline std::string LuaEval(lua_State* L, const std::string& expression) {
    return LuaEval(L, expression.c_str());
}

#endif  // GK_TESTS_GKLIB_SUPPORT_LUAEVAL_H
