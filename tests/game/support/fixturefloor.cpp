/*
 * Keeps an in-memory shop floor whose state tests set and read through public fields. A carried
 * object lives in the player's two hand slots, and a two-handed one is the same pointer in both,
 * which attaching, finding and detaching rely on. Install comes first, since AddPoint needs its
 * zones and Arrive needs its player. Walks enter through the player's queue and leave one at a
 * time through Arrive, which hands the point to a station. Order lookups go from station number to
 * table, to seated customer, to that customer's order.
 */
#include "game/support/fixturefloor.h"

#include "game/machines/vcarriable.h"
#include "game/machines/vchocolate.h"
#include "game/machines/vchocolatevendor.h"
#include "game/machines/vstation.h"
#include "game/scene/vspritemanager.h"
#include "game/shop/zone.h"
#include "game/shop/zonecontroller.h"
#include "game/shop/zonepoint.h"

int FixturePlayer::NumHandsFree() { return (hands[0] ? 0 : 1) + (hands[1] ? 0 : 1); }

// Refuses an empty pointer or an object needing more hands than are free, and then leaves both
// slots as they were. With one hand taken, a one-handed object still fits (1 < 1 is false) but a
// two-handed one does not (1 < 2).
bool FixturePlayer::AttachObject(boost::shared_ptr<VCarriable> object) {
    if (!object || NumHandsFree() < object->GetHands()) {
        return false;
    }
    if (object->GetHands() >= 2) {
        hands[0] = hands[1] = object;
    } else {
        // For a one-handed object the check above guarantees a free slot, so when the first is
        // taken the second is empty.
        hands[hands[0] ? 1 : 0] = object;
    }
    return true;
}

boost::shared_ptr<VCarriable> FixturePlayer::DetachObject(int hand) {
    int used = -1;
    boost::shared_ptr<VCarriable> object = GetCarried(hand, &used);
    if (!object) {
        return object;
    }
    // Both slots are compared by pointer, so a two-handed object leaves both hands whichever one
    // was asked for. The local pointer keeps it alive meanwhile.
    for (boost::shared_ptr<VCarriable>& h : hands) {
        if (h == object) {
            h.reset();
        }
    }
    return object;
}

// Either and both resolve alike, to the first filled hand, so asking for both does not demand a
// two-handed object. On a miss the result is empty and *usedHand keeps its old value.
boost::shared_ptr<VCarriable> FixturePlayer::GetCarried(int hand, int* usedHand) {
    int found = -1;
    if (hand == kHandEither || hand == kHandBoth) {
        found = hands[0] ? 1 : hands[1] ? 2 : -1;
    } else if (hand == kHandFirst || hand == kHandSecond) {
        found = hands[hand - 1] ? hand : -1;
    }
    if (found < 0) {
        return boost::shared_ptr<VCarriable>();
    }
    if (usedHand) {
        *usedHand = found;
    }
    return hands[found - 1];
}

boost::shared_ptr<FixtureFloor> FixtureFloor::Install() {
    boost::shared_ptr<FixtureFloor> floor(new FixtureFloor);
    floor->player.reset(new FixturePlayer);
    floor->zones = ZoneController::Create(str());
    floor->zones->AddZone(str("avatar"));
    floor->zones->AddZone(str("customers"));
    // Published last, so whoever reaches the floor from here on finds a player and both zones.
    VShopFloor::Install(floor);
    return floor;
}

FixtureFloor::~FixtureFloor() {}

// Keys are lower case, so asking for "Oven" in "Station" looks for "oven/station"; entries put
// into `available` must be lower case too.
bool FixtureFloor::IsUpgradeAvailable(str name, str category) {
    name.downcase();
    category.downcase();
    return available.count(std::string(name.c_str()) + "/" + category.c_str()) != 0;
}

// The zone must already exist, as the lookup's result is used directly.
boost::shared_ptr<ZonePoint> FixtureFloor::AddPoint(const char* zone, const char* name, int x, int y) {
    return zones->FindZoneByName(str(zone))->AddPoint(TPoint(x, y), str(name), false, false);
}

void FixtureFloor::AddStation(boost::shared_ptr<VStation> station) {
    stations[station->GetName().c_str()] = station;
}

boost::shared_ptr<VStation> FixtureFloor::GetStationByName(const std::string& name) {
    // A find, not operator[], so a miss adds no empty station to the map.
    auto it = stations.find(name);
    return it == stations.end() ? boost::shared_ptr<VStation>() : it->second;
}

boost::shared_ptr<VStation> FixtureFloor::GetStationByNumber(int number) {
    // The number is padded to two digits: 3 looks up "station03".
    return GetStationByName(str::getFormatted("station%02i", number).c_str());
}

boost::shared_ptr<FixtureCustomer> FixtureFloor::Seat(boost::shared_ptr<VStation> table,
                                                      boost::shared_ptr<VChocolate> order) {
    boost::shared_ptr<FixtureCustomer> customer(new FixtureCustomer);
    // Set before attaching, so the table can already read the order. A customer the table refuses
    // is still recorded and returned.
    customer->order = order;
    if (table->AttachCustomer(customer)) {
        customer->station = table;
    }
    customers.push_back(customer);
    return customer;
}

// The lowest-numbered matching table wins, and at one table `a` is tried before `b`: a `b` that
// fits at "station01" beats an `a` that fits at "station02". Without a match the result is `a`, or
// `b` when `a` is empty.
boost::shared_ptr<VChocolate> FixtureFloor::FindOrderWithLayer(boost::shared_ptr<VChocolate> a,
                                                               boost::shared_ptr<VChocolate> b,
                                                               eChocolateLayer layer, int option) {
    orderQuestions.push_back(std::to_string(static_cast<int>(layer)) + "/" + std::to_string(option));
    for (int number = 1; number <= 6; ++number) {
        boost::shared_ptr<VStation> table = GetStationByNumber(number);
        if (!table || table->GetStationType() != kStationCustomerTable) {
            continue;
        }
        boost::shared_ptr<FixtureCustomer> customer =
            boost::dynamic_pointer_cast<FixtureCustomer>(table->GetCustomer());
        if (!customer || !customer->order) {
            continue;
        }
        if (a && customer->order->CompareWithLayer(a, layer, option)) {
            return a;
        }
        if (b && customer->order->CompareWithLayer(b, layer, option)) {
            return b;
        }
    }
    return a ? a : b;
}

bool FixtureFloor::Arrive(boost::shared_ptr<VStation> station) {
    if (player->queue.empty()) {
        return false;
    }
    boost::shared_ptr<ZonePoint> point = player->queue.front();
    // Popped before OnArrival, so the station sees the path without this point and may queue a new
    // walk.
    player->queue.pop_front();
    station->OnArrival(player, point);
    return true;
}

bool FixtureCustomer::ComplimentaryService(boost::shared_ptr<VObject> object) {
    if (!object || state < 1 || state > 3) {
        return false;
    }
    patience += 10.0f;
    treats.push_back(object);
    return true;
}

boost::shared_ptr<FixtureBubble> FixtureBubble::Make() {
    return (new FixtureBubble())->GetCast<FixtureBubble>();
}

// An empty icon is logged but not kept, so the log can show more adds than there are icons.
void FixtureBubble::AddOrder(boost::shared_ptr<VObject> icon, str state, bool available) {
    log.push_back(std::string("add ") + state.c_str() + (available ? " 1" : " 0"));
    if (icon) {
        icons.push_back(icon);
        AddChild(icon);
    }
}

void FixtureBubble::Clear() {
    log.push_back("clear");
    // The children go first, because `icons` is the record of what AddOrder attached.
    for (const boost::shared_ptr<VObject>& icon : icons) {
        RemoveChild(icon);
    }
    icons.clear();
}

void FixtureBubble::SetMood(int m) {
    log.push_back("mood " + std::to_string(m));
    mood = m;
}

boost::shared_ptr<VObject> FixtureFloor::CreateThoughtBubble() {
    boost::shared_ptr<FixtureBubble> bubble = FixtureBubble::Make();
    bubbles.push_back(bubble);
    return bubble;
}

// Recorded with or without a scene; objects added before `scene` is set are not put into it later.
void FixtureFloor::AddSceneObject(boost::shared_ptr<VSprite> object) {
    sceneObjects.push_back(object);
    if (scene) {
        scene->AddObject(object);
    }
}
