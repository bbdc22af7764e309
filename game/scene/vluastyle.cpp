/*
 * Answers typed lookups in a Lua table, falling back to a base table and to enclosing styles.
 * Create and Adopt go through GetRef, which makes the one owning pointer, and then build the base
 * style. The searching getters share Find, which picks the table holding the key, and read the
 * value from that table. Links to the base style are strong and links to the parent weak, so a
 * getter holds the parent it reads from for the length of the call.
 */
#include "game/scene/vluastyle.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

#include "core/script/luatable.h"

namespace {

// The identity of the table a wrapper anchors (its address in Lua).
const void* TableIdentity(TLuaTable* table) {
    // Two wrappers of one Lua table are different C++ objects, so the address in Lua is compared
    // instead; the pop leaves the Lua stack as it was.
    table->Push();
    lua_State* L = table->GetState();
    const void* identity = lua_topointer(L, -1);
    lua_pop(L, 1);
    return identity;
}

}  // namespace

VLuaStyle::VLuaStyle(TLuaTable* table, boost::shared_ptr<VLuaStyle> parent)
    : mTable(table), mParent(parent) {}

VLuaStyle::~VLuaStyle() { delete mTable; }

boost::shared_ptr<VLuaStyle> VLuaStyle::GetRef() {
    boost::shared_ptr<VLuaStyle> ref = mRef.lock();
    // The first call makes the owning pointer. mOwned stays set, so once the last owner has gone a
    // late call returns null and does not make a second owner that would delete the style again.
    if (!ref && !mOwned) {
        mOwned = true;
        ref.reset(this);
        mRef = ref;
    }
    return ref;
}

boost::shared_ptr<VLuaStyle> VLuaStyle::Create(TLuaTable* table, boost::shared_ptr<VLuaStyle> parent) {
    return Adopt(table ? new TLuaTable(*table) : nullptr, parent);
}

boost::shared_ptr<VLuaStyle> VLuaStyle::Adopt(TLuaTable* table, boost::shared_ptr<VLuaStyle> parent) {
    VLuaStyle* style = new VLuaStyle(table, parent);
    boost::shared_ptr<VLuaStyle> ref = style->GetRef();
    style->GetCurrentStyle();
    return ref;
}

void VLuaStyle::SetStyle(TLuaTable* table) {
    if (table) {
        // The copy is made before AdoptStyle deletes the old wrapper, so the style's own
        // GetLuaTable() may be passed in.
        AdoptStyle(new TLuaTable(*table));
    }
}

void VLuaStyle::AdoptStyle(TLuaTable* table) {
    if (!table) {
        return;
    }
    delete mTable;
    mTable = table;
    GetCurrentStyle();
}

void VLuaStyle::GetCurrentStyle() {
    std::vector<const void*> chain;
    BuildBaseStyle(&chain);
}

void VLuaStyle::BuildBaseStyle(std::vector<const void*>* chain) {
    if (!mTable) {
        return;
    }
    chain->push_back(TableIdentity(mTable));
    TLuaTable* base = mTable->GetTable("style");
    // With A.style = B and B.style = A, the chain holds A and B when A turns up again, so B gets
    // an empty base; without the check the recursion would not end.
    if (base && std::find(chain->begin(), chain->end(), TableIdentity(base)) != chain->end()) {
        // The chain returns to a table already in it: it ends here.
        delete base;
        base = nullptr;
    }
    VLuaStyle* style = new VLuaStyle(base, boost::shared_ptr<VLuaStyle>());
    mStyle = style->GetRef();
    style->BuildBaseStyle(chain);
}

bool VLuaStyle::HasKey(const char* key) const {
    if (!mTable || !mTable->PushValue(key)) {
        return false;
    }
    lua_pop(mTable->GetState(), 1);
    return true;
}

int VLuaStyle::GetSize() const { return mTable ? mTable->GetSize() : 0; }

TLuaObjectWrapper* VLuaStyle::GetNext(TLuaObjectWrapper** key) {
    if (!mTable) {
        // The key is freed and nulled, so a caller that deletes it after its loop deletes null.
        delete *key;
        *key = nullptr;
        return nullptr;
    }
    return mTable->GetNext(key);
}

str VLuaStyle::GetString(double index, str defaultValue) const {
    return mTable ? mTable->GetString(index, defaultValue) : defaultValue;
}

TColor VLuaStyle::GetColor(double index, TColor defaultValue) const {
    return mTable ? mTable->GetColor(index, defaultValue) : defaultValue;
}

boost::shared_ptr<VLuaStyle> VLuaStyle::GetStyle(double index) {
    return Adopt(mTable ? mTable->GetTable(index) : nullptr, GetRef());
}

TLuaTable* VLuaStyle::Find(const char* key, int depth, boost::shared_ptr<VLuaStyle>* holder) {
    // Each round asks one style's own table and its direct base; a base's own base is not asked.
    // Depth 1 asks this style, drops to 0, asks the parent and stops there.
    VLuaStyle* style = this;
    bool first = true;
    for (;;) {
        if (style->HasKey(key)) {
            return style->mTable;
        }
        if (style->mStyle && style->mStyle->HasKey(key)) {
            return style->mStyle->mTable;
        }
        // Only the style asked first substitutes its default depth.
        if (first && depth == -1) {
            depth = mSearchDepth;
        }
        first = false;
        if (depth == 0) {
            return nullptr;
        }
        boost::shared_ptr<VLuaStyle> parent = style->mParent.lock();
        if (!parent) {
            return nullptr;
        }
        *holder = parent;
        // The holder keeps this style alive once the local pointer goes out of scope; mParent is
        // weak and would not.
        style = parent.get();
        --depth;
    }
}

str VLuaStyle::GetString(const char* key, str defaultValue, int depth) {
    // Must outlive the read below, since the table found may belong to a parent that nothing else
    // holds.
    boost::shared_ptr<VLuaStyle> holder;
    TLuaTable* table = Find(key, depth, &holder);
    return table ? table->GetString(key, defaultValue) : defaultValue;
}

bool VLuaStyle::FindNumber(const char* key, int depth, double* value) {
    boost::shared_ptr<VLuaStyle> holder;
    TLuaTable* table = Find(key, depth, &holder);
    if (!table) {
        return false;
    }
    *value = table->GetNumber(key, 0);
    return true;
}

template <>
float VLuaStyle::GetNumber<float>(const char* key, float defaultValue, int depth) {
    double value = 0;
    if (!FindNumber(key, depth, &value)) {
        return defaultValue;
    }
    // Casting a double beyond float's range is undefined, so 1e39 becomes infinity here; NaN fails
    // both tests and stays NaN.
    if (value > FLT_MAX) {
        return std::numeric_limits<float>::infinity();
    }
    if (value < -FLT_MAX) {
        return -std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(value);
}

template <>
int VLuaStyle::GetNumber<int>(const char* key, int defaultValue, int depth) {
    double value = 0;
    if (!FindNumber(key, depth, &value)) {
        return defaultValue;
    }
    // Out of range saturates rather than being undefined; NaN reads as 0.
    if (std::isnan(value)) {
        return 0;
    }
    if (value <= -2147483648.0) {
        return -2147483647 - 1;
    }
    if (value >= 2147483647.0) {
        return 2147483647;
    }
    return static_cast<int>(value);
}

template <>
unsigned int VLuaStyle::GetNumber<unsigned int>(const char* key, unsigned int defaultValue, int depth) {
    double value = 0;
    if (!FindNumber(key, depth, &value)) {
        return defaultValue;
    }
    // The negated test also catches NaN, which compares false with any number.
    if (!(value > 0)) {
        return 0;
    }
    if (value >= 4294967295.0) {
        return 4294967295u;
    }
    return static_cast<unsigned int>(value);
}

bool VLuaStyle::GetBoolean(const char* key, bool defaultValue, int depth) {
    boost::shared_ptr<VLuaStyle> holder;
    TLuaTable* table = Find(key, depth, &holder);
    return table ? table->GetBoolean(key, defaultValue) : defaultValue;
}

TColor VLuaStyle::GetColor(const char* key, TColor defaultValue, int depth) {
    boost::shared_ptr<VLuaStyle> holder;
    TLuaTable* table = Find(key, depth, &holder);
    return table ? table->GetColor(key, defaultValue) : defaultValue;
}

TLuaTable* VLuaStyle::GetTable(const char* key, int depth) {
    boost::shared_ptr<VLuaStyle> holder;
    TLuaTable* table = Find(key, depth, &holder);
    return table ? table->GetTable(key) : nullptr;
}

boost::shared_ptr<VLuaStyle> VLuaStyle::GetStyle(const char* key, int depth) {
    // The new style's parent is this one even when the table was found further out, so searches
    // from it pass through this style first.
    return Adopt(GetTable(key, depth), GetRef());
}
