// TLuaTable: an anchored Lua table with typed reads of its entries.
//
// Every getter leaves the stack as it found it and reports absence by its
// default or by null, never by an error: entries are read with the state's
// normal table access (metatables apply) inside a protected call, and a
// wrapped value that is not a table reads as a table without entries. A
// present entry of the wrong kind converts as Lua converts it (GetNumber of
// the text "abc" gives 0, GetString of a table the empty text); only an
// absent entry gives the default. See TLuaObjectWrapper for the anchor.
// Main thread only.
#ifndef GK_CORE_SCRIPT_LUATABLE_H
#define GK_CORE_SCRIPT_LUATABLE_H

#include "core/base/color.h"
#include "core/base/str.h"
#include "core/script/luaobjectwrapper.h"

class TLuaTable : public TLuaObjectWrapper {
public:
    // Anchors the value on the stack top (normally a table; IsTable tells).
    explicit TLuaTable(lua_State* state) : TLuaObjectWrapper(state) {}
    TLuaTable(TLuaTable& other) : TLuaObjectWrapper(other) {}
    ~TLuaTable() override;

    // Pushes table[index] or table[key] and returns true; a nil entry pushes
    // nothing and returns false.
    bool PushValue(double index);
    bool PushValue(const char* key);

    // The entry as a number when it is present: a number, a text holding
    // one, and 0 for any other value. The default when it is absent (nil).
    double GetNumber(double index, double defaultValue);
    double GetNumber(const char* key, double defaultValue);
    // The entry as text when present (a number is converted, another kind of
    // value gives the empty text); else the default.
    str GetString(double index, str defaultValue);
    str GetString(const char* key, str defaultValue);
    // The entry's Lua truth when present (only false is false); else the
    // default.
    bool GetBoolean(const char* key, bool defaultValue);
    // A new wrapper of the entry when it is a table (the caller deletes it);
    // else null.
    TLuaTable* GetTable(double index);
    TLuaTable* GetTable(const char* key);
    // The entry's entries 1 to 4 as red, green, blue and alpha, each falling
    // back to the default's component; the whole default when the entry is
    // absent or not a table. Components are taken as they are.
    TColor GetColor(str key, TColor const& defaultValue);
    TColor GetColor(double index, TColor const& defaultValue);

    // One step of iteration in `next` order. Start with *key null; pass the
    // key wrapper of the previous step back (it is deleted here). Returns a
    // new wrapper of the next value (the caller deletes it) and puts a new
    // key wrapper in *key; at the end returns null and sets *key to null.
    // Entries must not be added during the iteration.
    TLuaObjectWrapper* GetNext(TLuaObjectWrapper** key);

    // The length by the table library's getn rule (a numeric field "n"
    // first, else the entries 1, 2, ... up to the first nil); 0 for a value
    // that is not a table.
    int GetSize();

    // Hands the table to the script that the global _SCRIPT of its state
    // names, which deletes it at its next safe point (no Lua code of that
    // universe running). For wrappers that must outlive the native call
    // that made them.
    static void DeferDelete(TLuaTable* table);

private:
    // Pushes the entry for the key on the stack top (which it replaces).
    bool PushEntry();
    double NumberOnTop();
    str StringOnTop();
    TLuaTable* TableOnTop();
    TColor ColorOnTop(TColor const& defaultValue);
};

#endif  // GK_CORE_SCRIPT_LUATABLE_H
