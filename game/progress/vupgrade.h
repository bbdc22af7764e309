// VUpgrade: one upgrade of the current location's upgrade file: its price,
// the levels at which it can be bought and at which it is given free, the
// upgrades it requires, its state, the texts the pre-level window shows and
// the scene objects it changes.
//
// The `upgrade` element: attribute "hidden" ("true" in any case hides it);
// children by exact name: `cost` (a number), `minlevel`, `maxlevel`,
// `enabled` (integers), `requires` (an upgrade name, repeatable), `object`
// (a bound object); any other child's text goes to mAttributes under its
// element name. A number that does not parse reads as 0.
//
// States: 0 locked, 1 buyable, 3 active, 4 previewed. "Available" is 1 or 4,
// "active" 3 or 4. mPrevState keeps the state before the last change, but
// is never overwritten while the state is 4, so ending a preview restores
// what was there before it.
//
// Lives in a boost::shared_ptr made by Create. Main thread only.
#ifndef GK_GAME_PROGRESS_VUPGRADE_H
#define GK_GAME_PROGRESS_VUPGRADE_H

#include <climits>
#include <map>
#include <set>

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include "core/base/str.h"
#include "game/progress/vboundobject.h"

class TXmlNode;
class VSpriteManager;
class VUpgradeManager;
class VUpgradeSpider;

class VUpgrade : public boost::enable_shared_from_this<VUpgrade> {
public:
    enum eUpgradeState { kLocked = 0, kBuyable = 1, kActive = 3, kPreviewed = 4 };

    // Name and category are stored lower-cased.
    static boost::shared_ptr<VUpgrade> Create(str name, int index, boost::shared_ptr<VUpgradeManager> manager,
                                              str category);
    boost::shared_ptr<VUpgrade> GetRef() { return shared_from_this(); }
    ~VUpgrade();
    VUpgrade(const VUpgrade&) = delete;
    VUpgrade& operator=(const VUpgrade&) = delete;

    bool IsAvailable() const { return mState == kBuyable || mState == kPreviewed; }
    bool IsActive() const { return mState == kActive || mState == kPreviewed; }
    bool IsHidden() const { return mHidden; }
    // mMinLevel <= level <= mMaxLevel.
    bool InRange(int level) const { return mMinLevel <= level && level <= mMaxLevel; }
    // The free text of that element name; "" when absent.
    str GetAttribute(str key) const;
    eUpgradeState GetState() const { return mState; }
    // When the state changes: mPrevState takes the old state (unless that
    // was 4), then the new state is stored.
    void SetState(eUpgradeState state);

    void LoadFromNode(TXmlNode* node);
    // Adds (or replaces, by name) the bound object of an `object` element.
    void AddBoundObject(TXmlNode* node);
    // Null manager: nothing. Otherwise every bound object is unbound and,
    // when it has a name, bound to the scene's sprite of that name if that
    // is a VObject.
    void ResolveBoundObjects(boost::shared_ptr<VSpriteManager> manager);
    // State 4 (on and temporary), 3 (on) or mPrevState (off); then, for
    // every bound object in name order: on with asset and state switches to
    // both, on with a state only switches the state (fallback "default"),
    // on with an asset only leaves it, anything else re-initialises the
    // object; a spider is told the upgrade and visits each object whose
    // effect flag is set, with its recursive flag.
    void Activate(bool on, bool temporary, boost::shared_ptr<VUpgradeSpider> spider);

    str mName;
    str mCategory;
    std::set<str> mRequires;  // as written in the file
    int mEnabledLevel = INT_MAX;
    int mMinLevel = 0;
    int mMaxLevel = INT_MAX;
    int mIndex;
    float mCost = 0.0f;
    eUpgradeState mState = kLocked;
    eUpgradeState mPrevState = kLocked;
    std::map<str, VBoundObject> mBoundObjects;
    bool mHidden = false;
    std::map<str, str> mAttributes;
    boost::weak_ptr<VUpgradeManager> mManager;

private:
    VUpgrade(str name, int index, boost::shared_ptr<VUpgradeManager> manager, str category);
};

#endif  // GK_GAME_PROGRESS_VUPGRADE_H
