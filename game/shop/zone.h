// Zone: a named group of walk-graph points (newest first) with its entrances
// and exits, which a search joins to another zone for its duration.
#ifndef GK_GAME_SHOP_ZONE_H
#define GK_GAME_SHOP_ZONE_H

#include <list>

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include "core/base/point.h"
#include "core/base/str.h"

class ZoneController;
class ZonePoint;

class Zone : public boost::enable_shared_from_this<Zone> {
public:
    static boost::shared_ptr<Zone> Create(str name, boost::shared_ptr<ZoneController> owner);

    boost::shared_ptr<Zone> GetRef() { return shared_from_this(); }
    boost::shared_ptr<ZoneController> GetController() const { return mController.lock(); }

    // A new name makes a point at the front of the points (and of the
    // entrance and exit lists for the flags set). A known name keeps its
    // object and disabled flag: its marks are reset, it moves, and it joins
    // (at the back) or leaves the entrance and exit lists as the flags say.
    boost::shared_ptr<ZonePoint> AddPoint(TPoint position, str name, bool isEntrance, bool isExit);
    // Exact name; null when absent.
    boost::shared_ptr<ZonePoint> FindPointByName(str name) const;

    // A connection to b at the front of a's list, then one to a at the front
    // of b's, weighted by their distance. Null points are ignored.
    void ConnectPoints(boost::shared_ptr<ZonePoint> a, boost::shared_ptr<ZonePoint> b, bool temporary);
    // The same for two points of this zone; nothing unless both are found.
    void ConnectPoints(str a, str b, bool temporary);
    // The Euclidean distance of the two points.
    static double GetPointDistance(boost::shared_ptr<ZonePoint> a, boost::shared_ptr<ZonePoint> b);

    void ResetPathfinding();
    void ClearConnections();

    std::list<boost::shared_ptr<ZonePoint>> mPoints;
    std::list<boost::shared_ptr<ZonePoint>> mEntrances;
    std::list<boost::shared_ptr<ZonePoint>> mExits;
    str mName;
    boost::weak_ptr<ZoneController> mController;

private:
    Zone(str name, boost::shared_ptr<ZoneController> owner);
};

#endif  // GK_GAME_SHOP_ZONE_H
