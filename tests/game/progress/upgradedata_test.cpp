// The shipped upgrade files as the game reads them: in every location, every
// upgrade name the machines, stations, the vendor, the customers and the
// background ask for exists for each machine the location's shop has (the
// machines each location has come from the upgrades table, written beside
// the data checks' lists); requirements name upgrades of the same file;
// every file fits the player's block; every header and text is a string
// and every picture is there;
// each location's first level gives the mixer and the press, and every
// level with zeppelin orders has the delivery; prices and level windows
// follow the money the location's levels earn.
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/files/file.h"
#include "core/files/filesystem.h"
#include "core/files/stringtable.h"
#include "core/platform/platform.h"
#include "game/levels/sflevel.h"
#include "game/levels/vlevelmanager.h"
#include "game/progress/vupgrade.h"
#include "game/progress/vupgrademanager.h"
#include "game/support/gametestenv.h"

namespace {

const char* const kLocations[] = {"grytviken", "namche", "krakatoa", "kamchatka", "iquitos", "gaberoun"};

struct Asked {
    const char* category;
    std::vector<std::string> names;
};

// What the game's code asks the upgrade manager, by the machine or part of
// the shop that asks.
const std::map<std::string, Asked>& NamesAsked() {
    static const std::map<std::string, Asked> asked = {
        {"mixer", {"station", {"kMixer1", "kMixer2", "kMixer3", "kMixerQ1", "kMixerQ2", "kMixerQ3"}}},
        {"press", {"station", {"kPress1", "kPress2", "kPress3"}}},
        {"ingredient",
         {"station",
          {"kIngredient1", "kIngredient2", "kIngredient3", "kIngredientQ1", "kIngredientQ2",
           "kIngredientQ3"}}},
        {"topping",
         {"station", {"kTopping1", "kTopping2", "kTopping3", "kToppingQ1", "kToppingQ2", "kToppingQ3"}}},
        {"infuser",
         {"station",
          {"kInfusion1", "kInfusion2", "kInfusion3", "kInfusionQ1", "kInfusionQ2", "kInfusionQ3"}}},
        {"sauce", {"station", {"kSauce1", "kSauce3"}}},
        {"drink", {"station", {"kDrink1"}}},
        {"delivery", {"station", {"kDelivery1"}}},
        {"display", {"station", {"kDisplay1", "kDisplay2"}}},
        {"conveyor", {"station", {"kConveyor1"}}},
        {"disposal", {"station", {"kDisposal"}}},
        {"tables", {"aesthetic", {"kStation1", "kStation2"}}},
        {"background", {"aesthetic", {"kBackground1", "kBackground2"}}},
        {"steam", {"gameplay", {"kSteam1"}}},
    };
    return asked;
}

class ShippedUpgrades : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gkSetWorkingFolder(GK_DATA_DIR));
        TFile::ScanForResources();
        ASSERT_TRUE(TFile::Exists(str("locations/grytviken/upgrades.xml")))
            << "the data folder " << GK_DATA_DIR << " is not built";
        ASSERT_TRUE(g.Platform().GetStringTable()->LoadStringTable(str("strings.xml")));
        std::ifstream in(std::string(GK_BINARY_DIR) + "/data-side/upgrades_machines.txt");
        ASSERT_TRUE(in) << "the upgrades generator's machine list";
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream words(line);
            std::string location, machine;
            words >> location;
            while (words >> machine) machines[location].insert(machine);
        }
    }
    void TearDown() override { VUpgradeManager::DestroyInstance(); }

    VUpgradeManager& M() { return *VUpgradeManager::GetInstance(); }
    static str File(const char* location) {
        return str::getFormatted(VUpgradeManager::kFileFormat, location);
    }

    GameTestEnv g;
    std::map<std::string, std::set<std::string>> machines;
};

TEST_F(ShippedUpgrades, EveryNameAskedIsThereWhereItsMachineIs) {
    std::set<std::string> somewhere;
    for (const char* location : kLocations) {
        ASSERT_FALSE(machines[location].empty()) << location;
        M().LoadUpgrades(File(location));
        for (const std::string& machine : machines[location]) {
            auto asked = NamesAsked().find(machine);
            ASSERT_NE(asked, NamesAsked().end()) << location << ": the code knows no machine " << machine;
            somewhere.insert(machine);
            for (const std::string& name : asked->second.names) {
                EXPECT_TRUE(M().GetUpgrade(str(name.c_str()), str(asked->second.category)))
                    << location << " (" << machine << "): no " << name << " of " << asked->second.category;
            }
        }
        boost::shared_ptr<VUpgrade> drink = M().GetUpgrade(str("kDrink1"), str("station"));
        if (drink) {
            EXPECT_EQ(drink->mRequires.count(str("kSauce1")), 1u)
                << location << ": the drink needs the sauce";
        }
    }
    EXPECT_EQ(somewhere.size(), NamesAsked().size()) << "every machine is in some location";
}

TEST_F(ShippedUpgrades, FilesFitTheBlockAndTheirTextsExist) {
    TStringTable* strings = g.Platform().GetStringTable();
    for (const char* location : kLocations) {
        M().LoadUpgrades(File(location));
        ASSERT_FALSE(M().GetCategories().empty()) << location;
        std::set<int> indexes;
        for (const auto& category : M().GetCategories()) {
            for (const auto& entry : category.second) {
                const VUpgrade& u = *entry.second;
                const std::string where = std::string(location) + " " + u.mName.c_str();
                EXPECT_TRUE(u.mIndex >= 0 && u.mIndex < VUpgradeManager::kBlockSize) << where;
                EXPECT_TRUE(indexes.insert(u.mIndex).second) << where << ": no two share a byte";
                EXPECT_GE(u.mCost, 0.0f) << where;
                for (const str& required : u.mRequires) {
                    EXPECT_TRUE(M().GetUpgrade(required, u.mCategory))
                        << where << " requires " << required.c_str() << ", not in the file";
                }
                const str image = u.GetAttribute(str("image"));
                EXPECT_TRUE(TFile::Exists(image + str(".png"))) << where << ": no picture " << image.c_str();
                for (const char* key : {"header", "content"}) {
                    const str text = u.GetAttribute(str(key));
                    EXPECT_GT(text.length(), 0u) << where << " " << key;
                    EXPECT_STRNE(strings->GetString(text, str(), str(), str(), str(), str()).c_str(), "#####")
                        << where << " " << key;
                }
            }
        }
    }
}

// A player new to a location, set up as the story's level set-up does it
// (no purchases: no player at all).
TEST_F(ShippedUpgrades, LevelsGetTheirFirstMachinesAndTheirDelivery) {
    for (int n = 1; n <= 60; ++n) {
        boost::shared_ptr<SFLevel> level = SFLevel::Create(n, str::getFormatted("levels/level%02d.xml", n));
        const std::string where = "level " + std::to_string(n);
        ASSERT_STREQ(level->mLocation.c_str(), kLocations[(n - 1) / 10]) << where;
        M().SetNoSave(false);
        M().SetCurrentLevel(level, File(level->mLocation.c_str()), -1, n, true,
                            boost::shared_ptr<VUpgradeSpider>());
        EXPECT_TRUE(M().IsActive(str("kMixer1"), str("station"))) << where;
        EXPECT_TRUE(M().IsActive(str("kPress1"), str("station"))) << where;
        if (!level->mZeppelinOrders.empty()) {
            EXPECT_TRUE(M().IsActive(str("kDelivery1"), str("station"))) << where << " has zeppelin orders";
        }
        for (const auto& own : level->mUpgrades) {
            EXPECT_TRUE(M().GetUpgrade(own.first, own.second))
                << where << " gives " << own.first.c_str() << ", not in its location's file";
        }
        if ((n - 1) % 10 == 0) {
            int active = 0;
            for (const auto& category : M().GetCategories()) {
                for (const auto& entry : category.second) active += entry.second->IsActive() ? 1 : 0;
            }
            EXPECT_EQ(active, 2) << where << ": a location starts with the mixer and the press only";
        }
    }
}

// Each location starts with an empty purse: nothing is for sale on its
// first level; what opens up to a level costs at most twice what reaching
// the goals of the levels before it earned; everything together costs less
// than mastering the ten levels earns, yet more than half of what reaching
// their goals earns (so the money has a use); and an upgrade opens no
// earlier than the one it requires.
TEST_F(ShippedUpgrades, PricesAndWindowsFollowTheLevelsMoney) {
    VLevelManager& levels = *VLevelManager::GetInstance();
    for (int l = 0; l < 6; ++l) {
        const char* location = kLocations[l];
        const int first = 10 * l + 1;
        M().LoadUpgrades(File(location));
        std::vector<const VUpgrade*> forSale;
        for (const auto& category : M().GetCategories()) {
            for (const auto& entry : category.second) {
                const VUpgrade& u = *entry.second;
                const std::string where = std::string(location) + " " + u.mName.c_str();
                for (const str& required : u.mRequires) {
                    boost::shared_ptr<VUpgrade> other = M().GetUpgrade(required, u.mCategory);
                    if (other && u.mMinLevel > 0) {
                        EXPECT_LE(other->mMinLevel, u.mMinLevel)
                            << where << " opens before " << required.c_str();
                    }
                }
                if (u.mMinLevel > 0) {
                    EXPECT_GT(u.mCost, 0.0f) << where;
                    EXPECT_GT(u.mMinLevel, first) << where << ": for sale before any money is earned";
                    EXPECT_LE(u.mMinLevel, first + 9) << where;
                    forSale.push_back(&u);
                }
            }
        }
        float goals = 0, masteries = 0;
        for (int n = first; n < first + 10; ++n) {
            float opened = 0;
            for (const VUpgrade* u : forSale) opened += u->mMinLevel <= n ? u->mCost : 0.0f;
            EXPECT_LE(opened, 2 * goals) << location << ": what is for sale by level " << n;
            goals += static_cast<float>(levels.GetGoalScore(n));
            masteries += static_cast<float>(levels.GetMasteryScore(n));
        }
        float total = 0;
        for (const VUpgrade* u : forSale) total += u->mCost;
        EXPECT_LT(total, masteries) << location;
        EXPECT_GT(total, goals / 2) << location;
    }
    VLevelManager::DestroyInstance();
}

}  // namespace
