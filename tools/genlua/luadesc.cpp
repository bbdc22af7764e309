/*
 * Runs Lua descriptions in a restricted state and reads typed fields from the tables they return,
 * with whole-file reading, writing and depfile output beside it. Load compiles and runs a
 * description and leaves its table on the Lua stack, where the field readers find it by index.
 * While it runs, the script's include and readfile calls come back into static functions that
 * recover the LuaDesc from the registry. Files read through the object gather in one input list,
 * in the order of first use. C++ errors are turned into Lua errors at the callbacks, and Load
 * turns Lua errors back into LuaDescError.
 */
#include "luadesc.h"

#include <cstdio>
#include <fstream>
#include <iterator>

namespace {

const char* kSelfKey = "genlua.desc";

}  // namespace

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw LuaDescError("cannot read " + path);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw LuaDescError("cannot read " + path);
    return bytes;
}

void WriteWholeFile(const std::string& path, const std::string& bytes) {
    const std::string temporary = path + ".tmp";
    {
        // The inner block closes the stream before the rename below.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) throw LuaDescError("cannot write " + path);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushing here brings a delayed write error out while the check below can still see it.
        out.flush();
        if (!out) {
            std::remove(temporary.c_str());
            throw LuaDescError("cannot write " + path);
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        throw LuaDescError("cannot write " + path);
    }
}

void WriteDepfile(const std::string& path, const std::string& target,
                  const std::vector<std::string>& inputs) {
    auto escape = [](const std::string& s) {
        std::string out;
        for (char c : s) {
            if (c == ' ' || c == '#') out += '\\';
            if (c == '$') out += '$';
            out += c;
        }
        return out;
    };
    std::string text = escape(target) + ":";
    // Each input goes on its own line, joined to the one before by a trailing backslash.
    for (const std::string& in : inputs) text += " \\\n  " + escape(in);
    text += "\n";
    WriteWholeFile(path, text);
}

LuaDesc::LuaDesc(const std::string& includeRoot) : mL(luaL_newstate()), mRoot(includeRoot) {
    if (!mL) throw LuaDescError("cannot make a Lua state");
    // Resolve simply joins strings, so the root must end in a slash: "art" becomes "art/". An
    // empty root stays empty, which leaves names relative to the working directory.
    if (!mRoot.empty() && mRoot.back() != '/') mRoot += '/';
    const luaL_Reg libs[] = {{"", luaopen_base},
                             {LUA_STRLIBNAME, luaopen_string},
                             {LUA_TABLIBNAME, luaopen_table},
                             {LUA_MATHLIBNAME, luaopen_math}};
    // Lua 5.1 openers must be called through Lua, with the library name as argument, rather than
    // directly from C++.
    for (const luaL_Reg& lib : libs) {
        lua_pushcfunction(mL, lib.func);
        lua_pushstring(mL, lib.name);
        lua_call(mL, 1, 0);
    }
    // Loading code from files by other roads than include() would hide
    // inputs from the depfile.
    for (const char* name : {"dofile", "loadfile", "require", "module"}) {
        lua_pushnil(mL);
        lua_setglobal(mL, name);
    }
    // The registry holds this object's bare address, so the object must stay where it is while the
    // state lives; copying is disabled in the class.
    lua_pushlightuserdata(mL, this);
    lua_setfield(mL, LUA_REGISTRYINDEX, kSelfKey);
    lua_register(mL, "include", &LuaDesc::Include);
    lua_register(mL, "readfile", &LuaDesc::ReadFile);
}

LuaDesc::~LuaDesc() { lua_close(mL); }

void LuaDesc::AddInput(const std::string& path) {
    // The comparison is on the exact path text, and a repeat keeps its first position, so a file
    // included twice is listed once.
    for (const std::string& known : mInputs)
        if (known == path) return;
    mInputs.push_back(path);
}

std::string LuaDesc::Resolve(const std::string& relative) const {
    // The test looks for two dots anywhere, so a name such as "a..b.svg" is refused along with
    // "../b.svg".
    if (relative.empty() || relative[0] == '/' || relative.find("..") != std::string::npos)
        throw LuaDescError("include path must lie below the source folder: \"" + relative + "\"");
    return mRoot + relative;
}

std::string LuaDesc::ReadRelative(const std::string& relative) {
    const std::string path = Resolve(relative);
    std::string bytes = ReadWholeFile(path);
    AddInput(path);
    return bytes;
}

void LuaDesc::Load(const std::string& path) {
    // Recorded before reading, so the description comes ahead of the files it includes.
    AddInput(path);
    const std::string text = ReadWholeFile(path);
    // The "@" prefix tells Lua that the chunk name is a file name, which it then shows in error
    // messages. Either call leaves its error value on top of the stack when it fails.
    if (luaL_loadbuffer(mL, text.data(), text.size(), ("@" + path).c_str()) != 0 ||
        lua_pcall(mL, 0, 1, 0) != 0) {
        // The text is copied before the pop because Lua owns it; an error value that is neither
        // string nor number has no text and becomes "error".
        std::string message = lua_tostring(mL, -1) ? lua_tostring(mL, -1) : "error";
        lua_pop(mL, 1);
        throw LuaDescError(message);
    }
    if (!lua_istable(mL, -1)) {
        lua_pop(mL, 1);
        throw LuaDescError(path + ": the description must return a table");
    }
}

namespace {

// Static callbacks receive only the Lua state, so this finds the object that the constructor
// stored there.
LuaDesc* Self(lua_State* L) {
    lua_getfield(L, LUA_REGISTRYINDEX, kSelfKey);
    LuaDesc* self = static_cast<LuaDesc*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return self;
}

}  // namespace

// Lua reports errors with longjmp, which skips C++ destructors: the C++
// work is done in these helpers, whose objects are gone before the Lua
// functions below raise an error. Each leaves one value pushed: the result,
// or the error message when it returns false.
bool LuaDesc::PushChunk(lua_State* L, const char* relative) {
    std::string error;
    try {
        LuaDesc* self = Self(L);
        const std::string path = self->Resolve(relative);
        const std::string text = ReadWholeFile(path);
        // Recorded before compiling, so a file with a syntax error still counts as an input.
        self->AddInput(path);
        if (luaL_loadbuffer(L, text.data(), text.size(), ("@" + path).c_str()) == 0) return true;
        return false;  // the message is on the stack
    } catch (const std::exception& e) {
        error = e.what();
    }
    // Pushed after the handler has ended, when the exception object is already gone.
    lua_pushstring(L, error.c_str());
    return false;
}

bool LuaDesc::PushFileText(lua_State* L, const char* relative) {
    std::string error;
    try {
        const std::string text = Self(L)->ReadRelative(relative);
        lua_pushlstring(L, text.data(), text.size());
        return true;
    } catch (const std::exception& e) {
        error = e.what();
    }
    lua_pushstring(L, error.c_str());
    return false;
}

int LuaDesc::Include(lua_State* L) {
    const char* relative = luaL_checkstring(L, 1);
    // Taken before the chunk is pushed, so arguments are not counted as results. With one argument
    // base is 1; a chunk returning two values leaves the top at 3, and 3 - 1 = 2 are returned.
    const int base = lua_gettop(L);
    if (!PushChunk(L, relative)) return lua_error(L);
    // An unprotected call: an error inside the included file passes on to the protected call
    // around the running script.
    lua_call(L, 0, LUA_MULTRET);
    return lua_gettop(L) - base;
}

int LuaDesc::ReadFile(lua_State* L) {
    const char* relative = luaL_checkstring(L, 1);
    if (!PushFileText(L, relative)) return lua_error(L);
    return 1;
}

bool LuaDesc::Has(int index, const char* key) const {
    lua_getfield(mL, index, key);
    const bool has = !lua_isnil(mL, -1);
    lua_pop(mL, 1);
    return has;
}

double LuaDesc::Number(int index, const char* key, const std::string& where) const {
    lua_getfield(mL, index, key);
    // The exact type is tested because Lua would otherwise convert a string such as "12" to a
    // number.
    if (lua_type(mL, -1) != LUA_TNUMBER) {
        lua_pop(mL, 1);
        throw LuaDescError(where + "." + key + ": a number is needed");
    }
    const double v = lua_tonumber(mL, -1);
    lua_pop(mL, 1);
    return v;
}

double LuaDesc::Number(int index, const char* key, double fallback, const std::string& where) const {
    // Only a missing field gets the fallback; one of the wrong type still throws. Has leaves the
    // stack as it was, so a negative index still means the same table.
    if (!Has(index, key)) return fallback;
    return Number(index, key, where);
}

std::string LuaDesc::String(int index, const char* key, const std::string& where) const {
    lua_getfield(mL, index, key);
    if (lua_type(mL, -1) != LUA_TSTRING) {
        lua_pop(mL, 1);
        throw LuaDescError(where + "." + key + ": a string is needed");
    }
    size_t n = 0;
    // The length is taken from Lua so that zero bytes inside the string survive, and the copy is
    // made before the pop lets Lua free it.
    const char* s = lua_tolstring(mL, -1, &n);
    std::string v(s, n);
    lua_pop(mL, 1);
    return v;
}

std::string LuaDesc::String(int index, const char* key, const std::string& fallback,
                            const std::string& where) const {
    if (!Has(index, key)) return fallback;
    return String(index, key, where);
}

bool LuaDesc::Bool(int index, const char* key, bool fallback, const std::string& where) const {
    lua_getfield(mL, index, key);
    // Nil is tested first so that an explicit false is not mistaken for a missing field.
    if (lua_isnil(mL, -1)) {
        lua_pop(mL, 1);
        return fallback;
    }
    // Lua counts any value but nil and false as true, so without this check the number 0 would
    // read as true.
    if (!lua_isboolean(mL, -1)) {
        lua_pop(mL, 1);
        throw LuaDescError(where + "." + key + ": true or false is needed");
    }
    const bool v = lua_toboolean(mL, -1) != 0;
    lua_pop(mL, 1);
    return v;
}

bool LuaDesc::PushTable(int index, const char* key, const std::string& where) const {
    lua_getfield(mL, index, key);
    // On true the caller must pop the table, and until then negative indexes to older values are
    // one further down.
    if (lua_istable(mL, -1)) return true;
    const bool nil = lua_isnil(mL, -1);
    lua_pop(mL, 1);
    if (nil) return false;
    throw LuaDescError(where + "." + key + ": a table is needed");
}

double LuaDesc::At(int index, int i, const std::string& where) const {
    // A hole or an index past the end reads as nil, and so throws with a message such as "box[5]:
    // a number is needed".
    lua_rawgeti(mL, index, i);
    if (lua_type(mL, -1) != LUA_TNUMBER) {
        lua_pop(mL, 1);
        throw LuaDescError(where + "[" + std::to_string(i) + "]: a number is needed");
    }
    const double v = lua_tonumber(mL, -1);
    lua_pop(mL, 1);
    return v;
}
