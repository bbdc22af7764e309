/*
 * Loads named zones of points from an XML file into one linked graph and answers route requests on
 * it. Loading goes zone by zone, then joins zones through cross-zone connections. A route request
 * resets the search marks kept on the points themselves, welds the two zones together if they
 * differ, searches outward from the start, and reads the route back from the goal through the
 * predecessor marks. The result sits in a single path list, which callers empty from the front and
 * the debug drawing reads, so a new request replaces whatever was left of the previous one.
 */
#include "game/shop/zonecontroller.h"

#include <algorithm>
#include <climits>

#include "core/files/xmlnode.h"
#include "core/render/renderer.h"
#include "core/render/vertexset.h"
#include "game/app/tsettings.h"
#include "game/shop/zone.h"
#include "game/shop/zonepoint.h"

namespace {

typedef boost::shared_ptr<ZonePoint> PointRef;

// A flag attribute counts as set when it converts to exactly 1; a value of 2 leaves it clear.
bool IsOne(const str& value) { return value.to_int() == 1; }

// The cost the search stores for a sum: truncated toward zero, and held at
// the largest cost where a very long walk would pass it.
int32_t StoredCost(double sum) {
    // NaN is the one value not equal to itself. It has to be caught here, because the comparison
    // below is false for it and the cast to an integer would be undefined.
    if (!(sum == sum)) {
        return INT32_MAX;
    }
    if (sum >= static_cast<double>(INT32_MAX)) {
        return INT32_MAX;
    }
    return static_cast<int32_t>(sum);
}

}  // namespace

// The debug setting is read once, so a later change to it takes effect only for a newly created
// controller.
ZoneController::ZoneController() : mDebug(TSettings::GetIntConfig(str("zones_debug"), 0) == 1) {}

ZoneController::~ZoneController() {}

boost::shared_ptr<ZoneController> ZoneController::Create(str file) {
    // Loading waits until the shared pointer owns the controller: AddZone hands each new zone a
    // reference from shared_from_this, which is not available inside the constructor.
    boost::shared_ptr<ZoneController> controller(new ZoneController());
    controller->InitializeZones(file);
    return controller;
}

void ZoneController::InitializeZones(str file) {
    mPath.clear();
    TXmlNode document;
    document.ParseFile(file.c_str());
    document.ResetChildren();
    str name;
    TXmlNode* top = nullptr;
    while (document.GetNextChild(&name, &top)) {
        name.downcase();
        if (!top || name != str("zonecontroller")) {
            continue;
        }
        top->ResetChildren();
        TXmlNode* child = nullptr;
        // The inner loop reuses the name variable, which is harmless because the outer call fills
        // it again. Only top-level names are lowercased; zone and crosszone must match exactly.
        while (top->GetNextChild(&name, &child)) {
            if (!child) {
                continue;
            }
            if (name == str("zone")) {
                LoadZone(child);
            } else if (name == str("crosszone")) {
                LoadCrossZone(child);
            }
        }
    }
}

void ZoneController::LoadZone(TXmlNode* node) {
    boost::shared_ptr<Zone> zone = AddZone(node->GetAttribute("name"));
    // On a reload AddZone returns the existing zone. Its old connections must go first, since
    // adding a connection never looks for an equal one and each reload would otherwise double
    // them.
    zone->ClearConnections();
    zone->ResetPathfinding();
    node->ResetChildren();
    str name;
    TXmlNode* child = nullptr;
    while (node->GetNextChild(&name, &child)) {
        if (!child) {
            continue;
        }
        if (name == str("point")) {
            const TPoint position(child->GetAttribute("x").to_int(), child->GetAttribute("y").to_int());
            zone->AddPoint(position, child->GetAttribute("name"), IsOne(child->GetAttribute("isentrance")),
                           IsOne(child->GetAttribute("isexit")));
        } else if (name == str("connection")) {
            zone->ConnectPoints(child->GetAttribute("first"), child->GetAttribute("second"), false);
        }
    }
}

void ZoneController::LoadCrossZone(TXmlNode* node) {
    node->ResetChildren();
    str name;
    TXmlNode* child = nullptr;
    while (node->GetNextChild(&name, &child)) {
        if (!child || name != str("connection")) {
            continue;
        }
        boost::shared_ptr<Zone> zone = FindZoneByName(child->GetAttribute("firstzone"));
        PointRef first = FindPointByName(child->GetAttribute("firstzone"), child->GetAttribute("firstnode"));
        PointRef second =
            FindPointByName(child->GetAttribute("secondzone"), child->GetAttribute("secondnode"));
        // The first zone only serves to make the call. Passing false marks the connection as
        // permanent, so UnweldZones leaves it in place after a search.
        if (zone && first && second) {
            zone->ConnectPoints(first, second, false);
        }
    }
}

boost::shared_ptr<Zone> ZoneController::AddZone(str name) {
    boost::shared_ptr<Zone> zone = FindZoneByName(name);
    if (!zone) {
        zone = Zone::Create(name, GetRef());
        mZones.push_front(zone);
    }
    return zone;
}

boost::shared_ptr<Zone> ZoneController::FindZoneByName(str name) const {
    for (const boost::shared_ptr<Zone>& zone : mZones) {
        if (zone->mName == name) {
            return zone;
        }
    }
    return boost::shared_ptr<Zone>();
}

boost::shared_ptr<ZonePoint> ZoneController::FindPointByName(str zone, str point) const {
    boost::shared_ptr<Zone> found = FindZoneByName(zone);
    return found ? found->FindPointByName(point) : PointRef();
}

void ZoneController::DisablePoint(str zone, str point, bool disabled) {
    if (PointRef found = FindPointByName(zone, point)) {
        found->mDisabled = disabled;
    }
}

void ZoneController::AddPath(boost::shared_ptr<ZonePoint> start, boost::shared_ptr<ZonePoint> goal) {
    mPath.clear();
    if (!goal) {
        return;
    }
    if (!start) {
        // The goal goes in twice, so this path has the same ending as a searched one.
        mPath.push_back(goal);
        mPath.push_back(goal);
        return;
    }
    boost::shared_ptr<Zone> startZone = start->GetZone();
    boost::shared_ptr<Zone> goalZone = goal->GetZone();
    std::size_t points = 0;
    for (const boost::shared_ptr<Zone>& zone : mZones) {
        // All zones are reset, not just the two involved, because permanent cross-zone connections
        // can lead the search through a third. A visited mark left from the previous request would
        // close that point to this one.
        zone->ResetPathfinding();
        points += zone->mPoints.size();
    }
    const bool welded = startZone && goalZone && startZone != goalZone;
    if (welded) {
        WeldZones(startZone, goalZone);
    }

    Search(start);

    // This copy stays at the back while the walk below puts the goal in again at the front. For a
    // route A, B, C the list grows from C to C C, B C C and finally A B C C. An unreached goal has
    // no predecessor, so the walk stops after one step with C C.
    mPath.push_back(goal);
    // Predecessors form a tree rooted at the start, so the walk ends there or
    // at a point without one; the bound only guards against marks left by a
    // point that belongs to no zone of this controller.
    PointRef point = goal;
    for (std::size_t steps = 0; point && steps <= points + 1; ++steps) {
        mPath.push_front(point);
        if (point == start) {
            break;
        }
        point = point->mPredecessor.lock();
    }

    if (welded) {
        // The predecessor marks, not the connections, hold the route, and the walk has already
        // read them. Removing the temporary connections keeps them out of later searches between
        // other zones.
        UnweldZones(startZone, goalZone);
    }
}

// This is Dijkstra's algorithm without an early stop: it runs until no reachable point is left
// unvisited, whatever the goal. The marks must have been reset beforehand. Weights are distances
// and so not negative, which means a visited point cannot be improved later and can be skipped.
void ZoneController::Search(boost::shared_ptr<ZonePoint> start) {
    std::list<PointRef> open;
    PointRef current = start;
    current->mCost = 0;
    current->mVisited = true;
    while (current) {
        for (const ZonePointConnection& connection : current->mConnections) {
            PointRef target = connection.GetTarget();
            if (!target || target->mDisabled || target->mVisited) {
                continue;
            }
            if (!target->mInOpenList) {
                open.push_front(target);
                target->mInOpenList = true;
            }
            const double sum = static_cast<double>(current->mCost) + connection.mWeight;
            // A cost of -1 means not reached yet. Otherwise the new sum must be strictly below the
            // stored whole number: reaching a point at 14.14 stores 14, after which a sum of 13.9
            // replaces it and 14.0 does not.
            if (target->mCost == -1 || static_cast<double>(target->mCost) > sum) {
                target->mCost = StoredCost(sum);
                target->mPredecessor = current;
            }
        }
        current->mVisited = true;
        PointRef next;
        for (const PointRef& candidate : open) {
            // Points are not taken out of the open list when visited, so they are passed over
            // here. Among equal costs the first in the list wins, which is the one added last.
            if (candidate->mVisited) {
                continue;
            }
            if (!next || candidate->mCost < next->mCost) {
                next = candidate;
            }
        }
        current = next;
    }
}

boost::shared_ptr<ZonePoint> ZoneController::GetNextPoint() {
    if (mPath.empty()) {
        return PointRef();
    }
    PointRef front = mPath.front();
    mPath.pop_front();
    return front;
}

bool ZoneController::ExistsInPath(boost::shared_ptr<ZonePoint> point) const {
    return std::find(mPath.begin(), mPath.end(), point) != mPath.end();
}

void ZoneController::WeldZones(boost::shared_ptr<Zone> a, boost::shared_ptr<Zone> b) {
    if (!a || !b) {
        return;
    }
    for (const PointRef& exit : a->mExits) {
        // Each pair is connected in both directions: 2 exits and 3 entrances give 6 pairs and 12
        // temporary connections.
        for (const PointRef& entrance : b->mEntrances) {
            a->ConnectPoints(exit, entrance, true);
        }
    }
}

void ZoneController::UnweldZones(boost::shared_ptr<Zone> a, boost::shared_ptr<Zone> b) {
    for (const boost::shared_ptr<Zone>& zone : {a, b}) {
        if (!zone) {
            continue;
        }
        for (const PointRef& point : zone->mPoints) {
            // Both zones are swept because each weld left one half on either side. Permanent
            // connections and temporary ones within the same zone stay.
            point->mConnections.remove_if([&zone](const ZonePointConnection& connection) {
                if (!connection.mTemporary) {
                    return false;
                }
                PointRef target = connection.GetTarget();
                return target && target->GetZone() != zone;
            });
        }
    }
}

const TColor ZoneController::mNormalPointColor(1.0f, 0.0f, 0.0f, 0.75f);
const TColor ZoneController::mHighlightPointColor(0.0f, 1.0f, 0.0f, 0.75f);
const TColor ZoneController::mNormalConnectionColor(1.0f, 0.0f, 0.0f, 0.75f);
const TColor ZoneController::mHighlightConnectionColor(0.0f, 1.0f, 0.0f, 0.75f);

void ZoneController::Draw() {
    if (!mDebug) {
        return;
    }
    for (const boost::shared_ptr<Zone>& zone : mZones) {
        for (const PointRef& point : zone->mPoints) {
            if (point->mDisabled) {
                continue;
            }
            DrawPoint(*point, ExistsInPath(point));
        }
    }
    std::list<PointRef>::const_iterator later = mPath.begin();
    if (later == mPath.end()) {
        return;
    }
    // Visits neighbouring pairs of the path; the empty case has returned above because the end
    // iterator must not be advanced. A path A B B gives the pairs A-B and B-B, and the second
    // draws nothing unless B is connected to itself.
    for (std::list<PointRef>::const_iterator earlier = later++; later != mPath.end(); earlier = later++) {
        for (const ZonePointConnection& connection : (*earlier)->mConnections) {
            PointRef target = connection.GetTarget();
            if (target && target == *later && !target->mDisabled) {
                DrawConnection(**earlier, *target, mHighlightConnectionColor);
            }
        }
    }
}

void ZoneController::DrawPoint(const ZonePoint& point, bool highlight) const {
    // The square from (x - 5, y - 5) to (x + 5, y + 5), cut at the screen's
    // top and left edges.
    const int left = std::max(point.mX - 5, 0);
    const int top = std::max(point.mY - 5, 0);
    const int right = point.mX + 5;
    const int bottom = point.mY + 5;
    // A square wholly beyond the top or left edge is skipped, as its negative corner would wrap to
    // a huge unsigned value. A point at (3, 40) gives 0, 35, 8, 45; one at x = -5 has its right
    // edge at 0 and is not filled.
    if (right > 0 && bottom > 0) {
        TRenderer::GetInstance()->FillRect(
            TURect(static_cast<unsigned>(left), static_cast<unsigned>(top), static_cast<unsigned>(right),
                   static_cast<unsigned>(bottom)),
            highlight ? mHighlightPointColor : mNormalPointColor);
    }
    if (highlight) {
        return;
    }
    for (const ZonePointConnection& connection : point.mConnections) {
        PointRef target = connection.GetTarget();
        if (target && !target->mDisabled) {
            DrawConnection(point, *target, mNormalConnectionColor);
        }
    }
}

void ZoneController::DrawConnection(const ZonePoint& from, const ZonePoint& to, const TColor& colour) {
    TTransformedLitVert line[2];
    line[0].position = TVec3(static_cast<float>(from.mX), static_cast<float>(from.mY), 0.0f);
    line[1].position = TVec3(static_cast<float>(to.mX), static_cast<float>(to.mY), 0.0f);
    line[0].diffuse = TColor32(colour);
    line[1].diffuse = TColor32(colour);
    TBegin2d scope;
    TRenderer* renderer = TRenderer::GetInstance();
    // An empty texture is set first so that one left from earlier drawing does not apply to the
    // line.
    renderer->SetTexture(boost::shared_ptr<TTexture>());
    renderer->SetBlendMode(TRenderer::kBlendNormal);
    TVertexSet set(line, 2);
    renderer->DrawVertices(TRenderer::kDrawLines, set);
}
