/*
 * Runs table text as a Lua chunk and wraps its result in a style, keeping both alive in parallel
 * lists.
 */
#include "kit/support/kitstyles.h"

TWindowStyle* TKitStyles::Style(const std::string& table) {
    const std::string code = "return " + table;
    if (luaL_loadstring(mState, code.c_str()) != 0 || lua_pcall(mState, 0, 1, 0) != 0) {
        // On failure the error message is popped, so the stack stays balanced.
        lua_pop(mState, 1);
        return nullptr;
    }
    mTables.emplace_back(new TLuaTable(mState));  // takes the table off the stack
    mStyles.emplace_back(new TWindowStyle(mTables.back().get()));
    return mStyles.back().get();
}
