// ZoneController: the walk graph of the shop floor, read from
// "zones/zones.xml", with its one path (shared by everything that walks the
// graph) and the shortest-path search that fills it.
//
// The file: top-level elements "zonecontroller" (any letter case); in them,
// in document order, `zone` elements (attribute "name"; children `point`
// with "name", "x", "y", "isentrance", "isexit", and `connection` with
// "first" and "second") and `crosszone` elements (children `connection`
// with "firstzone", "firstnode", "secondzone", "secondnode"). A zone element
// first clears every connection of its points, so files list the zones
// before the cross-zone connections, and each zone its points before the
// connections that name them.
#ifndef GK_GAME_SHOP_ZONECONTROLLER_H
#define GK_GAME_SHOP_ZONECONTROLLER_H

#include <list>

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

#include "core/base/color.h"
#include "core/base/str.h"

class TXmlNode;
class Zone;
class ZonePoint;

class ZoneController : public boost::enable_shared_from_this<ZoneController> {
public:
    // Reads the debug flag (configuration "zones_debug" equal to 1) and loads
    // the file.
    static boost::shared_ptr<ZoneController> Create(str file);
    virtual ~ZoneController();

    boost::shared_ptr<ZoneController> GetRef() { return shared_from_this(); }

    // Empties the path and loads the file into the graph. A reload keeps the
    // zone and point objects and their disabled flags, moves the points and
    // rebuilds every connection. A file that does not open or parse leaves
    // the graph as it was.
    void InitializeZones(str file);

    // The zone of that name, made at the front of the list when absent.
    boost::shared_ptr<Zone> AddZone(str name);
    // Exact names; null when not found.
    boost::shared_ptr<Zone> FindZoneByName(str name) const;
    boost::shared_ptr<ZonePoint> FindPointByName(str zone, str point) const;
    // Sets the point's disabled flag; unknown names do nothing.
    void DisablePoint(str zone, str point, bool disabled);

    // Replaces the path with the shortest one from start to goal: [start,
    // ..., goal, goal]; [goal, goal] when the goal cannot be reached (or
    // there is no start); empty without a goal. Points of another zone are
    // reached through the start zone's exits and the goal zone's entrances,
    // joined for this call only.
    void AddPath(boost::shared_ptr<ZonePoint> start, boost::shared_ptr<ZonePoint> goal);
    // Takes the front of the path off and returns it; null when empty.
    boost::shared_ptr<ZonePoint> GetNextPoint();
    bool IsPathEmpty() const { return mPath.empty(); }
    // By identity.
    bool ExistsInPath(boost::shared_ptr<ZonePoint> point) const;

    // Temporary connections from every exit of a to every entrance of b;
    // and the removal of every temporary connection of a's and then b's
    // points that leads into another zone.
    void WeldZones(boost::shared_ptr<Zone> a, boost::shared_ptr<Zone> b);
    void UnweldZones(boost::shared_ptr<Zone> a, boost::shared_ptr<Zone> b);

    bool IsDebug() const { return mDebug; }

    // The debug overlay, drawn by the shop screen after its scene; nothing
    // unless the debug flag is set. Every point that is not disabled is a
    // 10 x 10 square, in the highlight colour when it is on the path; a point
    // off the path draws its connections in the normal colour; then each
    // step of the path draws the connections that make it in the highlight
    // colour. Connections to points that are gone or disabled are not drawn.
    virtual void Draw();

    static const TColor mNormalPointColor;          // (1, 0, 0, 0.75)
    static const TColor mHighlightPointColor;       // (0, 1, 0, 0.75)
    static const TColor mNormalConnectionColor;     // (1, 0, 0, 0.75)
    static const TColor mHighlightConnectionColor;  // (0, 1, 0, 0.75)

    std::list<boost::shared_ptr<Zone>> mZones;      // newest first
    std::list<boost::shared_ptr<ZonePoint>> mPath;  // front: the next point

protected:
    ZoneController();

private:
    void LoadZone(TXmlNode* node);
    void LoadCrossZone(TXmlNode* node);
    void Search(boost::shared_ptr<ZonePoint> start);
    void DrawPoint(const ZonePoint& point, bool highlight) const;
    static void DrawConnection(const ZonePoint& from, const ZonePoint& to, const TColor& colour);

    bool mDebug;
};

#endif  // GK_GAME_SHOP_ZONECONTROLLER_H
