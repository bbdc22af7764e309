/*
 * Hosts a Lua state and drives at most one tracked coroutine on it as a timed task. RunFunction is
 * the central path: script files and Lua text are loaded and handed to it, and a function it gets
 * back as a single result goes to StartCoroutine. Animate then continues that coroutine through
 * Resume and ResumeOn until it ends or fails. Scripts on threads of one universe share its
 * globals, so _SCRIPT, the parent and child links and the set of live scripts together decide who
 * is told when a state goes away.
 */
#include "core/script/script.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "core/base/debug.h"
#include "core/files/file.h"
#include "core/script/luacompat.h"
#include "core/script/luafunction.h"
#include "core/script/luatable.h"
#include "core/script/luathread.h"
#include "core/script/scriptcode.h"

str TScript::mLuaPath = "assets/?;?;../?;../../?";

namespace {

// Wraps a function and its first six arguments into a closure.
const char kGetClosure[] =
    "function GetClosure( f, ... ) local a1, a2, a3, a4, a5, a6 = ...; "
    "return function() return f( a1, a2, a3, a4, a5, a6 ); end; end";

const char kCannotResume[] = "cannot resume non-suspended coroutine";

// Addresses of the scripts that exist now. A pointer taken from _SCRIPT or mPreviousScript may be
// stale, so it is looked up here before it is dereferenced.
std::unordered_set<TScript*>& LiveScripts() {
    static std::unordered_set<TScript*> scripts;
    return scripts;
}

// Deferred tables whose universe names no live script (see
// TScript::DeferDeleteInUniverse).
std::vector<TLuaTable*>& OrphanTables() {
    static std::vector<TLuaTable*> tables;
    return tables;
}

void DeleteOrphanTables(lua_State* main) {
    std::vector<TLuaTable*>& orphans = OrphanTables();
    std::vector<TLuaTable*> mine;
    // Tables of other universes move to the front and stay. Those of this one are taken off the
    // shared list before the first is deleted, so the list is consistent while destructors run.
    auto keep = std::partition(orphans.begin(), orphans.end(),
                               [main](TLuaTable* t) { return t->GetMainState() != main; });
    mine.assign(keep, orphans.end());
    orphans.erase(keep, orphans.end());
    for (TLuaTable* table : mine) {
        delete table;
    }
}

bool IsMainThread(lua_State* L) {
    bool main = lua_pushthread(L) != 0;
    lua_pop(L, 1);
    return main;
}

// Runs as a C function under gkLuaCall because lua_settable honours metatables on the globals
// table and can raise an error, which must not escape into native code.
int SetGlobalValue(lua_State* L) {
    lua_settable(L, LUA_GLOBALSINDEX);  // name, value
    return 0;
}

int GetGlobalValue(lua_State* L) {
    lua_gettable(L, LUA_GLOBALSINDEX);  // name
    return 1;
}

}  // namespace

TScript::TScript(lua_State* state)
    : TAnimTask(nullptr),
      mState(state),
      mThread(nullptr),
      mOwnsState(false),
      mIsThread(false),
      mCoroutine(nullptr),
      mCoroutineRef(LUA_NOREF),
      mResuming(false),
      mParent(nullptr),
      mPreviousScript(nullptr) {
    Pause();
    if (!mState) {
        mState = gkLuaNewState();
        mOwnsState = mState != nullptr;
        if (!mState) {
            WriteDbg("TScript: cannot open a Lua state");
        }
    } else {
        // Ownership follows the kind of state: a main state is closed by this script's destructor,
        // while a coroutine thread is only let go of.
        mOwnsState = IsMainThread(mState);
        mIsThread = !mOwnsState;
    }
    LiveScripts().insert(this);
    LuaInit();
}

TScript::TScript(lua_State* thread, TScript* parent, TLuaThread* anchor)
    : TAnimTask(nullptr),
      mState(thread),
      mThread(anchor),
      mOwnsState(false),
      mIsThread(true),
      mCoroutine(nullptr),
      mCoroutineRef(LUA_NOREF),
      mResuming(false),
      mParent(parent),
      mPreviousScript(nullptr) {
    Pause();
    // The parent has to know its children so that it can detach them before it closes the universe
    // they run in.
    parent->mChildren.push_back(this);
    LiveScripts().insert(this);
    LuaInit();
}

TScript::~TScript() {
    // Leaving the set first makes FromState stop returning this script, so a table deferred during
    // the teardown goes to the orphan list and not to a dying object.
    LiveScripts().erase(this);
    if (mState) {
        DeleteDeferredTables(true);
        DropCoroutine();
        if (mOwnsState) {
            // Everything of the universe goes: first what native objects
            // still hold in it.
            for (TScript* child : mChildren) {
                // Children hold registry anchors in this universe and must release them while it
                // is still open. Detach also clears their parent pointer, so their own destructors
                // do not reach back here later.
                child->Detach();
            }
            mChildren.clear();
            DeleteOrphanTables(gkLuaMainState(mState));
            gkLuaCloseUniverse(mState);
        } else {
            for (TScript* child : mChildren) {
                // The universe lives on, so the children keep their threads and move up to this
                // script's parent, which can then detach them when it closes the state.
                child->mParent = mParent;
                if (mParent) {
                    mParent->mChildren.push_back(child);
                }
            }
            mChildren.clear();
            // _SCRIPT must never name a destroyed script: it names the
            // script this one was made from again.
            gkLuaGetGlobal(mState, "_SCRIPT");
            bool namesThis = lua_touserdata(mState, -1) == this;
            lua_pop(mState, 1);
            if (namesThis) {
                TScript* heir = nullptr;
                for (TScript* candidate : {mPreviousScript, mParent}) {
                    // The previous script is preferred over the parent. Being in the live set is
                    // tested before candidate->mState is read, and the main states are compared so
                    // that _SCRIPT never names a script of another universe.
                    if (!heir && candidate && LiveScripts().count(candidate) && candidate->mState &&
                        gkLuaMainState(candidate->mState) == gkLuaMainState(mState)) {
                        heir = candidate;
                    }
                }
                lua_pushliteral(mState, "_SCRIPT");
                if (heir) {
                    lua_pushlightuserdata(mState, heir);
                } else {
                    lua_pushnil(mState);
                }
                lua_rawset(mState, LUA_GLOBALSINDEX);
            }
            // The anchor goes last: mState is the very thread it holds, and the _SCRIPT update
            // above still needed it.
            delete mThread;
        }
    }
    if (mParent) {
        auto& siblings = mParent->mChildren;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
}

// Releases everything held in the state from the deepest child upwards. mState is cleared only
// after the tables, the coroutine reference and the anchor are gone, since DropCoroutine needs it
// to free the registry slot.
void TScript::Detach() {
    DeleteDeferredTables(true);
    for (TScript* child : mChildren) {
        child->Detach();
    }
    mChildren.clear();
    DropCoroutine();
    delete mThread;
    mThread = nullptr;
    mState = nullptr;
    mParent = nullptr;
}

TScript* TScript::NewThread() {
    if (!mState) {
        return nullptr;
    }
    lua_checkstack(mState, 2);
    lua_newthread(mState);
    TLuaThread* anchor = new TLuaThread(mState);
    return new TScript(anchor->GetThread(), this, anchor);
}

// May return a coroutine that is not suspended, or null, so callers still check its status.
lua_State* TScript::CoroutineState() const {
    if (mCoroutine && lua_status(mCoroutine) == LUA_YIELD) {
        return mCoroutine;
    }
    // A thread script whose own thread was resumed directly.
    if (mIsThread && mState && lua_status(mState) == LUA_YIELD) {
        return mState;
    }
    return mCoroutine;
}

bool TScript::CoroutineActive(int) const {
    lua_State* coroutine = CoroutineState();
    return coroutine && lua_status(coroutine) == LUA_YIELD;
}

int TScript::ResumeOn(lua_State* coroutine, int nargs, const char* errorFormat) {
    // The old value is put back rather than false, so an inner resume does not clear the mark of
    // an outer one. StartCoroutine relies on the mark to refuse replacing running code.
    bool wasResuming = mResuming;
    mResuming = true;
    int status;
    {
        TLuaCallScope scope(coroutine, false);
        status = lua_resume(coroutine, nargs);
    }
    mResuming = wasResuming;
    if (status == LUA_YIELD) {
        // Clearing the yielded values keeps them from mixing with the arguments that the next
        // resume moves onto this stack.
        lua_settop(coroutine, 0);  // what it yielded
        return 0;
    }
    if (status != 0) {
        WriteDbg(errorFormat, gkLuaToText(coroutine, -1).c_str());
        lua_pop(coroutine, 1);
    }
    // Reached on a normal end as well as on an error; in both cases the thread cannot be resumed
    // again and its reference is released.
    if (coroutine == mCoroutine) {
        DropCoroutine();
    }
    return status;
}

int TScript::StartCoroutine(int nargs, const char* errorFormat) {
    if (mResuming) {
        // The coroutine is running the code that asks: it cannot be replaced.
        lua_pop(mState, nargs + 1);
        WriteDbg(errorFormat, kCannotResume);
        return LUA_ERRRUN;
    }
    DropCoroutine();
    lua_checkstack(mState, 2);
    lua_State* coroutine = lua_newthread(mState);
    // luaL_ref pops the new thread, which puts the function and its arguments back on top for
    // lua_xmove. With nargs 2, three values move. The reference also keeps the thread from being
    // collected between resumes.
    mCoroutineRef = luaL_ref(mState, LUA_REGISTRYINDEX);
    mCoroutine = coroutine;
    lua_xmove(mState, coroutine, nargs + 1);
    return ResumeOn(coroutine, nargs, errorFormat);
}

void TScript::DropCoroutine() {
    if (!mCoroutine) {
        return;
    }
    if (mState) {
        luaL_unref(mState, LUA_REGISTRYINDEX, mCoroutineRef);
    }
    mCoroutine = nullptr;
    mCoroutineRef = LUA_NOREF;
}

int TScript::Resume(int nargs) {
    if (!mState) {
        return LUA_ERRRUN;
    }
    DeleteDeferredTables(false);
    int top = lua_gettop(mState);
    // Limits the count to what is on the stack: asking for 5 with 2 values present passes 2, and a
    // negative count passes none.
    nargs = std::max(0, std::min(nargs, top));

    lua_State* coroutine = CoroutineState();
    if (coroutine && lua_status(coroutine) == LUA_YIELD) {
        // When the script's own thread is the suspended one, the arguments already lie on the
        // right stack.
        if (coroutine != mState) {
            lua_xmove(mState, coroutine, nargs);
        }
        return ResumeOn(coroutine, nargs, "lua_resume ERROR: %s");
    }
    lua_Debug frame;
    // A fresh start needs a function below the arguments and an idle thread. lua_getstack succeeds
    // at level 0 while any call is active on it, so failure there means nothing is running.
    if (mIsThread && !mResuming && top > nargs && lua_isfunction(mState, -(nargs + 1)) &&
        lua_status(mState) == 0 && !lua_getstack(mState, 0, &frame)) {
        return StartCoroutine(nargs, "lua_resume ERROR: %s");
    }
    lua_pop(mState, nargs);
    WriteDbg("lua_resume ERROR: %s", kCannotResume);
    return LUA_ERRRUN;
}

bool TScript::Animate() {
    if (!CoroutineActive()) {
        Pause();
        return true;
    }
    // Both tests are needed: a coroutine that ends normally also returns 0, and only
    // CoroutineActive tells that from a yield.
    if (Resume(0) != 0 || !CoroutineActive()) {
        Pause();
    }
    return true;
}

// An override that returns true must also take the closure off the stack, because RunFunction then
// pushes the nils its caller expects directly on top.
bool TScript::InjectFunction() {
    lua_pop(mState, 1);
    return false;
}

int TScript::CallOn(int nargs, int nresults) {
    if (lua_status(mState) != LUA_YIELD) {
        return gkLuaCall(mState, nargs, nresults);
    }
    // The state itself waits in a yield: the call runs on a scratch thread so
    // the suspended frames stay untouched.
    lua_checkstack(mState, 2);
    lua_State* scratch = lua_newthread(mState);
    // Puts the scratch thread below the function, where it stays anchored during the call. With
    // one argument the stack goes from f, a, thread to thread, f, a; then f and a move over.
    lua_insert(mState, -(nargs + 2));
    lua_xmove(mState, scratch, nargs + 1);
    int status = gkLuaCall(scratch, nargs, nresults);
    // Counting what is really there covers a variable number of results as well as the value left
    // by a failed call. The thread slot beneath them is removed last.
    int results = lua_gettop(scratch);
    lua_checkstack(mState, results + 1);
    lua_xmove(scratch, mState, results);
    lua_remove(mState, -(results + 1));
    return status;
}

bool TScript::PushGetClosure() {
    lua_State* L = mState;
    // The first round uses an existing GetClosure or defines the helper; the second fetches what
    // was just defined. Returning true leaves the function on the stack.
    for (int attempt = 0; attempt < 2; ++attempt) {
        gkLuaGetGlobal(L, "GetClosure");
        if (!lua_isnil(L, -1)) {
            return true;
        }
        lua_pop(L, 1);
        if (attempt == 0 && gkLuaDoBuffer(L, kGetClosure, sizeof kGetClosure - 1, kGetClosure) != 0) {
            return false;
        }
    }
    return false;
}

int TScript::RunFunction(int nargs, int nresults) {
    if (!mState) {
        return LUA_ERRRUN;
    }
    DeleteDeferredTables(false);
    lua_State* L = mState;
    nargs = std::max(nargs, 0);
    if (lua_gettop(L) < nargs + 1) {
        WriteDbg("TScript::RunFunction: no function under %d arguments", nargs);
        return LUA_ERRRUN;
    }

    // PushGetClosure stands last in the test because it leaves a value on the stack, which the
    // other conditions must not strand. With nargs 2 the helper is inserted at -4 and called with
    // 3 arguments, the function being the first.
    if (CoroutineActive() && (nresults == 0 || nresults == 1) && PushGetClosure()) {
        lua_insert(L, -(nargs + 2));
        int status = CallOn(nargs + 1, 1);
        if (status != 0) {
            return status;
        }
        // The closure's anchor lives in the main state; a thread script's
        // state may be a coroutine of it.
        TLuaFunction* closure = new TLuaFunction(L);
        closure->PushOn(L);
        bool injected = InjectFunction();
        if (injected) {
            delete closure;
            // It runs later, inside the coroutine; the caller still finds
            // the results it asked for.
            for (int i = 0; i < nresults; ++i) {
                lua_pushnil(L);
            }
            return 0;
        }
        // InjectFunction took the first copy off, so the closure is pushed again for the direct
        // call. Its arguments are captured inside it, hence nargs becomes 0.
        closure->PushOn(L);
        delete closure;
        nargs = 0;
    }

    int status = CallOn(nargs, nresults);
    if (status != 0) {
        if (nresults >= 2) {
            WriteDbg("TScript::RunFunction failure. Too many return results? (%d, FAILURE CODE %d)", nresults,
                     status);
        }
        return status;
    }
    // With a coroutine still waiting, a function result stays on the stack as an ordinary value;
    // starting it would throw the waiting one away.
    if (CoroutineActive()) {
        return 0;
    }
    if (nresults == 1 && lua_isfunction(L, -1)) {
        if (GetTimeUntilReady() == -1) {
            SetDelay(0, true, true, false);
        }
        StartCoroutine(0, "lua_resume error: %s");
        // StartCoroutine has consumed the function, started or not, so the nil restores the one
        // result the caller counts on.
        lua_pushnil(L);  // the function's place
        if (!CoroutineActive()) {
            Pause();
        }
    }
    return 0;
}

bool TScript::RunScript(str name) {
    if (!mState) {
        return false;
    }
    int top = lua_gettop(mState);
    if (name.length() == 0 || !TFile::Exists(name)) {
        return false;
    }
    str error;
    boost::shared_ptr<TScriptCode> code = TScriptCode::Get(name, mLuaPath, &error);
    bool ran = false;
    if (code) {
        int status = luaL_loadbuffer(mState, code->GetChunk(), code->GetLength(), name.c_str());
        if (status == 0) {
            // One result is requested so that a function returned by the file can become the
            // coroutine. The lua_settop at the end discards whatever is left.
            status = RunFunction(0, 1);
            if (status == 0) {
                ran = true;
            } else {
                WriteDbg("Failed to run script %s: %d", name.c_str(), status);
            }
        } else {
            gkLuaAlert(mState);
        }
    } else {
        if (error.length() == 0) {
            error = str::getFormatted("cannot compile %s", name.c_str());
        }
        lua_pushstring(mState, error.c_str());
        gkLuaAlert(mState);
    }
    lua_settop(mState, top);
    return ran;
}

void TScript::DoLuaString(str code, int length, int nresults) {
    if (!mState) {
        return;
    }
    lua_State* L = mState;
    int top = lua_gettop(L);
    size_t size = code.length();
    // A length can only shorten the text: for 10 characters, 4 compiles the first four, while -1
    // or 50 compiles all ten.
    if (length >= 0 && static_cast<size_t>(length) < size) {
        size = static_cast<size_t>(length);
    }
    const char* when = "parsing";
    if (luaL_loadbuffer(L, code.c_str(), size, code.c_str()) == 0) {
        // A caller wanting no results still gets one requested, so that a returned function can
        // start as the coroutine. That extra value is popped below.
        if (RunFunction(0, nresults == 0 ? 1 : nresults) == 0) {
            if (nresults == 0) {
                lua_pop(L, 1);
            }
            return;
        }
        when = "running";
    }
    if (lua_type(L, -1) == LUA_TSTRING) {
        str formed = str::getFormatted("Lua Error: %s\n\twhen %s", lua_tostring(L, -1), when);
        WriteDbg("DoLuaString %s %s", formed.c_str(), code.c_str());
        gkLuaGetGlobal(L, "LuaErrorMessage");
        if (!lua_isnil(L, -1)) {
            lua_pushstring(L, formed.c_str());
            gkLuaCall(L, 1, 0);
        }
    }
    // Drops the error value together with the nil of an undefined LuaErrorMessage or anything a
    // failing handler left.
    lua_settop(L, top);
}

void TScript::SetGlobalString(str name, str value) {
    if (!mState) {
        return;
    }
    int top = lua_gettop(mState);
    lua_checkstack(mState, 3);
    lua_pushcfunction(mState, SetGlobalValue);
    lua_pushstring(mState, name.c_str());
    lua_pushstring(mState, value.c_str());
    gkLuaCall(mState, 2, 0);
    lua_settop(mState, top);
}

TLuaTable* TScript::GetGlobalTable(str name) {
    if (!mState) {
        return nullptr;
    }
    int top = lua_gettop(mState);
    lua_checkstack(mState, 2);
    lua_pushcfunction(mState, GetGlobalValue);
    lua_pushstring(mState, name.c_str());
    TLuaTable* table = nullptr;
    // The TLuaTable constructor pops the table it anchors; lua_settop clears the stack on the
    // other paths, including a failed lookup.
    if (gkLuaCall(mState, 1, 1) == 0 && lua_istable(mState, -1)) {
        table = new TLuaTable(mState);
    }
    lua_settop(mState, top);
    return table;
}

str TScript::PopString() {
    if (!mState || lua_gettop(mState) == 0) {
        return str();
    }
    str text = gkLuaToStr(mState, -1);
    lua_pop(mState, 1);
    return text;
}

TColor TScript::PopColor() {
    if (!mState || lua_gettop(mState) == 0) {
        return TColor();
    }
    float part[4] = {0, 0, 0, 0};
    if (lua_istable(mState, -1)) {
        lua_checkstack(mState, 1);
        for (int i = 0; i < 4; ++i) {
            // Raw reads run no metamethods, so they need no protected call. A table {1, 0.5} gives
            // 1, 0.5, 0, 0: alpha becomes 0 too, unlike TLuaTable::GetColor with its defaults.
            lua_rawgeti(mState, -1, i + 1);
            part[i] = static_cast<float>(lua_tonumber(mState, -1));
            lua_pop(mState, 1);
        }
    }
    lua_pop(mState, 1);
    return TColor(part[0], part[1], part[2], part[3]);
}

void TScript::DeferDeleteTable(TLuaTable* table) { mDeferred.push_back(table); }

void TScript::DeleteDeferredTables(bool evenIfRunning) {
    if (!mState || (!evenIfRunning && gkLuaActiveCalls(mState) > 0)) {
        // Lua code of this universe is running: a native call may still be
        // using a table handed to it.
        return;
    }
    std::vector<TLuaTable*> tables;
    // Works on a private list, so a table deferred while these are being deleted lands in
    // mDeferred and waits for the next round.
    tables.swap(mDeferred);
    for (TLuaTable* table : tables) {
        delete table;
    }
    DeleteOrphanTables(gkLuaMainState(mState));
}

TScript* TScript::FromState(lua_State* state) {
    if (!state) {
        return nullptr;
    }
    gkLuaGetGlobal(state, "_SCRIPT");
    // Scripts can overwrite _SCRIPT. A value that is not userdata gives null, and any other
    // pointer is only compared with the live set before use.
    TScript* script = static_cast<TScript*>(lua_touserdata(state, -1));
    lua_pop(state, 1);
    return script && LiveScripts().count(script) ? script : nullptr;
}

void TScript::DeferDeleteInUniverse(TLuaTable* table) {
    TScript* script = FromState(table->GetState());
    if (script && script->mState) {
        script->DeferDeleteTable(table);
    } else {
        OrphanTables().push_back(table);
    }
}

// --- Lua globals ------------------------------------------------------------
// What every state sees of its script: _ALERT, DebugOut, DumpTable and
// _SCRIPT, made by LuaInit.

namespace {

// The indent grows by 2 per level from 2, so levels at 2, 4, 6, 8 and 10 are printed and the one
// at 12 becomes '...'. This limit also ends the recursion for a table that contains itself.
const char kDumpTable[] =
    "function _Internal_DumpEntry( key, value, indent )\n"
    "  local pad = string.rep( ' ', indent )\n"
    "  if type( value ) == 'table' then\n"
    "    return pad .. tostring( key ) .. ' -> ' .. '{' .. '\\n' ..\n"
    "      _Internal_DumpTable( value, indent + 2 ) .. pad .. '}' .. '\\n'\n"
    "  end\n"
    "  return pad .. tostring( key ) .. ' -> ' .. tostring( value ) .. '\\n'\n"
    "end\n"
    "function _Internal_DumpTable( t, indent )\n"
    "  indent = indent or 0\n"
    "  if indent > 10 then return string.rep( ' ', indent ) .. '...' .. '\\n' end\n"
    "  local text = ''\n"
    "  table.foreach( t, function( k, v ) text = text .. _Internal_DumpEntry( k, v, indent ) end )\n"
    "  return text\n"
    "end\n"
    "function DumpTable( t )\n"
    "  local text = _Internal_DumpTable( t, 2 )\n"
    "  DebugOut( 'Dump Table: ' .. '\\n' .. text )\n"
    "  _accumulated_table_data = ''\n"
    "end\n";

// A script's log line goes where the program's own debug lines go (the
// text as an argument, never as the format).
void LuaDebugOut(str text) { WriteDbg("%s", text.c_str()); }

}  // namespace

void TScript::LuaInit() {
    if (!mState) {
        return;
    }
    lua_State* L = mState;
    lua_checkstack(L, 4);
    // Only a main thread is recorded as the universe's main state; a script on a coroutine thread
    // must not replace it.
    if (IsMainThread(L)) {
        gkLuaSetMainState(L);
        gkLuaSetPanicHandler(L);
    }
    gkLuaOpenLibraries(L);

    lua_pushliteral(L, "_ALERT");
    lua_pushcfunction(L, gkLuaError);
    lua_rawset(L, LUA_GLOBALSINDEX);
    LPCD::Publish(L, "DebugOut", &LuaDebugOut);
    gkLuaDoBuffer(L, kDumpTable, sizeof kDumpTable - 1, "DumpTable");

    // Read before _SCRIPT is overwritten below. When LuaInit runs again on the same script it
    // finds itself here and keeps the earlier predecessor, which the destructor needs for choosing
    // an heir.
    TScript* previous = FromState(L);
    if (previous != this) {
        mPreviousScript = previous;
    }
    lua_pushliteral(L, "_SCRIPT");
    lua_pushlightuserdata(L, this);
    lua_rawset(L, LUA_GLOBALSINDEX);
}
