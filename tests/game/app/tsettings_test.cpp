// Settings and player profiles on a real preference file in the test's own
// "user:" folder: dropping profiles of another version (the current player
// kept), game mode and difficulty, choosing, making and deleting profiles,
// the 27 state blocks as stored, sound levels, full screen, the language,
// the run-time flags, random and rem, and the 24 Lua globals.
#include "game/app/tsettings.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/audio/soundmanager.h"
#include "core/files/prefs.h"
#include "core/files/stringtable.h"
#include "core/hiscore/gkhiscores.h"
#include "core/platform/gamestate.h"
#include "core/platform/platform.h"
#include "core/ui/modalwindow.h"
#include "game/app/vsoundmanager.h"
#include "game/app/vvaluemanager.h"
#include "game/support/gametestenv.h"
#include "kit/state/rblock.h"
#include "kit/state/rintblock.h"
#include "kit/state/rstate.h"
#include "kit/state/vbinaryblock.h"

namespace {

// Each test starts the settings itself with CreateSettings, so it can first prepare the preference
// file, assets or configuration that start-up reads.
class SettingsTest : public ::testing::Test {
protected:
    // Removes the singletons while the test environment still exists, as g is destroyed only after
    // TearDown. Some tests have already deleted their settings, so DeleteSettings must accept a
    // second call.
    void TearDown() override {
        TSettings::DeleteSettings();
        VSoundManager::DeleteSoundManager();
        VValueManager::DestroyInstance();
    }

    // Profiles stored before the settings start: each entry is a version
    // text ("" for none) and its name is "p<index>".
    void StoreProfiles(const std::vector<std::string>& versions, int current) {
        // This TPrefs is gone before the settings open the same file. Profile values use the
        // profile's index, while "curuser" sits under -1, outside the profiles.
        TPrefs prefs(true);
        for (size_t i = 0; i < versions.size(); ++i) {
            const int index = static_cast<int>(i);
            prefs.SetStr(str("name"), str::getFormatted("p%d", index), index, false);
            // An empty entry writes no version key, which stands for a profile saved without one.
            if (!versions[i].empty()) {
                prefs.SetStr(str("userversionnumber"), str(versions[i].c_str()), index, false);
            }
        }
        prefs.SetInt(str("curuser"), current, -1, true);
    }
    // Valid only between CreateSettings and DeleteSettings, since it dereferences the global.
    TSettings& S() { return *gSettings; }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (int i = 0; i < S().GetNumUsers(); ++i) {
            names.push_back(S().GetUserName(i).c_str());
        }
        return names;
    }
    // The default -99 tells a missing key apart from a stored -1, which means no current player.
    int StoredCurUser() { return S().GetPrefs()->GetInt(str("curuser"), -99, -1); }

    GameTestEnv g;
};

// The current player is followed by profile, not by index. With versions 1.0, 2.0, 1.0 and current
// 2, p1 is dropped, p2 moves down to index 1 and the current index becomes 1. If the current
// profile itself is dropped, or the stored index matches no profile, the result is -1. Versions
// are compared as text, so "1.00" doesn't match "1.0".
TEST_F(SettingsTest, ProfilesOfAnotherVersionGoAndTheCurrentPlayerStaysTheSame) {
    struct Case {
        const char* what;
        std::vector<std::string> versions;
        int current;
        std::vector<std::string> kept;
        int currentAfter;
    } cases[] = {
        {"two old ones in a row", {"0.9", "", "1.0"}, 2, {"p2"}, 0},
        {"one before the current one", {"1.0", "2.0", "1.0"}, 2, {"p0", "p2"}, 1},
        {"one after it", {"1.0", "1.0", "x"}, 1, {"p0", "p1"}, 1},
        {"the current one itself", {"1.0", "0.5", "1.0"}, 1, {"p0", "p2"}, -1},
        {"all of them", {"1.00", ""}, 0, {}, -1},
        {"an index past the last profile", {"1.0", "1.0"}, 2, {"p0", "p1"}, -1},
        {"a stray negative index", {"1.0"}, -7, {"p0"}, -1},
    };
    for (const Case& c : cases) {
        // The profiles have to be stored before CreateSettings, because the clean-up of other
        // versions happens while the settings start.
        StoreProfiles(c.versions, c.current);
        TSettings::CreateSettings();
        EXPECT_EQ(Names(), c.kept) << c.what;
        EXPECT_EQ(S().GetCurrentUser(), c.currentAfter) << c.what;
        EXPECT_EQ(StoredCurUser(), c.currentAfter) << c.what << ": the next save writes no nameless profile";
        if (c.currentAfter >= 0) {
            // Takes the digit of the kept name, such as the 2 of "p2", and builds the expected
            // name from it; this works for one-digit indexes only.
            EXPECT_EQ(std::string(S().GetCurrentUserName().c_str()),
                      std::string("p") + c.kept[c.currentAfter][1]);
        }
        TSettings::DeleteSettings();
        // The next case must start without a preference file, or profiles left from this one would
        // add to its list. The settings go first so that nothing still uses the file.
        std::remove(g.PrefsPath().c_str());
    }
}

TEST_F(SettingsTest, GameModeAndDifficulty) {
    TSettings::CreateSettings();
    EXPECT_EQ(S().GetCurrentGameMode(), TSettings::kStoryMode);
    EXPECT_EQ(std::string(TGameState::GetInstance()->GetState(str("StoryModeSessionTime")).c_str()), "1");
    // In story mode the difficulty is a value of its own. Outside it, a difficulty also selects
    // the endless mode that belongs to it, as the second call with 2 shows.
    S().SetCurrentDifficulty(2);
    EXPECT_EQ(S().GetCurrentGameMode(), TSettings::kStoryMode) << "story mode keeps its mode";
    EXPECT_EQ(S().GetCurrentDifficulty(), TSettings::kHard);
    // Leaving story mode also turns the session-time state from "1" to "0".
    S().SetCurrentGameMode(1);
    EXPECT_EQ(S().GetCurrentDifficulty(), TSettings::kEasy) << "every mode change resets it";
    EXPECT_EQ(std::string(TGameState::GetInstance()->GetState(str("StoryModeSessionTime")).c_str()), "0");
    S().SetCurrentDifficulty(2);
    EXPECT_EQ(S().GetCurrentGameMode(), TSettings::kEndlessHard);
    EXPECT_EQ(S().GetCurrentDifficulty(), TSettings::kHard);
    // Values outside 0 to 2 are ignored, not clamped: -1 would otherwise end as easy. Modes have
    // the range 0 to 3 and are treated the same way below.
    for (int bad : {-1, 3, 100}) {
        S().SetCurrentDifficulty(bad);
        EXPECT_EQ(S().GetCurrentDifficulty(), TSettings::kHard) << bad;
    }
    for (int bad : {-1, 4}) {
        S().SetCurrentGameMode(bad);
        EXPECT_EQ(S().GetCurrentGameMode(), TSettings::kEndlessHard) << bad;
    }
    // Mode 2 followed by difficulty 1 stays at kEndlessMedium. After the settings are created
    // again only the mode has survived; the difficulty is back at easy, so the two need not agree
    // after a start.
    S().SetCurrentGameMode(2);
    S().SetCurrentDifficulty(1);
    TSettings::CreateSettings();
    EXPECT_EQ(S().GetCurrentGameMode(), TSettings::kEndlessMedium) << "the stored mode comes back";
    EXPECT_EQ(S().GetCurrentDifficulty(), TSettings::kEasy);
}

TEST_F(SettingsTest, ChoosingMakingAndDeletingProfiles) {
    TSettings::CreateSettings();
    EXPECT_EQ(S().GetCurrentUser(), -1);
    // The three profiles get indexes 0, 1 and 2 in the order they are made, and the later calls
    // rely on these numbers.
    S().CreateNewUser(str("Ann"));
    S().CreateNewUser(str("Bob"));
    S().CreateNewUser(str("Cy"));
    EXPECT_EQ(S().GetCurrentUser(), 2) << "a new profile becomes current";
    EXPECT_EQ(std::string(S().GetPrefs()->GetStr(str("userversionnumber"), str(), 1).c_str()), "1.0");
    EXPECT_TRUE(S().IsNameInUse(str("Bob")));
    EXPECT_FALSE(S().IsNameInUse(str("bob"))) << "case-sensitive";
    // The valid indexes end at GetNumUsers() - 1. An index that is too high leaves the current
    // player alone, whereas a negative one means no player.
    S().SetCurrentUser(3);
    EXPECT_EQ(S().GetCurrentUser(), 2) << "GetNumUsers() is no profile";
    RState* blocks = S().GetState();
    S().SetCurrentUser(-1);
    EXPECT_EQ(StoredCurUser(), -1);
    EXPECT_EQ(S().GetState(), blocks) << "no player: the blocks stay";
    // Chooses a real player first, so that the -1 stored after -5 can't be a leftover of the
    // earlier call.
    S().SetCurrentUser(1);
    S().SetCurrentUser(-5);
    EXPECT_EQ(StoredCurUser(), -1);
    S().SetCurrentUser(1);
    EXPECT_EQ(std::string(S().GetCurrentUserName().c_str()), "Bob");
    S().ChangeCurrentUserName(str("Bea"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Ann", "Bea", "Cy"}));

    // Bea was current at index 1 and moves to 0, yet the current index stays 1 and so names Cy.
    // The current player doesn't follow its profile here, unlike in the clean-up at start-up.
    S().DeleteUser(0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Bea", "Cy"}));
    EXPECT_EQ(S().GetCurrentUser(), 1) << "profile 0 gone: the new last one";
    S().DeleteUser(1);
    EXPECT_EQ(S().GetCurrentUser(), 0) << "the one before it";
    // An index without a profile changes neither the list nor the current player.
    S().DeleteUser(5);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Bea"})) << "no such profile: nothing deleted";
    EXPECT_EQ(S().GetCurrentUser(), 0);
    S().DeleteUser(0);
    EXPECT_EQ(S().GetNumUsers(), 0);
    EXPECT_EQ(StoredCurUser(), -1) << "the only profile gone";
}

// The rows of the current local table as "name score gamedata-length".
std::vector<std::string> Rows(TGkHiscores* scores) {
    // Reads the table of the mode that is current at the call, so a test switches the mode first.
    // The buffers are zeroed and larger than the 300 characters logged below, so a length under
    // 300 comes from the score manager's side and not from this helper.
    std::vector<std::string> rows;
    for (int i = 0; i < scores->GetScoreCount(true); ++i) {
        int rank = 0, score = 0;
        bool flag = false;
        char name[64] = {};
        char data[512] = {};
        scores->GetScore(true, i, &rank, name, sizeof name, &flag, &score, data, sizeof data);
        rows.push_back(std::string(name) + " " + std::to_string(score) + " " +
                       std::to_string(std::strlen(data)));
    }
    return rows;
}

// Renaming logs the player's best score again under the new name, in each mode that has one. The
// old row stays beside it, which is why a table then holds an Ann and a Bea row with the same
// score.
TEST_F(SettingsTest, ARenamedPlayerKeepsEachModesUnsubmittedBestScore) {
    TSettings::CreateSettings();
    TGkHiscores* scores = S().GetHiscores();
    ASSERT_NE(scores, nullptr);
    S().CreateNewUser(str("Ann"));
    // Longer than the 100-byte buffer used by the rename: 99 characters and the closing zero fit,
    // so the copied row shows 99 where the original shows 300.
    const std::string longData(300, 'g');
    S().SetCurrentGameMode(1);
    scores->LogScore(700, true, "short", nullptr);
    S().SetCurrentGameMode(0);
    scores->LogScore(500, true, longData.c_str(), nullptr);
    // Called in mode 0, but the mode 1 table checked below has its new row too. The rename visits
    // the other modes and comes back to the one it started in, or the next Rows call would read
    // another table.
    S().ChangeCurrentUserName(str("Bea"));
    EXPECT_EQ(std::string(S().GetCurrentUserName().c_str()), "Bea");
    EXPECT_EQ(Rows(scores), (std::vector<std::string>{"Ann 500 300", "Bea 500 99"}))
        << "the game data is read back within its 100 bytes";
    S().SetCurrentGameMode(1);
    EXPECT_EQ(Rows(scores), (std::vector<std::string>{"Ann 700 5", "Bea 700 5"}));
    S().SetCurrentGameMode(2);
    EXPECT_TRUE(Rows(scores).empty()) << "no score in that mode: nothing logged";
    // Logged after the rename in a mode that had no rows, so the name can come only from the
    // manager's current name and not from a copied row.
    scores->LogScore(10, true, "", nullptr);
    EXPECT_EQ(Rows(scores), (std::vector<std::string>{"Bea 10 0"})) << "the manager has the new name";
}

TEST_F(SettingsTest, ANewProfileStartsWithTheCurrentPlayersSound) {
    TSettings::CreateSettings();
    S().CreateNewUser(str("Ann"));
    // Index 0 is Ann's profile. Only the music level is changed, so Bob's 750 for the sound level
    // below is the value in use when nothing was set.
    S().GetPrefs()->SetInt(str("musiclevel"), 300, 0, true);
    S().ToggleSoundMute();
    S().CreateNewUser(str("Bob"));
    // The reads pass 0 as default, so the values found were really stored for profile 1 and don't
    // come from a fallback.
    EXPECT_EQ(S().GetPrefs()->GetInt(str("musiclevel"), 0, 1), 300);
    EXPECT_EQ(S().GetPrefs()->GetInt(str("soundlevel"), 0, 1), 750);
    EXPECT_EQ(S().GetPrefs()->GetInt(str("soundoff"), 0, 1), 1);
    EXPECT_TRUE(VSoundManager::IsSoundMuted());
}

TEST_F(SettingsTest, SoundLevelsPerGroupAndMute) {
    TSettings::CreateSettings();
    S().CreateNewUser(str("Ann"));
    TPrefs* prefs = S().GetPrefs();
    // Levels are stored in thousandths, so 500 becomes 0.5 and 250 becomes 0.25. Writing the
    // preference alone changes nothing audible; SetSoundForCurrentUser carries it to the sound
    // manager.
    prefs->SetInt(str("soundlevel"), 500, 0, true);
    prefs->SetInt(str("musiclevel"), 250, 0, true);
    S().SetSoundForCurrentUser();
    TSoundManager* sound = g.Platform().GetSoundManager();
    EXPECT_FLOAT_EQ(sound->GetVolume(1000), 0.5f);
    // Group 0 follows the sound level together with group 1000; the music level goes to group
    // 1001.
    EXPECT_FLOAT_EQ(sound->GetVolume(0), 0.5f);
    EXPECT_FLOAT_EQ(sound->GetVolume(1001), 0.25f);
    // Muting sets the group volumes to 0 and leaves the stored levels alone, so the second toggle
    // can bring 0.5 back.
    S().ToggleSoundMute();
    EXPECT_EQ(prefs->GetInt(str("soundoff"), 0, 0), 1);
    EXPECT_FLOAT_EQ(sound->GetVolume(1001), 0.0f);
    S().ToggleSoundMute();
    EXPECT_EQ(prefs->GetInt(str("soundoff"), 1, 0), 0);
    EXPECT_FLOAT_EQ(sound->GetVolume(1000), 0.5f);
    // A stored 2 silences the groups here, but the toggle compares with 1. It therefore goes from
    // 2 to 1, still muted, and not to 0.
    prefs->SetInt(str("soundoff"), 2, 0, true);
    S().SetSoundForCurrentUser();
    EXPECT_FLOAT_EQ(sound->GetVolume(1000), 0.0f) << "any non-zero value mutes at start-up";
    S().ToggleSoundMute();
    EXPECT_EQ(prefs->GetInt(str("soundoff"), 0, 0), 1) << "a value other than 1 toggles to 1";
}

// Names, order, sizes and fill bytes make up the saved format. A change to the block table that
// breaks this test also changes how existing saves are read.
TEST_F(SettingsTest, TheBlocksAreTheStoredLayout) {
    TSettings::CreateSettings();
    S().CreateNewUser(str("Ann"));
    TPrefs* prefs = S().GetPrefs();
    // As a save from another version left them: a short upgrade block, a
    // score and an achievement byte.
    const char shortUpgrades[3] = {1, 2, 3};
    prefs->SetBinary(str("upgrades_namche"), shortUpgrades, 3, 0, true);
    // Both numbers are stored as text and must still arrive in integer blocks.
    prefs->SetStr(str("score"), str("1234"), 0, true);
    prefs->SetStr(str("highest_level"), str("17"), 0, true);
    // The preferences were changed behind the back of the loaded state, so it has to be read again
    // before the checks.
    S().LoadStateForCurrentUser();
    RState* state = S().GetState();
    ASSERT_NE(state, nullptr);
    ASSERT_EQ(TSettings::kBlockCount, 27u);
    const std::vector<std::string> locations = {"grytviken", "namche",  "krakatoa",
                                                "kamchatka", "iquitos", "gaberoun"};
    // Nine single blocks come first, then three groups of six, one per location: 9 + 3 * 6 = 27.
    // The prefix is the outer loop, so index 9 is upgrades_grytviken, 15 is plot_value_grytviken
    // and 21 is plot_grytviken.
    std::vector<std::string> expected = {
        "score",       "level",          "highest_level", "level_status", "level_best_score",
        "level_score", "show_tutorials", "tutorials",     "achievements"};
    for (const char* prefix : {"upgrades_", "plot_value_", "plot_"}) {
        for (const std::string& l : locations) {
            expected.push_back(prefix + l);
        }
    }
    for (size_t i = 0; i < TSettings::kBlockCount; ++i) {
        const TSettings::TBlockLayout& layout = TSettings::kBlocks[i];
        EXPECT_EQ(layout.name, expected[i]) << i;
        boost::shared_ptr<RBlock> block = state->GetBlock(str(layout.name));
        ASSERT_TRUE(block) << layout.name;
        EXPECT_FALSE(block->IsUsableWithoutUser()) << layout.name;
        // An integer block has no size or fill to compare, so the rest of the loop is for binary
        // blocks.
        if (!layout.binary) {
            EXPECT_TRUE(state->GetIntBlock(str(layout.name))) << layout.name;
            continue;
        }
        boost::shared_ptr<VBinaryBlock> bytes = state->GetBinaryBlock(str(layout.name));
        ASSERT_TRUE(bytes) << layout.name;
        EXPECT_EQ(bytes->GetDefaultSize(), layout.size) << layout.name;
        // The size in memory is the full layout size even where fewer bytes were stored, so code
        // can index a block without asking how much the save held.
        ASSERT_EQ(bytes->mSize, layout.size) << layout.name;
        const bool upgrades = std::string(layout.name).compare(0, 9, "upgrades_") == 0;
        // Upgrade blocks are filled with 0xFF and the others with 0. The cast matters where char
        // is signed: a 0xFF byte would compare as -1 and never equal 0xFF.
        EXPECT_EQ(static_cast<unsigned char>(bytes->GetFill()), upgrades ? 0xFF : 0) << layout.name;
        // The three stored bytes of this block are skipped; from index 3 on it must hold the fill
        // value like the other upgrade blocks.
        const int from = std::string(layout.name) == "upgrades_namche" ? 3 : 0;
        for (int b = from; b < bytes->mSize; ++b) {
            ASSERT_EQ(static_cast<unsigned char>(bytes->mBuffer[b]), upgrades ? 0xFF : 0)
                << layout.name << " " << b;
        }
    }
    EXPECT_EQ(state->GetBinaryBlock(str("upgrades_namche"))->mBuffer[2], 3)
        << "a short block keeps its bytes";
    // Nothing was stored under this name, so 1 is its default and not 0 as for a plain counter.
    EXPECT_EQ(state->GetIntBlock(str("show_tutorials"))->mValue, 1);
    EXPECT_EQ(S().GetScore(), 1234);
    EXPECT_EQ(S().GetLastLevelCompleted(), 17);
    EXPECT_EQ(LuaEval(g.L(), "GetScore() .. ' ' .. GetLastLevelCompleted()"), "1234 17");
}

TEST_F(SettingsTest, FullScreenFollowsThePreferenceUnlessTheRunIsWindowed) {
    TSettings::CreateSettings();
    S().SetDisplayForCurrentUser();
    EXPECT_TRUE(S().IsFullScreen()) << "full screen by default";
    EXPECT_TRUE(S().ToggleFullScreen());
    EXPECT_FALSE(S().IsFullScreen());
    // Full screen is kept under index -1: it belongs to the installation and not to a player, and
    // works here with no profile at all.
    EXPECT_EQ(S().GetPrefs()->GetInt(str("fullscreen"), -1, -1), 0);
    S().SetDisplayForCurrentUser();
    EXPECT_FALSE(S().IsFullScreen());
    // The preference asks for full screen while the run is forced to a window. The force wins for
    // the display but must not be written back, or one windowed run would change the later ones.
    S().GetPrefs()->SetInt(str("fullscreen"), 1, -1, true);
    S().ForceWindowed(true);
    S().SetDisplayForCurrentUser();
    EXPECT_FALSE(S().IsFullScreen());
    EXPECT_EQ(S().GetPrefs()->GetInt(str("fullscreen"), -1, -1), 1)
        << "the stored preference is left as it is";
    // The platform is switched directly, as if from outside the settings, and UpdateFullScreen
    // then has to leave the preference at 1.
    g.Platform().SetFullscreen(true);
    S().UpdateFullScreen();
    EXPECT_EQ(S().GetPrefs()->GetInt(str("fullscreen"), -1, -1), 1);
    // An explicit toggle does write the preference, even in a run that is forced to a window.
    EXPECT_EQ(LuaEval(g.L(), "ToggleFullScreen()"), "true");
    EXPECT_EQ(S().GetPrefs()->GetInt(str("fullscreen"), -1, -1), 0);
}

TEST_F(SettingsTest, TheLanguageIsLoadedWithThePlayersState) {
    // The table has to be there before InitGameToSettings loads the language. In each row the
    // first cell is the key and the second the text.
    g.WriteAsset("strings/en/strings.xml",
                 "<Workbook><Table><Row><Cell><Data>app_title</Data></Cell><Cell><Data>Chocolate "
                 "Shop</Data></Cell></Row></Table></Workbook>");
    TSettings::CreateSettings();
    S().InitGameToSettings();
    EXPECT_EQ(std::string(g.Platform().GetStringTable()->GetString(str("app_title")).c_str()),
              "Chocolate Shop");
}

TEST_F(SettingsTest, InsideGameAndThePauseOfALevelStartedInTheBackground) {
    TSettings::CreateSettings();
    S().InsideGame(true);
    EXPECT_TRUE(S().AreInsideGame());
    EXPECT_EQ(std::string(TGameState::GetInstance()->GetState(str("StoryModePlayTime")).c_str()), "1");
    // The queue is a Lua table of functions. Entering a level in the foreground leaves it empty;
    // in the background a pause request is added.
    EXPECT_EQ(LuaEval(g.L(), "table.getn(gCommandQueue)"), "0") << "in the foreground nothing is queued";
    S().InsideGame(false);
    EXPECT_EQ(std::string(TGameState::GetInstance()->GetState(str("StoryModePlayTime")).c_str()), "0");
    g.Platform().SetForeground(false);
    // Replaces the script's DoModal with one that only records the file name, so running the
    // queued function opens no window and shows which script it would have opened.
    EXPECT_EQ(LuaRun(g.L(), "DoModal = function(file) gPaused = file end"), "");
    EXPECT_EQ(LuaRun(g.L(), "InsideGame(true)"), "");
    ASSERT_EQ(LuaEval(g.L(), "table.getn(gCommandQueue)"), "1");
    EXPECT_EQ(LuaRun(g.L(), "gCommandQueue[1]()"), "");
    EXPECT_EQ(LuaEval(g.L(), "gPaused"), "scripts/pause.lua");
    // Leaves the level before changing the mode, so the play-time state starts from "0" and the
    // endless mode has to leave it there.
    S().InsideGame(false);
    S().SetCurrentGameMode(1);
    S().InsideGame(true);
    EXPECT_EQ(std::string(TGameState::GetInstance()->GetState(str("StoryModePlayTime")).c_str()), "0")
        << "only in story mode";
    EXPECT_EQ(LuaRun(g.L(), "SetQuitting(true)"), "");
    EXPECT_TRUE(S().AreQuitting());
    // The level entered above is still current while quitting: neither flag clears the other, and
    // no game was ever loaded.
    EXPECT_EQ(LuaEval(g.L(), "AreQuitting() and AreInsideGame() and not IsGameLoaded()"), "true");
}

TEST_F(SettingsTest, QuitToMainMenuPopsEveryModalWindowAboveTheScreenAndPurgesSound) {
    // Five seconds of looping music would still be playing at the check, so its absence proves the
    // purge.
    g.WriteTone("audio/music/theme.ogg", 5.0);
    TSettings::CreateSettings();
    VSoundManager::CreateSoundManager();
    gSoundManager->PlayMusic(str("audio/music/theme.ogg"), true, false);
    g.env.PushDialog("one");
    g.env.PushDialog("two");
    g.env.PushDialog("three");
    // Three dialogs and the root screen, which is itself a member of the modal stack.
    ASSERT_EQ(g.env.Manager()->GetModalStack().size(), 4u);
    EXPECT_EQ(LuaRun(g.L(), "QuitToMainMenu()"), "");
    ASSERT_EQ(g.env.Manager()->GetModalStack().size(), 1u);
    EXPECT_EQ(g.env.Manager()->GetTopModalWindow(), g.env.Manager()->GetScreen());
    EXPECT_FALSE(gSoundManager->GetCurrentMusic());
    // With only the root left, a second call must find nothing to pop.
    S().QuitToMainMenu();
    EXPECT_EQ(g.env.Manager()->GetModalStack().size(), 1u) << "the root screen stays";
}

TEST_F(SettingsTest, RandomAndRem) {
    TSettings::CreateSettings();
    // The range runs from 1 to n with both ends included, as Lua scripts expect for table indexes.
    // With n = 1 there is one possible value, so that check is exact.
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(S().LuaRandom(1), 1);
        const int r = S().LuaRandom(6);
        EXPECT_GE(r, 1);
        EXPECT_LE(r, 6);
    }
    EXPECT_EQ(S().LuaRandom(0), 0) << "no division by zero";
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The result takes the sign of the divisor, unlike the % of C++: -1 rem 3 is 2 and 7 rem -2 is
    // -1. Fractions are cut at the end, not before: -7.5 rem 2 is 0.5 and gives 0, while -7 rem 2
    // would give 1. A zero divisor, NaN or an infinite dividend gives 0, and results beyond the
    // int range stop at its ends, as 5e9 does at 2147483647.
    struct Case {
        double a, b;
        int rem;
    } cases[] = {
        {-1, 3, 2},
        {7, -2, -1},
        {7, 3, 1},
        {7.5, 2, 1},
        {-7.5, 2, 0},
        {5, 0, 0},
        {nan, 3, 0},
        {3, nan, 0},
        {inf, 3, 0},
        {5e9, 1e10, 2147483647},
        {-5e9, -1e10, -2147483647 - 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(S().LuaRem(c.a, c.b), c.rem) << c.a << " rem " << c.b;
    }
    EXPECT_EQ(LuaEval(g.L(), "rem(-1, 3) .. ' ' .. random(1) .. ' ' .. random(0)"), "2 1 0");
}

TEST_F(SettingsTest, ConfigIntegers) {
    TPlatform::SetConfig(str("zones_debug"), str("3"));
    EXPECT_EQ(TSettings::GetIntConfig(str("zones_debug"), 0), 3);
    // An empty value counts as not set, so the caller's default is used and not 0.
    TPlatform::SetConfig(str("zones_debug"), str(""));
    EXPECT_EQ(TSettings::GetIntConfig(str("zones_debug"), 9), 9);
    EXPECT_EQ(TSettings::GetIntConfig(str("unset_key"), -2), -2);
}

TEST_F(SettingsTest, LuaGlobalsLiveWithTheSettings) {
    TSettings::CreateSettings();
    ASSERT_EQ(TSettings::kLuaGlobalCount, 24u);
    for (size_t i = 0; i < TSettings::kLuaGlobalCount; ++i) {
        EXPECT_EQ(LuaEval(g.L(), std::string("type(") + TSettings::kLuaGlobals[i] + ")"), "function")
            << TSettings::kLuaGlobals[i];
    }
    // Mode 3 is an endless mode, so difficulty 1 moves it to mode 2. The joined text below
    // therefore reads 1 user, Ann, mode 2, difficulty 1, true.
    EXPECT_EQ(LuaRun(g.L(), "CreateNewUser('Ann') SetCurrentGameMode(3) SetCurrentDifficulty(1)"), "");
    EXPECT_EQ(LuaEval(g.L(),
                      "GetNumUsers() .. GetCurrentUserName() .. GetCurrentGameMode() .. "
                      "GetCurrentDifficulty() .. tostring(IsNameInUse('Ann'))"),
              "1Ann21true");
    // After SetCurrentUser(-1) there is no current player, and both DeleteUser and ToggleSoundMute
    // must still run without a Lua error.
    EXPECT_EQ(LuaRun(g.L(), "ChangeCurrentUserName('Bo') SetCurrentUser(-1) DeleteUser(0) ToggleSoundMute()"),
              "");
    EXPECT_EQ(S().GetNumUsers(), 0);
    // The functions must go with the object they work on; a script that calls one later gets a Lua
    // error for a nil value.
    TSettings::DeleteSettings();
    for (size_t i = 0; i < TSettings::kLuaGlobalCount; ++i) {
        EXPECT_EQ(LuaEval(g.L(), std::string("type(") + TSettings::kLuaGlobals[i] + ")"), "nil")
            << TSettings::kLuaGlobals[i];
    }
}

}  // namespace
