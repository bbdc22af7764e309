// The shipped tuning file as the game reads it: every value name the game's
// code asks for (found in the code itself, so a new rule cannot read a
// value the file lacks and run on its default unnoticed) is in the file;
// the per-level counters start at 0 and are not kept; the player's progress
// is kept; divisors, limits and the endless steps hold numbers the rules
// can use.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/files/file.h"
#include "core/files/filesystem.h"
#include "game/app/vvaluemanager.h"
#include "game/support/gametestenv.h"

namespace {

const char* const kLocations[] = {"grytviken", "namche", "krakatoa", "kamchatka", "iquitos", "gaberoun"};

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The value names the game's sources pass to the value manager (and its
// helpers), with the files that read them: literal names, and constants of
// the same file (a name, or a list of names). The preference store and
// style tables take names too; their lines are left out.
std::map<std::string, std::set<std::string>> NamesTheCodeReads() {
    static const std::regex call(
        R"re(\b(GetInt|GetReal|GetUint|GetProduct|GetSum|AddToValue|SubtractFromValue|SetValue|GetMin|GetMax|)re"
        R"re(FindValue|Tuning)\(\s*(?:str\(\s*)?(?:str::getFormatted\(|str\(\)\.getFormatted\()?\s*)re"
        R"re((?:"([^"]*)"|(k\w+)(?:\[|\)|,)))re");
    static const std::regex constant(R"re(\b(k\w+)\s*=\s*"([^"]*)")re");
    static const std::regex list(R"re(\b(k\w+)\[[^\]]*\]\s*=\s*\{([^}]*)\})re");
    static const std::regex literal(R"re("([^"]*)")re");
    static const std::regex otherStore(R"re(mPrefs|prefs->|definition->|style->|table->|font->|entry->)re");
    std::map<std::string, std::set<std::string>> names;
    const std::filesystem::path root = std::filesystem::path(GK_SOURCE_DIR) / "game";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".cpp") continue;
        const std::string source = ReadText(entry.path());
        const std::string file = std::filesystem::relative(entry.path(), GK_SOURCE_DIR).string();
        std::map<std::string, std::vector<std::string>> constants;
        for (std::sregex_iterator m(source.begin(), source.end(), constant), end; m != end; ++m) {
            constants[(*m)[1]].push_back((*m)[2]);
        }
        for (std::sregex_iterator m(source.begin(), source.end(), list), end; m != end; ++m) {
            const std::string items = (*m)[2];
            for (std::sregex_iterator n(items.begin(), items.end(), literal); n != end; ++n) {
                constants[(*m)[1]].push_back((*n)[1]);
            }
        }
        for (std::sregex_iterator m(source.begin(), source.end(), call), end; m != end; ++m) {
            const size_t lineStart = source.rfind('\n', static_cast<size_t>(m->position())) + 1;
            const std::string line = source.substr(lineStart, source.find('\n', lineStart) - lineStart);
            if (std::regex_search(line, otherStore)) continue;
            if ((*m)[2].matched) {
                names[(*m)[2]].insert(file);
            } else {
                for (const std::string& name : constants[(*m)[3]]) names[name].insert(file);
            }
        }
    }
    return names;
}

// A formatted name stands for the names it is formatted into.
std::vector<std::string> Expanded(const std::string& name) {
    if (name == "completed_%s") {
        std::vector<std::string> all;
        for (const char* location : kLocations) all.push_back(std::string("completed_") + location);
        return all;
    }
    if (name == "endless_threshold_%i") {
        std::vector<std::string> all;
        for (int r = 1; r <= 9; ++r) all.push_back("endless_threshold_" + std::to_string(r));
        return all;
    }
    return {name};
}

class ShippedValues : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gkSetWorkingFolder(GK_DATA_DIR));
        TFile::ScanForResources();
        ASSERT_TRUE(TFile::Exists(str(VValueManager::kValuesFile)))
            << "the data folder " << GK_DATA_DIR << " is not built";
        V().LoadValues(str(VValueManager::kValuesFile));
        ASSERT_FALSE(V().GetValues().empty());
    }
    void TearDown() override { VValueManager::DestroyInstance(); }

    VValueManager& V() { return *VValueManager::GetInstance(); }
    // The value as the file gives it (null when the file lacks it).
    VValue* Shipped(const std::string& name) { return V().FindValue(str(name.c_str())).get(); }

    GameTestEnv g;
};

TEST_F(ShippedValues, EveryNameTheCodeReadsIsInTheFile) {
    const std::map<std::string, std::set<std::string>> names = NamesTheCodeReads();
    // The scan finds the readers it must: a rule of each part of the shop.
    for (const char* known : {"current_worth", "endless_money_decay", "angry_customer_limit", "walkspeed",
                              "display_influence_mix", "endless_threshold_%i", "completed_%s"}) {
        EXPECT_EQ(names.count(known), 1u) << "the scan misses " << known;
    }
    // Names the code holds in tables of its own kinds.
    std::map<std::string, std::set<std::string>> all = names;
    for (const char* name : {"sauce_cooldown", "drink_cooldown"})
        all[name].insert("game/machines/vsauce.cpp");
    for (const char* name :
         {"menu_combobonus", "service_combobonus", "payout_combobonus", "menu_multiplier_this_level",
          "service_multiplier_this_level", "payment_multiplier_this_level"}) {
        all[name].insert("game/shop/shopwindowpayments.cpp");
    }
    for (const auto& read : all) {
        ASSERT_TRUE(std::regex_match(read.first, std::regex("[a-z][a-z0-9_]*(%[si])?")))
            << "a value name the test cannot expand: " << read.first << " (" << *read.second.begin() << ")";
        for (const std::string& name : Expanded(read.first)) {
            EXPECT_TRUE(Shipped(name))
                << "values.xml lacks \"" << name << "\", read by " << *read.second.begin();
        }
    }
}

TEST_F(ShippedValues, CountersStartAtZeroAndProgressIsKept) {
    // Started again from the file before every level, never kept.
    for (const char* name :
         {"current_level_total", "angry_this_level", "served_this_level", "menu_multiplier_this_level",
          "service_multiplier_this_level", "payment_multiplier_this_level", "mastery_this_level",
          "endless_level_counter", "decayed_this_level", "disposed_this_level", "chocolates_made_this_level",
          "endless_time", "do_map_transition", "endless_diff_modifier"}) {
        VValue* value = Shipped(name);
        ASSERT_TRUE(value) << name;
        EXPECT_EQ(value->mDefault, 0.0f) << name;
        EXPECT_FALSE(value->mSaved) << name;
    }
    // The player's progress and purse.
    std::vector<std::string> kept = {"current_level", "highest_level", "current_worth", "total_worth",
                                     "num_levels_mastered"};
    for (const char* location : kLocations) kept.push_back(std::string("completed_") + location);
    for (const std::string& name : kept) {
        VValue* value = Shipped(name);
        ASSERT_TRUE(value) << name;
        EXPECT_TRUE(value->mSaved) << name;
        EXPECT_GE(value->GetMin(), 0.0f) << name << ": never below 0";
    }
    // The story's levels: a new player starts on 1; the status repair walks
    // up to the highest level's maximum, the last level.
    EXPECT_EQ(Shipped("current_level")->mDefault, 1.0f);
    EXPECT_EQ(Shipped("current_level")->GetMin(), 1.0f);
    EXPECT_EQ(Shipped("current_level")->GetMax(), 60.0f);
    EXPECT_EQ(Shipped("highest_level")->mDefault, 0.0f);
    EXPECT_EQ(Shipped("highest_level")->GetMax(), 60.0f);
    for (const char* location : kLocations) {
        EXPECT_EQ(Shipped(std::string("completed_") + location)->GetMax(), 10.0f) << location;
    }
}

TEST_F(ShippedValues, DivisorsLimitsAndEndlessStepsAreUsable) {
    // Rules divide by these or wait for them: never 0, whatever a modifier
    // or a clamp makes of them.
    const struct {
        const char* name;
        float atLeast;
    } positive[] = {
        {"customer_delay_variance", 1},
        {"angry_customer_limit", 1},
        {"transition_time", 1},
        {"customer_fade_time", 1},
        {"endless_money_decay", 1},
        {"customer_delay", 1},
        {"walkspeed", 0.5f},
        {"player_turn_speed", 0.001f},
    };
    for (const auto& p : positive) {
        VValue* value = Shipped(p.name);
        ASSERT_TRUE(value) << p.name;
        EXPECT_GE(value->GetMin(), p.atLeast) << p.name;
        EXPECT_GE(value->GetValue(), p.atLeast) << p.name;
    }
    // Endless mode reaches a location's tenth level in nine steps, each
    // later than the one before, the first after some play.
    float previous = 0.0f;
    for (int r = 1; r <= 9; ++r) {
        const float minutes = Shipped("endless_threshold_" + std::to_string(r))->GetValue();
        EXPECT_GT(minutes, previous) << "threshold " << r;
        previous = minutes;
    }
    EXPECT_LE(previous, 30.0f) << "the last step comes within a long game";
    // Harder endless games speed the customers up, medium less than hard,
    // and story mode (no modifier) plays the file's numbers.
    const float medium = Shipped("endless_medium_modifier")->GetValue();
    const float hard = Shipped("endless_hard_modifier")->GetValue();
    EXPECT_GT(medium, 0.0f);
    EXPECT_GT(hard, medium);
    const float patience = Shipped("patience_decay_modifier")->GetValue();
    const float arrivals = Shipped("customer_delay_modifier")->GetValue();
    V().SetValue(str("endless_diff_modifier"), hard, false);
    EXPECT_GT(Shipped("patience_decay_modifier")->GetValue(), patience);
    EXPECT_GT(Shipped("customer_delay_modifier")->GetValue(), arrivals);
    V().SetValue(str("endless_diff_modifier"), 0.0f, false);
    EXPECT_EQ(Shipped("patience_decay_modifier")->GetValue(), patience);
}

}  // namespace
