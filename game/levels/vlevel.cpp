/*
 * Reads a level file into plain fields and answers two script questions about the level. LoadLevel
 * matches each setting by name and passes the rest to the virtual LoadCustomNode, so a derived
 * class must be fully constructed before loading starts. The script functions are static and find
 * their level through sLuaLevel, which the constructor sets and the destructor clears.
 */
#include "game/levels/vlevel.h"

#include <climits>
#include <cmath>

#include "core/files/stringtable.h"
#include "core/files/xmlnode.h"
#include "core/platform/platform.h"
#include "core/script/lpcd.h"
#include "core/ui/windowmanager.h"
#include "core/ui/windowscript.h"

VLevel* VLevel::sLuaLevel = nullptr;

namespace {

str LocalizedName(const str& key) {
    TPlatform* platform = TPlatform::GetInstance();
    TStringTable* table = platform ? platform->GetStringTable() : nullptr;
    // Without a platform or string table the key itself serves as the name.
    return table ? table->GetString(key) : key;
}

}  // namespace

VLevel::VLevel(int level) : mLevel(level) {
    // The functions are free functions that ask for the current level at
    // every call, so a script calling them after the level is gone gets
    // false rather than a call into freed memory.
    sLuaLevel = this;
    TWindowManager* manager = TWindowManager::GetInstance();
    TWindowScript* script = manager ? manager->GetScript() : nullptr;
    if (script) {
        lua_State* L = script->GetState();
        LPCD::Publish(L, "NeedPrelevel", &VLevel::LuaNeedPrelevel);
        LPCD::Publish(L, "NeedPlot", &VLevel::LuaNeedPlot);
    }
}

VLevel::~VLevel() {
    // An older level may be destroyed after a newer one is made; the test then leaves the newer
    // one in place.
    if (sLuaLevel == this) {
        sLuaLevel = nullptr;
    }
}

// The null test must come first. The call is virtual, so a derived level's own answer counts.
bool VLevel::LuaNeedPrelevel() { return sLuaLevel && sLuaLevel->NeedPrelevel(); }

bool VLevel::LuaNeedPlot() { return sLuaLevel && sLuaLevel->NeedPlot(); }

void VLevel::LoadLevel(str file) {
    TXmlNode document;
    document.ParseFile(file.c_str());
    document.ResetChildren();
    str name;
    TXmlNode* top = nullptr;
    while (document.GetNextChild(&name, &top)) {
        if (!top || name != str("level")) {
            continue;
        }
        top->ResetChildren();
        TXmlNode* child = nullptr;
        while (top->GetNextChild(&name, &child)) {
            if (!child) {
                continue;
            }
            const str content = child->GetContent();
            if (name == str("name")) {
                mName = LocalizedName(content);
            } else if (name == str("location")) {
                mLocation = content;
            } else if (name == str("minutes")) {
                mMinutes = content.to_int();
            } else if (name == str("seconds")) {
                mSeconds = content.to_int();
            } else if (name == str("goal")) {
                mGoal = content.to_float();
            } else if (name == str("mastery")) {
                mMastery = content.to_float();
            } else if (name == str("plot")) {
                mPlots.push_back(content);
            } else if (name == str("upgrade")) {
                mUpgrades.push_back(
                    std::make_pair(child->GetAttribute("name"), child->GetAttribute("category")));
            } else {
                LoadCustomNode(name, child);
            }
        }
    }
}

void VLevel::LoadCustomNode(str, TXmlNode*) {}

int VLevel::TruncatedScore(float score) {
    // Only NaN differs from itself; it has no integer value, so it scores 0.
    if (!(score == score)) {
        return 0;
    }
    const double truncated = std::trunc(static_cast<double>(score));
    // Converting a double outside the int range is undefined, so both limits are tested before the
    // cast: 1e12 gives INT_MAX, while 3.9 gives 3 and -3.9 gives -3.
    if (truncated >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    if (truncated <= static_cast<double>(INT_MIN)) {
        return INT_MIN;
    }
    return static_cast<int>(truncated);
}

str VLevel::GetGoalScore() { return str::getFormatted("%d", TruncatedScore(mGoal)); }

str VLevel::GetMasteryScore() { return str::getFormatted("%d", TruncatedScore(mMastery)); }

bool VLevel::NeedPrelevel() { return mNeedPrelevel; }

bool VLevel::NeedPlot() { return !mPlots.empty(); }
