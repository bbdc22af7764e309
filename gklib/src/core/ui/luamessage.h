// TLuaMessage: the anchor of a Lua message object (a message box) that a
// TLuaMessageWrapper carries through the window manager's queue. While it
// lives the box cannot be collected, so the message inside stays valid.
#ifndef GK_CORE_UI_LUAMESSAGE_H
#define GK_CORE_UI_LUAMESSAGE_H

#include "core/script/luaobjectwrapper.h"

class TLuaMessage : public TLuaObjectWrapper {
public:
    // Anchors the value on the stack top of `state` and pops it.
    explicit TLuaMessage(lua_State* state) : TLuaObjectWrapper(state) {}
    ~TLuaMessage() override;
};

#endif  // GK_CORE_UI_LUAMESSAGE_H
