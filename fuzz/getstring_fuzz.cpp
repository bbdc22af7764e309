// Merges the input as a strings file into the platform's table and looks
// every key up from the window script: _GetString with parameters that use
// the percent rules, and Text windows whose labels go through the table.
#include <cstddef>
#include <cstdint>
#include <list>

extern "C" {
#include <lua.h>
}

#include "core/files/stringtable.h"
#include "fuzzenv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzWindowEnv env;
    TStringTable* table = env.Platform().GetStringTable();
    table->MergeStringBuffer(reinterpret_cast<const char*>(data), size);
    std::list<str> keys;
    table->GetKeys(keys);
    keys.push_back(str("missing"));
    lua_State* L = env.Script()->GetState();
    const char* parameters[5] = {"plain", "%%", "%1%", "", "%missing%"};
    int n = 0;
    for (const str& key : keys) {
        if (++n > 64) break;
        lua_getglobal(L, "_GetString");
        lua_pushlstring(L, key.c_str(), key.length());
        for (const char* p : parameters) lua_pushstring(L, p);
        if (lua_pcall(L, 6, 1, 0) != 0 || !lua_isstring(L, -1)) __builtin_trap();
        lua_pop(L, 1);
        // The same key as the label of a window the library makes.
        lua_getglobal(L, "GetString");
        lua_pushlstring(L, key.c_str(), key.length());
        if (lua_pcall(L, 1, 1, 0) != 0) __builtin_trap();
        lua_setglobal(L, "gFuzzLabel");
    }
    env.Manager()->EnableStringTable(true);
    int i = 0;
    for (const str& key : keys) {
        if (++i > 16) break;
        lua_pushlstring(L, key.c_str(), key.length());
        lua_setglobal(L, "gFuzzKey");
        env.Script()->DoLuaString(
            str("Text{ label = gFuzzKey, w = 200, h = 40 }() Button{ label = gFuzzKey }()"));
    }
    env.Pass(16);
    return 0;
}
