#include "game/shop/zone.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "game/shop/zonecontroller.h"
#include "game/shop/zonepoint.h"

namespace {

typedef std::list<boost::shared_ptr<ZonePoint>> PointList;

bool Contains(const PointList& list, const boost::shared_ptr<ZonePoint>& point) {
    return std::find(list.begin(), list.end(), point) != list.end();
}

// Brings a point's membership of an entrance or exit list in line with its
// flag: a set flag adds it at the back when it is missing, a clear one
// removes it.
void Align(PointList* list, const boost::shared_ptr<ZonePoint>& point, bool member) {
    if (member) {
        if (!Contains(*list, point)) {
            list->push_back(point);
        }
    } else {
        list->remove(point);
    }
}

}  // namespace

Zone::Zone(str name, boost::shared_ptr<ZoneController> owner) : mName(name), mController(owner) {}

boost::shared_ptr<Zone> Zone::Create(str name, boost::shared_ptr<ZoneController> owner) {
    return boost::shared_ptr<Zone>(new Zone(name, owner));
}

boost::shared_ptr<ZonePoint> Zone::AddPoint(TPoint position, str name, bool isEntrance, bool isExit) {
    boost::shared_ptr<ZonePoint> point = FindPointByName(name);
    if (point) {
        point->ResetPathfinding();
        point->mX = position.x;
        point->mY = position.y;
        Align(&mEntrances, point, isEntrance);
        Align(&mExits, point, isExit);
        return point;
    }
    point = ZonePoint::Create(position, name, GetRef());
    mPoints.push_front(point);
    if (isEntrance) {
        mEntrances.push_front(point);
    }
    if (isExit) {
        mExits.push_front(point);
    }
    return point;
}

boost::shared_ptr<ZonePoint> Zone::FindPointByName(str name) const {
    for (const boost::shared_ptr<ZonePoint>& point : mPoints) {
        if (point->mName == name) {
            return point;
        }
    }
    return boost::shared_ptr<ZonePoint>();
}

void Zone::ConnectPoints(boost::shared_ptr<ZonePoint> a, boost::shared_ptr<ZonePoint> b, bool temporary) {
    if (!a || !b) {
        return;
    }
    const double weight = GetPointDistance(a, b);
    a->AddConnection(b, weight, temporary);
    b->AddConnection(a, weight, temporary);
}

void Zone::ConnectPoints(str a, str b, bool temporary) {
    boost::shared_ptr<ZonePoint> first = FindPointByName(a);
    boost::shared_ptr<ZonePoint> second = FindPointByName(b);
    if (first && second) {
        ConnectPoints(first, second, temporary);
    }
}

double Zone::GetPointDistance(boost::shared_ptr<ZonePoint> a, boost::shared_ptr<ZonePoint> b) {
    if (!a || !b) {
        return 0.0;
    }
    // Unsigned 64-bit squares of the differences: far-apart points overflow
    // neither a 32-bit square nor a signed 64-bit one (a difference reaches
    // 2^32 - 1); the sum is taken as a double.
    const uint64_t dx = static_cast<uint64_t>(std::llabs(static_cast<int64_t>(b->mX) - a->mX));
    const uint64_t dy = static_cast<uint64_t>(std::llabs(static_cast<int64_t>(b->mY) - a->mY));
    return std::sqrt(static_cast<double>(dx * dx) + static_cast<double>(dy * dy));
}

void Zone::ResetPathfinding() {
    for (const boost::shared_ptr<ZonePoint>& point : mPoints) {
        point->ResetPathfinding();
    }
}

void Zone::ClearConnections() {
    for (const boost::shared_ptr<ZonePoint>& point : mPoints) {
        point->ClearConnections();
    }
}
