// The walk graph: loading and reloading "zones/zones.xml", and the search
// with its cost and tie rules, welding across zones, disabled points and
// unreachable goals.
#include "game/shop/zonecontroller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/platform/platform.h"
#include "game/shop/zone.h"
#include "game/shop/zonepoint.h"
#include "gklib/support/datatree.h"

namespace {

// Two kinds of graph feed the same checks. HandGraph builds one zone in code, where Link sets
// exact weights, while ZoneFile writes an XML text and loads it, so weights there come from the
// points' coordinates. Each search runs through AddPath, which leaves its result in the
// controller's mPath and its marks, mCost and mPredecessor, on the points. The tests read both,
// mostly as lists of names. Those lists end with the goal twice, and a lone doubled goal means
// that no way was found.
typedef boost::shared_ptr<ZonePoint> PointRef;

// Reads the path front to back without consuming it, unlike GetNextPoint. Each entry is
// dereferenced, so a null point in the path would crash here rather than fail a check.
std::vector<std::string> PathNames(const ZoneController& controller) {
    std::vector<std::string> names;
    for (const PointRef& point : controller.mPath) names.push_back(point->mName.c_str());
    return names;
}

// Keeps the order of the list, because the tests check where a new point is inserted and not only
// that it is present.
std::vector<std::string> Names(const std::list<PointRef>& points) {
    std::vector<std::string> names;
    for (const PointRef& point : points) names.push_back(point->mName.c_str());
    return names;
}

// Walks the connections of every point in every zone and adds each flag as 0 or 1. It counts
// halves, so a two-way weld left behind would add 2.
int Temporaries(const ZoneController& controller) {
    int count = 0;
    for (const auto& zone : controller.mZones) {
        for (const PointRef& point : zone->mPoints) {
            for (const ZonePointConnection& connection : point->mConnections) count += connection.mTemporary;
        }
    }
    return count;
}

// The test texts quote attributes with ' for readability; the parser reads ".
std::string Quoted(std::string xml) {
    // Replaces each apostrophe in the text, not only those around attributes, so a test text can't
    // hold one inside a name.
    std::replace(xml.begin(), xml.end(), '\'', '"');
    return xml;
}

// Both halves of a connection with a chosen weight.
void Link(const PointRef& a, const PointRef& b, double weight) {
    // A connection is stored as one half at each end, and the search follows the halves of the
    // point it stands on. Leaving out the second call would make the way one-directional. The
    // order of Link calls matters too, since it sets the order in which a point's connections are
    // searched.
    a->AddConnection(b, weight, false);
    b->AddConnection(a, weight, false);
}

// A controller with one zone "z" built by hand, for exact weights.
class HandGraph : public ::testing::Test {
protected:
    // Assigns both members anew, so a test can call it again in mid-run to get an empty graph
    // without marks or connections from the last one.
    void SetUp() override {
        controller = ZoneController::Create(str());
        zone = controller->AddZone(str("z"));
    }
    // All points share the origin, where a weight taken from distance would be 0. Tests therefore
    // connect them with Link and a weight of their own.
    PointRef Point(const char* name) { return zone->AddPoint(TPoint(0, 0), str(name), false, false); }

    boost::shared_ptr<ZoneController> controller;
    boost::shared_ptr<Zone> zone;
};

TEST_F(HandGraph, AStoredCostIsReplacedOnlyByAStrictlyCheaperWay) {
    // N is first reached from S at 15; A (cost 10) offers 15.4 and keeps it.
    PointRef s = Point("S"), a = Point("A"), n = Point("N");
    Link(s, a, 10.0);
    Link(s, n, 15.0);
    Link(a, n, 5.4);
    controller->AddPath(s, n);
    EXPECT_EQ(PathNames(*controller), (std::vector<std::string>{"S", "N", "N"}));
    // The offer through A is 10 + 5.4 = 15.4. Even cut to 15 it would only tie with the stored
    // cost, and a tie replaces nothing.
    EXPECT_EQ(n->mCost, 15);
    EXPECT_EQ(n->mPredecessor.lock(), s);

    // B (cost 9) offers 14.6: N takes B and the truncated cost 14.
    PointRef b = Point("B");
    Link(s, b, 9.0);
    Link(b, n, 5.6);
    controller->AddPath(s, n);
    EXPECT_EQ(PathNames(*controller), (std::vector<std::string>{"S", "B", "N", "N"}));
    // 9 + 5.6 = 14.6 is below the stored 15, so it wins, and the fraction is dropped when it is
    // stored.
    EXPECT_EQ(n->mCost, 14);
    EXPECT_EQ(n->mPredecessor.lock(), b);
    EXPECT_EQ(a->mCost, 10) << "the search covers everything reachable";
}

TEST_F(HandGraph, OfEqualCostsTheNewestInTheOpenListGoesFirstAndTiesKeepThePredecessor) {
    // S's connections are searched newest first, and each newly met point
    // goes to the front of the open list: the point linked to S first is
    // expanded first, and G keeps it as its predecessor.
    const struct {
        // Chooses which of P and Q is linked to S first; via names the point the path must then
        // pass through.
        bool pFirst;
        const char* via;
    } cases[] = {{true, "P"}, {false, "Q"}};
    for (const auto& c : cases) {
        // Each case needs a fresh graph, because links from the first case would change the order
        // in the second.
        SetUp();
        PointRef s = Point("S"), p = Point("P"), q = Point("Q"), g = Point("G");
        // With pFirst set, S holds [Q, P]. Q is met first and P is then put in front of it, so the
        // open list is [P, Q]. P gives G the cost 5 + 5 = 10, and Q's equal offer comes too late.
        Link(s, c.pFirst ? p : q, 5.0);
        Link(s, c.pFirst ? q : p, 5.0);
        // These two links are made in the same order in both cases, which leaves the order at S as
        // the only difference.
        Link(p, g, 5.0);
        Link(q, g, 5.0);
        controller->AddPath(s, g);
        EXPECT_EQ(PathNames(*controller), (std::vector<std::string>{"S", c.via, "G", "G"})) << c.via;
        EXPECT_EQ(g->mCost, 10);
    }
}

TEST_F(HandGraph, DisabledPointsAreNeverEnteredButADisabledStartIsUsed) {
    PointRef s = Point("S"), m = Point("M"), d = Point("D"), g = Point("G");
    Link(s, m, 1.0);
    Link(m, g, 1.0);
    Link(s, d, 5.0);
    Link(d, g, 5.0);
    // The way through M costs 2 and the one through D costs 10, so D can be chosen only when M is
    // shut out.
    controller->DisablePoint(str("z"), str("M"), true);
    controller->AddPath(s, g);
    EXPECT_EQ(PathNames(*controller), (std::vector<std::string>{"S", "D", "G", "G"}));

    controller->DisablePoint(str("z"), str("M"), false);
    // S stays disabled from here to the end of the test, which the last check relies on.
    controller->DisablePoint(str("z"), str("S"), true);
    controller->AddPath(s, g);
    EXPECT_EQ(PathNames(*controller), (std::vector<std::string>{"S", "M", "G", "G"}));

    controller->DisablePoint(str("z"), str("G"), true);
    controller->AddPath(s, g);
    EXPECT_EQ(PathNames(*controller), (std::vector<std::string>{"G", "G"}))
        << "a disabled goal is unreachable";

    // S is disabled at this point and the call passes false, so a lookup that ignored the unknown
    // zone name would enable S and fail the check below.
    controller->DisablePoint(str("nowhere"), str("S"), false);
    controller->DisablePoint(str("z"), str("nothing"), false);
    EXPECT_TRUE(s->mDisabled) << "unknown names change nothing";
}

TEST_F(HandGraph, PathShapesAndTheirConsumption) {
    PointRef s = Point("S"), g = Point("G"), island = Point("I");
    Link(s, g, 3.0);

    controller->AddPath(s, s);
    EXPECT_EQ(PathNames(*controller), (std::vector<std::string>{"S", "S"}));
    controller->AddPath(s, island);
    // An unreachable goal does not give an empty path: the goal itself is entered twice, so a
    // walker goes straight to it.
    EXPECT_EQ(PathNames(*controller), (std::vector<std::string>{"I", "I"}));
    controller->AddPath(PointRef(), g);
    EXPECT_EQ(PathNames(*controller), (std::vector<std::string>{"G", "G"}))
        << "no start: straight to the goal";
    // The path still holds G, G from the call before, so an empty result also shows that AddPath
    // drops the old path.
    controller->AddPath(s, PointRef());
    EXPECT_TRUE(controller->IsPathEmpty()) << "no goal: nowhere to go";

    controller->AddPath(s, g);
    EXPECT_TRUE(controller->ExistsInPath(s));
    EXPECT_FALSE(controller->ExistsInPath(island));
    EXPECT_FALSE(controller->ExistsInPath(PointRef()));
    // The path is [S, G, G] and each call takes the front entry. The doubled goal is therefore
    // handed out twice before the path is empty, and after that the result is a null pointer.
    EXPECT_EQ(controller->GetNextPoint(), s);
    EXPECT_FALSE(controller->ExistsInPath(s));
    EXPECT_EQ(controller->GetNextPoint(), g);
    EXPECT_EQ(controller->GetNextPoint(), g);
    EXPECT_TRUE(controller->IsPathEmpty());
    EXPECT_EQ(controller->GetNextPoint(), PointRef());
}

TEST_F(HandGraph, FarApartPointsWeighWithoutOverflow) {
    // Each coordinate fits in 32 bits, but the difference between west and east is 4,000,000,000,
    // above the limit of 2,147,483,647. The subtraction must be done in a wider type.
    PointRef west = zone->AddPoint(TPoint(-2000000000, 0), str("W"), false, false);
    PointRef east = zone->AddPoint(TPoint(2000000000, 0), str("E"), false, false);
    PointRef north = zone->AddPoint(TPoint(2000000000, 2000000000), str("N"), false, false);
    EXPECT_DOUBLE_EQ(Zone::GetPointDistance(west, east), 4e9);
    EXPECT_DOUBLE_EQ(Zone::GetPointDistance(east, north), 2e9);
    zone->ConnectPoints(west, east, false);
    zone->ConnectPoints(east, north, false);
    controller->AddPath(west, north);
    EXPECT_EQ(PathNames(*controller), (std::vector<std::string>{"W", "E", "N", "N"}));
    // The true sum is 4e9 + 2e9 = 6e9. A cost that wrapped round could turn negative and look
    // cheaper than any real way; held at the maximum, the point still counts as reached and the
    // path is complete.
    EXPECT_EQ(north->mCost, INT32_MAX) << "a cost past the range is held at its end";
}

TEST(ZoneControllerDebug, TheOverlayIsOnForZonesDebugOneOnly) {
    const struct {
        const char* value;
        // The expected values fit a number compared with 1 rather than a comparison of texts: a
        // leading blank is accepted, while 2 does not count as on.
        bool debug;
    } cases[] = {{"1", true}, {"0", false}, {"2", false}, {"", false}, {"yes", false}, {" 1", true}};
    for (const auto& c : cases) {
        TPlatform::SetConfig(str("zones_debug"), str(c.value));
        EXPECT_EQ(ZoneController::Create(str())->IsDebug(), c.debug) << '"' << c.value << '"';
    }
    // The setting is static and outlives the test, so it is put back for the tests that run after
    // this one.
    TPlatform::SetConfig(str("zones_debug"), str());
}

// Graphs read from "zones/zones.xml".
class ZoneFile : public ::testing::Test {
protected:
    // The first call creates the controller and later calls reload into the same one, which is
    // what lets a test compare objects from before and after a reload.
    void Load(const std::string& xml) {
        tree.Write("assets/zones/zones.xml", Quoted(xml));
        tree.Scan();
        if (controller) {
            controller->InitializeZones(str("zones/zones.xml"));
        } else {
            controller = ZoneController::Create(str("zones/zones.xml"));
        }
    }
    // Gives a null pointer for an unknown zone or point, so a test that dereferences the result
    // directly relies on the name being in its text.
    PointRef Find(const char* zone, const char* point) {
        return controller->FindPointByName(str(zone), str(point));
    }

    TestDataTree tree;
    boost::shared_ptr<ZoneController> controller;
};

// The coordinates give round weights: a to b and b to c are 50 (30 and 40 across), a to c is 60,
// door to till is 50. Mixed in are entries that must make nothing: an unknown node, an unknown
// zone, an unknown crosszone child, a capitalised Zone and a zone under another root.
const char kShop[] =
    "<ZoneController>"
    "<zone name='floor'>"
    "<point name='a' x='0' y='0'/><point name='b' x='30' y='40'/><point name='c' x='60' y='0' isexit='1'/>"
    "<connection first='a' second='b'/><connection first='b' second='c'/><connection first='a' second='c'/>"
    "</zone>"
    "<zone name='avatar'>"
    "<point name='door' x='100' y='0' isentrance='1'/><point name='till' x='100' y='50'/>"
    "<point name='side' x='90' y='90' isentrance='1'/>"
    "<connection first='door' second='till'/>"
    "</zone>"
    "<crosszone><connection firstzone='floor' firstnode='b' secondzone='avatar' secondnode='side'/>"
    "<connection firstzone='floor' firstnode='b' secondzone='avatar' secondnode='nothing'/>"
    "<connection firstzone='none' firstnode='b' secondzone='avatar' secondnode='side'/>"
    "<link firstzone='floor' firstnode='a' secondzone='avatar' secondnode='till'/></crosszone>"
    "<Zone name='ignored'><point name='x'/></Zone>"
    "</ZoneController>"
    "<other><zone name='outside'/></other>";

TEST_F(ZoneFile, LoadsZonesPointsAndConnections) {
    Load(kShop);
    ASSERT_NE(controller, nullptr);
    EXPECT_FALSE(controller->IsDebug());
    ASSERT_EQ(controller->mZones.size(), 2u) << "only `zone` children of zonecontroller elements";
    EXPECT_STREQ(controller->mZones.front()->mName.c_str(), "avatar") << "new zones go to the front";
    boost::shared_ptr<Zone> floor = controller->FindZoneByName(str("floor"));
    ASSERT_NE(floor, nullptr);
    // Zone names are matched with their case.
    EXPECT_EQ(controller->FindZoneByName(str("Floor")), nullptr);
    EXPECT_EQ(Names(floor->mPoints), (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(Names(floor->mExits), (std::vector<std::string>{"c"}));
    EXPECT_EQ(Names(controller->FindZoneByName(str("avatar"))->mEntrances),
              (std::vector<std::string>{"side", "door"}));

    PointRef b = Find("floor", "b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->mX, 30);
    EXPECT_EQ(b->mY, 40);
    EXPECT_EQ(b->GetZone(), floor);
    std::vector<std::string> targets;
    for (const ZonePointConnection& connection : b->mConnections) {
        targets.push_back(connection.GetTarget()->mName.c_str());
        EXPECT_FALSE(connection.mTemporary);
    }
    EXPECT_EQ(targets, (std::vector<std::string>{"side", "c", "a"}))
        << "newest first, the cross-zone one too";
    // New connections go to the front, so the last one is the first in the text, a to b: the root
    // of 30² + 40² is 50.
    EXPECT_DOUBLE_EQ(b->mConnections.back().mWeight, 50.0);
    EXPECT_EQ(Find("floor", "nothing"), nullptr);
    EXPECT_EQ(Find("nothing", "b"), nullptr);
    EXPECT_EQ(Find("avatar", "till")->mConnections.size(), 1u) << "an unknown crosszone child makes nothing";
}

TEST_F(ZoneFile, AnotherZoneIsReachedThroughExitsAndEntrancesForOneSearchOnly) {
    Load(kShop);
    // a -> c (exit) -> door (entrance, welded) -> till: 60 + 40 + 50 = 150,
    // shorter than a -> b -> side -> ... which has no way on to till.
    controller->AddPath(Find("floor", "a"), Find("avatar", "till"));
    EXPECT_EQ(PathNames(*controller), (std::vector<std::string>{"a", "c", "door", "till", "till"}));
    EXPECT_EQ(Temporaries(*controller), 0) << "no temporary connection is left";
    // c keeps its connections to a and b, and door keeps the one to till, so the weld is gone from
    // both ends.
    EXPECT_EQ(Find("floor", "c")->mConnections.size(), 2u);
    EXPECT_EQ(Find("avatar", "door")->mConnections.size(), 1u);

    // The permanent cross-zone connection stays: till -> door is one zone.
    controller->AddPath(Find("avatar", "side"), Find("floor", "a"));
    EXPECT_EQ(PathNames(*controller), (std::vector<std::string>{"side", "b", "a", "a"}));
    EXPECT_EQ(Find("avatar", "side")->mConnections.size(), 1u);

    // Without a weld there is no way from till back to the floor.
    controller->AddPath(Find("avatar", "till"), Find("floor", "a"));
    // The avatar zone has no exit and floor has no entrance, so nothing is welded in this
    // direction. From till only door can be reached.
    EXPECT_EQ(PathNames(*controller), (std::vector<std::string>{"a", "a"}));
}

TEST_F(ZoneFile, ReloadKeepsObjectsAndDisabledFlagsAndRebuildsConnections) {
    Load(kShop);
    PointRef a = Find("floor", "a");
    PointRef door = Find("avatar", "door");
    boost::shared_ptr<Zone> avatar = controller->FindZoneByName(str("avatar"));
    controller->DisablePoint(str("floor"), str("a"), true);
    // Run for its traces: it fills the path and marks door with a cost, so the checks after the
    // reload have something to see cleared.
    controller->AddPath(door, Find("avatar", "till"));
    ASSERT_FALSE(controller->IsPathEmpty());

    // The same names come back with changes: a has moved, door turns from entrance to exit, till
    // becomes an entrance, and there is no crosszone element.
    Load(
        "<zonecontroller><zone name='floor'><point name='a' x='5' y='6'/><point name='b' x='30' y='40'/>"
        "<point name='c' x='60' y='0' isexit='1'/><connection first='a' second='b'/></zone>"
        "<zone name='avatar'><point name='door' x='100' y='0' isexit='1'/>"
        "<point name='side' x='90' y='90' isentrance='1'/><point name='till' x='100' y='50' isentrance='1'/>"
        "<connection first='door' second='till'/></zone></zonecontroller>");
    EXPECT_TRUE(controller->IsPathEmpty()) << "a reload empties the path";
    // Points are matched by name and updated in place, so a pointer held since before the reload
    // still refers to the graph's own point.
    EXPECT_EQ(Find("floor", "a"), a) << "the same object";
    EXPECT_EQ(controller->FindZoneByName(str("avatar")), avatar);
    EXPECT_EQ(controller->mZones.size(), 2u);
    // The file says nothing about disabling, so the flag set in code has to survive the reload.
    EXPECT_TRUE(a->mDisabled);
    EXPECT_EQ(a->mX, 5);
    EXPECT_EQ(a->mY, 6);
    // Before the reload a was connected to b and c; the new text names only a to b.
    EXPECT_EQ(a->mConnections.size(), 1u) << "connections rebuilt, not added twice";
    EXPECT_TRUE(Find("floor", "c")->mConnections.empty());
    EXPECT_EQ(Find("avatar", "side")->mConnections.size(), 0u) << "the cross-zone connection is gone with it";
    EXPECT_EQ(Names(avatar->mEntrances), (std::vector<std::string>{"side", "till"}))
        << "door left the entrances, till joined at the back";
    EXPECT_EQ(Names(avatar->mExits), (std::vector<std::string>{"door"}));
    EXPECT_EQ(door->mCost, -1) << "marks reset";

    // A file that is gone leaves the graph as it was.
    controller->InitializeZones(str("zones/missing.xml"));
    EXPECT_EQ(Find("floor", "a"), a);
    EXPECT_EQ(a->mConnections.size(), 1u);
}

TEST_F(ZoneFile, ConnectionsBeforeTheirPointsAndCrossZonesBeforeTheirZones) {
    Load(
        "<zonecontroller>"
        "<zone name='z'><point name='p' x='0' y='0'/><connection first='p' second='q'/>"
        "<point name='q' x='3' y='4'/><connection first='q' second='q2'/></zone>"
        "<zone name='y'><point name='r' x='9' y='9'/></zone>"
        "<crosszone><connection firstzone='z' firstnode='p' secondzone='y' secondnode='r'/></crosszone>"
        "<zone name='y'><point name='r' x='9' y='9'/></zone>"
        "</zonecontroller>");
    // The first connection comes before q exists and the second names q2, which never does.
    // Neither is tried again once the zone is complete.
    EXPECT_TRUE(Find("z", "q")->mConnections.empty()) << "a connection before its point makes nothing";
    // That one connection leads to r. The second y element empties r alone, so p still leads to r
    // while r no longer leads back.
    EXPECT_EQ(Find("z", "p")->mConnections.size(), 1u) << "the half at p stays: only y was cleared";
    EXPECT_TRUE(Find("y", "r")->mConnections.empty())
        << "a later zone element clears its points' connections";
}

}  // namespace
