// TMessage: what windows, the window manager and the window scripts say to
// each other: a type number, a name and an optional target window.
//
// OWNERSHIP. A message posted with TWindowManager::PostWindowMessage belongs
// to the manager's queue until it is dispatched. While it is offered to
// windows, the window whose OnMessage answers true has consumed it and the
// deliverer deletes it right after that call; a consumer never deletes it
// itself and must not keep it. A message no window consumes goes to the
// window script host, which takes it over (Lua then owns it: the collector
// deletes it through the message metatable's __gc); without a host it is
// deleted. A message Lua holds (boxed by LPCD::Push, or made by
// CreateNamedMessage from Lua) is never deleted by native code: posting it
// wraps it in a TLuaMessageWrapper, which keeps the Lua object alive while
// it travels and is itself deleted like any posted message.
//
// A message in Lua is a pointer box whose metatable is the registry's
// "gkMessageMetatable" (gkInstallMessageMetatable): the fields `type` and
// `name` read the message, every other field reads nil.
#ifndef GK_CORE_UI_MESSAGE_H
#define GK_CORE_UI_MESSAGE_H

#include <cstdint>

#include <lua.hpp>

#include "core/base/str.h"
#include "core/ui/windowref.h"

class TWindow;

// A message class id: the address of the class's ClassId function.
typedef uintptr_t TMessageClassId;

class TMessage {
public:
    // Message types. The window library defines the same numbers as Lua
    // globals of the same names.
    enum EMessageType : int {
        kGeneric = 0,             // a message made without a type
        kCloseWindow = 1,         // close the modal window the name names (name or "%8x" id)
        kDefaultAction = 2,       // Enter's default action at a modal window
        kButtonPress = 3,         // a button was pressed; the name is the button's
        kPressAnyKey = 4,         // unhandled mouse-up ("mouse:up") or key ("raw:" + character)
        kQuitNow = 5,             // the manager ends the program when it dispatches it
        kModalClosed = 6,         // a modal window was destroyed; the name is its "%8x" id
        kTextEditChanged = 7,     // a text entry changed
        kCommandOnly = 8,         // carries no event, only a command
        kSliderValChanged = 9,    // a slider's value changed
        kSliderMouseUp = 10,      // a slider was released
        kSliderPageUp = 11,       // a slider paged up
        kSliderPageDown = 12,     // a slider paged down
        kUserMessageBase = 1000,  // the first of the game's own types
    };

    explicit TMessage(int type = kGeneric, str name = str(), TWindow* target = nullptr);

    static TMessageClassId ClassId();

    // "TMessage".
    virtual const char* GetTypeName();
    // True for this class's id (and, in subclasses, their bases' ids).
    virtual bool IsKindOf(TMessageClassId id);
    virtual ~TMessage();

    int GetType() const { return mType; }
    const str& GetName() const { return mName; }
    // Null for an untargeted message, and once the target window is
    // deleted: a message that outlives its window (one Lua keeps, one still
    // queued) goes out untargeted.
    TWindow* GetTarget() const { return mTarget.Get(); }
    void SetTarget(TWindow* target) { mTarget = TWindowRef(target); }

protected:
    int mType;
    str mName;
    TWindowRef mTarget;

private:
    TMessage(const TMessage&) = delete;
    TMessage& operator=(const TMessage&) = delete;
};

// A new untargeted message of that type and name; the caller (Lua, when it
// is called from there) owns it.
TMessage* CreateNamedMessage(int type, str name);

// Deletes a message; null is ignored. The metatable's __gc.
void DeleteMessage(TMessage* message);

// The metatable's __index: "type" gives the type as a number, "name" the
// name as a string, any other key nil; a box holding null gives nothing.
int IndexMessage(lua_State* L);

// Makes the message metatable (__gc: DeleteMessage, __index: IndexMessage)
// and stores it in the registry under "gkMessageMetatable", replacing an
// earlier one. LPCD::Push boxes messages with it. The stack is left as it was.
void gkInstallMessageMetatable(lua_State* L);

#endif  // GK_CORE_UI_MESSAGE_H
