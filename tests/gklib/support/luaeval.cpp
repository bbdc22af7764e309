#include "gklib/support/luaeval.h"

#include "core/script/luacompat.h"

namespace {

// Compiles and calls `code` with `nresults` results; on failure false with
// the error text in `error`.
bool Call(lua_State* L, const std::string& code, int nresults, std::string* error) {
    if (luaL_loadstring(L, code.c_str()) != 0 || lua_pcall(L, 0, nresults, 0) != 0) {
        *error = gkLuaToText(L, -1).c_str();
        lua_pop(L, 1);
        return false;
    }
    return true;
}

}  // namespace

std::string LuaRun(lua_State* L, const char* code) {
    std::string error;
    Call(L, code, 0, &error);
    return error;
}

std::string LuaEval(lua_State* L, const char* expression) {
    std::string error;
    if (!Call(L, std::string("return ") + expression, 1, &error)) {
        return "error: " + error;
    }
    std::string value = gkLuaToText(L, -1).c_str();
    lua_pop(L, 1);
    return value;
}
