// VLuaStyle: typed, defaulted reads of an object's definition table.
//
// A definition is a Lua table; its entry "style" may hold a base table, and
// the definition is enclosed by its parent's (a child object's table sits
// in the parent's "children"). A searching getter looks a key up in the own
// table, then in the base table, then in the enclosing definitions as far as
// the depth allows, and returns the caller's default when nothing holds it:
//   depth 0   the own table and its base table only;
//   depth N   also the N nearest enclosing definitions;
//   depth -1  the style's default search depth (SetDefaultSearchDepth),
//             initially -1, which reaches the top of the parent chain.
// Only the style a getter is called on replaces -1 by its default; parents
// are asked with the count decremented (-2, -3, ... never reach 0).
//
// A value found is converted to the requested type and never falls through:
// text reads numbers in Lua's own form ("%.14g") and anything else that is
// not a string as ""; numbers read numeric text, anything else as 0 (int
// truncates toward zero and saturates, unsigned clamps to 0..4294967295);
// booleans are Lua truth (only false is false); a colour is a table of up to
// four numbers (a nil component keeps the default's, a non-number gives 0).
//
// Ownership: a style lives in a boost::shared_ptr (made by Create or Adopt)
// and owns its table reference and its base style; its parent is a weak
// link, so the owner of a definition keeps the parent's style alive while
// child styles are read. A chain of "style" entries that returns to a table
// already in the chain ends there (its base style is empty). Main thread.
#ifndef GAME_SCENE_VLUASTYLE_H
#define GAME_SCENE_VLUASTYLE_H

#include <vector>

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include "core/base/color.h"
#include "core/base/str.h"

class TLuaTable;
class TLuaObjectWrapper;

class VLuaStyle : public boost::enable_shared_from_this<VLuaStyle> {
public:
    // A style over a new reference to the same Lua table (the caller keeps
    // its own TLuaTable); a null table gives an empty style.
    static boost::shared_ptr<VLuaStyle> Create(
        TLuaTable* table, boost::shared_ptr<VLuaStyle> parent = boost::shared_ptr<VLuaStyle>());
    // A style that takes ownership of the table (which may be null).
    static boost::shared_ptr<VLuaStyle> Adopt(
        TLuaTable* table, boost::shared_ptr<VLuaStyle> parent = boost::shared_ptr<VLuaStyle>());

    ~VLuaStyle();
    VLuaStyle(const VLuaStyle&) = delete;
    VLuaStyle& operator=(const VLuaStyle&) = delete;

    // Replace the table (a null table changes nothing) and rebuild the base
    // style: SetStyle keeps a new reference, AdoptStyle takes ownership.
    void SetStyle(TLuaTable* table);
    void AdoptStyle(TLuaTable* table);
    // Rebuilds the base style from the own table's "style" entry (an empty
    // style when it is not a table); nothing without a table.
    void GetCurrentStyle();
    void SetDefaultSearchDepth(int depth) { mSearchDepth = depth; }
    int GetDefaultSearchDepth() const { return mSearchDepth; }

    boost::shared_ptr<VLuaStyle> GetRef();
    // The enclosing definition's style, null when none or gone.
    boost::shared_ptr<VLuaStyle> GetParent() const { return mParent.lock(); }
    // The base style (empty style when the table has no "style" table).
    boost::shared_ptr<VLuaStyle> GetBaseStyle() const { return mStyle; }
    // The own table (owned by the style), null for an empty style.
    TLuaTable* GetLuaTable() const { return mTable; }

    // --- the own table only ---
    bool Exists() const { return mTable != nullptr; }
    // A non-nil value under the key.
    bool HasKey(const char* key) const;
    // The array size by the 5.0 getn rule (a numeric "n" field wins).
    int GetSize() const;
    // One step of iteration in `next` order (see TLuaTable::GetNext): start
    // with *key null; returns a new wrapper of the next value (the caller
    // owns it) or null at the end and without a table.
    TLuaObjectWrapper* GetNext(TLuaObjectWrapper** key);
    str GetString(double index, str defaultValue) const;
    TColor GetColor(double index, TColor defaultValue) const;
    // A new style adopting the entry when it is a table (else an empty
    // style), with this style as parent.
    boost::shared_ptr<VLuaStyle> GetStyle(double index);

    // --- searching getters (own table, base style, parents) ---
    str GetString(const char* key, str defaultValue, int depth);
    template <class Number>
    Number GetNumber(const char* key, Number defaultValue, int depth);
    bool GetBoolean(const char* key, bool defaultValue, int depth);
    TColor GetColor(const char* key, TColor defaultValue, int depth);
    // A new table reference owned by the caller, or null.
    TLuaTable* GetTable(const char* key, int depth);
    // Never null: a style adopting GetTable(key, depth) (empty when that is
    // null) with this style as parent.
    boost::shared_ptr<VLuaStyle> GetStyle(const char* key, int depth);

private:
    VLuaStyle(TLuaTable* table, boost::shared_ptr<VLuaStyle> parent);

    // The table that answers the key by the search rules, or null; `holder`
    // keeps the style owning it alive.
    TLuaTable* Find(const char* key, int depth, boost::shared_ptr<VLuaStyle>* holder);
    // The number found under the key as a double, or false.
    bool FindNumber(const char* key, int depth, double* value);
    // Builds the base style; `chain` lists the tables of the "style" chain
    // so far (by identity).
    void BuildBaseStyle(std::vector<const void*>* chain);

    boost::weak_ptr<VLuaStyle> mRef;
    TLuaTable* mTable;
    boost::shared_ptr<VLuaStyle> mStyle;
    boost::weak_ptr<VLuaStyle> mParent;
    int mSearchDepth = -1;
    bool mOwned = false;
};

template <>
float VLuaStyle::GetNumber<float>(const char* key, float defaultValue, int depth);
template <>
int VLuaStyle::GetNumber<int>(const char* key, int defaultValue, int depth);
template <>
unsigned int VLuaStyle::GetNumber<unsigned int>(const char* key, unsigned int defaultValue, int depth);

#endif  // GAME_SCENE_VLUASTYLE_H
