/*
 * Keeps the current location's upgrades in maps by category and name and moves them between
 * locked, buyable, active and previewed. SetCurrentLevel drives the setup: load the file, restore
 * the saved states, then give or unlock what the level allows. Later purchases and previews go
 * through EnableUpgrade, EnableTempUpgrade and DisableTempUpgrades, which call the upgrade's
 * Activate. An upgrade's index in the file is also its byte in the player's saved block, which
 * ties file order to saved progress.
 */
#include "game/progress/vupgrademanager.h"

#include <vector>

#include "core/files/xmlnode.h"
#include "game/app/tsettings.h"
#include "game/levels/vlevel.h"
#include "game/progress/vupgrade.h"
#include "game/progress/vupgradespider.h"
#include "game/scene/vspritemanager.h"
#include "kit/state/rstate.h"
#include "kit/state/vbinaryblock.h"

namespace {

str Lower(str text) {
    text.downcase();
    return text;
}

}  // namespace

const char* const VUpgradeManager::kFileFormat = "locations/%s/upgrades.xml";

boost::shared_ptr<VUpgradeManager> VUpgradeManager::mInstance;

boost::shared_ptr<VUpgradeManager> VUpgradeManager::GetInstance() {
    if (!mInstance) {
        mInstance.reset(new VUpgradeManager());
    }
    return mInstance;
}

void VUpgradeManager::DestroyInstance() { mInstance.reset(); }

VUpgradeManager::VUpgradeManager() = default;

VUpgradeManager::~VUpgradeManager() = default;

void VUpgradeManager::SetCurrentLevel(boost::shared_ptr<VLevel> level, str file, int unlockLimit,
                                      int enableLimit, bool applyLevelUpgrades,
                                      boost::shared_ptr<VUpgradeSpider> spider) {
    // Set before the other overload runs, because BlockName takes the save block's name from the
    // level's location.
    mLevelObject = level;
    SetCurrentLevel(level ? level->mLevel : 0, file, unlockLimit, enableLimit, spider);
    if (level && applyLevelUpgrades) {
        for (const auto& pair : level->mUpgrades) {
            // Not saved: these upgrades come with the level, and the player's block must not
            // record them as owned.
            EnableUpgrade(pair.first, pair.second, false, spider);
        }
    }
}

// An empty file name keeps the loaded upgrades, and a negative limit means no limit. Take an
// upgrade with enabled level 5, minimum 2 and no maximum at current level 6: an enableLimit of 3
// blocks the gift, and with unlockLimit -1 it becomes buyable instead.
void VUpgradeManager::SetCurrentLevel(int level, str file, int unlockLimit, int enableLimit,
                                      boost::shared_ptr<VUpgradeSpider> spider) {
    mCurrentLevel = level;
    if (file.length() > 0) {
        mFile = file;
        LoadUpgrades(file);
    }
    // Must follow the load, which replaces the upgrades with fresh locked ones, and precede the
    // gifts, so that saved upgrades count as met requirements.
    LoadCurrentUser();
    // Gifts change states, never the maps: iterating them directly is safe.
    // A gift made here satisfies the requirements of the upgrades visited
    // after it only, not of those already passed.
    for (const auto& category : mCategories) {
        for (const auto& entry : category.second) {
            const boost::shared_ptr<VUpgrade>& upgrade = entry.second;
            if (!upgrade || upgrade->IsActive()) {
                continue;
            }
            if (!CheckRequirements(upgrade)) {
                continue;
            }
            if ((enableLimit < 0 || enableLimit >= upgrade->mEnabledLevel) &&
                mCurrentLevel >= upgrade->mEnabledLevel) {
                EnableUpgrade(upgrade->mName, upgrade->mCategory, true, spider);
            } else if ((unlockLimit < 0 || unlockLimit >= upgrade->mMinLevel) &&
                       upgrade->InRange(mCurrentLevel)) {
                UnlockUpgrade(upgrade->mName, upgrade->mCategory);
            }
        }
    }
}

// One counter runs through the whole file: three named upgrades in the first upgradetype and two
// in the second get 0 to 2 and 3 to 4. Inserting an upgrade before others shifts their save bytes.
// An upgrade outside an upgradetype takes the category of the last one before it, or an empty
// category.
void VUpgradeManager::LoadUpgrades(str file) {
    ClearUpgrades();
    TXmlNode document;
    document.ParseFile(file.c_str());
    int index = 0;
    str name;
    TXmlNode* top = nullptr;
    document.ResetChildren();
    while (document.GetNextChild(&name, &top)) {
        if (name != str("upgrades")) {
            continue;
        }
        str category;
        str childName;
        TXmlNode* child = nullptr;
        top->ResetChildren();
        while (top->GetNextChild(&childName, &child)) {
            if (childName == str("upgradetype")) {
                category = Lower(child->GetAttribute("type"));
                str upgradeName;
                TXmlNode* upgrade = nullptr;
                child->ResetChildren();
                while (child->GetNextChild(&upgradeName, &upgrade)) {
                    if (Lower(upgradeName) == str("upgrade")) {
                        DefineUpgrade(upgrade, category, &index);
                    }
                }
            } else if (childName == str("upgrade")) {
                DefineUpgrade(child, category, &index);
            }
        }
    }
}

// A nameless element uses up no index. A repeated name in one category replaces the earlier
// upgrade but still takes an index of its own.
void VUpgradeManager::DefineUpgrade(TXmlNode* node, str category, int* index) {
    const str name = node->GetAttribute("name");
    if (name.length() == 0) {
        return;
    }
    boost::shared_ptr<VUpgrade> upgrade = VUpgrade::Create(name, (*index)++, mInstance, category);
    upgrade->LoadFromNode(node);
    mCategories[upgrade->mCategory][upgrade->mName] = upgrade;
}

void VUpgradeManager::ClearUpgrades() {
    mCategories.clear();
    mPreviews.clear();
}

// Progress is kept apart for each location; without a level object the plain name is used.
str VUpgradeManager::BlockName() const {
    if (mLevelObject) {
        return str::getFormatted("upgrades_%s", mLevelObject->mLocation.c_str());
    }
    return str("upgrades");
}

boost::shared_ptr<VBinaryBlock> VUpgradeManager::PlayerBlock() const {
    TSettings* settings = TSettings::GetInstance();
    RState* state = settings ? settings->GetState() : nullptr;
    if (!state) {
        return boost::shared_ptr<VBinaryBlock>();
    }
    return state->GetBinaryBlock(BlockName());
}

// Sets states only, without Activate, so the scene objects do not change here. A byte of 1 makes
// an upgrade active if the current level is in its range; any other byte leaves its state alone.
void VUpgradeManager::LoadCurrentUser() {
    if (mNoSave) {
        return;
    }
    boost::shared_ptr<VBinaryBlock> block = PlayerBlock();
    if (!block) {
        return;
    }
    block->Load();
    for (const auto& category : mCategories) {
        for (const auto& entry : category.second) {
            const boost::shared_ptr<VUpgrade>& upgrade = entry.second;
            // An upgrade numbered past the block's bytes has no byte to read.
            if (!upgrade || upgrade->mIndex < 0 || upgrade->mIndex >= kBlockSize ||
                upgrade->mIndex >= block->mSize || !block->mBuffer) {
                continue;
            }
            if (upgrade->InRange(mCurrentLevel) &&
                static_cast<unsigned char>(block->mBuffer[upgrade->mIndex]) == 1) {
                upgrade->SetState(VUpgrade::kActive);
            }
        }
    }
    block->Save();
}

void VUpgradeManager::UpdateUserState(str name, str category) {
    if (mNoSave) {
        return;
    }
    boost::shared_ptr<VUpgrade> upgrade = GetUpgrade(name, category);
    if (!upgrade || upgrade->mIndex < 0 || upgrade->mIndex >= kBlockSize) {
        return;
    }
    boost::shared_ptr<VBinaryBlock> block = PlayerBlock();
    if (!block || !block->mBuffer || upgrade->mIndex >= block->mSize) {
        return;
    }
    // Only state 3 is written as 1; a preview counts as not owned.
    block->mBuffer[upgrade->mIndex] = upgrade->GetState() == VUpgrade::kActive ? 1 : 0;
    block->Save();
}

// Both parts are lower-cased to match the stored keys, so callers may use any case.
boost::shared_ptr<VUpgrade> VUpgradeManager::GetUpgrade(str name, str category) {
    TCategoryMap::const_iterator names = mCategories.find(Lower(category));
    if (names == mCategories.end()) {
        return boost::shared_ptr<VUpgrade>();
    }
    TUpgradeMap::const_iterator it = names->second.find(Lower(name));
    return it == names->second.end() ? boost::shared_ptr<VUpgrade>() : it->second;
}

bool VUpgradeManager::IsActive(str name, str category) {
    boost::shared_ptr<VUpgrade> upgrade = GetUpgrade(name, category);
    return upgrade && upgrade->IsActive();
}

bool VUpgradeManager::IsAvailable(str name, str category) {
    boost::shared_ptr<VUpgrade> upgrade = GetUpgrade(name, category);
    return upgrade && CheckRequirements(upgrade) && upgrade->IsAvailable();
}

// Requirements are looked up in the upgrade's own category. An unknown name is never met, and a
// previewed upgrade counts as met because IsActive includes state 4.
bool VUpgradeManager::CheckRequirements(boost::shared_ptr<VUpgrade> upgrade) {
    if (!upgrade) {
        return true;
    }
    for (const str& required : upgrade->mRequires) {
        if (!IsActive(required, upgrade->mCategory)) {
            return false;
        }
    }
    return true;
}

void VUpgradeManager::RevealUpgrade(str name, str category) {
    if (boost::shared_ptr<VUpgrade> upgrade = GetUpgrade(name, category)) {
        upgrade->mHidden = false;
    }
}

void VUpgradeManager::UnlockUpgrade(str name, str category) {
    boost::shared_ptr<VUpgrade> upgrade = GetUpgrade(name, category);
    // Only a locked upgrade moves, so an active or previewed one is not pushed back to buyable.
    if (upgrade && upgrade->GetState() == VUpgrade::kLocked) {
        upgrade->SetState(VUpgrade::kBuyable);
    }
}

// Checks neither requirements nor price; that is left to the caller.
bool VUpgradeManager::EnableUpgrade(str name, str category, bool save,
                                    boost::shared_ptr<VUpgradeSpider> spider) {
    boost::shared_ptr<VUpgrade> upgrade = GetUpgrade(name, category);
    if (!upgrade) {
        return false;
    }
    upgrade->Activate(true, false, spider);
    // Taken off the previews, or a later DisableTempUpgrades would switch the bought upgrade off
    // again.
    mPreviews.erase(upgrade);
    if (save) {
        UpdateUserState(name, category);
    }
    return true;
}

void VUpgradeManager::EnableTempUpgrade(str name, str category, boost::shared_ptr<VUpgradeSpider> spider) {
    boost::shared_ptr<VUpgrade> upgrade = GetUpgrade(name, category);
    if (!upgrade || !upgrade->IsAvailable()) {
        return;
    }
    mPreviews.insert(upgrade);
    upgrade->Activate(true, true, spider);
}

// An empty name or category matches everything, so two empty strings end every preview.
void VUpgradeManager::DisableTempUpgrades(str name, str category, boost::shared_ptr<VUpgradeSpider> spider) {
    const str wantedName = Lower(name);
    const str wantedCategory = Lower(category);
    // Activation may reach code that previews or buys again: end the chosen
    // previews from a copy.
    std::vector<boost::shared_ptr<VUpgrade>> ending;
    for (const boost::shared_ptr<VUpgrade>& upgrade : mPreviews) {
        if ((wantedCategory.length() == 0 || upgrade->mCategory == wantedCategory) &&
            (wantedName.length() == 0 || upgrade->mName == wantedName)) {
            ending.push_back(upgrade);
        }
    }
    for (const boost::shared_ptr<VUpgrade>& upgrade : ending) {
        // Erased first, so that a preview started again from within Activate stays in the set.
        mPreviews.erase(upgrade);
        upgrade->Activate(false, false, spider);
    }
}

// Returns a copy. The category is looked up as given, so it must already be lower-case.
VUpgradeManager::TUpgradeMap VUpgradeManager::GetTypeMap(str category) {
    TCategoryMap::const_iterator it = mCategories.find(category);
    return it == mCategories.end() ? TUpgradeMap() : it->second;
}

// Locked upgrades count too, and a preview lowers the count while it lasts. The category must be
// lower-case here as well.
int VUpgradeManager::GetVisibleOfType(str category) {
    TCategoryMap::const_iterator it = mCategories.find(category);
    if (it == mCategories.end()) {
        return 0;
    }
    int count = 0;
    for (const auto& entry : it->second) {
        if (entry.second && !entry.second->IsHidden() && !entry.second->IsActive()) {
            ++count;
        }
    }
    return count;
}

// Needed again after each LoadUpgrades, whose new upgrades start with nothing bound.
void VUpgradeManager::ResolveBoundObjects(boost::shared_ptr<VSpriteManager> manager) {
    if (!manager) {
        return;
    }
    for (const auto& category : mCategories) {
        for (const auto& entry : category.second) {
            if (entry.second) {
                entry.second->ResolveBoundObjects(manager);
            }
        }
    }
}
