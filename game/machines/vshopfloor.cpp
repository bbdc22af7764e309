/*
 * Holds the one installed floor and routes the static questions to it. Player, Zones, Vendor and
 * the station lookups return an empty pointer without a floor, and EndlessMode returns false. The
 * virtual defaults below answer in the same way for a floor that does not override them.
 */
#include "game/machines/vshopfloor.h"

#include "game/machines/vchocolatevendor.h"
#include "game/machines/vshopplayer.h"
#include "game/scene/vobject.h"
#include "game/shop/zonecontroller.h"

boost::shared_ptr<VShopFloor> VShopFloor::mInstance;

VShopFloor::~VShopFloor() {}

boost::shared_ptr<VShopFloor> VShopFloor::Get() { return mInstance; }

// Replaces the previous floor; this class then drops its share of the old one, and an empty
// pointer leaves none installed.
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

// Number 3 becomes "station03". The lookup goes through the virtual FindStationByName, so a floor
// that overrides only that one answers by number too.
boost::shared_ptr<VStation> VShopFloor::FindStationByNumber(int number) {
    return FindStationByName(str::getFormatted("station%02i", number));
}

boost::shared_ptr<VStation> VShopFloor::FindStationByName(str) { return boost::shared_ptr<VStation>(); }

boost::shared_ptr<VObject> VShopFloor::CreateThoughtBubble() { return boost::shared_ptr<VObject>(); }

void VShopFloor::AddSceneObject(boost::shared_ptr<VSprite>) {}

bool VShopFloor::LevelIsComplete() { return false; }

void VShopFloor::WaitOnZeppelin(bool) {}

void VShopFloor::OrderComplete(float, const TVec2&) {}

// -1 means no level is being played.
int VShopFloor::GetLevelNumber() { return -1; }

std::list<VOrderInfo> VShopFloor::GetZeppelinOrders() { return std::list<VOrderInfo>(); }

void VShopFloor::CheckTutorial(str) {}

boost::shared_ptr<VStation> VShopFloor::StationByNumber(int number) {
    return mInstance ? mInstance->FindStationByNumber(number) : boost::shared_ptr<VStation>();
}

boost::shared_ptr<VStation> VShopFloor::StationByName(str name) {
    return mInstance ? mInstance->FindStationByName(name) : boost::shared_ptr<VStation>();
}
