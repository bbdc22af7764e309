// ShopWindowFloor: the running gameplay screen as the stations and machines
// see it (VShopFloor). Every question goes to the screen it was made for;
// the screen installs it while it runs and removes it when it goes, unless
// a newer screen's floor has taken its place. Main thread only.
#ifndef GK_GAME_SHOP_SHOPWINDOWFLOOR_H
#define GK_GAME_SHOP_SHOPWINDOWFLOOR_H

#include "game/machines/vshopfloor.h"

class ShopWindow;

class ShopWindowFloor : public VShopFloor {
public:
    explicit ShopWindowFloor(ShopWindow* shop) : mShop(shop) {}

    boost::shared_ptr<VShopPlayer> GetPlayer() override;
    boost::shared_ptr<ZoneController> GetZoneController() override;
    boost::shared_ptr<VChocolateVendor> GetChocolateVendor() override;
    bool IsEndlessMode() override;
    bool NeedPrelevel() override;
    // The upgrade manager's IsAvailable; false without one.
    bool IsUpgradeAvailable(str name, str category) override;
    boost::shared_ptr<VChocolate> FindOrderWithLayer(boost::shared_ptr<VChocolate> a,
                                                     boost::shared_ptr<VChocolate> b, eChocolateLayer layer,
                                                     int option) override;
    // The screen's stations, looked up by name as passed.
    boost::shared_ptr<VStation> FindStationByName(str name) override;
    // A VThoughtBubble that is also the delivery's VShopBubble.
    boost::shared_ptr<VObject> CreateThoughtBubble() override;
    // Into the screen's scene.
    void AddSceneObject(boost::shared_ptr<VSprite> object) override;
    // The running screen's (ShopWindow::LevelIsComplete, WaitOnZeppelin).
    bool LevelIsComplete() override;
    void WaitOnZeppelin(bool wait) override;
    // The screen's OrderComplete without a customer.
    void OrderComplete(float price, const TVec2& where) override;
    // The screen's level object: its number (-1 without one) and its
    // zeppelin orders. The game has no tutorials yet, so CheckTutorial
    // starts none.
    int GetLevelNumber() override;
    std::list<VOrderInfo> GetZeppelinOrders() override;

    ShopWindow* GetShop() const { return mShop; }

private:
    ShopWindow* mShop;
};

#endif  // GK_GAME_SHOP_SHOPWINDOWFLOOR_H
