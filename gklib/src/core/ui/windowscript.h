// TWindowScript: the one Lua state that serves every window.
//
// This is the part the window manager talks to: the Lua window stack (the
// window that Lua-created windows are adopted into and that the per-window
// Lua functions act on is its last entry), the window-type registry behind
// the Lua constructors, the string-table switch, and the delivery of window
// messages to the state's coroutine (the game's screen flow). The Lua
// functions of the window API and the built-in window library are published
// by the window API itself on top of this class.
//
// Messages handed to OnMessage are taken over: Lua gets them (a plain
// message is boxed and owned by the Lua collector from then on; for a
// TLuaMessageWrapper Lua gets the very object that was posted and the
// wrapper is deleted) or, when the coroutine cannot take them, they are
// deleted. Main thread only.
#ifndef GK_CORE_UI_WINDOWSCRIPT_H
#define GK_CORE_UI_WINDOWSCRIPT_H

#include <map>
#include <vector>

#include "core/script/script.h"
#include "core/ui/window.h"

class TLuaFunction;
class TMessage;

class TWindowScript : public TScript {
public:
    // The script's state (a null state: a new one) and the message
    // metatable in its registry.
    explicit TWindowScript(lua_State* state = nullptr);
    ~TWindowScript() override;

    // Makes the global constructor function for a window type: the Lua text
    // "function %s( table )\tCreating( '%s', table );\ttable.typename='%s';\n
    // \treturn function() DoWindow( table ) end end;" with the name in all
    // three places; then maps the name to the class id (again: replaced).
    void AddWindowType(str name, TWindowClassId classId);
    // The class id registered for the name; 0 when none.
    TWindowClassId GetWindowType(str name) const;

    // The Lua window stack.
    void PushWindow(TWindow* window);
    // Empties the stack and makes the window its only entry (null: empty).
    void NewModalWindow(TWindow* window);
    // Removes the current window unless it is the only entry.
    void PopWindow();
    // The last entry; null when the stack is empty.
    TWindow* GetCurrentWindow() const;
    const std::vector<TWindow*>& GetWindowStack() const { return mWindowStack; }

    // Sets whether labels of Lua-made windows are looked up in the string
    // table; returns the previous setting. Off at construction.
    bool EnableStringTable(bool enable);
    bool IsStringTableEnabled() const { return mUseStringTable; }

    // Delivers a message no window consumed (command null), or a button's
    // command with its kCommandOnly message, and takes the message over.
    // 1. The coroutine is suspended waiting for a message: the message (a
    //    new empty kCommandOnly one for null) and the command are its
    //    values; a failed resumption clears the waiting flag. True.
    // 2. Suspended but not waiting: only the command runs (protected, one
    //    result); the message is deleted. False.
    // 3. Not suspended (Lua of this state runs, or there is no coroutine):
    //    the message is appended to the Lua table gMessageQueue and the
    //    command to gCommandQueue. True.
    bool OnMessage(TMessage* message, TLuaFunction* command);

    // Set while the coroutine waits in the window library's message wait.
    bool IsWaiting() const { return mWaiting; }

protected:
    void SetWaiting(bool waiting) { mWaiting = waiting; }

private:
    // Pushes the message for Lua and disposes of the native side of it.
    void PushMessage(TMessage* message);

    std::vector<TWindow*> mWindowStack;
    std::map<str, TWindowClassId> mWindowTypes;
    bool mWaiting = false;
    bool mUseStringTable = false;
};

#endif  // GK_CORE_UI_WINDOWSCRIPT_H
