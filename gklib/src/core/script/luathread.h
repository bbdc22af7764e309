// TLuaThread: the anchor that keeps a coroutine thread of a state alive for
// the TScript that runs it. Made only by TScript::NewThread and deleted only
// by the destructor of the TScript that owns it; deleting it releases the
// thread to the collector.
#ifndef GK_CORE_SCRIPT_LUATHREAD_H
#define GK_CORE_SCRIPT_LUATHREAD_H

#include <lua.hpp>

class TLuaObjectWrapper;

class TLuaThread {
public:
    virtual ~TLuaThread();
    lua_State* GetThread() const { return mThread; }

private:
    friend class TScript;
    // Anchors the thread on the stack top of `parent` and pops it.
    explicit TLuaThread(lua_State* parent);
    TLuaThread(const TLuaThread&) = delete;
    TLuaThread& operator=(const TLuaThread&) = delete;

    TLuaObjectWrapper* mAnchor;
    lua_State* mThread;
};

#endif  // GK_CORE_SCRIPT_LUATHREAD_H
