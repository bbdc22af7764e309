// The upgrade manager over a real preference file: reading the upgrade file
// (categories, names, indexes, levels, requirements, texts, bound objects),
// case-insensitive lookups, setting the level (restored purchases, gifts,
// unlocks, the level's own upgrades), previews and purchases, the player's
// 75-byte block as stored and read back, endless mode's no-save, and the
// tuning values' upgrade modifiers.
#include "game/progress/vupgrademanager.h"

#include <string>

#include <gtest/gtest.h>

#include "game/app/tsettings.h"
#include "game/app/vsoundmanager.h"
#include "game/app/vvaluemanager.h"
#include "game/levels/sflevel.h"
#include "game/levels/vlevelmanager.h"
#include "game/progress/vupgrade.h"
#include "game/support/gametestenv.h"
#include "kit/state/rstate.h"
#include "kit/state/vbinaryblock.h"

namespace {

// Lets the XML below be written in C++ literals without escapes. Each single quote becomes a
// double quote, wherever it stands, so an apostrophe inside a header text or an attribute value
// would be turned as well and could end the attribute early. Keep apostrophes out of the test
// data.
std::string Quoted(std::string text) {
    for (char& c : text) {
        if (c == '\'') c = '"';
    }
    return text;
}

// Indexes in document order: kmixer1 0, kpress2 1 (the nameless one takes
// none), ksauce1 2, kdrink1 3, kstation1 4, kbackground1 5, kcheap 6.
const char kUpgrades[] =
    "<?xml version='1.0'?>"
    "<upgrades>"
    "<upgradetype type='Station'>"
    "<upgrade name='kMixer1'><cost>100</cost><enabled>1</enabled><header>The mixer</header></upgrade>"
    "<UPGRADE name='kPress2'><minlevel>1</minlevel><maxlevel>5</maxlevel><cost>250.5</cost></UPGRADE>"
    "<upgrade><cost>5</cost><enabled>1</enabled></upgrade>"
    "<upgrade name='kSauce1'><minlevel>2</minlevel><cost>abc</cost></upgrade>"
    "<upgrade name='kDrink1'><minlevel>2</minlevel><requires>kSauce1</requires></upgrade>"
    "<note name='kNotAnUpgrade'/>"
    "</upgradetype>"
    "<upgradetype type='aesthetic'>"
    "<upgrade name='kStation1' hidden='TRUE'><minlevel>1</minlevel>"
    "<object name='table1' asset='tabletop' state='upgrade1'/>"
    "<object name='wall' state='upgrade1' effect='False' recursive='false'/>"
    "<object name='wall' state='upgrade2' effect='no'/>"
    "</upgrade>"
    "</upgradetype>"
    "<upgrade name='kBackground1'><enabled>3</enabled><requires>kStation1</requires></upgrade>"
    "<upgrade name='kCheap'><minlevel>4</minlevel></upgrade>"
    "<Upgrade name='kIgnoredCase'/>"
    "</upgrades>"
    "<other><upgrade name='kElsewhere'/></other>";

// SetUp writes the test data under this path and Play hands the same path to the manager, so a
// test that wants other upgrades for this location writes its own text here before its first Play.
const char kFile[] = "locations/grytviken/upgrades.xml";

class UpgradeManagerTest : public ::testing::Test {
protected:
    // The settings must exist before the user is made, and the user before Block() is called,
    // since the stored bytes hang on the current player's state.
    void SetUp() override {
        g.WriteAsset(kFile, Quoted(kUpgrades));
        TSettings::CreateSettings();
        gSettings->CreateNewUser(str("Ann"));
    }
    // The singletons outlive a test, so upgrade states, previews and tuning values would leak into
    // the next one if they stayed. TearDown runs before the fixture's members are destroyed, so
    // they go while the environment is still there. One test has already deleted the settings when
    // it gets here.
    void TearDown() override {
        TSettings::DeleteSettings();
        VUpgradeManager::DestroyInstance();
        VLevelManager::DestroyInstance();
        VValueManager::DestroyInstance();
        VSoundManager::DeleteSoundManager();
    }

    // Asks for the instance on each call instead of keeping a reference, because Restart and some
    // tests destroy the manager halfway through.
    VUpgradeManager& M() { return *VUpgradeManager::GetInstance(); }

    // The location picks the player's block: a level in grytviken uses "upgrades_grytviken", one
    // in namche "upgrades_namche". A level with another location would leave Byte() looking at a
    // block the manager does not touch.
    boost::shared_ptr<VLevel> Level(int number, const char* location = "grytviken") {
        boost::shared_ptr<SFLevel> level = SFLevel::Create(number, str());
        level->mLocation = str(location);
        return level;
    }
    // The level set-up's call in story mode.
    void Play(int number, bool endless = false) {
        // Has to come before SetCurrentLevel, which already reads the block and writes gifts.
        // Setting it on every call also takes back the no-save of an earlier endless play.
        M().SetNoSave(endless);
        // The arguments after the file are the unlock limit (-1 for none), the enable limit (here
        // the level itself) and whether the level's own upgrades are given, which endless mode
        // turns off.
        M().SetCurrentLevel(Level(number), str(kFile), -1, number, !endless, nullptr);
    }
    // Gives the state as a number for the tables below, where 0 is locked, 1 buyable and 3 active.
    // An upgrade that is not found gives -1, so it can't pass for a locked one.
    int State(const char* name, const char* category) {
        boost::shared_ptr<VUpgrade> upgrade = M().GetUpgrade(str(name), str(category));
        return upgrade ? static_cast<int>(upgrade->GetState()) : -1;
    }

    // Looks the block up through the current settings, so it still works after Restart has
    // replaced them. Bytes a test changes here reach the preference file when it calls Save().
    boost::shared_ptr<VBinaryBlock> Block(const char* name = "upgrades_grytviken") {
        return gSettings->GetState()->GetBinaryBlock(str(name));
    }
    // The cast makes the fill byte compare as 0xFF, that is 255; as a signed char it would come
    // out as -1.
    int Byte(int index) { return static_cast<unsigned char>(Block()->mBuffer[index]); }

    // The settings and the manager made again from the preference file.
    void Restart() {
        // No user is created here: the player and the block must come back from the preference
        // file. What was changed in memory without being saved is lost, which is what the tests
        // rely on to tell stored bytes from live ones.
        TSettings::DeleteSettings();
        VUpgradeManager::DestroyInstance();
        TSettings::CreateSettings();
    }

    GameTestEnv g;
};

TEST_F(UpgradeManagerTest, TheFileGivesCategoriesIndexesAndFields) {
    // Loads the file without setting a level, so no gifts or unlocks are worked out. That is why
    // even kmixer1, enabled from level 1, is expected to be locked in the loop below.
    M().LoadUpgrades(str(kFile));
    const struct {
        const char* name;
        const char* category;
        int index;
    } upgrades[] = {
        {"kmixer1", "station", 0},  {"kpress2", "station", 1},     {"ksauce1", "station", 2},
        {"kdrink1", "station", 3},  {"kstation1", "aesthetic", 4}, {"kbackground1", "aesthetic", 5},
        {"kcheap", "aesthetic", 6},
    };
    for (const auto& u : upgrades) {
        boost::shared_ptr<VUpgrade> upgrade = M().GetUpgrade(str(u.name), str(u.category));
        ASSERT_TRUE(upgrade) << u.name;
        // The index is also the upgrade's byte in the player's block. If the nameless element took
        // one, ksauce1 would move from 2 to 3 and a stored purchase would belong to another
        // upgrade. For the same reason a named upgrade put in the middle of a shipped file shifts
        // the bytes of those after it.
        EXPECT_EQ(upgrade->mIndex, u.index) << u.name << ": a nameless upgrade takes no index";
        EXPECT_STREQ(upgrade->mName.c_str(), u.name);
        EXPECT_STREQ(upgrade->mCategory.c_str(), u.category);
        EXPECT_EQ(upgrade->GetState(), VUpgrade::kLocked) << u.name;
    }
    EXPECT_EQ(M().GetTypeMap(str("station")).size(), 4u);
    EXPECT_EQ(M().GetTypeMap(str("aesthetic")).size(), 3u)
        << "a direct upgrade named exactly `upgrade` keeps the last category; `Upgrade` is skipped there";
    // The tag's case matters just for upgrades directly under the root: kPress2 is written as
    // UPGRADE inside its type and was found above.
    EXPECT_FALSE(M().GetUpgrade(str("kIgnoredCase"), str("aesthetic")));
    EXPECT_FALSE(M().GetUpgrade(str("kNotAnUpgrade"), str("station")));
    EXPECT_FALSE(M().GetUpgrade(str("kElsewhere"), str("")));
    EXPECT_TRUE(M().GetTypeMap(str("Station")).empty()) << "the type map takes the category as passed";

    boost::shared_ptr<VUpgrade> mixer = M().GetUpgrade(str("kmixer1"), str("station"));
    EXPECT_FLOAT_EQ(mixer->mCost, 100.0f);
    EXPECT_EQ(mixer->mEnabledLevel, 1);
    // Missing levels leave the range open, from 0 to the largest int. A missing enabled level is
    // that same largest int, which no real level reaches, so the upgrade has to be bought.
    EXPECT_EQ(mixer->mMinLevel, 0);
    EXPECT_EQ(mixer->mMaxLevel, 2147483647);
    EXPECT_STREQ(mixer->GetAttribute(str("header")).c_str(), "The mixer");
    EXPECT_STREQ(mixer->GetAttribute(str("content")).c_str(), "");
    boost::shared_ptr<VUpgrade> press = M().GetUpgrade(str("kpress2"), str("station"));
    EXPECT_FLOAT_EQ(press->mCost, 250.5f);
    EXPECT_EQ(press->mMaxLevel, 5);
    EXPECT_EQ(press->mEnabledLevel, 2147483647) << "never given free by default";
    EXPECT_FLOAT_EQ(M().GetUpgrade(str("ksauce1"), str("station"))->mCost, 0.0f) << "not a number: 0";
    EXPECT_EQ(M().GetUpgrade(str("kdrink1"), str("station"))->mRequires.count(str("kSauce1")), 1u)
        << "requirements are kept as written";

    boost::shared_ptr<VUpgrade> station = M().GetUpgrade(str("kstation1"), str("aesthetic"));
    EXPECT_TRUE(station->IsHidden());
    ASSERT_EQ(station->mBoundObjects.size(), 2u);
    const VBoundObject& table = station->mBoundObjects[str("table1")];
    EXPECT_STREQ(table.mAsset.c_str(), "tabletop");
    EXPECT_STREQ(table.mState.c_str(), "upgrade1");
    EXPECT_TRUE(table.mEffect);
    EXPECT_TRUE(table.mRecursive);
    // The second wall entry starts from the defaults and takes nothing over from the first. The
    // first had effect and recursive off; the second says effect='no' and leaves recursive out, so
    // both end up true.
    const VBoundObject& wall = station->mBoundObjects[str("wall")];
    EXPECT_STREQ(wall.mState.c_str(), "upgrade2") << "a later object of the same name replaces the earlier";
    EXPECT_TRUE(wall.mEffect) << "only exactly \"false\" is false";
    EXPECT_TRUE(wall.mRecursive);

    EXPECT_EQ(M().GetVisibleOfType(str("station")), 4) << "locked upgrades count";
    EXPECT_EQ(M().GetVisibleOfType(str("aesthetic")), 2) << "the hidden one does not";
    // Revealing ignores case, while the count on the next lines does not. Of the three aesthetic
    // upgrades kstation1 is hidden, so the count goes from 2 to 3.
    M().RevealUpgrade(str("KSTATION1"), str("AESTHETIC"));
    EXPECT_EQ(M().GetVisibleOfType(str("aesthetic")), 3);
    EXPECT_EQ(M().GetVisibleOfType(str("Aesthetic")), 0) << "the category as passed";
}

TEST_F(UpgradeManagerTest, LookupsIgnoreCaseOfNameAndCategory) {
    // At level 1 kmixer1 is given and therefore active, so one column in the table can answer both
    // questions: whether the upgrade is found and whether it is active.
    Play(1);
    const struct {
        const char* name;
        const char* category;
        bool active;
    } cases[] = {
        {"KMIXER1", "Station", true},
        {"kMixer1", "station", true},
        {"kmixer1", "STATION", true},
        {"kMixer1", "aesthetic", false},
        {"kMixer2", "station", false},
        {"kMixer1", "", false},
        {"", "", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(M().IsActive(str(c.name), str(c.category)), c.active) << c.name << " / " << c.category;
        EXPECT_EQ(static_cast<bool>(M().GetUpgrade(str(c.name), str(c.category))), c.active)
            << c.name << " / " << c.category;
    }
}

TEST_F(UpgradeManagerTest, SettingTheLevelGivesRestoresAndUnlocks) {
    // Level: kmixer1 given (enabled 1), kpress2 buyable (1-5), kstation1
    // buyable, kbackground1 waits for kstation1, kcheap from level 4.
    const struct {
        int level;
        int mixer, press, sauce, drink, station, background, cheap;
    } cases[] = {
        {1, 3, 1, 0, 0, 1, 0, 0},
        {2, 3, 1, 1, 0, 1, 0, 0},  // kdrink1 needs kSauce1 active, not just buyable
        {4, 3, 1, 1, 0, 1, 0, 1},
        {6, 3, 0, 1, 0, 1, 0, 1},  // kpress2 out of range
    };
    // The cases share one manager and one player, so each Play must work the states out anew:
    // kpress2 is buyable at level 4 and locked again at 6, past its maximum of 5. kbackground1 is
    // enabled from level 3, so at 4 and 6 it would be given if kstation1 were active and not
    // merely buyable.
    for (const auto& c : cases) {
        Play(c.level);
        EXPECT_EQ(State("kmixer1", "station"), c.mixer) << c.level;
        EXPECT_EQ(State("kpress2", "station"), c.press) << c.level;
        EXPECT_EQ(State("ksauce1", "station"), c.sauce) << c.level;
        EXPECT_EQ(State("kdrink1", "station"), c.drink) << c.level;
        EXPECT_EQ(State("kstation1", "aesthetic"), c.station) << c.level;
        EXPECT_EQ(State("kbackground1", "aesthetic"), c.background)
            << c.level << ": an unmet requirement blocks the gift";
        EXPECT_EQ(State("kcheap", "aesthetic"), c.cheap) << c.level;
    }
    EXPECT_EQ(Byte(0), 1) << "the gift is saved";
    EXPECT_EQ(M().GetCurrentLevel(), 6);
    EXPECT_STREQ(M().GetFile().c_str(), kFile);
    EXPECT_FALSE(M().IsAvailable(str("kDrink1"), str("station")));
}

TEST_F(UpgradeManagerTest, APurchaseInRangeComesBackAndStaysStoredOutOfRange) {
    Play(3);
    ASSERT_TRUE(M().IsAvailable(str("kPress2"), str("station")));
    // The test does not call Save() itself: with the third argument true the purchase has to reach
    // the preference file, or the Restart below would lose it.
    EXPECT_TRUE(M().EnableUpgrade(str("kPress2"), str("station"), true, nullptr));
    EXPECT_EQ(Byte(1), 1);
    EXPECT_EQ(Byte(2), 0xFF) << "bytes never written keep the fill";

    Restart();
    Play(4);
    EXPECT_EQ(State("kpress2", "station"), VUpgrade::kActive) << "read back from the preference file";
    EXPECT_FALSE(M().IsAvailable(str("kPress2"), str("station"))) << "active, not available";
    // Level 6 is past kpress2's maximum of 5. The range wins over ownership for the state but
    // leaves the byte alone, so going back to level 5, which still counts as in range, brings the
    // purchase back without buying it again.
    Play(6);
    EXPECT_EQ(State("kpress2", "station"), VUpgrade::kLocked);
    EXPECT_FALSE(M().IsActive(str("kPress2"), str("station")));
    EXPECT_EQ(Byte(1), 1) << "still owned";
    Play(5);
    EXPECT_TRUE(M().IsActive(str("kPress2"), str("station")));
}

TEST_F(UpgradeManagerTest, OnlyAByteOfOneCountsAsOwned) {
    Block()->mBuffer[2] = 2;  // ksauce1
    Block()->mBuffer[3] = 0;  // kdrink1
    Block()->mBuffer[4] = 1;  // kstation1
    // The bytes are set and saved before Play, since setting the level is what turns them into
    // states. The 2 for ksauce1 is not ownership, so it goes the ordinary way: its minimum level 2
    // is reached at 3 and it becomes buyable.
    Block()->Save();
    Play(3);
    EXPECT_EQ(State("ksauce1", "station"), VUpgrade::kBuyable);
    EXPECT_EQ(State("kstation1", "aesthetic"), VUpgrade::kActive);
    EXPECT_EQ(State("kbackground1", "aesthetic"), VUpgrade::kActive)
        << "a restored purchase meets the requirement of a gift";
    // The byte is written from the present state. ksauce1 is just buyable, so the stray 2 is
    // replaced by 0.
    M().UpdateUserState(str("kSauce1"), str("station"));
    EXPECT_EQ(Byte(2), 0) << "written while not active";
}

TEST_F(UpgradeManagerTest, WithoutSavingTheBlockIsNeitherReadNorWritten) {
    Block()->mBuffer[1] = 1;  // kpress2 owned
    Block()->Save();
    Play(3, true);
    EXPECT_EQ(State("kpress2", "station"), VUpgrade::kBuyable) << "the purchase is not read";
    EXPECT_EQ(State("kmixer1", "station"), VUpgrade::kActive) << "gifts still change the states";
    // The call asks for saving, but the manager's no-save overrides it: the state changes and the
    // byte does not.
    EXPECT_TRUE(M().EnableUpgrade(str("kSauce1"), str("station"), true, nullptr));
    EXPECT_TRUE(M().IsActive(str("kSauce1"), str("station")));
    // Starting again drops what was in memory, so the bytes checked next are those in the
    // preference file. kpress2's 1 must still be there: endless mode must not clear an earlier
    // purchase.
    Restart();
    EXPECT_EQ(Byte(0), 0xFF) << "the gift is not written";
    EXPECT_EQ(Byte(2), 0xFF) << "the purchase is not written";
    EXPECT_EQ(Byte(1), 1);
}

TEST_F(UpgradeManagerTest, EnableLimitHoldsBackGifts) {
    // The level is 3 but the enable limit is 0, so the gift at level 1 is held back. There is no
    // unlock limit, and kmixer1's minimum level is 0, so it becomes buyable instead.
    M().SetCurrentLevel(Level(3), str(kFile), -1, 0, true, nullptr);
    EXPECT_EQ(State("kmixer1", "station"), VUpgrade::kBuyable)
        << "enabled 1 is above the limit 0: not given, only unlocked";
    EXPECT_EQ(Byte(0), 0xFF);
    // A limit equal to the enabled level lets the gift through.
    M().SetCurrentLevel(Level(3), str(kFile), -1, 1, true, nullptr);
    EXPECT_EQ(State("kmixer1", "station"), VUpgrade::kActive);
    // The unlock limit holds back unlocks by the minimum level.
    M().SetCurrentLevel(Level(4), str(kFile), 3, -1, true, nullptr);
    EXPECT_EQ(State("kcheap", "aesthetic"), VUpgrade::kLocked);
    EXPECT_EQ(State("kpress2", "station"), VUpgrade::kBuyable);
}

TEST_F(UpgradeManagerTest, AGiftCountsOnlyForUpgradesVisitedAfterIt) {
    g.WriteAsset("locations/namche/upgrades.xml",
                 Quoted("<upgrades><upgradetype type='station'>"
                        "<upgrade name='aNeedsZ'><requires>zGift</requires></upgrade>"
                        "<upgrade name='mGift'><enabled>1</enabled></upgrade>"
                        "<upgrade name='nNeedsM'><requires>mGift</requires></upgrade>"
                        "<upgrade name='zGift'><enabled>1</enabled></upgrade>"
                        "</upgradetype></upgrades>"));
    // The file order and the alphabetical order of these names are the same, so the test holds for
    // either way of walking them. The indexes are aNeedsZ 0, mGift 1, nNeedsM 2 and zGift 3, which
    // is why byte 1 of this location's block is checked at the end.
    M().SetCurrentLevel(Level(11, "namche"), str("locations/namche/upgrades.xml"), -1, -1, true, nullptr);
    EXPECT_EQ(State("nneedsm", "station"), VUpgrade::kBuyable) << "visited after its requirement was given";
    EXPECT_EQ(State("aneedsz", "station"), VUpgrade::kLocked)
        << "visited before: this is how the pass works, not a fault";
    EXPECT_EQ(State("zgift", "station"), VUpgrade::kActive);
    // This form takes just a level number, and the empty path keeps the loaded upgrades with their
    // states. zGift is therefore active before the pass begins, and aNeedsZ finds its requirement
    // met.
    M().SetCurrentLevel(12, str(), -1, -1, nullptr);
    EXPECT_EQ(State("aneedsz", "station"), VUpgrade::kBuyable) << "the next pass sees it";
    EXPECT_EQ(Byte(0), 0xFF) << "another location's block";
    EXPECT_EQ(static_cast<unsigned char>(Block("upgrades_namche")->mBuffer[1]), 1);
}

TEST_F(UpgradeManagerTest, PreviewsComeAndGoAndAPurchaseOutlivesThem) {
    Play(3);
    // A preview counts as active, so its effects can be seen, and stays available, so it can still
    // be bought. A real purchase is active but no longer available.
    M().EnableTempUpgrade(str("KPRESS2"), str("station"), nullptr);
    EXPECT_EQ(State("kpress2", "station"), VUpgrade::kPreviewed);
    EXPECT_TRUE(M().IsActive(str("kPress2"), str("station")));
    EXPECT_TRUE(M().IsAvailable(str("kPress2"), str("station")));
    EXPECT_EQ(M().GetPreviews().size(), 1u);
    // If the second preview stored the state again, the saved state would be kPreviewed and ending
    // the preview could not bring kBuyable back.
    M().EnableTempUpgrade(str("kPress2"), str("station"), nullptr);
    EXPECT_EQ(M().GetUpgrade(str("kPress2"), str("station"))->mPrevState, VUpgrade::kBuyable)
        << "kept while previewed";
    M().EnableTempUpgrade(str("kCheap"), str("aesthetic"), nullptr);
    EXPECT_EQ(State("kcheap", "aesthetic"), VUpgrade::kLocked) << "only buyable upgrades are previewed";
    M().EnableTempUpgrade(str("kMixer1"), str("station"), nullptr);
    EXPECT_EQ(M().GetPreviews().size(), 1u) << "nor active ones";

    M().DisableTempUpgrades(str("kpress2"), str("aesthetic"), nullptr);
    EXPECT_EQ(State("kpress2", "station"), VUpgrade::kPreviewed) << "another category";
    // An empty name stands for all names in the category, and an empty category, as used further
    // down, for all categories.
    M().DisableTempUpgrades(str(""), str("Station"), nullptr);
    EXPECT_EQ(State("kpress2", "station"), VUpgrade::kBuyable);
    EXPECT_TRUE(M().GetPreviews().empty());

    M().EnableTempUpgrade(str("kPress2"), str("station"), nullptr);
    M().EnableTempUpgrade(str("kStation1"), str("aesthetic"), nullptr);
    // Buying takes the upgrade off the preview list, so of the two previews kstation1 is left.
    // Were kpress2 still listed, ending the previews would set it back to buyable and undo the
    // purchase.
    EXPECT_TRUE(M().EnableUpgrade(str("kPress2"), str("station"), true, nullptr));
    EXPECT_EQ(State("kpress2", "station"), VUpgrade::kActive);
    EXPECT_EQ(Byte(1), 1);
    EXPECT_EQ(M().GetPreviews().size(), 1u);
    M().DisableTempUpgrades(str(""), str(""), nullptr);
    EXPECT_EQ(State("kpress2", "station"), VUpgrade::kActive) << "a purchase survives the end of previews";
    EXPECT_EQ(State("kstation1", "aesthetic"), VUpgrade::kBuyable);
    EXPECT_FALSE(M().EnableUpgrade(str("kNothing"), str("station"), true, nullptr));
}

TEST_F(UpgradeManagerTest, TheLevelsOwnUpgradesAreGivenUnsaved) {
    boost::shared_ptr<VLevel> level = Level(2);
    level->mUpgrades.push_back(std::make_pair(str("kSauce1"), str("Station")));
    // An entry that names no upgrade in the file is skipped without disturbing the others.
    level->mUpgrades.push_back(std::make_pair(str("kMissing"), str("station")));
    M().SetCurrentLevel(level, str(kFile), -1, 2, true, nullptr);
    EXPECT_TRUE(M().IsActive(str("kSauce1"), str("station")));
    EXPECT_EQ(Byte(2), 0xFF);
    EXPECT_EQ(State("kdrink1", "station"), VUpgrade::kLocked) << "the level's upgrades come after the pass";
    // The requirement is met at once, yet the state stays locked: states are worked out in the
    // pass, and the level's own upgrades are given after it.
    EXPECT_TRUE(M().CheckRequirements(M().GetUpgrade(str("kDrink1"), str("station"))));
    M().SetCurrentLevel(3, str(), -1, -1, nullptr);
    EXPECT_TRUE(M().IsAvailable(str("kDrink1"), str("station"))) << "the next pass unlocks it";
    // The file is loaded again, and ksauce1's gift was never written to the block, so nothing
    // brings it back.
    M().SetCurrentLevel(level, str(kFile), -1, 2, false, nullptr);
    EXPECT_FALSE(M().IsActive(str("kSauce1"), str("station"))) << "endless mode gives none";
    EXPECT_EQ(M().GetLevelObject(), level);
}

TEST_F(UpgradeManagerTest, AMissingFileOrPlayerLeavesNothingToAnswer) {
    Play(3);
    // A file that can't be found empties the manager; the upgrades of the former level do not
    // linger. Lookups then find nothing, and a null upgrade counts as having no unmet
    // requirements.
    M().SetCurrentLevel(Level(3), str("locations/nowhere/upgrades.xml"), -1, -1, true, nullptr);
    EXPECT_TRUE(M().GetCategories().empty());
    EXPECT_FALSE(M().IsActive(str("kMixer1"), str("station")));
    EXPECT_FALSE(M().IsAvailable(str("kMixer1"), str("station")));
    EXPECT_EQ(M().GetVisibleOfType(str("station")), 0);
    EXPECT_TRUE(M().CheckRequirements(boost::shared_ptr<VUpgrade>()));

    // Without a level object the block would be "upgrades", which nobody has.
    M().SetCurrentLevel(3, str(kFile), -1, -1, nullptr);
    EXPECT_TRUE(M().IsActive(str("kMixer1"), str("station")));
    M().ClearUpgrades();
    EXPECT_FALSE(M().IsActive(str("kMixer1"), str("station")));

    // From here there is no player, so Block() and Byte() must not be used. Setting a level has to
    // work all the same, with the states coming from the file's rules alone.
    TSettings::DeleteSettings();
    Play(3);
    EXPECT_TRUE(M().IsActive(str("kMixer1"), str("station"))) << "no player: nothing stored, the gift stands";
}

// The block has 75 bytes: a 76th upgrade (index 75) has none, and a stored
// value that is longer than the block must not be read for it either.
TEST_F(UpgradeManagerTest, ASeventySixthUpgradeHasNoByte) {
    std::string text = "<upgrades><upgradetype type='station'>";
    // Names k100 to k174 take indexes 0 to 74, the block's last byte, and leave 75 for kLast. The
    // numbers all have three digits, so sorting by name gives the same order as the file.
    for (int i = 0; i < 75; ++i) text += "<upgrade name='k" + std::to_string(100 + i) + "'/>";
    text += "<upgrade name='kLast'><minlevel>1</minlevel></upgrade></upgradetype></upgrades>";
    g.WriteAsset(kFile, Quoted(text));
    // The longer block makes byte 75 exist and hold 1. A missing bounds check would then show as
    // kLast being active, instead of depending on whatever lies past the buffer.
    Block()->Resize(80);
    Block()->mBuffer[75] = 1;
    Block()->mBuffer[74] = 1;
    Block()->Save();
    Play(2);
    ASSERT_EQ(M().GetUpgrade(str("kLast"), str("station"))->mIndex, 75);
    EXPECT_EQ(State("klast", "station"), VUpgrade::kBuyable) << "byte 75 is not read";
    EXPECT_EQ(State("k174", "station"), VUpgrade::kActive) << "byte 74 is";
    // A purchase writes 1, so the marker has to be something else for a stray write to be seen.
    Block()->mBuffer[75] = 7;
    EXPECT_TRUE(M().EnableUpgrade(str("kLast"), str("station"), true, nullptr));
    EXPECT_EQ(Block()->mBuffer[75], 7) << "nor written";
    EXPECT_TRUE(M().IsActive(str("kLast"), str("station")));
}

// Tuning-value modifiers of kind 0 hold while their upgrade is active.
TEST_F(UpgradeManagerTest, UpgradeModifiersOfTuningValues) {
    g.WriteAsset("values.xml",
                 Quoted("<values><value name='tipmodifier' value='10'>"
                        "<modify value='0.5' upgrade='kPress2' category='Station'/></value></values>"));
    // Makes the value manager read the file just written.
    VValueManager::GetInstance()->Reload();
    Play(3);
    EXPECT_FLOAT_EQ(VValueManager::GetInstance()->GetReal(str("tipmodifier"), 0.0f), 10.0f);
    // The modifier adds its share of the base value: 10 + 0.5 * 10 = 15. The value has to follow
    // the upgrade's state at each call, because nothing is reloaded between the preview, its end
    // and the checks.
    M().EnableTempUpgrade(str("kPress2"), str("station"), nullptr);
    EXPECT_FLOAT_EQ(VValueManager::GetInstance()->GetReal(str("tipmodifier"), 0.0f), 15.0f) << "previewed";
    M().DisableTempUpgrades(str(""), str(""), nullptr);
    EXPECT_FLOAT_EQ(VValueManager::GetInstance()->GetReal(str("tipmodifier"), 0.0f), 10.0f);
    // With the upgrade manager gone no upgrade is active, so the plain value must come back and
    // the call must not depend on the old instance.
    VUpgradeManager::DestroyInstance();
    EXPECT_FLOAT_EQ(VValueManager::GetInstance()->GetReal(str("tipmodifier"), 0.0f), 10.0f);
}

}  // namespace
