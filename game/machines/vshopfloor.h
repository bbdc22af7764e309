// VShopFloor: what the stations and machines ask of the running level (the
// gameplay screen): its player, walk graph, chocolate vendor, mode and the
// order rule that picks between two carried chocolates. The gameplay screen
// installs an implementation while a level runs; without one every question
// has the answer "no level": no player, no walk graph, no vendor, story
// mode, no scene, no level orders, and nothing is paid or told. Tests
// install a fixture shop. Main thread only.
#ifndef GK_GAME_MACHINES_VSHOPFLOOR_H
#define GK_GAME_MACHINES_VSHOPFLOOR_H

#include <list>

#include <boost/shared_ptr.hpp>

#include "core/base/str.h"
#include "core/base/vec2.h"
#include "game/machines/vchocolatelayer.h"
#include "game/shop/vorderinfo.h"

class VChocolate;
class VChocolateVendor;
class VShopPlayer;
class VObject;
class VSprite;
class VStation;
class ZoneController;

class VShopFloor {
public:
    virtual ~VShopFloor();

    virtual boost::shared_ptr<VShopPlayer> GetPlayer() = 0;
    virtual boost::shared_ptr<ZoneController> GetZoneController() = 0;
    virtual boost::shared_ptr<VChocolateVendor> GetChocolateVendor() = 0;
    virtual bool IsEndlessMode() = 0;
    // Whether the level shows the pre-level (upgrade) screen.
    virtual bool NeedPrelevel() = 0;
    // Whether the upgrade can be bought now (its requirements active).
    virtual bool IsUpgradeAvailable(str name, str category) = 0;
    // a or b: at the customer tables "station01".."station06" in that order,
    // the first seated customer whose ordered chocolate CompareWithLayers a
    // (then b) at the layer with the option decides; else a, or b when a is
    // empty.
    virtual boost::shared_ptr<VChocolate> FindOrderWithLayer(boost::shared_ptr<VChocolate> a,
                                                             boost::shared_ptr<VChocolate> b,
                                                             eChocolateLayer layer, int option) = 0;

    // The station "station%02i" of that number, or of that name; empty
    // when the level has none.
    virtual boost::shared_ptr<VStation> FindStationByNumber(int number);
    virtual boost::shared_ptr<VStation> FindStationByName(str name);

    // What the zeppelin delivery asks of the level. Each has its "no level"
    // answer here: no bubble, nothing added, not complete, level -1 without
    // orders, nothing paid, waited for or started.
    //
    // An empty thought bubble object that is also a VShopBubble (its owner
    // loads and initialises it).
    virtual boost::shared_ptr<VObject> CreateThoughtBubble();
    // Adds the object to the level's scene as one of its roots.
    virtual void AddSceneObject(boost::shared_ptr<VSprite> object);
    // The level's end is marked, or (story mode) its clock has run its time.
    virtual bool LevelIsComplete();
    // While set the level does not end.
    virtual void WaitOnZeppelin(bool wait);
    // Pays an order delivered without a customer: the price to the level's
    // money, the payment text floating up at the screen point.
    virtual void OrderComplete(float price, const TVec2& where);
    // The number of the level being played (-1 without one) and its
    // scripted zeppelin orders, in file order.
    virtual int GetLevelNumber();
    virtual std::list<VOrderInfo> GetZeppelinOrders();
    // Starts the named tutorial when the game mode, level range and saved
    // state allow it.
    virtual void CheckTutorial(str name);

    // The installed floor; empty outside a level. Install(empty) removes it.
    static boost::shared_ptr<VShopFloor> Get();
    static void Install(boost::shared_ptr<VShopFloor> floor);

    // The questions with their "no level" answers when nothing is installed.
    static boost::shared_ptr<VShopPlayer> Player();
    static boost::shared_ptr<ZoneController> Zones();
    static boost::shared_ptr<VChocolateVendor> Vendor();
    static bool EndlessMode();
    static boost::shared_ptr<VStation> StationByNumber(int number);
    static boost::shared_ptr<VStation> StationByName(str name);

private:
    static boost::shared_ptr<VShopFloor> mInstance;
};

#endif  // GK_GAME_MACHINES_VSHOPFLOOR_H
