#include "game/machines/vshopfloor.h"

#include "game/machines/vchocolatevendor.h"
#include "game/machines/vshopplayer.h"
#include "game/shop/zonecontroller.h"

boost::shared_ptr<VShopFloor> VShopFloor::mInstance;

VShopFloor::~VShopFloor() {}

boost::shared_ptr<VShopFloor> VShopFloor::Get() { return mInstance; }

void VShopFloor::Install(boost::shared_ptr<VShopFloor> floor) { mInstance = floor; }

boost::shared_ptr<VShopPlayer> VShopFloor::Player() {
    return mInstance ? mInstance->GetPlayer() : boost::shared_ptr<VShopPlayer>();
}

boost::shared_ptr<ZoneController> VShopFloor::Zones() {
    return mInstance ? mInstance->GetZoneController() : boost::shared_ptr<ZoneController>();
}

boost::shared_ptr<VChocolateVendor> VShopFloor::Vendor() {
    return mInstance ? mInstance->GetChocolateVendor() : boost::shared_ptr<VChocolateVendor>();
}

bool VShopFloor::EndlessMode() { return mInstance && mInstance->IsEndlessMode(); }
