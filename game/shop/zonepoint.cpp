/*
 * Stores a graph point's connections and the marks a search leaves on it, which must be reset
 * before the next search.
 */
#include "game/shop/zonepoint.h"

#include "game/shop/zone.h"

ZonePoint::ZonePoint(TPoint position, str name, boost::shared_ptr<Zone> zone)
    : mX(position.x), mY(position.y), mName(name), mZone(zone) {}

ZonePoint::~ZonePoint() {}

boost::shared_ptr<ZonePoint> ZonePoint::Create(TPoint position, str name, boost::shared_ptr<Zone> zone) {
    return boost::shared_ptr<ZonePoint>(new ZonePoint(position, name, zone));
}

void ZonePoint::AddConnection(boost::shared_ptr<ZonePoint> target, double weight, bool temporary) {
    mConnections.push_front(ZonePointConnection(target, weight, temporary));
}

void ZonePoint::ClearConnections() { mConnections.clear(); }

void ZonePoint::ResetPathfinding() {
    mVisited = false;
    mInOpenList = false;
    // Search costs start at 0 and never fall below it, so -1 cannot be mistaken for a real one.
    mCost = -1;
    mPredecessor.reset();
}

void ZonePoint::OnArrival() {}
