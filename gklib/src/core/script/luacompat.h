// The script host's layer over Lua 5.1.
//
// The framework's scripts and native code expect the behaviour of the older
// Lua engine they were written for. This layer makes it good on Lua 5.1:
//   - script files are read by virtual name (TFile, gk_open); dofile,
//     loadfile and a require in the old style (global LUA_PATH, then the
//     environment variable LUA_PATH, modules remembered in the global
//     _LOADED) all go through that loader;
//   - table.getn follows the old rule: a numeric field "n" first, else the
//     count of entries 1, 2, ... up to the first nil;
//   - every call from native code into Lua is protected (gkLuaCall), with
//     the global _ALERT as the error handler; a panic (a Lua error that no
//     protected call catches) is logged before Lua ends the process, and the
//     host's own operations never leave one unprotected;
//   - the count of nested native calls that 5.1 keeps to itself is kept here
//     (gkLuaNativeCallDepth), so a wait can tell whether it may yield.
// Main thread only.
#ifndef GK_CORE_SCRIPT_LUACOMPAT_H
#define GK_CORE_SCRIPT_LUACOMPAT_H

#include <cstddef>

#include <lua.hpp>

#include "core/base/str.h"

// Opens the base library (with its coroutine functions), the string and the
// table library, then installs the virtual-file dofile, loadfile and require,
// the global _LOADED (kept when it exists) and the old table.getn. Runs
// protected; returns 0 or Lua's error status (the message is logged).
int gkLuaOpenLibraries(lua_State* L);

// Installs the panic handler, which writes "Lua panic: %s" (Lua 5.1 then
// ends the process; the host's own calls are all protected, so only a
// caller's unprotected API misuse can get there).
void gkLuaSetPanicHandler(lua_State* L);

// Compiles a script file read through the virtual file system and pushes the
// chunk (status 0) or an error message. The file is opened in text mode;
// when its first byte is neither white space nor printable it is reopened in
// binary mode, so precompiled chunks load too. A first line beginning with
// "#" is skipped (its line end stays, so line numbers hold). The chunk name
// is "@" followed by the name. A file that cannot be opened or read gives
// LUA_ERRFILE with "cannot read %s: %s" (the name and the system's text).
int gkLuaLoadFile(lua_State* L, const char* name);

// Calls the function below its `nargs` arguments on the stack top,
// protected, with the global _ALERT as the error handler (the host's own
// "Lua error: %s" writer when _ALERT is not a function). Returns 0 or Lua's
// status; on failure one value (the handler's result) is left in place of
// the function and its arguments. A stack too short to hold them is left as
// it is and fails with LUA_ERRRUN.
int gkLuaCall(lua_State* L, int nargs, int nresults);

// The old lua_dobuffer and lua_dostring: compile and run, protected, with
// every result left on the stack. An error is handed to _ALERT (a compile
// error as its message, a run-time error through the handler) and nothing is
// left on the stack. Returns 0 or Lua's status.
int gkLuaDoBuffer(lua_State* L, const char* buffer, size_t size, const char* chunkName);
int gkLuaDoString(lua_State* L, const char* text);

// The value at `index` as text for a message: a string or number as it is,
// nil and booleans by name, anything else as "(a <type> value)".
str gkLuaToText(lua_State* L, int index);

// The value at `index` as a framework text: a string as it is, a number
// converted (on a copy: the slot keeps its number), anything else the empty
// text.
str gkLuaToStr(lua_State* L, int index);

// The text as a Lua string literal in double quotes: quotes, backslashes
// and every control byte (line ends among them) escaped, so Lua text built
// around it reads back exactly the text, whatever it holds.
str gkLuaStringLiteral(const str& text);

// Pushes the global `name`, read raw (no metamethod of the globals table
// runs, so this never raises).
void gkLuaGetGlobal(lua_State* L, const char* name);

// The native _ALERT: writes "Lua error: %s" with the value on the stack top
// as text; returns nothing.
int gkLuaError(lua_State* L);
// Pushes the error handler of the host's calls: the global _ALERT when it is
// a function, else gkLuaError.
void gkLuaPushAlert(lua_State* L);
// Hands the value on the stack top to that handler, protected, and pops it.
void gkLuaAlert(lua_State* L);

// Length of the table at `index` by the old getn rule: a field "n" that is
// a number (or a text holding one) and not negative, truncated; else the
// count of entries 1, 2, ... up to the first nil. 0 for a non-table.
int gkLuaGetN(lua_State* L, int index);

// Pushes table[key] (the key is on the stack top and is replaced by the
// value) for the table at `tableIndex`, with metatables applying, never
// raising: a value that is not a table, or an error in a metamethod (which
// is logged), gives nil. True when the result is not nil.
bool gkLuaGetEntry(lua_State* L, int tableIndex);

// Nested native calls of the state: the host's own protected calls that are
// running on it plus native functions on its call stack below the running
// one (each of them called back into Lua). A coroutine can yield only at 0.
int gkLuaNativeCallDepth(lua_State* L);
// The state is a coroutine that may yield from the running native function
// now: not the main thread, no nested native call.
bool gkLuaCanYield(lua_State* L);

// Number of host calls into Lua running anywhere in the universe of `L`
// (protected calls and coroutine resumptions). Deletions that must wait until
// no Lua code runs wait for 0.
int gkLuaActiveCalls(lua_State* L);

// Marks a host call into Lua on `L` for the two counts above while it lives.
// A resumption is no nested call of the coroutine it resumes: it counts for
// the universe only (`nested` false).
class TLuaCallScope {
public:
    explicit TLuaCallScope(lua_State* L, bool nested = true);
    ~TLuaCallScope();
    TLuaCallScope(const TLuaCallScope&) = delete;
    TLuaCallScope& operator=(const TLuaCallScope&) = delete;

private:
    lua_State* mState;
    lua_State* mMain;
    bool mNested;
};

// Opens a new Lua universe with the allocator gkLuaSetAllocator gave (the C
// library's by default); null when there is no memory. Every state the host
// opens is opened here.
lua_State* gkLuaNewState();
// The allocator of the universes opened from now on; a null allocator means
// the default. A universe keeps the allocator it was opened with until it is
// closed, so whatever `data` points at must outlive it.
void gkLuaSetAllocator(lua_Alloc allocator, void* data);

// The main state of the universe `L` belongs to, once the host has set the
// universe up (gkLuaSetMainState); else `L` itself.
lua_State* gkLuaMainState(lua_State* L);
void gkLuaSetMainState(lua_State* main);
// Universes the host set up stay known until gkLuaCloseUniverse closes
// them, so an anchor that outlives its universe can tell and let it be.
bool gkLuaIsOpenUniverse(lua_State* main);
void gkLuaCloseUniverse(lua_State* main);

// A pointer box: a full userdata holding one pointer, with the metatable
// stored in the registry under `metatableName` (none when it is missing).
void gkLuaPushPointerBox(lua_State* L, void* pointer, const char* metatableName);
// The pointer of a box whose metatable is the registry's `metatableName`,
// or of a light userdata; null for anything else.
void* gkLuaToPointer(lua_State* L, int index, const char* metatableName);

#endif  // GK_CORE_SCRIPT_LUACOMPAT_H
