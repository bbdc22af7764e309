// The end of a level on a real gameplay screen: the story results with the
// money, level, saved counts, score and dialog they book; the endless end;
// one judgement per level; the dialog's text; and the endless level
// progression on the level clock.
#include "game/shop/shoplevelend.h"

#include "core/files/stringtable.h"
#include "core/hiscore/gkhiscores.h"
#include "core/platform/gamestate.h"
#include "core/platform/platform.h"
#include "game/progress/vupgrademanager.h"
#include "gklib/support/luaeval.h"
#include "tests/game/shop/shopfixture.h"

namespace {

// Ends levels through ShopLevelEnd and checks what that leaves in the level manager, the tuning
// values, the hiscores and the Lua command queue. Play prepares a level with a chosen total, the
// test calls DoEndLevel, and Dialogs then runs the queue so that Dialog can read the fields of the
// first dialog shown. The tests of endless progression never end the level; they set the clock by
// hand and call UpdateEndlessMode.
class LevelEndTest : public ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        // Replaces the base fixture's goals: levels 1, 10 and 60 share goal 100 and mastery 250,
        // and level 2 has no entry.
        g.WriteAsset("levels/goals.xml",
                     Quoted("<levelgoals><levelgoal level='1' goal='100' mastery='250'/>"
                            "<levelgoal level='10' goal='100' mastery='250'/>"
                            "<levelgoal level='60' goal='100' mastery='250'/></levelgoals>"));
        Level(10, "<location>grytviken</location><minutes>3</minutes>");
        Level(11, "<location>gaberoun</location><minutes>3</minutes>");
        Level(60, "<location>kamchatka</location><minutes>3</minutes>");
        // The level end queues its dialog as a function in this global table, so the table is made
        // before any level ends.
        ASSERT_EQ(LuaRun(g.L(), "gCommandQueue = {}"), "");
    }
    void TearDown() override {
        // The ended state is static and outlives the fixture; without this the next test could
        // begin with a level already judged.
        ShopLevelEnd::Rearm();
        VUpgradeManager::DestroyInstance();
        ShopFixture::TearDown();
    }
    // The level is chosen before LevelSetup reads it, and the total is written after LevelSetup so
    // that set-up cannot overwrite it. An earlier screen is not removed here; tests that play
    // twice destroy it first.
    ShopWindow* Play(int level, float total) {
        VLevelManager::GetInstance()->SetCurrentLevel(level);
        ShopWindow* shop = Build();
        shop->LevelSetup();
        ShopLevelEnd::Rearm();
        VValueManager::GetInstance()->SetValue(str("current_level_total"), total, false);
        return shop;
    }
    // Runs the queued statements with a DisplayDialog that keeps its
    // tables; the number of dialogs queued.
    int Dialogs() {
        // Both tables start afresh on each call, so the count covers only what was queued since
        // the last call.
        EXPECT_EQ(LuaRun(g.L(),
                         "gDialogs = {} DisplayDialog = function(t) table.insert(gDialogs, t) end "
                         "for _, f in ipairs(gCommandQueue) do f() end gCommandQueue = {}"),
                  "");
        return atoi(LuaEval(g.L(), "#gDialogs").c_str());
    }
    // Lua tables count from 1, so this is the first dialog. Every field comes back as text, and a
    // missing one as "nil".
    std::string Dialog(const char* field) { return LuaEval(g.L(), std::string("gDialogs[1].") + field); }
    // A tuning value, 0 when the level end did not make it.
    float Counted(const char* name) { return VValueManager::GetInstance()->GetReal(str(name), 0.0f); }
    // Gives -1 without a hiscore manager; callers then skip their score checks.
    int LocalScores() {
        TGkHiscores* hiscores = gSettings->GetHiscores();
        EXPECT_TRUE(hiscores) << "the settings own a hiscore manager";
        return hiscores ? hiscores->GetScoreCount(true) : -1;
    }
};

TEST_F(LevelEndTest, StoryResultsBookWhatTheyEarn) {
    // With goal 100 and mastery 250, a total of 50 fails, 150 passes and 300 masters. A fail books
    // no money and no score and keeps level 1 current.
    const struct {
        float total;
        const char* key;
        int status;
        float completed, mastered, worth;
        int current, scores;
        const char* failed;
    } cases[] = {
        {50, "endlevel_fail", 0, 0, 0, 0, 1, 0, "1"},
        {150, "endlevel_pass", 1, 1, 0, 150, 2, 1, "0"},
        {300, "endlevel_master", 2, 1, 1, 300, 2, 1, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // A new user per case (P50, P150, P300) keeps one case's purse and progress out of the
        // next.
        gSettings->CreateNewUser(str().getFormatted("P%d", static_cast<int>(c.total)));
        // Scores are compared as a difference, so entries already in the table do not matter.
        const int before = LocalScores();
        Play(1, c.total);
        ShopLevelEnd::DoEndLevel();
        EXPECT_TRUE(ShopLevelEnd::HasEnded());
        ASSERT_EQ(Dialogs(), 1);
        EXPECT_EQ(Dialog("level_pass"), c.key);
        // The dialog names the level just played, even when the current level has already moved on
        // to 2.
        EXPECT_EQ(Dialog("level_num"), "1");
        EXPECT_EQ(Dialog("level_status"), std::to_string(c.status));
        EXPECT_EQ(Counted("completed_grytviken"), c.completed);
        EXPECT_EQ(Counted("num_levels_mastered"), c.mastered);
        EXPECT_EQ(Counted("total_worth"), c.worth);
        EXPECT_EQ(Counted("current_worth"), c.worth);
        EXPECT_EQ(VLevelManager::GetInstance()->GetCurrentLevel(), c.current);
        EXPECT_EQ(VLevelManager::GetInstance()->GetCurrentScore(), static_cast<unsigned>(c.worth));
        if (before >= 0) {
            EXPECT_EQ(LocalScores() - before, c.scores);
        }
        // The metrics record went out, failed as the result says.
        EXPECT_EQ(std::string(TGameState::GetInstance()->GetState(str("end-status")).c_str()),
                  "LevelCompleteStory");
        // The next Play builds its screen in the same modal window, so this one has to go first.
        modal->DestroyAllChildren();
        g.env.Manager()->ClearDestroyedWindows();
    }
}

TEST_F(LevelEndTest, ALevelIsJudgedOnce) {
    // A cheat that ends the level after its end (or the tick after it) books
    // nothing again: one advance, one dialog, one score.
    Play(1, 150);
    const int before = LocalScores();
    ShopLevelEnd::DoEndLevel();
    // Were this call to count, the level would reach 3 and the worth would double to 300.
    ShopLevelEnd::DoEndLevel();
    EXPECT_EQ(Dialogs(), 1);
    EXPECT_EQ(VLevelManager::GetInstance()->GetCurrentLevel(), 2);
    EXPECT_EQ(Value("total_worth"), 150.0f);
    if (before >= 0) {
        EXPECT_EQ(LocalScores() - before, 1);
    }
    // The next set-up opens the next judgement.
    Level(2, "<location>grytviken</location><minutes>3</minutes>");
    // The pass made level 2 current, so its file has to exist before this set-up.
    ShopWindow::GetInstance()->LevelSetup();
    ShopLevelEnd::Rearm();
    EXPECT_FALSE(ShopLevelEnd::HasEnded());
}

TEST_F(LevelEndTest, AFirstPassOfALocationsLastLevelOpensTheMap) {
    // Level 10 is the last at its location, as level 11 has another. With 9 as the highest
    // completed level the pass is new and sets the transition to 1; with 20 it is a repeat and the
    // value stays -1.
    const struct {
        int highest;
        float transition;
    } cases[] = {{9, 1.0f}, {20, -1.0f}};
    for (const auto& c : cases) {
        VLevelManager::GetInstance()->SetHighestComplete(c.highest, true);
        VValueManager::GetInstance()->SetValue(str("do_map_transition"), -1.0f, false);
        Play(10, 150);
        // Set again after Play, so that anything set-up did to the value is not mistaken for the
        // level end's work.
        VValueManager::GetInstance()->SetValue(str("do_map_transition"), -1.0f, false);
        ShopLevelEnd::DoEndLevel();
        EXPECT_EQ(VLevelManager::GetInstance()->GetCurrentLevel(), 11) << "highest " << c.highest;
        EXPECT_EQ(Value("do_map_transition"), c.transition) << "highest " << c.highest;
        modal->DestroyAllChildren();
        g.env.Manager()->ClearDestroyedWindows();
    }
}

TEST_F(LevelEndTest, PassingTheLastLevelEndsTheStoryThere) {
    // Level 60 passed: it stays the current level (no level 61 with goals
    // of 0, no purse), it is the highest completed, and no map journey.
    VValueManager::GetInstance()->SetValue(str("do_map_transition"), -1.0f, false);
    Play(60, 150);
    VValueManager::GetInstance()->SetValue(str("do_map_transition"), -1.0f, false);
    ShopLevelEnd::DoEndLevel();
    ASSERT_EQ(Dialogs(), 1);
    EXPECT_EQ(Dialog("level_num"), "60");
    // A total of 150 lies between goal and mastery; the check only asks that the result is not a
    // fail.
    EXPECT_NE(Dialog("level_status"), "0");
    VLevelManager& levels = *VLevelManager::GetInstance();
    EXPECT_EQ(levels.GetCurrentLevel(), 60);
    // Both getters are checked, so neither can report a level 61 while the other stays at 60.
    EXPECT_EQ(levels.GetCurrentLevelField(), 60);
    EXPECT_EQ(levels.GetHighestComplete(), 60);
    EXPECT_EQ(levels.GetCurrentGoal(), levels.GetGoalScore(60)) << "still level 60's goals";
    EXPECT_EQ(levels.GetCurrentScore(), 150u) << "the last location's purse";
    EXPECT_EQ(Value("do_map_transition"), -1.0f);
}

TEST_F(LevelEndTest, AnEndlessGameLogsItsTimeAndPurse) {
    // Mode 1 is the endless game and 0 the story. It is set before Play because LevelSetup depends
    // on it.
    gSettings->SetCurrentGameMode(1);
    const int before = LocalScores();
    Play(1, 0);
    // Written after Play, since setting up an endless level empties the purse.
    VValueManager::GetInstance()->SetValue(str("current_worth"), 480.0f, true);
    // 725000 ms are 725 s, or 12 times 60 plus 5. The tuning value keeps the seconds and the
    // dialog shows 12:05.
    timer->mElapsed = 725000;  // 12 min 5 s
    // Setting mElapsed directly does not touch the clock's text, so it is refreshed before the
    // level ends.
    timer->SetText();
    const int level = VLevelManager::GetInstance()->GetCurrentLevel();
    ShopLevelEnd::DoEndLevel();
    EXPECT_EQ(Value("endless_time"), 725.0f);
    ASSERT_EQ(Dialogs(), 1);
    EXPECT_EQ(Dialog("level_pass"), "endlevel_endless");
    EXPECT_EQ(Dialog("time"), "12:05");
    EXPECT_EQ(Dialog("level_status"), "0");
    EXPECT_EQ(Dialog("level_num"), "nil");
    EXPECT_EQ(VLevelManager::GetInstance()->GetCurrentLevel(), level);
    if (before >= 0) {
        ASSERT_EQ(LocalScores() - before, 1);
        int rank = 0, score = 0;
        bool flag = false;
        char name[64] = {};
        ASSERT_TRUE(
            gSettings->GetHiscores()->GetScore(true, 0, &rank, name, sizeof name, &flag, &score, nullptr, 0));
        // The score is the purse of 480, not the level total, which is 0 here.
        EXPECT_EQ(score, 480);
    }
}

TEST_F(LevelEndTest, AnEndlessPurseStartsEmptyAndLeavesTheStoryPurse) {
    // Declares current_worth as saved, which the base fixture's file does not; the test needs the
    // story purse to survive an endless game.
    g.WriteAsset("values.xml", Quoted("<values><value name='current_level' value='0' saved='true'/>"
                                      "<value name='highest_level' value='0' saved='true'/>"
                                      "<value name='current_worth' value='0' saved='true'/></values>"));
    Level(2, "<location>grytviken</location><minutes>3</minutes>");
    // A story level passed with 150 leaves a saved purse of 150.
    Play(1, 150);
    ShopLevelEnd::DoEndLevel();
    ASSERT_EQ(Value("current_worth"), 150.0f);
    modal->DestroyAllChildren();
    g.env.Manager()->ClearDestroyedWindows();

    // The endless game's score counts from 0, not from the story purse.
    gSettings->SetCurrentGameMode(1);
    // Taken after the story level has ended, so that level's own score is not part of the
    // difference.
    const int before = LocalScores();
    Play(1, 0);
    EXPECT_EQ(Value("current_worth"), 0.0f);
    VValueManager::GetInstance()->AddToValue(str("current_worth"), 30.0f, 0.0f, false);
    ShopLevelEnd::DoEndLevel();
    ASSERT_EQ(LocalScores() - before, 1);
    int rank = 0, score = 0;
    bool flag = false;
    char name[64] = {};
    ASSERT_TRUE(
        gSettings->GetHiscores()->GetScore(true, 0, &rank, name, sizeof name, &flag, &score, nullptr, 0));
    // A purse carried over from the story would give 180 here.
    EXPECT_EQ(score, 30);
    // Back in the story, the saved purse is there again.
    modal->DestroyAllChildren();
    g.env.Manager()->ClearDestroyedWindows();
    gSettings->SetCurrentGameMode(0);
    // Level 2 is where the story pass left off, which is why its file was written above.
    Play(2, 0);
    EXPECT_EQ(Value("current_worth"), 150.0f);
}

// Expected texts are looked up in the same string table, so the test checks which key is chosen
// and not the wording. In the story a pass takes blurb 1 and a fail blurb 2; the endless game has
// a blurb of its own.
TEST_F(LevelEndTest, TheDialogTextFollowsTheModeAndResult) {
    TStringTable* strings = TPlatform::GetInstance()->GetStringTable();
    Play(1, 0);
    EXPECT_EQ(ShopLevelEnd::GetEndlevelText(1), strings->GetString(str("endlevel_blurb_1")));
    EXPECT_EQ(ShopLevelEnd::GetEndlevelText(0), strings->GetString(str("endlevel_blurb_2")));
    modal->DestroyAllChildren();
    g.env.Manager()->ClearDestroyedWindows();
    gSettings->SetCurrentGameMode(1);
    Play(1, 0);
    EXPECT_EQ(ShopLevelEnd::GetEndlevelText(0), strings->GetString(str("endlevel_endless_blurb_1")));
}

TEST_F(LevelEndTest, EndlessLevelsAdvanceOnTheClock) {
    gSettings->SetCurrentGameMode(1);
    VValueManager::GetInstance()->SetValue(str("endless_threshold_1"), 2.0f, false);
    Play(11, 0);
    // The threshold is in minutes, so 2 means 120000 ms. It is repeated after Play in case set-up
    // changed it.
    VValueManager::GetInstance()->SetValue(str("endless_threshold_1"), 2.0f, false);
    boost::shared_ptr<VLevelManager> levels = VLevelManager::GetInstance();
    ASSERT_EQ(levels->GetCurrentLevel(), 11);
    // The caller keeps the time of the last check; UpdateEndlessMode takes it by reference and
    // moves it forward when a check is made.
    unsigned last = 0;
    // Not more than 250 ms after the last check: no check at all.
    timer->mElapsed = 250;
    ShopLevelEnd::UpdateEndlessMode(last);
    EXPECT_EQ(last, 0u);
    // Checks before two minutes keep the level.
    timer->mElapsed = 119999;
    ShopLevelEnd::UpdateEndlessMode(last);
    EXPECT_EQ(last, 119999u);
    EXPECT_EQ(levels->GetCurrentLevel(), 11);
    // This is 251 ms after the last check, just over the interval, and also past the two minutes,
    // so the level moves up by one.
    timer->mElapsed = 120250;
    ShopLevelEnd::UpdateEndlessMode(last);
    EXPECT_EQ(levels->GetCurrentLevel(), 12);
    // The upgrade manager has to follow the level manager to the new level.
    EXPECT_EQ(VUpgradeManager::GetInstance()->GetCurrentLevel(), 12);
    // Thresholds 2 to 9 absent (0): one level per check, never past 20.
    for (int check = 0; check < 12; ++check) {
        // 251 ms is the smallest step that makes a check due.
        timer->mElapsed += 251;
        ShopLevelEnd::UpdateEndlessMode(last);
        // Check 0 gives level 13 and check 7 gives 20; the last four checks stay there.
        EXPECT_EQ(levels->GetCurrentLevel(), std::min(13 + check, 20)) << "check " << check;
    }
}

TEST_F(LevelEndTest, StoryModeHasNoEndlessProgression) {
    Play(1, 0);
    unsigned last = 0;
    // Far more than 250 ms have passed, so a check would be due in the endless game. That `last`
    // stays 0 shows story mode does not even record one.
    timer->mElapsed = 100000;
    ShopLevelEnd::UpdateEndlessMode(last);
    EXPECT_EQ(last, 0u);
    EXPECT_EQ(VLevelManager::GetInstance()->GetCurrentLevel(), 1);
}

}  // namespace
