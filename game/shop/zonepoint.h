// ZonePoint: a named point of the walk graph, in shop pixels, with its
// connections (owned, newest first), its zone and the marks of the current
// search. A disabled point is never entered by a search.
#ifndef GK_GAME_SHOP_ZONEPOINT_H
#define GK_GAME_SHOP_ZONEPOINT_H

#include <cstdint>
#include <list>

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include "core/base/point.h"
#include "core/base/str.h"
#include "game/shop/zonepointconnection.h"

class Zone;

class ZonePoint : public boost::enable_shared_from_this<ZonePoint> {
public:
    // Not disabled, search marks reset.
    static boost::shared_ptr<ZonePoint> Create(TPoint position, str name, boost::shared_ptr<Zone> zone);
    virtual ~ZonePoint();

    boost::shared_ptr<ZonePoint> GetRef() { return shared_from_this(); }
    boost::shared_ptr<Zone> GetZone() const { return mZone.lock(); }

    // A new connection at the front of the list.
    void AddConnection(boost::shared_ptr<ZonePoint> target, double weight, bool temporary);
    void ClearConnections();
    // Not visited, not in the open list, cost -1, no predecessor.
    void ResetPathfinding();

    // Called on the destination point when a character arrives there.
    virtual void OnArrival();

    std::list<ZonePointConnection> mConnections;
    int32_t mX = 0;
    int32_t mY = 0;
    str mName;
    boost::weak_ptr<Zone> mZone;
    bool mDisabled = false;

    bool mVisited = false;
    bool mInOpenList = false;
    int32_t mCost = -1;  // -1: none yet
    boost::weak_ptr<ZonePoint> mPredecessor;

protected:
    ZonePoint(TPoint position, str name, boost::shared_ptr<Zone> zone);
};

#endif  // GK_GAME_SHOP_ZONEPOINT_H
