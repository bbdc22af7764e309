// The shipped level data as the game reads it: the sixty level files with
// their titles, locations and scores in line with the goals file and with
// customers, the scripted customers of level 1, and the walk graph with
// every station's points, reachable from the player's start with the centre
// point disabled.
#include <string>

#include <gtest/gtest.h>

#include "core/files/file.h"
#include "core/files/filesystem.h"
#include "core/files/stringtable.h"
#include "core/platform/platform.h"
#include "game/app/vvaluemanager.h"
#include "game/levels/sflevel.h"
#include "game/levels/vlevelmanager.h"
#include "game/shop/vcustomerdata.h"
#include "game/shop/zone.h"
#include "game/shop/zonecontroller.h"
#include "game/shop/zonepoint.h"
#include "game/support/gametestenv.h"

namespace {

// Checks the built data folder by loading it with the game's own readers. The fixture makes it the
// working folder, scans it and loads the string table, which has to come first because level
// titles are looked up there. The tests then create levels with SFLevel, compare their scores with
// those of VLevelManager, and ask ZoneController for paths through the walk graph. Locations
// change every ten levels: (n - 1) / 10 gives entry 0 for levels 1 to 10, entry 1 for level 11 and
// entry 5 for level 60.
const char* const kLocations[] = {"grytviken", "namche", "krakatoa", "kamchatka", "iquitos", "gaberoun"};

class ShippedData : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder has to be set before the scan and the loads below, which use names relative
        // to it.
        ASSERT_TRUE(gkSetWorkingFolder(GK_DATA_DIR));
        TFile::ScanForResources();
        // A fatal failure in SetUp keeps the test body from running, so an unbuilt folder gives
        // one message and not a failure for each level.
        ASSERT_TRUE(TFile::Exists(str("levels/goals.xml")))
            << "the data folder " << GK_DATA_DIR << " is not built";
        ASSERT_TRUE(g.Platform().GetStringTable()->LoadStringTable(str("strings.xml")));
    }
    // Both managers are singletons that outlive a test, so they are dropped here, while the
    // environment g still exists.
    void TearDown() override {
        VLevelManager::DestroyInstance();
        VValueManager::DestroyInstance();
    }
    GameTestEnv g;
};

TEST_F(ShippedData, EveryLevelFileWithItsTitleLocationAndScores) {
    VLevelManager& manager = *VLevelManager::GetInstance();
    for (int n = 1; n <= 60; ++n) {
        boost::shared_ptr<SFLevel> level = SFLevel::Create(n, str::getFormatted("levels/level%02d.xml", n));
        const std::string where = "level " + std::to_string(n);
        EXPECT_STREQ(level->mLocation.c_str(), kLocations[(n - 1) / 10]) << where;
        EXPECT_GT(level->mName.length(), 0u) << where;
        // A key missing from the string table reads as this mark, so a non-empty name alone would
        // not prove that the title was found.
        EXPECT_STRNE(level->mName.c_str(), "#####") << where;
        // Zero minutes are fine as long as the seconds make up for it, but a full minute must not
        // be written as 60 seconds.
        EXPECT_GT(level->mMinutes * 60 + level->mSeconds, 0) << where;
        EXPECT_TRUE(level->mSeconds >= 0 && level->mSeconds < 60) << where;
        const int goal = manager.GetGoalScore(n), mastery = manager.GetMasteryScore(n);
        EXPECT_GT(goal, 0) << where;
        EXPECT_LT(goal, mastery) << where;
        // The level holds its scores as floats and the manager gives whole numbers, so a fraction
        // in the level file is cut off before comparing.
        EXPECT_EQ(static_cast<int>(level->mGoal), goal) << where << ": the file's goal is the goals file's";
        EXPECT_EQ(static_cast<int>(level->mMastery), mastery) << where;
        EXPECT_TRUE(level->mMaxLayers >= 1 && level->mMaxLayers <= 3) << where;
        EXPECT_GE(level->mChocolateDecay, 0) << where;
        EXPECT_GE(level->mCustomerDecay, 0.0f) << where;
        EXPECT_EQ(level->NeedPrelevel(), n > 3) << where;
        // Story customers come only from the level file: without any the
        // shop stays empty and the level cannot be won.
        EXPECT_FALSE(level->mCustomers.empty()) << where;
        for (const auto& customer : level->mCustomers) {
            EXPECT_GT(customer->mType.length(), 0u) << where;
            const std::string station = customer->mStation.c_str();
            // Either no station at all or exactly station01 to station06: the size check rejects
            // station1 and the last digit rejects station07.
            EXPECT_TRUE(station.empty() || (station.size() == 9 && station.compare(0, 8, "station0") == 0 &&
                                            station[8] >= '1' && station[8] <= '6'))
                << where << ": " << station;
            // Start and end lie within 0 to 100 and may be equal, but the end must not come before
            // the start.
            EXPECT_TRUE(customer->mStart >= 0.0f && customer->mStart <= customer->mEnd &&
                        customer->mEnd <= 100.0f)
                << where;
        }
        for (const VOrderInfo& order : level->mZeppelinOrders) {
            EXPECT_NE(order.mType, kNoOrder) << where;
        }
    }
}

TEST_F(ShippedData, LevelOneIsFullyScripted) {
    boost::shared_ptr<SFLevel> level = SFLevel::Create(1, str("levels/level01.xml"));
    ASSERT_FALSE(level->mCustomers.empty());
    EXPECT_EQ(level->mMaxLayers, 1);
    // Below any valid start, so the first customer passes; later ones may share a start but not go
    // back.
    float lastStart = -1.0f;
    for (const auto& customer : level->mCustomers) {
        EXPECT_GE(customer->mStart, lastStart) << "in the order they come";
        lastStart = customer->mStart;
        // Stricter than the check over all levels, which also accepts a customer without a
        // station: here each one has to name its own.
        EXPECT_GT(customer->mStation.length(), 0u);
        ASSERT_FALSE(customer->mOrders.empty());
        for (const VOrderInfo& order : customer->mOrders) {
            EXPECT_EQ(order.mType, kChocolateOrder);
            EXPECT_GE(order.mShape, 0) << "a shape, not any";
            EXPECT_GE(order.mMix, 0) << "a mix, not a random one";
            EXPECT_EQ(order.mLayerCount, 1);
        }
    }
}

TEST_F(ShippedData, TheWalkGraphHoldsEveryStationAndIsConnected) {
    boost::shared_ptr<ZoneController> zones = ZoneController::Create(str("zones/zones.xml"));
    ASSERT_NE(zones->FindZoneByName(str("avatar")), nullptr);
    ASSERT_NE(zones->FindZoneByName(str("customers")), nullptr);
    boost::shared_ptr<ZonePoint> start = zones->FindPointByName(str("avatar"), str("player_start"));
    ASSERT_NE(start, nullptr);
    ASSERT_NE(zones->FindPointByName(str("avatar"), str("middle_center")), nullptr);
    for (int n = 1; n <= 6; ++n) {
        EXPECT_NE(zones->FindPointByName(str("customers"), str::getFormatted("customer%02d", n)), nullptr)
            << n;
    }
    // Done before the first path is asked for; with the centre point in use, a route through it
    // could hide that stations are not joined in any other way.
    zones->DisablePoint(str("avatar"), str("middle_center"), true);
    for (int n = 1; n <= 16; ++n) {
        boost::shared_ptr<ZonePoint> point =
            zones->FindPointByName(str("avatar"), str::getFormatted("station%02d", n));
        ASSERT_NE(point, nullptr) << n;
        zones->AddPath(start, point);
        // Fatal, so that front() is not called on an empty path.
        ASSERT_GE(zones->mPath.size(), 3u) << "station " << n << " cannot be reached from the start";
        EXPECT_EQ(zones->mPath.front(), start);
    }
    // Covers the zone's remaining points. The start is skipped because a path to itself has no
    // three points, and disabled points, the centre among them, are not meant to be reached.
    for (const boost::shared_ptr<ZonePoint>& point : zones->FindZoneByName(str("avatar"))->mPoints) {
        if (point == start || point->mDisabled) continue;
        zones->AddPath(start, point);
        EXPECT_GE(zones->mPath.size(), 3u) << point->mName.c_str() << " cannot be reached";
    }
}

}  // namespace
