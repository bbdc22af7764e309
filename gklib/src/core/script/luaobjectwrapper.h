// TLuaObjectWrapper: native code's hold on one Lua value.
//
// The value is anchored in the registry of its universe under a light
// userdata equal to the wrapper's address, so it stays alive exactly as long
// as the wrapper does. The registry belongs to the whole universe, and a
// wrapper reaches it (and pushes its value) through the universe's main
// state, never through the thread it was made on: a wrapper made while a
// coroutine runs (the host's, one a script made with coroutine.create or
// coroutine.wrap, a sprite animation's thread) stays usable after that
// thread has ended and been collected. (A universe the host did not set up
// has no known main state; there the wrapper keeps the state it was given.)
// A wrapper is normally destroyed before its universe is closed; one that
// outlives a universe its script host closed only lets go (it touches
// nothing of it). Main thread only.
#ifndef GK_CORE_SCRIPT_LUAOBJECTWRAPPER_H
#define GK_CORE_SCRIPT_LUAOBJECTWRAPPER_H

#include <lua.hpp>

#include "core/base/str.h"

class TLuaObjectWrapper {
public:
    // Takes the value on the stack top of `state` (any thread of the
    // universe), pops it and anchors it (an empty stack anchors nil).
    explicit TLuaObjectWrapper(lua_State* state);
    // A second anchor of the same value, under this wrapper's address.
    TLuaObjectWrapper(TLuaObjectWrapper& other);
    virtual ~TLuaObjectWrapper();

    // Pushes the anchored value onto GetState(); move it with lua_xmove to
    // use it on another thread of the universe, or use PushOn.
    void Push();
    // Pushes the anchored value onto `thread`, a live thread of the same
    // universe (a script's own state, which may be a coroutine).
    void PushOn(lua_State* thread);
    // The value is a table; the stack is left as it was.
    bool IsTable();
    // The value as text: a number is converted, another non-string gives the
    // empty text. The stack is left as it was.
    str AsString();

    // The state the wrapper works on: the main state of its universe.
    lua_State* GetState() const { return mState; }
    lua_State* GetMainState() const { return mState; }

protected:
    lua_State* mState;

private:
    TLuaObjectWrapper& operator=(const TLuaObjectWrapper&) = delete;
    void Anchor(lua_State* from);

    // The universe was set up by a script host: its closing is known.
    bool mTracked;
};

#endif  // GK_CORE_SCRIPT_LUAOBJECTWRAPPER_H
