// The shop-floor side of the machines' fixture shop: a two-handed player
// whose walks the tests complete themselves (Arrive), seated customers with
// an ordered chocolate, a walk graph with the zones "avatar" and
// "customers", stations by name and number, the chocolate vendor, the
// endless and pre-level flags and the buyable upgrades. FindOrderWithLayer
// follows the gameplay screen's rule over the customer tables "station01"
// to "station06". For the zeppelin delivery: thought bubbles that record
// what they are told, the scene objects added (put into `scene` when one is
// set), the level's number and zeppelin orders, the level-complete flag, and
// records of WaitOnZeppelin, OrderComplete and CheckTutorial. Installed as
// the shop floor while it lives.
#ifndef GK_TESTS_GAME_SUPPORT_FIXTUREFLOOR_H
#define GK_TESTS_GAME_SUPPORT_FIXTUREFLOOR_H

#include <deque>
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include "core/base/vec2.h"
#include "game/machines/vshopbubble.h"
#include "game/machines/vshopcustomer.h"
#include "game/machines/vshopfloor.h"
#include "game/machines/vshopplayer.h"
#include "game/scene/vobject.h"

class VCarriable;
class VSpriteManager;
class VStation;
class ZonePoint;

// Hands 1 and 2 (1 preferred); a carriable needing two hands takes both.
class FixturePlayer : public VShopPlayer {
public:
    int NumHandsFree() override;
    bool AttachObject(boost::shared_ptr<VCarriable> object) override;
    boost::shared_ptr<VCarriable> DetachObject(int hand) override;
    boost::shared_ptr<VCarriable> GetCarried(int hand, int* usedHand) override;
    bool IsPathEmpty() override { return queue.empty(); }
    void SetDirection(eFacing f) override { facing.push_back(f); }
    void QueueMovePoint(boost::shared_ptr<ZonePoint> point) override { queue.push_back(point); }
    TVec2 GetFloorPosition() override { return position; }

    boost::shared_ptr<VCarriable> hands[2];
    std::deque<boost::shared_ptr<ZonePoint>> queue;
    std::vector<eFacing> facing;
    TVec2 position;
};

class FixtureCustomer : public VShopCustomer {
public:
    void OnArrival(boost::shared_ptr<VShopPlayer>) override { ++arrivals; }
    void SetStation(boost::shared_ptr<VStation> s) override { station = s; }
    boost::shared_ptr<VObject> GetMenuObject() override { return menu; }
    boost::shared_ptr<VObject> GetMoneyObject() override { return money; }
    int GetCustomerState() override { return state; }
    float GetPatience() override { return patience; }
    // Takes the treat in states 1-3, gaining 10 patience.
    bool ComplimentaryService(boost::shared_ptr<VObject> object) override;

    int arrivals = 0;
    // Weak, as the game's customer holds its table: the table holds the
    // customer.
    boost::weak_ptr<VStation> station;
    boost::shared_ptr<VObject> menu;
    boost::shared_ptr<VObject> money;
    // The ordered chocolate; empty: the current order item is no chocolate.
    boost::shared_ptr<VChocolate> order;
    int state = 3;
    float patience = 100.0f;
    std::vector<boost::shared_ptr<VObject>> treats;
};

// A thought bubble that notes "add <state> <0|1>", "clear" and "mood <m>"
// and keeps the icons added since the last Clear as its children.
class FixtureBubble : public VObject, public VShopBubble {
public:
    static boost::shared_ptr<FixtureBubble> Make();
    FixtureBubble() : VObject(str("bubble"), str("bubble"), 0) {}

    void AddOrder(boost::shared_ptr<VObject> icon, str state, bool available) override;
    void Clear() override;
    void SetMood(int mood) override;

    std::vector<std::string> log;
    std::vector<boost::shared_ptr<VObject>> icons;
    int mood = 0;
};

// One OrderComplete call.
struct FixturePayment {
    float price;
    TVec2 where;
};

class FixtureFloor : public VShopFloor {
public:
    // Makes the walk graph, the player and installs itself.
    static boost::shared_ptr<FixtureFloor> Install();
    ~FixtureFloor() override;

    boost::shared_ptr<VShopPlayer> GetPlayer() override { return player; }
    boost::shared_ptr<ZoneController> GetZoneController() override { return zones; }
    boost::shared_ptr<VChocolateVendor> GetChocolateVendor() override { return vendor; }
    bool IsEndlessMode() override { return endless; }
    bool NeedPrelevel() override { return prelevel; }
    bool IsUpgradeAvailable(str name, str category) override;
    boost::shared_ptr<VStation> FindStationByName(str name) override {
        return GetStationByName(name.c_str());
    }
    boost::shared_ptr<VChocolate> FindOrderWithLayer(boost::shared_ptr<VChocolate> a,
                                                     boost::shared_ptr<VChocolate> b, eChocolateLayer layer,
                                                     int option) override;

    boost::shared_ptr<VObject> CreateThoughtBubble() override;
    void AddSceneObject(boost::shared_ptr<VSprite> object) override;
    bool LevelIsComplete() override { return complete; }
    void WaitOnZeppelin(bool wait) override { waits.push_back(wait); }
    void OrderComplete(float price, const TVec2& where) override { payments.push_back({price, where}); }
    int GetLevelNumber() override { return level; }
    std::list<VOrderInfo> GetZeppelinOrders() override { return zeppelinOrders; }
    void CheckTutorial(str name) override { tutorials.push_back(name.c_str()); }

    // A point of the walk graph at (x, y); zone "avatar" or "customers".
    boost::shared_ptr<ZonePoint> AddPoint(const char* zone, const char* name, int x, int y);
    // Keeps the station by its name (and so by its number).
    void AddStation(boost::shared_ptr<VStation> station);
    boost::shared_ptr<VStation> GetStationByName(const std::string& name);
    boost::shared_ptr<VStation> GetStationByNumber(int number);
    // Seats a customer ordering `order` at the table.
    boost::shared_ptr<FixtureCustomer> Seat(boost::shared_ptr<VStation> table,
                                            boost::shared_ptr<VChocolate> order);
    // Completes the player's first queued walk at the station: the point
    // leaves the queue and the station hears OnArrival(player, point).
    // False when nothing was queued.
    bool Arrive(boost::shared_ptr<VStation> station);

    boost::shared_ptr<FixturePlayer> player;
    boost::shared_ptr<ZoneController> zones;
    boost::shared_ptr<VChocolateVendor> vendor;
    bool endless = false;
    bool prelevel = false;
    std::set<std::string> available;
    std::map<std::string, boost::shared_ptr<VStation>> stations;
    std::vector<boost::shared_ptr<FixtureCustomer>> customers;
    // Every FindOrderWithLayer call, as "layer/option".
    std::vector<std::string> orderQuestions;

    std::vector<boost::shared_ptr<FixtureBubble>> bubbles;
    std::vector<boost::shared_ptr<VSprite>> sceneObjects;
    boost::shared_ptr<VSpriteManager> scene;
    bool complete = false;
    int level = -1;
    std::list<VOrderInfo> zeppelinOrders;
    std::vector<bool> waits;
    std::vector<FixturePayment> payments;
    std::vector<std::string> tutorials;
};

#endif  // GK_TESTS_GAME_SUPPORT_FIXTUREFLOOR_H
