/*
 * Builds the sauce machine as the drink kind: the constructor passes kDrink to VSauce, Create adds
 * the hover glow, and one station upgrade unlocks it.
 */
#include "game/machines/vdrink.h"

#include "game/machines/vshopservices.h"
#include "game/scene/vhoverglow.h"

boost::shared_ptr<VDrink> VDrink::Create() {
    boost::shared_ptr<VDrink> drink = (new VDrink())->GetCast<VDrink>();
    drink->AddEffect(VHoverGlow::Create(0.15f, true, true, true));
    return drink;
}

VDrink::VDrink() : VSauce(kDrink) {}

VDrink::~VDrink() {}

bool VDrink::IsUnlockedByUpgrades() { return VShopServices::UpgradeActive(str("kDrink1"), str("station")); }
