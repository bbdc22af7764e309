// TWindowScript: the one Lua state that serves every window.
//
// It publishes the native window functions that screen scripts call (the
// list is in windowscript.cpp, in the order they are published), registers
// the framework's window types, and runs the built-in window library
// (core/ui/screeninit.lua) at construction. It creates windows from Lua
// definition tables, keeps the Lua window stack (the window that Lua-created
// windows are adopted into and that the per-window functions act on is its
// last entry), and delivers window messages to the state's coroutine, the
// game's screen flow.
//
// The screen flow: the game runs its main script with
// TWindowManager::RunScript; a function the script returns becomes the
// coroutine. It waits for messages in HandleGetMessage (the library's
// WaitForMessage); a message or command that arrives while it waits resumes
// it at once, one that arrives while Lua code of this state runs is queued
// in gMessageQueue / gCommandQueue. As a task of the platform task list the
// script resumes a coroutine whose wait has a delay once the delay is over.
// The library runs every command and injected statement guarded
// (RunCommand): an error in one goes to _ALERT with its traceback and the
// flow lives on; a failed definition or file gives the window stack back.
//
// Messages handed to OnMessage are taken over: Lua gets them (a plain
// message is boxed and owned by the Lua collector from then on; for a
// TLuaMessageWrapper Lua gets the very object that was posted and the
// wrapper is deleted) or, when the coroutine cannot take them, they are
// deleted. Commands stay their sender's. Main thread only.
#ifndef GK_CORE_UI_WINDOWSCRIPT_H
#define GK_CORE_UI_WINDOWSCRIPT_H

#include <map>
#include <vector>

#include "core/script/script.h"
#include "core/ui/window.h"

class TFlashHost;
class TLuaFunction;
class TLuaTable;
class TMessage;
class TModalWindow;

class TWindowScript : public TScript {
public:
    // The base script (a null state: a new one), the native window functions
    // in their order, the window types, the message metatable in the
    // registry ("gkMessageMetatable") and the window library (chunk
    // "gScreenInit").
    explicit TWindowScript(lua_State* state = nullptr);
    // Stops and deletes a playing movie, collects every message Lua holds
    // (deleting it now), withdraws the functions it still holds the globals
    // of, and empties the type registry and the window stack.
    ~TWindowScript() override;

    // --- window types --------------------------------------------------------

    // Makes the global constructor function for a window type: the Lua text
    // "function %s( table )\tCreating( '%s', table );\ttable.typename='%s';\n
    // \treturn function() DoWindow( table ) end end;" with the name in all
    // three places; then maps the name to the class id (again: replaced).
    void AddWindowType(str name, TWindowClassId classId);
    // The class id registered for the name; 0 when none.
    TWindowClassId GetWindowType(str name) const;

    // --- the Lua window stack ---------------------------------------------

    // The entries are handles (see HOLDING A WINDOW in window.h): a window
    // deleted while it is listed leaves the stack, its entry reading null
    // until it is popped.
    void PushWindow(TWindow* window);
    // Empties the stack and makes the window its only entry (null: empty).
    void NewModalWindow(TWindow* window);
    // Removes the last entry unless it is the only entry.
    void PopWindow();
    // The last entry whose window lives; null when there is none.
    TWindow* GetCurrentWindow() const;
    // The live windows of the stack, bottom first.
    std::vector<TWindow*> GetWindowStack() const;
    // _GetWindowStackDepth: the number of entries. _RestoreWindowStack: the
    // stack is cut back to that many entries (nothing when it has no more).
    // A definition or a command that fails half-way gives back what it
    // pushed this way.
    int GetWindowStackDepth() const;
    void RestoreWindowStack(int depth);

    // Sets whether labels of Lua-made windows are looked up in the string
    // table; returns the previous setting. Off at construction.
    bool EnableStringTable(bool enable);
    bool IsStringTableEnabled() const { return mUseStringTable; }

    // --- creating windows from definitions --------------------------------

    // GenericCreate (state form): the definition table on the stack top;
    // its "typename" (read through the style, so the default style may give
    // it) names the class. An unknown name creates nothing and writes
    // "GenericCreate: no window type '%s'". Returns 0.
    int CreateCustomWindow(lua_State* L);
    // Adopts the window into the current window (notified), initialises it
    // from the definition on the stack top of `L` (null: this script's
    // state), pushes it on the window stack and sets gDialogWidth and
    // gDialogHeight to its size. False, with nothing done to the window,
    // when there is no current window or the adoption is refused.
    bool InitWindow(TWindow* window, lua_State* L = nullptr);
    // PostCreate: the current window's PostChildrenInit with a style of the
    // definition; the type name is not used.
    void PostChildCreate(TLuaTable* definition, str typeName);

    // --- messages ---------------------------------------------------------------

    // Delivers a message no window consumed (command null), or a button's
    // command with its kCommandOnly message, and takes the message over.
    // 1. The coroutine is suspended waiting for a message: the message (a
    //    new empty kCommandOnly one for null) and the command are its
    //    values. True.
    // 2. Suspended elsewhere (Yield, DoTransition): only the command runs
    //    (protected, one result); the message is deleted. False.
    // 3. Not suspended (Lua of this state runs, or there is no coroutine):
    //    the message is appended to the Lua table gMessageQueue and the
    //    command to gCommandQueue. True.
    bool OnMessage(TMessage* message, TLuaFunction* command);

    // HandleGetMessage (state form), the screen flow's wait. With exactly
    // one argument the task resumes the coroutine with no values once that
    // many milliseconds have passed (nil, a non-number or a negative number:
    // the next pass), repeating; otherwise the task is paused and only a
    // delivery resumes it. Sets the waiting flag and yields gYieldResult;
    // returns what the resumer passes (nothing, a message, or a message and
    // a command). Outside the coroutine (or across a native call) it cannot
    // wait: a Lua error "HandleGetMessage: cannot wait outside the screen
    // flow".
    int HandleGetMessage(lua_State* L);
    // Set while the coroutine is suspended in HandleGetMessage; cleared
    // whenever the host resumes it (a delivery, an injected call, the wait's
    // delay, a quit request), so a coroutine suspended anywhere else is
    // never taken for waiting.
    bool IsWaiting() const { return mWaiting; }

    // Offered a call made while the coroutine is suspended (the closure on
    // the stack top, taken off): while it waits in HandleGetMessage, resumes
    // it with (nil, closure), so it runs the closure as a command, and
    // answers true once it has resumed it (the flow reports an error of the
    // closure itself; the closure is never run twice). Suspended anywhere else it
    // answers false and the caller runs the closure itself (TScript::
    // RunFunction does): resumed there the call would be lost.
    bool InjectFunction() override;
    // Resumes the coroutine once its wait's delay is over (TScript::Animate);
    // it leaves its wait.
    bool Animate() override;

    // A quit was requested: a movie that plays is stopped and deleted and
    // the coroutine is resumed once with no values (so a splash screen
    // waiting for it ends); without a movie nothing happens.
    void CloseRequested();

    // CreateCloseMessage: a new untargeted kCloseWindow message (Lua owns
    // it) named with the "%8x" id of the current window (empty without one).
    TMessage* CreateCloseMessage();
    // PostMessage and PostMessageToParent (state form): the message box
    // argument is wrapped (TLuaMessageWrapper) and posted to the window
    // manager; to the parent of the top modal window for the second (null:
    // untargeted). Anything but a message box does nothing.
    int PostWindowMessage(lua_State* L);
    int PostWindowMessageToParent(lua_State* L);

    // --- window functions -----------------------------------------------------
    // A window found "by name" is GetChildWindow(name, -1) of the window
    // named; lookups that fail make these do nothing or answer false.

    // The text of a TText (GetText) or the label of a TButton found in the
    // top modal; else the name followed by "_is_not_found" or, for another
    // kind of window, "_is_not_a_TText_window_or_TButton"; empty without a
    // top modal.
    str GetLabel(str name);
    // In the top modal: a TText's SetText, a TButton's SetLabel; anything
    // else is left alone.
    void SetLabel(str name, str label);
    // SetCommand (state form): (name, function); the last argument becomes
    // the command (a TButton::LuaAction) of the TButton of that name in the
    // top modal. For a name that is no button nothing is kept.
    int SetCommand(lua_State* L);
    // _RegisterHotkey: with a non-empty hotkey, the top modal's AddHotkey.
    void RegisterHotkey(str hotkey, str buttonName);
    // The label with the hotkey's last character (the key) underlined at its
    // first occurrence, found ignoring case: "<u>" + character + "</u>".
    // Unchanged when the hotkey is empty or its key does not occur.
    str TagHotKey(str hotkey, str label, str unused);
    // StripKeyFromLabel (state form): the last argument is the label. The
    // character after its first "&" gives the hotkey "@" + character (empty
    // for a missing or multi-byte character); the "&" is removed. Returns
    // the label and the hotkey (empty without "&").
    int StripKeyFromLabel(lua_State* L);
    // _SetBitmap: a TImage found in the top modal shows the texture of that
    // name (TTexture::Get) at that scale.
    void SetBitmap(str name, str image, float scale);
    // DoSelectLayer: a current window that is a TLayeredWindow shows that
    // layer.
    void SelectLayer(int layer);
    // A TImage found in the top modal has a texture.
    bool ImageLoaded(str name);
    // A window found in the top modal moves to (x, y) in its parent; the
    // position codes kCenter and kMax resolve with its current size.
    void SetPosition(str name, int x, int y);
    // The current window's name.
    void SetWindowName(str name);
    // Fills a rectangle ({left, top, right, bottom}) with a colour ({r, g,
    // b, a}) at once, clipped to the root screen's rectangle.
    void FillRect(TLuaTable* rectangle, TLuaTable* colour);
    // EnableWindow: a window found in the top modal, else in its nearest
    // ancestor that has one, is shown or hidden (a hidden TButton leaves its
    // hover state: OnMouseLeave); the screen is invalidated.
    // False when none has the name or there is no top modal.
    bool EnableWindow(str name, bool on);
    // The on state of the first TButton of that name, searched in the top
    // modal and then its ancestors; false when none.
    bool GetButtonToggleState(str name);
    // SetOn on the TButton of that name in the top modal and in each modal
    // window below it that has one; each dialog is searched in its own part
    // of the tree (without the dialogs stacked on it).
    void SetButtonToggleState(str name, bool on);
    // RealSetFocus: the window found under the current window becomes the
    // focus window and is told (OnSetFocus); none found: no focus window.
    void SetFocus(str name);
    // TPlatform::StringToClipboard (this platform has none: false).
    bool StringToClipboard(str text);
    // Invalidates the screen.
    void UpdateWindow();
    // A new modal window with that name is pushed (the window stack
    // restarts at it); returns its "%8x" id (empty without a manager).
    str PushModal(str name);
    // The top modal loses its tasks and its children (queued for deletion),
    // and its position and size become 0. The window stack keeps only the
    // entries outside the children that go.
    void ClearModalChildren();
    // Windows from the top modal up its parent chain; 0 without one.
    int GetWindowDepth();
    // DoPopModal: TWindowManager::PopModal.
    void DoPopModal(str nameOrId);
    // _GetString: an id beginning "#" gives the rest of it; any other the
    // platform's string table entry with the five parameters.
    str LookupString(str id, str p1, str p2, str p3, str p4, str p5);
    // DestroyWindow: a window found under the current window is orphaned
    // and queued for deletion. A window that is, or holds, an entry of the
    // window stack or the modal stack is refused with the line
    // "DestroyWindow: '%s' is in use by the window stack or the modal stack".
    void DestroyWindow(str name);
    // DoFitToChildren: the current window's FitToChildren.
    void FitToChildren();

    // --- movies ---------------------------------------------------------------

    // Makes and starts a movie host for the movie (its loop off); false, with
    // no host kept, for an empty name or a movie that does not start. A
    // movie that played before is stopped and deleted first.
    bool StartMovie(str name, bool translate, bool allowInput);
    // A movie host exists and reports playing.
    bool IsMoviePlaying();
    // Stops and deletes the movie host, if any.
    void StopMovie();

protected:
    void SetWaiting(bool waiting) { mWaiting = waiting; }

private:
    // Publishes the native functions in their order; Withdraw takes back
    // those whose globals still hold this script's binding.
    void Publish();
    void Withdraw();
    // Pushes the message for Lua and disposes of the native side of it.
    void PushMessage(TMessage* message);
    int PostFromLua(lua_State* L, bool toParent);
    // The window of that name in the top modal, else in the nearest ancestor
    // of it that has one; null when none or no top modal.
    TWindow* FindInModalChain(str name) const;
    // Whether a window is, or holds, an entry of the window stack or the
    // modal stack.
    bool HoldsStackEntry(TWindow* window) const;

    std::vector<TWindowRef> mWindowStack;
    std::map<str, TWindowClassId> mWindowTypes;
    bool mWaiting = false;
    bool mUseStringTable = false;
    TFlashHost* mMovieHost = nullptr;  // owned
};

#endif  // GK_CORE_UI_WINDOWSCRIPT_H
