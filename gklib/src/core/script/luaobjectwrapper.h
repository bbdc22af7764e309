// TLuaObjectWrapper: native code's hold on one Lua value.
//
// The value is anchored in the registry of its state under a light userdata
// equal to the wrapper's address, so it stays alive exactly as long as the
// wrapper does. A wrapper belongs to one Lua universe and is normally
// destroyed before that universe is closed; one that outlives a universe its
// script host closed only lets go (it touches nothing of it). Made while a script host's coroutine runs, it
// belongs to the host's state rather than to the coroutine's thread, which
// goes away when the coroutine ends. Main thread only.
#ifndef GK_CORE_SCRIPT_LUAOBJECTWRAPPER_H
#define GK_CORE_SCRIPT_LUAOBJECTWRAPPER_H

#include <lua.hpp>

#include "core/base/str.h"

class TLuaObjectWrapper {
public:
    // Takes the value on the stack top, pops it and anchors it (an empty
    // stack anchors nil).
    explicit TLuaObjectWrapper(lua_State* state);
    // A second anchor of the same value, under this wrapper's address.
    TLuaObjectWrapper(TLuaObjectWrapper& other);
    virtual ~TLuaObjectWrapper();

    // Pushes the anchored value onto GetState().
    void Push();
    // The value is a table; the stack is left as it was.
    bool IsTable();
    // The value as text: a number is converted, another non-string gives the
    // empty text. The stack is left as it was.
    str AsString();

    lua_State* GetState() const { return mState; }
    // The main state of the wrapper's universe.
    lua_State* GetMainState() const { return mMain; }

protected:
    lua_State* mState;

private:
    TLuaObjectWrapper& operator=(const TLuaObjectWrapper&) = delete;
    void Anchor(lua_State* from);

    // The universe's main state: the registry is reached through it, so
    // releasing the anchor never touches a thread that may be gone.
    lua_State* mMain;
    // The universe was set up by a script host: its closing is known.
    bool mTracked;
};

#endif  // GK_CORE_SCRIPT_LUAOBJECTWRAPPER_H
