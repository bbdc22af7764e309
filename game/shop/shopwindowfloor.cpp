#include "game/shop/shopwindowfloor.h"

#include "game/levels/sflevel.h"
#include "game/machines/vchocolate.h"
#include "game/machines/vchocolatevendor.h"
#include "game/machines/vstation.h"
#include "game/progress/vupgrademanager.h"
#include "game/shop/shopwindow.h"
#include "game/shop/vplayer.h"
#include "game/shop/zonecontroller.h"

boost::shared_ptr<VShopPlayer> ShopWindowFloor::GetPlayer() { return mShop->mPlayer; }

boost::shared_ptr<ZoneController> ShopWindowFloor::GetZoneController() { return mShop->mZoneController; }

boost::shared_ptr<VChocolateVendor> ShopWindowFloor::GetChocolateVendor() { return mShop->mChocolateVendor; }

bool ShopWindowFloor::IsEndlessMode() { return mShop->mEndless; }

bool ShopWindowFloor::NeedPrelevel() { return mShop->mLevelObject && mShop->mLevelObject->mNeedPrelevel; }

bool ShopWindowFloor::IsUpgradeAvailable(str name, str category) {
    VUpgradeManager* upgrades = VUpgradeManager::Peek();
    return upgrades && upgrades->IsAvailable(name, category);
}

boost::shared_ptr<VChocolate> ShopWindowFloor::FindOrderWithLayer(boost::shared_ptr<VChocolate> a,
                                                                  boost::shared_ptr<VChocolate> b,
                                                                  eChocolateLayer layer, int option) {
    return mShop->FindOrderWithLayer(a, b, layer, option);
}

boost::shared_ptr<VStation> ShopWindowFloor::FindStationByName(str name) {
    return mShop->GetStationByName(name);
}
