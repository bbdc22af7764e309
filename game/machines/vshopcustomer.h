// VShopCustomer: a seated customer as its table sees it. The shop floor's
// customer implements it. Main thread only.
#ifndef GK_GAME_MACHINES_VSHOPCUSTOMER_H
#define GK_GAME_MACHINES_VSHOPCUSTOMER_H

#include <boost/shared_ptr.hpp>

class VObject;
class VShopPlayer;
class VStation;

class VShopCustomer {
public:
    virtual ~VShopCustomer();

    // The player has arrived at the customer's table.
    virtual void OnArrival(boost::shared_ptr<VShopPlayer> player) = 0;
    // Remembers the table (placing the customer at its customer point); an
    // empty station detaches the customer.
    virtual void SetStation(boost::shared_ptr<VStation> station) = 0;
    // The menu and money objects the table takes out of its children when
    // the customer leaves (either may be empty).
    virtual boost::shared_ptr<VObject> GetMenuObject() = 0;
    virtual boost::shared_ptr<VObject> GetMoneyObject() = 0;
    // The customer state (1 wants the menu, 2 reads it, 3 waits for the
    // order, 4 pays, 5 angry, 6 money on the table, 7 gone; 0 unknown).
    virtual int GetCustomerState();
    virtual float GetPatience();
    // A free treat: a customer waiting to order or to be served (states
    // 1-3) takes a non-empty object, gaining patience, and answers true.
    virtual bool ComplimentaryService(boost::shared_ptr<VObject> object);
};

#endif  // GK_GAME_MACHINES_VSHOPCUSTOMER_H
