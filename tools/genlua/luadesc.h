#ifndef GK_TOOLS_GENLUA_LUADESC_H
#define GK_TOOLS_GENLUA_LUADESC_H

// A data description written in Lua 5.1: a file that returns one table.
//
// The state opens the base, string, table and math libraries only (no io or
// os: a description computes, it never reads or writes files by itself).
// Two globals are added:
//   include(path)  runs another Lua file, named relative to the include
//                  root, and returns its results (shared rigs, presets);
//   readfile(path) returns the text of a file relative to the include root
//                  (SVG parts kept in files of their own).
// Every file read either way is remembered, so the build can write a
// depfile and regenerate only what a changed source touches.
//
// Field readers take the index of a table on the stack and throw
// LuaDescError naming the field's path ("frames[2].box") when a field is
// missing or of the wrong type.

#include <stdexcept>
#include <string>
#include <vector>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

struct LuaDescError : std::runtime_error {
    explicit LuaDescError(const std::string& what) : std::runtime_error(what) {}
};

class LuaDesc {
public:
    // includeRoot: folder that include() and readfile() names are relative to.
    explicit LuaDesc(const std::string& includeRoot);
    ~LuaDesc();
    LuaDesc(const LuaDesc&) = delete;
    LuaDesc& operator=(const LuaDesc&) = delete;

    lua_State* L() const { return mL; }

    // Runs the file and leaves the table it returns on top of the stack.
    void Load(const std::string& path);

    // Files read so far (the description itself first).
    const std::vector<std::string>& Inputs() const { return mInputs; }

    // Field access on the table at `index`; `where` names that table in errors.
    bool Has(int index, const char* key) const;
    double Number(int index, const char* key, const std::string& where) const;
    double Number(int index, const char* key, double fallback, const std::string& where) const;
    std::string String(int index, const char* key, const std::string& where) const;
    std::string String(int index, const char* key, const std::string& fallback,
                       const std::string& where) const;
    bool Bool(int index, const char* key, bool fallback, const std::string& where) const;
    // Pushes t[key] when it is a table and returns true; pushes nothing and
    // returns false when it is nil; throws for any other type.
    bool PushTable(int index, const char* key, const std::string& where) const;
    // Element i (1-based) of an array as a number.
    double At(int index, int i, const std::string& where) const;

    // Records a file the output depends on (read by the tool itself).
    void AddInput(const std::string& path);
    // Reads a file relative to the include root and records it.
    std::string ReadRelative(const std::string& relative);

    const std::string& Root() const { return mRoot; }

private:
    static int Include(lua_State* L);
    static int ReadFile(lua_State* L);
    static bool PushChunk(lua_State* L, const char* relative);
    static bool PushFileText(lua_State* L, const char* relative);
    std::string Resolve(const std::string& relative) const;

    lua_State* mL;
    std::string mRoot;
    std::vector<std::string> mInputs;
};

// Reads a whole file; throws LuaDescError when it cannot.
std::string ReadWholeFile(const std::string& path);
// Writes bytes to path + ".tmp" and renames it into place, so a failed run
// never leaves half a file; throws LuaDescError on failure.
void WriteWholeFile(const std::string& path, const std::string& bytes);
// Writes a make-style depfile: "target: input input ...".
void WriteDepfile(const std::string& path, const std::string& target, const std::vector<std::string>& inputs);

#endif  // GK_TOOLS_GENLUA_LUADESC_H
