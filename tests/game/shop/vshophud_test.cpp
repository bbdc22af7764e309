// The in-level display: the clock of a story level and its sweep, the
// gauge and power dial against goal and mastery, the endless layout and
// its anger count, and the positions that stay within 0..1.
#include "game/shop/vshophud.h"

#include <cmath>

#include "tests/game/shop/shopfixture.h"

namespace {

class ShopHudTest : public ShopFixture {};

TEST(ShopHudIdentity, ItIsAPlainWindowUnderItsOwnName) {
    std::unique_ptr<TWindow> made(VShopHudDynamicCreate());
    EXPECT_STREQ(made->GetTypeName(), "VShopHud");
    EXPECT_TRUE(made->IsKindOf(VShopHud::ClassId()));
    EXPECT_TRUE(made->IsKindOf(TWindow::ClassId()));
    EXPECT_TRUE(made->GetCast<VShopHud>());
}

// 3:30 counts down; the count-down holds the clock; 105 s into the level
// the sweep is half way.
TEST_F(ShopHudTest, AStoryClockCountsDownAndTheSweepFollows) {
    ShopWindow* shop = Build();
    ASSERT_EQ(shop->GetHud(), hud);
    ASSERT_EQ(hud->GetTimer(), timer);
    shop->LevelSetup();
    // A level without customers would end 2 s after its start: a pending
    // delivery holds it open.
    ShopWindow::WaitOnZeppelin(true);
    ASSERT_TRUE(shop->GetLevelObject());
    EXPECT_EQ(shop->GetLevelObject()->mMinutes, 3);
    EXPECT_EQ(hud->GetLevelDuration(), 210000);
    EXPECT_FALSE(timer->mCountingUp);
    EXPECT_STREQ(timer->GetText().c_str(), "3:30");
    EXPECT_EQ(sweep->GetPos(), 1.0f);
    EXPECT_EQ(dial->GetPos(), 0.0f);
    EXPECT_STREQ(goal->GetText().c_str(), "$100");
    EXPECT_STREQ(mastery->GetText().c_str(), "$250");
    EXPECT_FALSE(Visible(extension));
    Run(1000);
    EXPECT_EQ(timer->mElapsed, 0u) << "the count-down does not count";
    Run(1200);
    ASSERT_FALSE(shop->IsCountdownActive());
    const uint32_t start = timer->mElapsed;
    Run(105000 - start);
    Frame();
    EXPECT_NEAR(sweep->GetPos(), 0.5f, 0.001f);
    EXPECT_EQ(timer->GetText().substr(0, 3), str("1:4"));
}

// Goal, mastery and total: the gauge layer and the power dial, also with
// mastery not above the goal (full from the goal on, never NaN).
TEST_F(ShopHudTest, TheGaugeAndDialFollowTheTotal) {
    struct Case {
        int level;
        float total;
        int layer;
        float position;
    } cases[] = {
        {1, 50, 0, 0.5f}, {1, 100, 1, 0.0f}, {1, 175, 1, 0.5f}, {1, 400, 1, 1.0f},
        {2, 50, 0, 0.5f}, {2, 100, 1, 1.0f}, {2, 150, 1, 1.0f},
    };
    Level(2, "<location>grytviken</location><minutes>1</minutes>");
    ShopWindow* shop = Build();
    for (const Case& c : cases) {
        VLevelManager::GetInstance()->SetCurrentLevel(c.level);
        shop->LevelSetup();
        VValueManager::GetInstance()->SetValue(str("current_level_total"), c.total, false);
        hud->UpdateHud();
        EXPECT_EQ(gauge->GetCurrentLayer(), c.layer) << c.level << " " << c.total;
        EXPECT_FALSE(std::isnan(dial->GetPos()));
        EXPECT_NEAR(dial->GetPos(), c.position, 0.0001f) << c.level << " " << c.total;
    }
}

TEST_F(ShopHudTest, EndlessShowsTheLostCustomers) {
    gSettings->SetCurrentGameMode(TSettings::kEndlessEasy);
    ShopWindow* shop = Build();
    EXPECT_EQ(gauge->GetCurrentLayer(), 2);
    EXPECT_FALSE(Visible(levelName));
    EXPECT_EQ(timer->GetRect().top, 30) << "moved 10 pixels up";
    shop->LevelSetup();
    EXPECT_TRUE(timer->mCountingUp);
    EXPECT_STREQ(anger->GetText().c_str(), "0/5");
    EXPECT_TRUE(Visible(extension)) << "endless leaves the extension";
    VValueManager::GetInstance()->SetValue(str("angry_this_level"), 2, false);
    hud->UpdateHud();
    EXPECT_NEAR(dial->GetPos(), 0.4f, 0.0001f);
    EXPECT_STREQ(anger->GetText().c_str(), "2/5");
    EXPECT_EQ(sweep->GetPos(), 1.0f);
    VValueManager::GetInstance()->SetValue(str("angry_customer_limit"), 0, false);
    hud->UpdateHud();
    EXPECT_EQ(dial->GetPos(), 1.0f) << "a limit of 0 shows the dial full";
    EXPECT_STREQ(anger->GetText().c_str(), "2/0");
}

// A level time of 0 leaves the sweep full; the clock stands still while
// the scene is soft-paused and resumes where it stood.
TEST_F(ShopHudTest, TheClockStopsWhileTheShopIsPaused) {
    Level(1, "<location>grytviken</location>");
    ShopWindow* shop = Build();
    shop->LevelSetup();
    Run(1200);
    Run(500);
    EXPECT_EQ(sweep->GetPos(), 1.0f);
    const uint32_t before = timer->mElapsed;
    EXPECT_GT(before, 0u);
    ShopWindow::GetSpriteManager()->SoftPause(true);
    Run(2000);
    EXPECT_LE(timer->mElapsed, before + 16u);
    const uint32_t paused = timer->mElapsed;
    ShopWindow::GetSpriteManager()->SoftPause(false);
    Run(320);
    EXPECT_GE(timer->mElapsed, paused + 280u);
    EXPECT_LE(timer->mElapsed, paused + 340u) << "the paused time is not counted";
}

// The sweep stops at empty once the level's time is over.
TEST_F(ShopHudTest, TheSweepStopsAtEmpty) {
    Level(1, "<location>grytviken</location><seconds>1</seconds>");
    ShopWindow* shop = Build();
    shop->LevelSetup();
    Run(3500);
    EXPECT_GT(timer->mElapsed, 1000u);
    EXPECT_EQ(sweep->GetPos(), 0.0f);
    EXPECT_STREQ(timer->GetText().c_str(), "0:00");
}

TEST_F(ShopHudTest, TheLevelNameIsTheAbbreviationAndNumber) {
    g.WriteAsset("strings.xml", "");
    ShopWindow* shop = Build();
    shop->LevelSetup();
    const std::string name = levelName->GetText().c_str();
    ASSERT_GE(name.size(), 3u);
    EXPECT_EQ(name.substr(name.size() - 3), "  1");
}

}  // namespace
