/*
 * Gives stations and machines their view of the shop by passing their calls on to the gameplay
 * screen, whose private members it may read as a friend. Most answers come through mShop, which is
 * used without a null check, so the screen must exist for as long as calls arrive. The
 * level-complete and zeppelin-wait calls use the static functions of ShopWindow and so act on the
 * running instance. Nothing is cached here: values are read from the screen at the time of the
 * call.
 */
#include "game/shop/shopwindowfloor.h"

#include "game/customers/vcustomer.h"
#include "game/customers/vthoughtbubble.h"
#include "game/levels/sflevel.h"
#include "game/machines/vchocolate.h"
#include "game/machines/vchocolatevendor.h"
#include "game/machines/vshopbubble.h"
#include "game/machines/vstation.h"
#include "game/progress/vupgrademanager.h"
#include "game/shop/shopwindow.h"
#include "game/shop/vplayer.h"
#include "game/shop/zonecontroller.h"

namespace {

// The customers' thought bubble, answering the delivery as well.
class ShopBubble : public VThoughtBubble, public VShopBubble {
public:
    // These overrides send a call made through either base to the thought bubble's code. The
    // qualified name is needed, as a plain call would come back to this override without end.
    void AddOrder(boost::shared_ptr<VObject> icon, str state, bool available) override {
        VThoughtBubble::AddOrder(icon, state, available);
    }
    void Clear() override { VThoughtBubble::Clear(); }
    void SetMood(int mood) override { VThoughtBubble::SetMood(mood); }
};

}  // namespace

boost::shared_ptr<VShopPlayer> ShopWindowFloor::GetPlayer() { return mShop->mPlayer; }

boost::shared_ptr<ZoneController> ShopWindowFloor::GetZoneController() { return mShop->mZoneController; }

boost::shared_ptr<VChocolateVendor> ShopWindowFloor::GetChocolateVendor() { return mShop->mChocolateVendor; }

bool ShopWindowFloor::IsEndlessMode() { return mShop->mEndless; }

bool ShopWindowFloor::NeedPrelevel() { return mShop->mLevelObject && mShop->mLevelObject->mNeedPrelevel; }

bool ShopWindowFloor::IsUpgradeAvailable(str name, str category) {
    // Without an upgrade manager every upgrade counts as unavailable.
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

boost::shared_ptr<VObject> ShopWindowFloor::CreateThoughtBubble() {
    // A new bubble is made on each call and is not put into the scene here.
    return (new ShopBubble())->GetCast<VObject>();
}

void ShopWindowFloor::AddSceneObject(boost::shared_ptr<VSprite> object) { mShop->AddObject(object); }

bool ShopWindowFloor::LevelIsComplete() { return ShopWindow::LevelIsComplete(); }

void ShopWindowFloor::WaitOnZeppelin(bool wait) { ShopWindow::WaitOnZeppelin(wait); }

void ShopWindowFloor::OrderComplete(float price, const TVec2& where) {
    // The empty customer marks this as a zeppelin delivery.
    mShop->OrderComplete(price, where, boost::shared_ptr<VCustomer>());
}

// Without a level object the number is -1.
int ShopWindowFloor::GetLevelNumber() { return mShop->mLevelObject ? mShop->mLevelObject->mLevel : -1; }

std::list<VOrderInfo> ShopWindowFloor::GetZeppelinOrders() {
    // The list is returned by value, so a caller that adds or removes entries leaves the level's
    // own list unchanged.
    return mShop->mLevelObject ? mShop->mLevelObject->mZeppelinOrders : std::list<VOrderInfo>();
}
