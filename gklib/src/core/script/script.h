// TScript: the host of one Lua state, run as a timed task.
//
// A script opens a state (or takes a state or a coroutine thread it is
// given), installs the host globals, runs script files and Lua text in
// protected calls whose errors go to the global _ALERT, and runs the state's
// coroutine: when a script or a called function returns a function, that
// function becomes the coroutine, and the task resumes it on every pass of
// its task list until it ends.
//
// Globals of every state: the base (with coroutines), string and table
// libraries; _ALERT (writes "Lua error: %s"); DebugOut (writes its text as
// one debug line, core/base/debug.h);
// DumpTable with _Internal_DumpTable and _Internal_DumpEntry; _SCRIPT (a
// light userdata naming the live script that last set the state up; never a
// destroyed one: when the script it names goes, it names the one it named
// before, or the script a thread was made from); GetClosure once RunFunction needs it; dofile, loadfile and
// require over the virtual files (see core/script/luacompat.h).
//
// Coroutines run on a thread of their own, so the script's state is never
// the suspended one: native code may use GetState() at any time, and calls
// made while the coroutine waits are offered to InjectFunction() so they can
// run inside it. Drive a coroutine through Resume(), never with lua_resume
// directly: Resume reports a yield as success (0), as the framework expects.
// Main thread only.
#ifndef GK_CORE_SCRIPT_SCRIPT_H
#define GK_CORE_SCRIPT_SCRIPT_H

#include <vector>

#include <lua.hpp>

#include "core/base/color.h"
#include "core/base/str.h"
#include "core/platform/animtask.h"
#include "core/script/lpcd.h"

class TLuaTable;
class TLuaThread;

class TScript : public TAnimTask, public TLuaPublisher {
public:
    // A task on the platform timer, paused. A null state makes the script
    // open a state of its own. A given main state passes to the script,
    // which closes it; a given thread stays its state's. Then LuaInit().
    explicit TScript(lua_State* state = nullptr);
    // Deletes the deferred tables, then releases the thread anchor, or
    // closes the state. Scripts made by NewThread of this one lose their
    // state first (they stay valid objects that do nothing).
    ~TScript() override;

    // Resumes the coroutine once (Resume(0)); pauses the task when that
    // failed or the coroutine no longer waits in a yield. Always true.
    bool Animate() override;
    // Offered a call (a closure on the stack top of GetState(), which this
    // takes off) while the coroutine is suspended. This one pops it and
    // returns false: the caller then runs the closure itself.
    virtual bool InjectFunction();

    // Opens the libraries and installs the host globals; _SCRIPT last.
    void LuaInit();

    // A new script (the caller owns it) running a coroutine thread of this
    // script's state, with the same globals; _SCRIPT now names it (and names
    // this script again once it is destroyed).
    TScript* NewThread();

    // Deletes the deferred tables, then resumes the coroutine with the
    // `nargs` values on the stack top of GetState(). When no coroutine waits
    // and this script's state is a thread, a function under the values is
    // started on it. A failure writes "lua_resume ERROR: %s". Returns 0 on a
    // yield or the end, else Lua's status.
    int Resume(int nargs);
    // True while the coroutine is suspended in a yield. The integer is not
    // used.
    bool CoroutineActive(int unused = 0) const;

    // Calls the function below its `nargs` arguments on the stack top,
    // protected with _ALERT. While the coroutine waits and nresults is 0 or
    // 1, the call is wrapped in a closure (GetClosure: the function and its
    // first six arguments) and offered to InjectFunction(); when that takes
    // it, 0 is returned with nresults nils in place of the results. A single
    // function result becomes the coroutine and is started at once (its
    // place on the stack holds nil). Returns 0 or Lua's status; on a failed
    // call one value is left in place of the function and its arguments (a
    // stack too short for the call is left as it is).
    int RunFunction(int nargs, int nresults);
    // Runs a script file, compiled once through TScriptCode; false (without
    // a message) for an empty or missing name. The stack is left as it was.
    bool RunScript(str name);
    // Compiles and runs Lua text (length -1: the whole text) under a chunk
    // name equal to the text. Errors are written as "DoLuaString %s %s" and
    // handed to the global LuaErrorMessage when scripts define it; a failure
    // leaves the stack as it was.
    void DoLuaString(str code, int length = -1, int nresults = 0);
    // The global `name` becomes the string `value`.
    void SetGlobalString(str name, str value);
    // The global as a new TLuaTable the caller deletes, or null when it is
    // not a table.
    TLuaTable* GetGlobalTable(str name);
    // The stack top as text (a number is converted, another value gives the
    // empty text), popped. An empty stack gives the empty text.
    str PopString();
    // Entries 1 to 4 of the table on the stack top, read raw, as red, green,
    // blue and alpha (missing or non-numeric entries 0), then popped. A value
    // that is not a table gives all 0.
    TColor PopColor();
    // Deletes the table at the next safe point: the start of Resume and
    // RunFunction when no Lua code of this universe runs, and the destructor.
    void DeferDeleteTable(TLuaTable* table);

    lua_State* GetState() const { return mState; }

    // The live script the global _SCRIPT of the state names, or null.
    static TScript* FromState(lua_State* state);
    // TLuaTable::DeferDelete: to the script _SCRIPT names; when none lives,
    // to a list of the universe that the next safe point of any of its
    // scripts empties.
    static void DeferDeleteInUniverse(TLuaTable* table);

    // Module search path handed to TScriptCode::Get: "assets/?;?;../?;../../?".
    static str mLuaPath;

private:
    TScript(lua_State* thread, TScript* parent, TLuaThread* anchor);
    TScript(const TScript&) = delete;
    TScript& operator=(const TScript&) = delete;

    // The state the coroutine lives on: its own thread, or this script's
    // thread when that was resumed directly; null without one.
    lua_State* CoroutineState() const;
    void DeleteDeferredTables(bool evenIfRunning);
    // Starts the function under the `nargs` values on the stack top of the
    // state as the coroutine, with those values; Lua's status of the start.
    int StartCoroutine(int nargs, const char* errorFormat);
    int ResumeOn(lua_State* coroutine, int nargs, const char* errorFormat);
    void DropCoroutine();
    // Calls on a stack that is not suspended (a scratch thread when the
    // state itself is).
    int CallOn(int nargs, int nresults);
    bool PushGetClosure();
    // The state goes away with the parent's: let go of everything in it.
    void Detach();

    lua_State* mState;
    TLuaThread* mThread;
    std::vector<TLuaTable*> mDeferred;

    bool mOwnsState;
    bool mIsThread;
    lua_State* mCoroutine;
    int mCoroutineRef;
    bool mResuming;
    TScript* mParent;
    std::vector<TScript*> mChildren;
    // The script _SCRIPT named before LuaInit made it name this one.
    TScript* mPreviousScript;
};

#endif  // GK_CORE_SCRIPT_SCRIPT_H
