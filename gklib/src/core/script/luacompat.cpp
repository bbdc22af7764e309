/*
 * Adapts Lua 5.1 to the older engine's rules and tracks which states the host is running. Calls
 * from the host pass through gkLuaCall, gkLuaAlert or gkLuaGetEntry, each holding a TLuaCallScope
 * around lua_pcall, and the scope feeds the two count maps that gkLuaCanYield and gkLuaActiveCalls
 * read. Scripts come in through gkLuaLoadFile, which both the Lua-side loadfile and require use.
 * gkLuaSetMainState ties coroutines to one main state through the registry; until it runs, each
 * state counts as its own universe.
 */
#include "core/script/luacompat.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "core/base/debug.h"
#include "core/files/file.h"

namespace {

// Registry key of the universe's main state (a light userdata).
const char* const kMainStateKey = "gk.mainstate";

// Host calls running per state (for the yield test) and per universe (for
// deferred deletions). Entries are dropped again at 0, so a freed state's
// address never carries a stale count.
std::unordered_map<lua_State*, int> sCallsOnState;
std::unordered_map<lua_State*, int> sCallsInUniverse;
// Main states between gkLuaSetMainState and gkLuaCloseUniverse. Membership compares addresses
// only, so it can be asked about a state that is already closed.
std::unordered_set<lua_State*> sOpenUniverses;

// The allocator of new universes (gkLuaSetAllocator); null: luaL_newstate's.
lua_Alloc sAllocator = nullptr;
void* sAllocatorData = nullptr;

// A missing entry starts at 0: the first +1 stores 1, and the matching -1 brings it to 0 and
// erases it. The reference n is dead after the erase.
void Count(std::unordered_map<lua_State*, int>& counts, lua_State* L, int step) {
    int& n = counts[L];
    n += step;
    if (n <= 0) {
        counts.erase(L);
    }
}

int CountOf(const std::unordered_map<lua_State*, int>& counts, lua_State* L) {
    auto it = counts.find(L);
    // Looking up with find, not operator[], keeps a mere query from creating an entry.
    return it == counts.end() ? 0 : it->second;
}

// The value at `index` as text for a log line.
std::string ValueText(lua_State* L, int index) {
    switch (lua_type(L, index)) {
        case LUA_TSTRING:
        case LUA_TNUMBER: {
            size_t length = 0;
            // lua_tolstring converts a number in its slot: work on a copy.
            lua_pushvalue(L, index);
            const char* text = lua_tolstring(L, -1, &length);
            // Built with the length, so embedded zero bytes survive, and before the pop, after
            // which Lua may collect the converted string.
            std::string result(text, length);
            lua_pop(L, 1);
            return result;
        }
        case LUA_TNONE:
        case LUA_TNIL:
            return "nil";
        case LUA_TBOOLEAN:
            return lua_toboolean(L, index) ? "true" : "false";
        default:
            return std::string("(a ") + lua_typename(L, lua_type(L, index)) + " value)";
    }
}

int Panic(lua_State* L) {
    WriteDbg("Lua panic: %s", ValueText(L, -1).c_str());
    return 0;
}

// --- the virtual-file loader -------------------------------------------

bool ReadAll(TFile* file, std::string* bytes) {
    // gkLuaLoadFile reads into the same string twice for a binary chunk; the second read must
    // replace the first, not extend it.
    bytes->clear();
    char block[8192];
    for (;;) {
        unsigned long got = gk_read(file, block, sizeof block);
        if (got == 0) {
            break;
        }
        bytes->append(block, got);
    }
    return true;
}

int CannotRead(lua_State* L, const char* name, int error) {
    // An open that failed without setting errno is reported as ENOENT, so the message never
    // carries the text for "no error".
    lua_pushfstring(L, "cannot read %s: %s", name, strerror(error != 0 ? error : ENOENT));
    return LUA_ERRFILE;
}

// --- library functions -----------------------------------------------------

int LoadFileFunction(lua_State* L) {
    const char* name = luaL_checkstring(L, 1);
    if (gkLuaLoadFile(L, name) == 0) {
        return 1;
    }
    lua_pushnil(L);
    // gkLuaLoadFile left the message on top; nil goes beneath it to give the order nil, message.
    lua_insert(L, -2);
    return 2;  // nil and the message
}

int GetNFunction(lua_State* L) {
    luaL_checktype(L, 1, LUA_TTABLE);
    lua_pushinteger(L, gkLuaGetN(L, 1));
    return 1;
}

// The module search path: the global LUA_PATH, then the environment's, then
// the old default.
std::string ModulePath(lua_State* L) {
    gkLuaGetGlobal(L, "LUA_PATH");
    std::string path;
    // Tests the exact type, so a number in LUA_PATH is passed over and the environment is asked
    // instead.
    if (lua_type(L, -1) == LUA_TSTRING) {
        path = lua_tostring(L, -1);
    } else if (const char* fromEnvironment = getenv("LUA_PATH")) {
        path = fromEnvironment;
    } else {
        path = "?;?.lua";
    }
    lua_pop(L, 1);
    return path;
}

int RequireFunction(lua_State* L) {
    const char* name = luaL_checkstring(L, 1);
    // Dropping extra arguments puts _LOADED at index 2, which the rest of the function relies on.
    lua_settop(L, 1);
    gkLuaGetGlobal(L, "_LOADED");
    if (!lua_istable(L, 2)) {
        return luaL_error(L, "`_LOADED' is not a table");
    }
    lua_pushvalue(L, 1);
    lua_rawget(L, 2);
    // A stored false counts as not loaded, so such a module is run again.
    if (lua_toboolean(L, -1)) {
        return 1;  // loaded before: its result again
    }
    lua_pop(L, 1);

    const std::string path = ModulePath(L);
    int status = LUA_ERRFILE;
    size_t start = 0;
    // With path "?;?.lua" and name "a", the first pass takes 0 to 1 and tries "a", the second
    // takes 2 to 7 and tries "a.lua"; start is then 8, past the size of 7, and the loop ends. Only
    // LUA_ERRFILE moves on to the next candidate: a file that opens but does not compile stops the
    // search.
    while (status == LUA_ERRFILE && start <= path.size()) {
        size_t end = path.find(';', start);
        if (end == std::string::npos) {
            end = path.size();
        }
        std::string candidate = path.substr(start, end - start);
        start = end + 1;
        if (candidate.empty()) {
            continue;
        }
        // The search resumes behind the inserted name, so a "?" inside the name itself is not
        // replaced again.
        for (size_t at = candidate.find('?'); at != std::string::npos;
             at = candidate.find('?', at + strlen(name))) {
            candidate.replace(at, 1, name);
        }
        status = gkLuaLoadFile(L, candidate.c_str());
        if (status == LUA_ERRFILE) {
            lua_pop(L, 1);
        }
    }
    if (status == LUA_ERRFILE) {
        return luaL_error(L, "could not load package `%s' from path `%s'", name, path.c_str());
    }
    if (status != 0) {
        return luaL_error(L, "error loading package `%s' (%s)", name, lua_tostring(L, -1));
    }
    // Stack: name, _LOADED, chunk. The module sees its name in _REQUIREDNAME.
    gkLuaGetGlobal(L, "_REQUIREDNAME");
    // The previous _REQUIREDNAME goes below the chunk, where it survives the call and can be put
    // back for an outer require.
    lua_insert(L, -2);
    lua_pushliteral(L, "_REQUIREDNAME");
    lua_pushvalue(L, 1);
    lua_rawset(L, LUA_GLOBALSINDEX);
    lua_call(L, 0, 1);
    lua_pushliteral(L, "_REQUIREDNAME");
    // The stack is name, _LOADED, old name, result, key, so -3 is the saved old name.
    lua_pushvalue(L, -3);
    lua_rawset(L, LUA_GLOBALSINDEX);
    // A module that returns nothing is remembered as true; a stored nil would make the next
    // require load it again.
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        lua_pushboolean(L, 1);
    }
    lua_pushvalue(L, 1);
    lua_pushvalue(L, -2);
    lua_rawset(L, 2);
    return 1;
}

// dofile is Lua code over loadfile, so a file it runs may yield like any
// other code of a coroutine (a screen script that waits for a dialog).
const char kDoFile[] =
    "local loadfile, error = loadfile, error\n"
    "function dofile(name)\n"
    "  local chunk, message = loadfile(name)\n"
    "  if not chunk then error(message, 0) end\n"
    "  return chunk()\n"
    "end\n";

int OpenLibraries(lua_State* L) {
    static const lua_CFunction kOpeners[] = {luaopen_base, luaopen_string, luaopen_table};
    static const char* const kNames[] = {"", LUA_STRLIBNAME, LUA_TABLIBNAME};
    for (int i = 0; i < 3; ++i) {
        // Lua 5.1 wants its library openers called through Lua, not directly from C, each with its
        // library name as the argument.
        lua_pushcfunction(L, kOpeners[i]);
        lua_pushstring(L, kNames[i]);
        lua_call(L, 1, 0);
    }

    // Must follow luaopen_base, which registers its own loadfile and would overwrite this one.
    lua_pushliteral(L, "loadfile");
    lua_pushcfunction(L, LoadFileFunction);
    lua_rawset(L, LUA_GLOBALSINDEX);
    lua_pushliteral(L, "require");
    lua_pushcfunction(L, RequireFunction);
    lua_rawset(L, LUA_GLOBALSINDEX);

    gkLuaGetGlobal(L, "_LOADED");
    bool haveLoaded = lua_istable(L, -1);
    lua_pop(L, 1);
    if (!haveLoaded) {
        lua_pushliteral(L, "_LOADED");
        lua_newtable(L);
        lua_rawset(L, LUA_GLOBALSINDEX);
    }

    lua_getfield(L, LUA_GLOBALSINDEX, LUA_TABLIBNAME);
    lua_pushcfunction(L, GetNFunction);
    lua_setfield(L, -2, "getn");
    lua_pop(L, 1);

    // Comes after loadfile is replaced, because the chunk captures the current loadfile in a
    // local. The size leaves out the terminating zero.
    if (luaL_loadbuffer(L, kDoFile, sizeof kDoFile - 1, "=dofile") != 0) {
        // Raises to the protected call in gkLuaOpenLibraries.
        return lua_error(L);
    }
    lua_call(L, 0, 0);
    return 0;
}

// Runs under lua_pcall with the table at 1 and the key at 2; lua_gettable replaces the key with
// the value.
int ProtectedGetEntry(lua_State* L) {
    lua_gettable(L, 1);
    return 1;
}

}  // namespace

int gkLuaOpenLibraries(lua_State* L) {
    lua_checkstack(L, 4);
    lua_pushcfunction(L, OpenLibraries);
    int status = gkLuaCall(L, 0, 0);
    if (status != 0) {
        // Drops the single value gkLuaCall leaves on failure; the handler has already been given
        // the message.
        lua_pop(L, 1);
    }
    return status;
}

void gkLuaSetPanicHandler(lua_State* L) { lua_atpanic(L, Panic); }

int gkLuaLoadFile(lua_State* L, const char* name) {
    errno = 0;
    TFile* file = gk_open(name, kFileReadText);
    if (!file) {
        return CannotRead(L, name, errno);
    }
    std::string bytes;
    ReadAll(file, &bytes);
    if (!bytes.empty()) {
        // The character tests are undefined for negative values, hence unsigned char. A
        // precompiled chunk starts with the escape byte 0x1B, which is neither space nor
        // printable.
        unsigned char first = static_cast<unsigned char>(bytes[0]);
        if (!(isspace(first) || isprint(first))) {
            // Not text: a precompiled chunk, which must not lose any bytes.
            gk_close(file);
            errno = 0;
            file = gk_open(name, kFileRead);
            if (!file) {
                return CannotRead(L, name, errno);
            }
            ReadAll(file, &bytes);
        }
    }
    gk_close(file);

    size_t start = 0;
    if (!bytes.empty() && bytes[0] == '#') {
        start = bytes.find('\n');
        if (start == std::string::npos) {
            start = bytes.size();
        }
    }
    std::string chunkName = std::string("@") + name;
    return luaL_loadbuffer(L, bytes.data() + start, bytes.size() - start, chunkName.c_str());
}

int gkLuaCall(lua_State* L, int nargs, int nresults) {
    lua_checkstack(L, 2);
    // With 5 values on the stack and 2 arguments, the function is at 3. The absolute index stays
    // valid while the handler is pushed.
    int function = lua_gettop(L) - nargs;
    if (nargs < 0 || function < 1) {
        WriteDbg("Lua error: %s", "no function to call");
        return LUA_ERRRUN;
    }
    gkLuaPushAlert(L);
    // The handler takes the function's slot and moves function and arguments up by one, so
    // `function` now names the handler for lua_pcall.
    lua_insert(L, function);
    int status;
    {
        // lua_pcall returns here even after a Lua error, so the scope's destructor runs and the
        // counts stay balanced.
        TLuaCallScope scope(L);
        status = lua_pcall(L, nargs, nresults, function);
    }
    // The handler is still below the results or the error value; removing it moves them down to
    // where the function was.
    lua_remove(L, function);
    return status;
}

int gkLuaDoBuffer(lua_State* L, const char* buffer, size_t size, const char* chunkName) {
    int top = lua_gettop(L);
    int status = luaL_loadbuffer(L, buffer, size, chunkName);
    if (status != 0) {
        // The message goes to _ALERT like a run-time error would.
        gkLuaAlert(L);
        lua_settop(L, top);
        return status;
    }
    status = gkLuaCall(L, 0, LUA_MULTRET);
    if (status != 0) {
        // Removes the handler's result, which gkLuaCall leaves on failure.
        lua_settop(L, top);
    }
    return status;
}

// The text doubles as the chunk name, so error messages quote the start of the source.
int gkLuaDoString(lua_State* L, const char* text) { return gkLuaDoBuffer(L, text, strlen(text), text); }

str gkLuaToText(lua_State* L, int index) { return str(ValueText(L, index).c_str()); }

str gkLuaStringLiteral(const str& text) {
    str out("\"");
    const char* s = text.c_str();
    for (unsigned i = 0, n = text.length(); i < n; ++i) {
        // Unsigned, so bytes from 0x80 up do not compare as below 0x20; they are copied unchanged.
        // A line feed followed by "5" becomes \0105, which Lua reads as byte 10 and then "5".
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F) {
            // Three digits, so a digit that follows cannot join the escape.
            out += str::getFormatted("\\%03u", static_cast<unsigned>(c));
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
    return out;
}

str gkLuaToStr(lua_State* L, int index) {
    size_t length = 0;
    switch (lua_type(L, index)) {
        case LUA_TSTRING: {
            const char* text = lua_tolstring(L, index, &length);
            return str(text, length);
        }
        case LUA_TNUMBER: {
            // lua_tolstring would turn the slot itself into a string.
            lua_checkstack(L, 1);
            lua_pushvalue(L, index);
            const char* text = lua_tolstring(L, -1, &length);
            str result(text, length);
            lua_pop(L, 1);
            return result;
        }
        default:
            return str();
    }
}

void gkLuaGetGlobal(lua_State* L, const char* name) {
    lua_checkstack(L, 2);
    lua_pushstring(L, name);
    lua_rawget(L, LUA_GLOBALSINDEX);
}

int gkLuaError(lua_State* L) {
    WriteDbg("Lua error: %s", ValueText(L, -1).c_str());
    // As the handler of lua_pcall this yields nil, since Lua fills in the missing result;
    // gkLuaCall then leaves nil as its error value.
    return 0;
}

void gkLuaPushAlert(lua_State* L) {
    gkLuaGetGlobal(L, "_ALERT");
    if (!lua_isfunction(L, -1)) {
        lua_pop(L, 1);
        lua_pushcfunction(L, gkLuaError);
    }
}

void gkLuaAlert(lua_State* L) {
    gkLuaPushAlert(L);
    // lua_pcall needs the function below its argument, and the message was there first.
    lua_insert(L, -2);
    TLuaCallScope scope(L);
    // Runs without a handler of its own: an error raised inside _ALERT is dropped rather than
    // reported again.
    if (lua_pcall(L, 1, 0, 0) != 0) {
        lua_pop(L, 1);
    }
}

int gkLuaGetN(lua_State* L, int index) {
    if (!lua_istable(L, index)) {
        return 0;
    }
    // Pushing the key would shift a relative index, so it is made absolute: with 3 values, -1
    // becomes 3. Pseudo-indices, from LUA_REGISTRYINDEX down, stay as they are.
    if (index < 0 && index > LUA_REGISTRYINDEX) {
        index = lua_gettop(L) + index + 1;
    }
    lua_checkstack(L, 2);
    lua_pushliteral(L, "n");
    lua_rawget(L, index);
    // The old rule takes any "n" that converts to a number, numeric texts
    // included; a negative one (after truncation) does not count.
    bool numeric = lua_isnumber(L, -1) != 0;
    double n = lua_tonumber(L, -1);
    lua_pop(L, 1);
    // -0.5 truncates to 0 and counts, -1 does not. A NaN fails the comparison too and falls
    // through to counting.
    if (numeric && n > -1) {
        // Capped first, because converting a double beyond the int range is undefined.
        return n >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(n);
    }
    int count = 0;
    for (;;) {
        lua_rawgeti(L, index, count + 1);
        bool present = !lua_isnil(L, -1);
        lua_pop(L, 1);
        if (!present || count == INT_MAX) {
            return count;
        }
        ++count;
    }
}

bool gkLuaGetEntry(lua_State* L, int tableIndex) {
    if (tableIndex < 0 && tableIndex > LUA_REGISTRYINDEX) {
        tableIndex = lua_gettop(L) + tableIndex + 1;
    }
    if (!lua_istable(L, tableIndex)) {
        // The key is consumed on this path too, so the caller finds exactly one value in its
        // place.
        lua_pop(L, 1);
        lua_pushnil(L);
        return false;
    }
    // Without a metatable a raw read gives the same value and cannot raise, so the protected call
    // is spared. Nothing is pushed in this case.
    if (!lua_getmetatable(L, tableIndex)) {
        lua_rawget(L, tableIndex);
        return !lua_isnil(L, -1);
    }
    lua_pop(L, 1);
    // A metatable may run Lua code (__index) that can fail.
    lua_checkstack(L, 3);
    lua_pushcfunction(L, ProtectedGetEntry);
    // Builds function, table, key above the original key, then removes that original at -4, so the
    // call's one result lands in the key's place.
    lua_pushvalue(L, tableIndex);
    lua_pushvalue(L, -3);
    lua_remove(L, -4);
    int status;
    {
        TLuaCallScope scope(L);
        status = lua_pcall(L, 2, 1, 0);
    }
    if (status != 0) {
        WriteDbg("Lua error: %s", ValueText(L, -1).c_str());
        lua_pop(L, 1);
        lua_pushnil(L);
        return false;
    }
    return !lua_isnil(L, -1);
}

int gkLuaNativeCallDepth(lua_State* L) {
    int depth = CountOf(sCallsOnState, L);
    lua_Debug frame;
    // Level 0 is the running function itself.
    for (int level = 1; lua_getstack(L, level, &frame); ++level) {
        // Only frames of C functions count; Lua frames and the main chunk do not block a yield.
        if (lua_getinfo(L, "S", &frame) && frame.what && strcmp(frame.what, "C") == 0) {
            ++depth;
        }
    }
    return depth;
}

bool gkLuaCanYield(lua_State* L) {
    if (lua_pushthread(L)) {
        lua_pop(L, 1);
        return false;  // the main thread is never a coroutine
    }
    lua_pop(L, 1);
    return gkLuaNativeCallDepth(L) == 0;
}

// Counts are keyed by main state, so asking from a coroutine gives the number for the whole
// universe.
int gkLuaActiveCalls(lua_State* L) { return CountOf(sCallsInUniverse, gkLuaMainState(L)); }

// The main state is looked up once and kept, so the destructor lowers the same entry even if
// gkLuaSetMainState runs in between.
TLuaCallScope::TLuaCallScope(lua_State* L, bool nested)
    : mState(L), mMain(gkLuaMainState(L)), mNested(nested) {
    if (mNested) {
        Count(sCallsOnState, mState, 1);
    }
    Count(sCallsInUniverse, mMain, 1);
}

TLuaCallScope::~TLuaCallScope() {
    if (mNested) {
        Count(sCallsOnState, mState, -1);
    }
    Count(sCallsInUniverse, mMain, -1);
}

lua_State* gkLuaNewState() {
    lua_State* L = sAllocator ? lua_newstate(sAllocator, sAllocatorData) : luaL_newstate();
    if (L) {
        gkLuaSetPanicHandler(L);
    }
    return L;
}

void gkLuaSetAllocator(lua_Alloc allocator, void* data) {
    sAllocator = allocator;
    sAllocatorData = allocator ? data : nullptr;
}

lua_State* gkLuaMainState(lua_State* L) {
    lua_checkstack(L, 1);
    // The registry is shared by all coroutines of a universe, so the lookup works from any of
    // them.
    lua_getfield(L, LUA_REGISTRYINDEX, kMainStateKey);
    lua_State* main = static_cast<lua_State*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return main ? main : L;
}

bool gkLuaIsOpenUniverse(lua_State* main) { return sOpenUniverses.count(main) != 0; }

void gkLuaCloseUniverse(lua_State* main) {
    // Erased before lua_close, so finalizers that run during the close already see the universe as
    // not open.
    sOpenUniverses.erase(main);
    lua_close(main);
}

void gkLuaSetMainState(lua_State* main) {
    sOpenUniverses.insert(main);
    lua_checkstack(main, 1);
    lua_pushlightuserdata(main, main);
    lua_setfield(main, LUA_REGISTRYINDEX, kMainStateKey);
}

void gkLuaPushPointerBox(lua_State* L, void* pointer, const char* metatableName) {
    lua_checkstack(L, 2);
    void** box = static_cast<void**>(lua_newuserdata(L, sizeof(void*)));
    *box = pointer;
    lua_getfield(L, LUA_REGISTRYINDEX, metatableName);
    if (lua_istable(L, -1)) {
        lua_setmetatable(L, -2);
    } else {
        // A box left without a metatable is one that gkLuaToPointer answers with null.
        lua_pop(L, 1);
    }
}

void* gkLuaToPointer(lua_State* L, int index, const char* metatableName) {
    switch (lua_type(L, index)) {
        case LUA_TLIGHTUSERDATA:
            // A light userdata carries no metatable of its own, so the name is not checked here.
            return lua_touserdata(L, index);
        case LUA_TUSERDATA: {
            // The size is checked before the block is read as a pointer. lua_getmetatable pushes
            // nothing when it fails, so the early return leaves the stack balanced.
            if (lua_objlen(L, index) != sizeof(void*) || !lua_getmetatable(L, index)) {
                return nullptr;
            }
            lua_getfield(L, LUA_REGISTRYINDEX, metatableName);
            // Compares table identity without metamethods; a name missing from the registry gives
            // nil, which never equals the metatable.
            bool isBox = lua_rawequal(L, -1, -2) != 0;
            // Both tables must go before `index` is used again, since it may be relative to the
            // top.
            lua_pop(L, 2);
            return isBox ? *static_cast<void**>(lua_touserdata(L, index)) : nullptr;
        }
        default:
            return nullptr;
    }
}
