/*
 * Forwards the upgrade question to the upgrade manager, which is created by the first question if
 * none exists; installing an empty pointer takes the services out.
 */
#include "game/progress/vupgradeshopservices.h"

#include "game/progress/vupgrademanager.h"

bool VUpgradeShopServices::IsUpgradeActive(str name, str category) {
    return VUpgradeManager::GetInstance()->IsActive(name, category);
}

bool VUpgradeShopServices::TutorialInEffect() { return false; }

void VUpgradeShopServices::Install() {
    VShopServices::Install(boost::shared_ptr<VShopServices>(new VUpgradeShopServices()));
}

void VUpgradeShopServices::Remove() { VShopServices::Install(boost::shared_ptr<VShopServices>()); }
