// TLuaMessageWrapper: a message posted from Lua (the window library's
// PostMessage). Its type, name and target are copies of the Lua message's
// when it was posted; it anchors the Lua message object itself, so that
// object (and the TMessage in it, which Lua owns) stays alive while the
// wrapper travels, and the very object that was posted can be handed back
// to Lua. The wrapper is owned like any posted message (see message.h);
// deleting it releases the anchor, never the Lua message.
//
// Wherever a posted message is examined for what it says, a wrapper is
// looked through to the message inside (TLuaMessageWrapper::Inner).
#ifndef GK_CORE_UI_LUAMESSAGEWRAPPER_H
#define GK_CORE_UI_LUAMESSAGEWRAPPER_H

#include "core/ui/luamessage.h"
#include "core/ui/message.h"

class TLuaMessageWrapper : public TMessage {
public:
    // Takes the message box on the stack top of `state` (any thread of the
    // universe), pops it and anchors it; the type, name and target are
    // copied from the message in it (a value that is no message box gives
    // an empty kGeneric message and an anchor of that value).
    explicit TLuaMessageWrapper(lua_State* state);
    ~TLuaMessageWrapper() override;

    static TMessageClassId ClassId();
    // "TLuaMessageWrapper".
    const char* GetTypeName() override;
    // True for TLuaMessageWrapper and TMessage.
    bool IsKindOf(TMessageClassId id) override;

    // The TMessage inside the anchored Lua object (owned by Lua); null when
    // the anchor holds no message or its Lua universe has been closed.
    TMessage* GetLuaMessage();
    // Pushes the anchored Lua object onto the anchor's state (the main state
    // of the universe) and returns that state.
    lua_State* PushLuaMessage();

    // The message a wrapper carries, or the message itself when it is not a
    // wrapper (or carries none). Null gives null.
    static TMessage* Inner(TMessage* message);

private:
    TLuaMessage mAnchor;
};

#endif  // GK_CORE_UI_LUAMESSAGEWRAPPER_H
