// VUpgradeManager: the upgrades of the current location, read from
// "locations/<location>/upgrades.xml", with the state of each (locked,
// buyable, active, previewed), the player's purchases and the scene objects
// each upgrade switches.
//
// The file: every top-level `upgrades` element is read (other top-level
// elements are ignored). Inside it an `upgradetype` element sets the
// current category to its "type" (lower-cased) and defines an upgrade of
// that category for every child whose lower-cased name is `upgrade`; an
// element named exactly `upgrade` directly inside `upgrades` defines one of
// the current category ("" before the first `upgradetype`). An upgrade
// without a "name" is skipped and takes no index; the others are numbered
// 0, 1, 2 ... in document order across all categories and kept under their
// category and lower-cased name (a later one of the same category and name
// replaces the earlier).
//
// Every lookup by name and category lower-cases both, except GetTypeMap and
// GetVisibleOfType, which take the category as it is passed. A name or a
// category that does not exist answers false and changes nothing.
//
// The player's purchases live in the current player's byte block
// "upgrades_<location>" (kBlockSize bytes, fill 0xFF): byte mIndex is 1 when
// the player owns the upgrade, 0 when it was written while not active. Only
// 1 counts. Upgrades numbered kBlockSize or more have no byte: they are
// neither restored from nor saved to the block. With mNoSave set (endless
// mode) the block is neither read nor written.
//
// The one instance lives in a static boost::shared_ptr, made by the first
// GetInstance and dropped by DestroyInstance. Main thread only.
#ifndef GK_GAME_PROGRESS_VUPGRADEMANAGER_H
#define GK_GAME_PROGRESS_VUPGRADEMANAGER_H

#include <map>
#include <set>

#include <boost/shared_ptr.hpp>

#include "core/base/str.h"

class TXmlNode;
class VBinaryBlock;
class VLevel;
class VSpriteManager;
class VUpgrade;
class VUpgradeSpider;

class VUpgradeManager {
public:
    typedef std::map<str, boost::shared_ptr<VUpgrade>> TUpgradeMap;
    typedef std::map<str, TUpgradeMap> TCategoryMap;

    // The bytes of a player's block: upgrades 0 .. kBlockSize - 1.
    static const int kBlockSize = 75;
    // "locations/%s/upgrades.xml".
    static const char* const kFileFormat;

    static boost::shared_ptr<VUpgradeManager> GetInstance();
    static void DestroyInstance();
    // The instance when there is one; never makes one.
    static VUpgradeManager* Peek() { return mInstance.get(); }

    ~VUpgradeManager();
    VUpgradeManager(const VUpgradeManager&) = delete;
    VUpgradeManager& operator=(const VUpgradeManager&) = delete;

    void SetNoSave(bool noSave) { mNoSave = noSave; }
    bool GetNoSave() const { return mNoSave; }

    // The level set-up's form: the level object is kept, the numeric form
    // runs with its number (0 for none), then, with applyLevelUpgrades, the
    // level's own upgrades are enabled unsaved in file order.
    void SetCurrentLevel(boost::shared_ptr<VLevel> level, str file, int unlockLimit, int enableLimit,
                         bool applyLevelUpgrades, boost::shared_ptr<VUpgradeSpider> spider);
    // The level number; a non-empty file is loaded; the purchases restored;
    // then every upgrade not yet active whose requirements hold (categories
    // and names in ascending order) is given free when (enableLimit < 0 or
    // enableLimit >= its enabled level) and the level reached it, else
    // unlocked when (unlockLimit < 0 or unlockLimit >= its minimum level)
    // and it is in range. A gift counts for the requirements of upgrades
    // visited after it only.
    void SetCurrentLevel(int level, str file, int unlockLimit, int enableLimit,
                         boost::shared_ptr<VUpgradeSpider> spider);
    int GetCurrentLevel() const { return mCurrentLevel; }
    boost::shared_ptr<VLevel> GetLevelObject() const { return mLevelObject; }
    str GetFile() const { return mFile; }

    // Clears, then reads the file (a missing or unreadable one leaves the
    // manager empty).
    void LoadUpgrades(str file);
    // Every upgrade and preview gone.
    void ClearUpgrades();
    // Restores the purchases in range of the current level (state 3,
    // objects not switched), then saves the block back. Nothing with
    // mNoSave, without a player's state or without the block.
    void LoadCurrentUser();
    // Byte mIndex = 1 when the upgrade is in state 3, else 0, saved at once.
    // Nothing with mNoSave, without a player's state, the upgrade, a byte
    // for its index or the block.
    void UpdateUserState(str name, str category);

    // State 3 or 4.
    bool IsActive(str name, str category);
    // Requirements met and state 1 or 4.
    bool IsAvailable(str name, str category);
    // True for null, or when every required name is active in the
    // upgrade's own category.
    bool CheckRequirements(boost::shared_ptr<VUpgrade> upgrade);
    void RevealUpgrade(str name, str category);
    // Locked (0) becomes buyable (1); other states stay.
    void UnlockUpgrade(str name, str category);
    // Activates it (state 3, objects switched), ends its preview and, with
    // save, stores it in the player's block. False when it does not exist.
    bool EnableUpgrade(str name, str category, bool save, boost::shared_ptr<VUpgradeSpider> spider);
    // Only in state 1 or 4: a preview (state 4).
    void EnableTempUpgrade(str name, str category, boost::shared_ptr<VUpgradeSpider> spider);
    // Ends the previews of that name and category (an empty one matches
    // all): each goes back to its state before the preview.
    void DisableTempUpgrades(str name, str category, boost::shared_ptr<VUpgradeSpider> spider);

    boost::shared_ptr<VUpgrade> GetUpgrade(str name, str category);
    // The category exactly as passed; empty when there is none.
    TUpgradeMap GetTypeMap(str category);
    // Upgrades of the category neither hidden nor active (locked ones
    // count); the category exactly as passed.
    int GetVisibleOfType(str category);
    // Nothing for null; otherwise every upgrade binds its objects.
    void ResolveBoundObjects(boost::shared_ptr<VSpriteManager> manager);

    const TCategoryMap& GetCategories() const { return mCategories; }
    const std::set<boost::shared_ptr<VUpgrade>>& GetPreviews() const { return mPreviews; }

private:
    VUpgradeManager();

    // Defines one upgrade of `category` from an `upgrade` element.
    void DefineUpgrade(TXmlNode* node, str category, int* index);
    // "upgrades_<location>" with a level object, else "upgrades".
    str BlockName() const;
    // The current player's block of that name; empty without one.
    boost::shared_ptr<VBinaryBlock> PlayerBlock() const;

    static boost::shared_ptr<VUpgradeManager> mInstance;

    TCategoryMap mCategories;
    std::set<boost::shared_ptr<VUpgrade>> mPreviews;
    boost::shared_ptr<VLevel> mLevelObject;
    int mCurrentLevel = 0;
    str mFile;
    bool mNoSave = false;
};

#endif  // GK_GAME_PROGRESS_VUPGRADEMANAGER_H
