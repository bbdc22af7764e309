/*
 * Anchors a coroutine thread, reading its pointer before the wrapper pops it.
 */
#include "core/script/luathread.h"

#include "core/script/luaobjectwrapper.h"

TLuaThread::TLuaThread(lua_State* parent) : mAnchor(nullptr), mThread(lua_tothread(parent, -1)) {
    mAnchor = new TLuaObjectWrapper(parent);
}

TLuaThread::~TLuaThread() { delete mAnchor; }
