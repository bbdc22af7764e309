// TWindowStyle: a read-only view of a window's Lua definition table with
// typed getters, each with a default.
//
// Lookup order of a key: the definition table itself (a plain read,
// metatables honoured); then the global gCurrentDefaultStyle; then that
// style's "parent", its "parent", and so on, stopping at the first value that
// is not a table. The definition's own "parent" field is not consulted. A
// chain deeper than kMaxChainDepth (one that loops back on itself) ends the
// lookup with one debug line and counts as not found. A value found is
// converted on the table's state; the Lua stack is left as it was.
//
// The style does not own the table. Main thread only.
#ifndef GK_CORE_UI_WINDOWSTYLE_H
#define GK_CORE_UI_WINDOWSTYLE_H

#include <lua.hpp>

#include "core/base/color.h"
#include "core/base/str.h"

class TLuaFunction;
class TLuaTable;

class TWindowStyle {
public:
    // Levels of "parent" tables followed below gCurrentDefaultStyle.
    static constexpr int kMaxChainDepth = 64;

    explicit TWindowStyle(TLuaTable* table);
    virtual ~TWindowStyle();

    // A number, or a string holding one, gives its number; any other found
    // value 0; the default when not found.
    double GetNumber(str key, double defaultValue);
    // GetNumber truncated toward zero (clamped to the int range).
    int GetInt(str key, int defaultValue);
    // A string, or a number as text; any other found value the empty text.
    str GetString(str key, str defaultValue);
    // Entries 1-4 of a found table as red, green, blue and alpha, a missing
    // or non-numeric entry 0 (a found non-table gives all 0).
    TColor GetColor(str key, TColor defaultValue);
    // A boolean gives itself; a number true unless it is 0 (NaN is true). A
    // string writes "PopBool used on lua string %s" and gives false; any
    // other found type writes "PopBool used on a type that isn't a number, a
    // boolean, or nil. (type: %d)" and gives false. The default only when
    // not found.
    bool GetBool(str key, bool defaultValue);
    // A new wrapper of the found value (any type), owned by the caller; null
    // when not found.
    TLuaFunction* GetFunction(str key);
    TLuaTable* GetTable(str key);

    TLuaTable* GetDefinition() const { return mTable; }

    // Looks the key up from the value on the stack top (the lookup above;
    // useDefault: this is the definition level, so gCurrentDefaultStyle comes
    // next). Found: the value is pushed and true returned; otherwise nothing
    // is pushed. The value it starts from stays.
    bool _GetTag(const char* key, bool useDefault);

private:
    TWindowStyle(const TWindowStyle&) = delete;
    TWindowStyle& operator=(const TWindowStyle&) = delete;

    lua_State* State() const;
    // Pushes the definition and looks the key up; on true the value is on
    // the stack top. The caller restores the stack height.
    bool Find(lua_State* L, const str& key);
    bool GetTagAt(lua_State* L, const char* key, bool useDefault, int depth);

    TLuaTable* mTable;
};

#endif  // GK_CORE_UI_WINDOWSTYLE_H
