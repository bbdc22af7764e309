// The window-type table: the 47 Lua type names in registration order, each
// class's own name where the class exists; the names still waiting for
// their classes are listed in the test's output.
#include "game/app/windowtypes.h"

#include <string>

#include <gtest/gtest.h>

namespace {

const char* const kExpected[] = {
    "TMainMenu",       "TOptions",      "TSlider",        "TChoosePlayer",    "TCredits",
    "RGame",           "RScorer",       "RTimer",         "RDisableButton",   "RSpriteLayer",
    "RAdapt",          "RWindow",       "RParentButton",  "RScrollable",      "RBounceWindow",
    "RButtonedSlider", "RJustified",    "RAlert",         "RTextEditDisable", "RActiveTextLayer",
    "RShrinkText",     "KSplit9Image",  "RSplit9Text",    "RSplit9Expander",  "KBar",
    "KSweepDial",      "RCursor",       "KDial",          "ShopWindow",       "VPrelevelWindow",
    "VUpgradeList",    "VUpgradeTab",   "VSpriteWindow",  "VPlotWindow",      "VWorldMap",
    "VRegister",       "VShopHud",      "VRewardsWindow", "VRewardNotify",    "VChooseAchievements",
    "VTintWindow",     "VObjectWindow", "VHelpWindow",    "BLayeredWindow",   "VQuestWindow",
    "VUpsellWindow",   "HiscoreWindow",
};

TEST(WindowTypes, TheTableHoldsTheFortySevenNamesInOrder) {
    ASSERT_EQ(kWindowTypeCount, sizeof(kExpected) / sizeof(kExpected[0]));
    ASSERT_EQ(kWindowTypeCount, 47u);
    std::string missing;
    int present = 0;
    for (size_t i = 0; i < kWindowTypeCount; ++i) {
        EXPECT_EQ(std::string(kWindowTypes[i].luaName), kExpected[i]) << "entry " << i + 1;
        if (!kWindowTypes[i].classId) {
            missing += std::string(missing.empty() ? "" : ", ") + kExpected[i];
            continue;
        }
        ++present;
        EXPECT_NE(kWindowTypes[i].classId(), 0u) << kExpected[i];
        for (size_t j = 0; j < i; ++j) {
            if (kWindowTypes[j].classId) {
                EXPECT_NE(kWindowTypes[j].classId(), kWindowTypes[i].classId())
                    << kExpected[j] << " and " << kExpected[i] << " share a class";
            }
        }
    }
    // Not a failure: those classes come with the parts of the game that
    // own them.
    std::cout << present << " of 47 window types have their class; still without one: "
              << (missing.empty() ? "none" : missing) << std::endl;
    RecordProperty("missing_window_types", missing);
}

}  // namespace
