// ZonePointConnection: one weighted, directed half of a two-way connection
// of the walk graph, owned by its source point.
#ifndef GK_GAME_SHOP_ZONEPOINTCONNECTION_H
#define GK_GAME_SHOP_ZONEPOINTCONNECTION_H

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

class ZonePoint;

class ZonePointConnection {
public:
    ZonePointConnection(boost::shared_ptr<ZonePoint> target, double weight, bool temporary);

    boost::shared_ptr<ZonePoint> GetTarget() const { return mTarget.lock(); }

    boost::weak_ptr<ZonePoint> mTarget;
    double mWeight;   // the distance between the two points when connected
    bool mTemporary;  // made by welding two zones for one search
};

#endif  // GK_GAME_SHOP_ZONEPOINTCONNECTION_H
