// Fitting the game's display into a window with its aspect kept.
#include "core/render/displayhost.h"

#include <gtest/gtest.h>

namespace {

TEST(FitDisplayTest, BarsWhereTheAspectsDiffer) {
    struct Case {
        int windowWidth, windowHeight;
        int x, y, width, height;
    };
    const Case cases[] = {
        {800, 600, 0, 0, 800, 600},        // exact
        {1600, 1200, 0, 0, 1600, 1200},    // exact, doubled
        {1920, 1080, 240, 0, 1440, 1080},  // bars left and right
        {1024, 1024, 0, 128, 1024, 768},   // bars top and bottom
        {400, 400, 0, 50, 400, 300},      {1366, 768, 171, 0, 1024, 768},
    };
    for (const Case& c : cases) {
        int x = -1, y = -1, w = -1, h = -1;
        gkFitDisplay(800, 600, c.windowWidth, c.windowHeight, &x, &y, &w, &h);
        EXPECT_EQ(x, c.x) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_EQ(y, c.y) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_EQ(w, c.width) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_EQ(h, c.height) << c.windowWidth << "x" << c.windowHeight;
    }
    int x, y, w, h;
    gkFitDisplay(0, 600, 100, 100, &x, &y, &w, &h);
    EXPECT_EQ(w, 100);
    EXPECT_EQ(x, 0);
}

}  // namespace
