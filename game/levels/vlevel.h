// VLevel: one story level as its file "levels/level%0.2i.xml" describes it:
// title, location, time, the file's goal and mastery, plot items and the
// upgrades it switches on. Elements it does not know go to LoadCustomNode,
// which the game's level class (SFLevel) overrides.
//
// The file's top-level `level` elements are read; each child is one setting,
// matched by its exact name. A scalar setting given twice keeps the last
// value, a list setting appends. A file that does not open or parse leaves
// every field at its default.
//
// Lua: every new level publishes "NeedPrelevel" and "NeedPlot" (no
// arguments, a boolean) in the window script, answering for the most
// recently made level still alive; once that level is gone they answer false
// (a level made later takes them over again).
#ifndef GK_GAME_LEVELS_VLEVEL_H
#define GK_GAME_LEVELS_VLEVEL_H

#include <list>
#include <utility>

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

#include "core/base/str.h"

class TXmlNode;

class VLevel : public boost::enable_shared_from_this<VLevel> {
public:
    virtual ~VLevel();

    boost::shared_ptr<VLevel> GetRef() { return shared_from_this(); }
    // The level as that class, sharing ownership; empty when it is not one.
    template <class Kind>
    boost::shared_ptr<Kind> GetCast() {
        return boost::dynamic_pointer_cast<Kind>(GetRef());
    }

    virtual void LoadLevel(str file);
    // The hook for elements VLevel does not read; nothing here.
    virtual void LoadCustomNode(str name, TXmlNode* node);
    // The file's scores as decimal integers (truncated).
    virtual str GetGoalScore();
    virtual str GetMasteryScore();
    virtual bool NeedPrelevel();
    // Whether the level names at least one plot item.
    virtual bool NeedPlot();

    int mLevel;
    int mMinutes = 0;
    int mSeconds = 0;
    str mName;  // already looked up in the string table
    str mLocation;
    float mGoal = 0.0f;
    float mMastery = 0.0f;
    bool mNeedPrelevel = true;
    std::list<str> mPlots;
    std::list<std::pair<str, str>> mUpgrades;  // (name, category)

protected:
    explicit VLevel(int level);

    // The score truncated toward zero, held inside the int range.
    static int TruncatedScore(float score);

private:
    VLevel(const VLevel&) = delete;
    VLevel& operator=(const VLevel&) = delete;

    static bool LuaNeedPrelevel();
    static bool LuaNeedPlot();

    // The level the Lua functions answer for; null once it is gone.
    static VLevel* sLuaLevel;
};

#endif  // GK_GAME_LEVELS_VLEVEL_H
