// The level manager over a real preference file: the goals file, results
// and earnings of finished levels, moving on, the status repair, the purses
// per location, the player's blocks as stored (little-endian) and read back,
// level numbers outside 1-60, and the six Lua globals.
#include "game/levels/vlevelmanager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/files/prefs.h"
#include "game/app/tsettings.h"
#include "game/app/vsoundmanager.h"
#include "game/app/vvaluemanager.h"
#include "game/levels/sflevel.h"
#include "game/support/gametestenv.h"
#include "gklib/support/luaeval.h"
#include "kit/state/rstate.h"
#include "kit/state/vbinaryblock.h"

namespace {

// Turns each apostrophe into a double quote, so the XML below can be written in C++ literals
// without escapes: level='1' becomes level="1". It does so in the whole text, so an apostrophe
// meant as content would be changed too.
std::string Quoted(std::string text) {
    for (char& c : text) {
        if (c == '\'') c = '"';
    }
    return text;
}

// Both values are saved and limited to 0-60. That maximum matters to the tests: with a level
// object numbered 61 the manager's field reads 61, while the saved current_level stays at 60.
const char kProgressValues[] =
    "<values><value name='current_level' value='0' min='0' max='60' saved='true'/>"
    "<value name='highest_level' value='0' min='0' max='60' saved='true'/></values>";

class LevelManagerTest : public ::testing::Test {
protected:
    // The asset files have to exist before the settings and managers read them, and a player has
    // to be current before a test first calls M(), since statuses, scores and purses are stored
    // per player.
    void SetUp() override {
        g.WriteAsset("values.xml", Quoted(kProgressValues));
        // Each odd entry stands for one rule. The second entry for level 2 replaces the first,
        // giving 150 and 250. Level 3 has no mastery and reads 0. Levels 0 and 61 are out of
        // range, the goal element has the wrong name and the entry under other has the wrong
        // parent, so all four are ignored. A second levelgoals block is still read, which gives
        // level 10 its goals.
        g.WriteAsset(
            "levels/goals.xml",
            Quoted(
                "<levelgoals>"
                "<levelgoal level='1' goal='400' mastery='600'/>"
                "<levelgoal level='2' goal='10' mastery='20'/><levelgoal level='2' goal='150' mastery='250'/>"
                "<levelgoal level='3' goal='300'/>"
                "<levelgoal level='0' goal='5' mastery='6'/><levelgoal level='61' goal='7' mastery='8'/>"
                "<goal level='4' goal='1' mastery='2'/>"
                "</levelgoals>"
                "<other><levelgoal level='5' goal='1' mastery='2'/></other>"
                "<levelgoals><levelgoal level='10' goal='1000' mastery='1500'/></levelgoals>"));
        TSettings::CreateSettings();
        gSettings->CreateNewUser(str("Ann"));
    }
    // The settings and managers are singletons that would outlive the test. Destroying them makes
    // the next test build its own from its own files.
    void TearDown() override {
        TSettings::DeleteSettings();
        VLevelManager::DestroyInstance();
        VValueManager::DestroyInstance();
        VSoundManager::DeleteSoundManager();
    }

    VLevelManager& M() { return *VLevelManager::GetInstance(); }

    // The settings and the managers made again from the preference file,
    // with the stored player current again.
    void Restart() {
        // Everything held in memory goes first, so what a test reads afterwards can only come from
        // storage. No user is created here: if the player were not stored and made current again,
        // the per-player checks would fail. The next M() call makes the new level manager.
        TSettings::DeleteSettings();
        VLevelManager::DestroyInstance();
        VValueManager::DestroyInstance();
        TSettings::CreateSettings();
    }

    // The returned block is the one the manager writes to, not a snapshot, so resizing it changes
    // what later updates can store.
    boost::shared_ptr<VBinaryBlock> Block(const char* name) {
        return gSettings->GetState()->GetBinaryBlock(str(name));
    }
    // The explicit length keeps zero bytes, which would end a plain C string. There is no check
    // against the block's size, so the caller must ask only for bytes that exist.
    std::string Bytes(const char* name, int offset, int count) {
        boost::shared_ptr<VBinaryBlock> block = Block(name);
        return std::string(block->mBuffer + offset, static_cast<size_t>(count));
    }

    // A level being played, as the gameplay screen sets it up.
    void Play(int level) { M().SetLevelObject(SFLevel::Create(level, str())); }

    GameTestEnv g;
};

TEST_F(LevelManagerTest, GoalsFromTheGoalsFile) {
    const struct {
        int level, goal, mastery;
    } cases[] = {{1, 400, 600}, {2, 150, 250},    {3, 300, 0}, {4, 0, 0},
                 {5, 0, 0},     {10, 1000, 1500}, {11, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(M().GetGoalScore(c.level), c.goal) << c.level;
        EXPECT_EQ(M().GetMasteryScore(c.level), c.mastery) << c.level;
    }
    // Checked after the lookups above, so an entry added by asking for a level without goals would
    // be seen here as well.
    for (const auto& entry : M().GetLevels()) {
        EXPECT_TRUE(entry.first >= 1 && entry.first <= 60) << "no entry for level " << entry.first;
    }
}

TEST_F(LevelManagerTest, ResultsEarningsAndTheStoredBlocks) {
    Play(1);
    const struct {
        // Level 1 has goal 400 and mastery 600. 500 passes and earns 500; 650 masters and earns
        // 650 - 500 = 150. 300 misses the goal, so the result is 0 while the stored status stays
        // 2. The last 650 is judged as mastery again but earns 650 - 650 = 0.
        int score, result, earned, status, best;
    } rounds[] = {
        {500, 1, 500, 1, 500},  // first pass: the whole score
        {650, 2, 150, 2, 650},  // a replay earns what beats the best
        {300, 0, 0, 2, 650},    // a worse replay earns nothing and lowers nothing
        {650, 2, 0, 2, 650},
    };
    for (const auto& r : rounds) {
        // Starts at -1 so that a round which earns 0 differs from a call that never wrote the
        // value.
        int earned = -1;
        EXPECT_EQ(M().LevelComplete(r.score, earned), r.result) << r.score;
        EXPECT_EQ(earned, r.earned) << r.score;
        EXPECT_EQ(M().GetCompleteStatus(1), r.status) << r.score;
        // The current result is the stored status of the level, not the verdict on the last round:
        // after the 300 it is still 2.
        EXPECT_EQ(M().GetCurrentResult(), r.status) << r.score;
        EXPECT_EQ(M().GetBestScore(1), r.best) << r.score;
    }
    // One byte per level with level 1 at offset 0, so the second byte is the untouched level 2.
    EXPECT_EQ(Bytes("level_status", 0, 2), std::string("\x02\x00", 2));
    // Best scores take four bytes per level. 650 is 0x028a, stored low byte first as 8a 02 00 00;
    // the next four bytes belong to level 2.
    EXPECT_EQ(Bytes("level_best_score", 0, 8), std::string("\x8a\x02\x00\x00\x00\x00\x00\x00", 8))
        << "650 as a little-endian int32";

    Restart();
    EXPECT_EQ(M().GetCompleteStatus(1), kLevelMastered) << "read back from the preference file";
    EXPECT_EQ(M().GetBestScore(1), 650);
    EXPECT_EQ(M().GetCompleteStatus(2), kLevelNotPassed);
}

TEST_F(LevelManagerTest, WithoutALevelObjectNothingIsJudged) {
    // Sets only the number, with no level object behind it. 900 beats both goals of level 2 (150
    // and 250), so the result of 0 below comes from the missing object and not from the score.
    M().SetCurrentLevel(2);
    int earned = 77;
    EXPECT_EQ(M().LevelComplete(900, earned), 0);
    EXPECT_EQ(earned, 77) << "left unchanged";
    EXPECT_EQ(M().GetCompleteStatus(2), kLevelNotPassed);
    EXPECT_EQ(M().GetBestScore(2), 900) << "the best score is kept all the same";
}

TEST_F(LevelManagerTest, IncrementLevelMovesOnOnlyAfterAPass) {
    Play(1);
    int earned = 0;
    M().LevelComplete(100, earned);  // below the goal
    M().IncrementLevel();
    // The field is the manager's own number in memory, while GetCurrentLevel is checked for the
    // saved value. Both have to stay put after a failed round.
    EXPECT_EQ(M().GetCurrentLevelField(), 1);
    EXPECT_EQ(M().GetCurrentLevel(), 1);
    EXPECT_EQ(M().GetHighestComplete(), 0);

    // 450 lies between goal 400 and mastery 600, so a plain pass is enough to move on.
    M().LevelComplete(450, earned);
    M().IncrementLevel();
    EXPECT_EQ(M().GetCurrentLevelField(), 2);
    EXPECT_EQ(M().GetCurrentLevel(), 2) << "saved";
    EXPECT_EQ(M().GetHighestComplete(), 1);

    Play(10);
    // Exactly the goal of level 10: reaching it counts as a pass.
    M().LevelComplete(1000, earned);
    M().IncrementLevel();
    EXPECT_EQ(M().GetCurrentLevel(), 11) << "on to the next location";
    EXPECT_EQ(M().GetHighestComplete(), 10);
    // Levels 2 to 9 were never played here. Raising the highest level to 10 filled in their
    // statuses.
    for (int n = 1; n <= 10; ++n) {
        EXPECT_NE(M().GetCompleteStatus(n), kLevelNotPassed)
            << n << ": every level up to the highest counts as passed";
    }

    // Replaying a lower level does not lower the highest one.
    Play(2);
    // 200 passes level 2 (goal 150), so the current level goes back to 3 while the highest stays
    // at 10.
    M().LevelComplete(200, earned);
    M().IncrementLevel();
    EXPECT_EQ(M().GetHighestComplete(), 10);
    EXPECT_EQ(M().GetCurrentLevel(), 3);

    Restart();
    EXPECT_EQ(M().GetCurrentLevel(), 3);
    EXPECT_EQ(M().GetHighestComplete(), 10);
    EXPECT_EQ(M().GetCurrentLevelField(), 0) << "the field waits for the next level set-up";
}

TEST_F(LevelManagerTest, TheHighestLevelIsOneStoredEntryForItsValueAndItsBlock) {
    // The player's block "highest_level" and the saved value of that name
    // are the same stored entry: a pass shows at once through the settings'
    // "GetLastLevelCompleted" (the block loaded with the player held 0), and
    // both read it back after a restart.
    Play(1);
    int earned = 0;
    M().LevelComplete(450, earned);
    M().IncrementLevel();
    EXPECT_EQ(LuaEval(g.L(), "GetLastLevelCompleted()"), "1");
    // The default of -1 tells a missing entry from a stored 0.
    EXPECT_EQ(gSettings->GetPrefs()->GetInt(str("highest_level"), -1, gSettings->GetCurrentUser()), 1);
    Restart();
    EXPECT_EQ(M().GetHighestComplete(), 1);
    EXPECT_EQ(gSettings->GetLastLevelCompleted(), 1);
}

TEST_F(LevelManagerTest, SetHighestCompleteRepairsTheStatuses) {
    // The second argument says whether the highest level may also go down. With false, a number
    // that is not above the present one is ignored; with true it is taken and the statuses are
    // made to match it.
    M().SetHighestComplete(7, false);
    EXPECT_EQ(M().GetHighestComplete(), 7);
    M().UpdateState(6, kLevelMastered);
    M().UpdateState(9, kLevelGoalReached);  // past the highest: taken away below

    M().SetHighestComplete(5, false);
    EXPECT_EQ(M().GetHighestComplete(), 7) << "not above the highest: nothing changes";
    EXPECT_EQ(M().GetCompleteStatus(6), kLevelMastered);
    EXPECT_EQ(M().GetCompleteStatus(9), kLevelGoalReached);

    // Lowering from 7 to 5 clears everything past 5: the mastery of level 6, the filled-in pass of
    // level 7 and the stray pass of level 9. Levels 1 to 5 keep theirs.
    M().SetHighestComplete(5, true);
    EXPECT_EQ(M().GetHighestComplete(), 5);
    for (int n = 1; n <= 60; ++n) {
        EXPECT_EQ(M().GetCompleteStatus(n), n <= 5 ? kLevelGoalReached : kLevelNotPassed) << n;
    }
    EXPECT_EQ(Bytes("level_status", 0, 10), std::string("\x01\x01\x01\x01\x01\x00\x00\x00\x00\x00", 10));
}

TEST_F(LevelManagerTest, TheStatusRepairEndsAtTheLastLevelWithoutAMaximum) {
    // The first round has the value without a maximum, the second has no such value at all. In
    // neither can the repair learn from the values file where the levels end.
    for (const char* values :
         {"<values><value name='highest_level' value='0' saved='true'/></values>", "<values/>"}) {
        g.WriteAsset("values.xml", Quoted(values));
        VValueManager::Reload();
        // A status on the very last level shows that the repair reaches it, and the entry count of
        // exactly 60 below shows that it goes no further.
        M().UpdateState(60, kLevelMastered);
        M().SetHighestComplete(3, true);
        EXPECT_EQ(M().GetHighestComplete(), 3) << values;
        EXPECT_EQ(M().GetCompleteStatus(3), kLevelGoalReached) << values;
        EXPECT_EQ(M().GetCompleteStatus(60), kLevelNotPassed) << values;
        EXPECT_EQ(M().GetLevels().size(), 60u) << values;
    }
}

TEST_F(LevelManagerTest, PursesAreSharedByTheTenLevelsOfALocation) {
    // Levels 1-10 share purse 0, 11-20 purse 1 and so on up to 51-60 in purse 5. Writing through
    // level 10 is therefore seen from level 1 but not from level 11.
    M().UpdateLevelScore(10, 77);
    EXPECT_EQ(M().GetLevelScore(1), 77u);
    EXPECT_EQ(M().GetLevelScore(10), 77u);
    EXPECT_EQ(M().GetLevelScore(11), 0u);
    M().UpdateLevelScore(11, 5);
    M().UpdateLevelScore(60, 0x01020304u);
    Play(55);
    EXPECT_EQ(M().GetCurrentScore(), 0x01020304u);
    // Replaces the amount and does not add to it: level 55 is in the same purse as 60, which then
    // reads 1000.
    M().UpdateCurrentScore(1000);
    EXPECT_EQ(M().GetLevelScore(51), 1000u);
    // Six purses of four bytes each: 77 (4d), 5, three empty ones, then 1000 as e8 03 00 00. The
    // zeros are why the length of 24 is given.
    EXPECT_EQ(Bytes("level_score", 0, 24),
              std::string("\x4d\0\0\0\x05\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\xe8\x03\0\0", 24));

    Restart();
    EXPECT_EQ(M().GetLevelScore(3), 77u);
    EXPECT_EQ(M().GetLevelScore(20), 5u);
    EXPECT_EQ(M().GetLevelScore(60), 1000u);
}

TEST_F(LevelManagerTest, LevelsOutsideOneToSixtyReadZeroAndChangeNothing) {
    Play(60);
    int earned = 0;
    // Level 60 has no entry in the goals file, so its goals are 0 and any score from 0 up passes.
    M().LevelComplete(5000, earned);
    M().UpdateCurrentScore(42);
    M().IncrementLevel();
    EXPECT_EQ(M().GetCurrentLevelField(), 60) << "the story ends on its last level";
    EXPECT_EQ(M().GetCurrentLevel(), 60);
    EXPECT_EQ(M().GetHighestComplete(), 60);
    M().IncrementLevel();
    EXPECT_EQ(M().GetCurrentLevelField(), 60) << "and stays there";
    EXPECT_EQ(M().GetHighestComplete(), 60);

    // A level object numbered past the last.
    Play(61);
    EXPECT_EQ(M().GetCurrentLevelField(), 61);
    EXPECT_EQ(M().GetCurrentLevel(), 60) << "the saved value keeps to its range";

    // Copies of all three blocks at their full size: 60 status bytes, 60 x 4 bytes of best scores
    // and 6 x 4 bytes of purses. They are compared again after the bad calls.
    const std::string status = Bytes("level_status", 0, 60);
    const std::string best = Bytes("level_best_score", 0, 240);
    const std::string purses = Bytes("level_score", 0, 24);
    const size_t entries = M().GetLevels().size();
    // The current level is 61 now; also 0, negative and huge numbers.
    EXPECT_EQ(M().GetCurrentResult(), kLevelNotPassed);
    EXPECT_EQ(M().GetCurrentGoal(), 0);
    EXPECT_EQ(M().GetCurrentMasteryGoal(), 0);
    EXPECT_EQ(M().GetCurrentScore(), 0u);
    // Level 61 would fall in purse (61 - 1) / 10 = 6, one past the last, so the write has to be
    // dropped. The purse of level 60 still holds 42 at the end.
    M().UpdateCurrentScore(9);
    earned = -1;
    M().LevelComplete(100, earned);  // judged against goals of 0, but nothing is kept
    EXPECT_EQ(M().GetBestScore(61), 0);
    // The casts matter: -1 as unsigned becomes 4294967295, and 4294967295 as int becomes -1 on the
    // usual platforms, so both signatures see both extremes. Level 0 needs its own check because
    // (0 - 1) / 10 truncates to 0 in C++, which is a valid purse.
    for (long long n : {0LL, 61LL, -1LL, 100000LL, 4294967295LL}) {
        M().UpdateState(static_cast<unsigned>(n), kLevelMastered);
        M().UpdateBestScore(static_cast<unsigned>(n), 99999);
        M().UpdateLevelScore(static_cast<int>(n), 9);
        EXPECT_EQ(M().GetCompleteStatus(static_cast<unsigned>(n)), kLevelNotPassed) << n;
        EXPECT_EQ(M().GetBestScore(static_cast<unsigned>(n)), 0) << n;
        EXPECT_EQ(M().GetLevelScore(static_cast<int>(n)), 0u) << n;
        EXPECT_EQ(M().GetGoalScore(static_cast<int>(n)), 0) << n;
        EXPECT_EQ(M().GetMasteryScore(static_cast<int>(n)), 0) << n;
    }
    // 1e12 does not fit in a 32-bit int, so the Lua side has to cope with numbers the C++ calls
    // cannot even be given.
    EXPECT_EQ(LuaEval(g.L(), "GetGoalScore(1e12) + GetMasteryScore(-5) + GetGoalScore(61)"), "0");
    EXPECT_EQ(M().GetLevels().size(), entries) << "no entry made";
    EXPECT_EQ(Bytes("level_status", 0, 60), status);
    EXPECT_EQ(Bytes("level_best_score", 0, 240), best);
    EXPECT_EQ(Bytes("level_score", 0, 24), purses);
    EXPECT_EQ(M().GetLevelScore(60), 42u);
}

TEST_F(LevelManagerTest, BlocksShorterThanTheirLayoutAreNeverPassed) {
    // A stored status block of 10 bytes reads as those 10 and zeros.
    M().UpdateState(30, kLevelGoalReached);
    const std::string ten("\x02\x01\x01\x07\x00\x00\x00\x00\x00\x02", 10);
    // Written to the preferences directly, past the manager, so its memory is stale until
    // LoadCurrentUser reads the block again. That load also drops the pass of level 30 set above.
    gSettings->GetPrefs()->SetBinary(str("level_status"), ten.data(), 10, gSettings->GetCurrentUser(), true);
    M().LoadCurrentUser();
    const int expected[] = {2, 1, 1, 0 /* a damaged byte */, 0, 0, 0, 0, 0, 2, 0};
    for (int n = 1; n <= 11; ++n) {
        EXPECT_EQ(M().GetCompleteStatus(n), expected[n - 1]) << n;
    }
    EXPECT_EQ(M().GetCompleteStatus(30), kLevelNotPassed) << "what the block does not cover reads as 0";

    // Blocks cut short in memory are written only within their size.
    for (const char* name : {"level_status", "level_best_score", "level_score"}) {
        // Ten bytes hold ten statuses but only two whole four-byte scores or purses; bytes 8 and 9
        // are a cut-off third.
        Block(name)->Resize(10);
    }
    // These three would land at offsets 29, 116 and 20, all past the ten bytes, so only memory may
    // take them. The next three all start at offset 4 and fit: level 5's status, level 2's best
    // score and the purse of levels 11-20.
    M().UpdateState(30, kLevelMastered);
    M().UpdateBestScore(30, 5);
    M().UpdateLevelScore(60, 5);
    M().UpdateState(5, kLevelMastered);
    M().UpdateBestScore(2, 0x0a0b0c0d);
    M().UpdateLevelScore(15, 3);
    EXPECT_EQ(M().GetCompleteStatus(30), kLevelMastered) << "memory takes every write";
    EXPECT_EQ(M().GetLevelScore(60), 5u);
    // The write for level 30 must not have grown the block.
    EXPECT_EQ(Block("level_status")->mSize, 10);
    EXPECT_EQ(Bytes("level_status", 4, 1), "\x02");
    EXPECT_EQ(Bytes("level_best_score", 4, 4), "\x0d\x0c\x0b\x0a");
    EXPECT_EQ(Bytes("level_score", 4, 4), std::string("\x03\0\0\0", 4));
}

TEST_F(LevelManagerTest, WithoutSettingsOnlyMemoryChanges) {
    M().UpdateState(4, kLevelMastered);
    // From here there is no player state to load from or store to. TearDown deletes the settings a
    // second time, so that call has to work when there are none.
    TSettings::DeleteSettings();
    M().LoadCurrentUser();
    EXPECT_EQ(M().GetCompleteStatus(4), kLevelMastered) << "nothing to load from";
    M().UpdateState(5, kLevelGoalReached);
    M().UpdateBestScore(5, 10);
    M().UpdateLevelScore(5, 10);
    EXPECT_EQ(M().GetCompleteStatus(5), kLevelGoalReached);
    EXPECT_EQ(M().GetBestScore(5), 10);
    EXPECT_EQ(M().GetLevelScore(5), 10u);
}

TEST_F(LevelManagerTest, LuaGlobals) {
    M().SetCurrentLevel(4);
    // Destroying the manager takes its globals out of Lua, and the bare M() below registers them
    // again. A script that runs in between finds nil.
    VLevelManager::DestroyInstance();
    EXPECT_EQ(LuaEval(g.L(), "GetCurrentLevel"), "nil") << "withdrawn with the manager";
    M();
    // The new manager's field is still 0, so the saved 4 is given instead. Once a level object
    // numbered 12 is set, the same call gives 12.
    EXPECT_EQ(LuaEval(g.L(), "GetCurrentLevel()"), "4") << "the saved value, before any level object";
    EXPECT_EQ(LuaRun(g.L(), "SetCurrentLevel(2)"), "");
    EXPECT_EQ(M().GetCurrentLevelField(), 2);
    EXPECT_EQ(LuaEval(g.L(), "GetGoalScore(2) .. ' ' .. GetMasteryScore(2)"), "150 250");
    M().UpdateState(2, kLevelMastered);
    EXPECT_EQ(LuaEval(g.L(), "GetCurrentResult()"), "2");
    M().SetHighestComplete(6, false);
    EXPECT_EQ(LuaEval(g.L(), "GetHighestComplete()"), "6");

    boost::shared_ptr<SFLevel> level = SFLevel::Create(12, str());
    M().SetLevelObject(level);
    EXPECT_EQ(M().GetLevelObject(), level);
    EXPECT_EQ(LuaEval(g.L(), "GetCurrentLevel()"), "12");
    // Clearing the object also puts the field back to 0, so no number of a finished level stays
    // behind.
    M().SetLevelObject(boost::shared_ptr<VLevel>());
    EXPECT_EQ(M().GetCurrentLevelField(), 0);
    EXPECT_EQ(M().GetLevelObject(), boost::shared_ptr<VLevel>());
}

}  // namespace
