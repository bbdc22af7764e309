// The gameplay screen: identity, the running screen and its accessors, the
// styles and children it takes, the Lua functions, destruction in any
// order, the level set-up (level choice, decays, replays, missing files,
// the count-down) and the release of the level, the click count, and the
// background it loads from the location's style.
#include "game/shop/shopwindow.h"

#include "core/platform/gamestate.h"
#include "game/machines/vchocolatevendor.h"
#include "game/scene/vluastyle.h"
#include "game/shop/vbackground.h"
#include "game/shop/vplayer.h"
#include "gklib/support/luaeval.h"
#include "tests/game/shop/shopfixture.h"

namespace {

// Runs the gameplay screen inside a small window tree and checks it from C++ and from Lua. Build
// makes the screen from a style table, LevelSetup then creates the level and its scene, and Run or
// Frame lets time pass so that the count-down and the pre-level step can advance. Level files and
// the current level have to be in place before LevelSetup, which reads them. The running screen is
// reached through static accessors, so several tests also check what these return once it is gone.
class ShopWindowTest : public ShopFixture {};

// The shape matters to several tests. There is no table for iquitos, the note entry is a number
// among tables, Plant depends on the upgrade kPlant, and the background has a second picture for
// the state upgrade1. Neither location has a player table.
const char kShopStyle[] =
    "{ x = 0, y = 0, w = 800, h = 600,"
    "  location_grytviken = { music_01 = 'shop.ogg',"
    "    background = { spriteLayer = -1000,"
    "      assets = { anim = false, background = { { file = 'bg.png' }, { state = 'upgrade1', file = "
    "'bg1.png' } } },"
    "      statics = { Plant = { layer = 3, upgrade = 'kPlant' }, note = 5 },"
    "      anims = { fan = { x = 10 } } } },"
    "  location_namche = { music_01 = 'namche.ogg' },"
    "  tutorials = { first = {} }, posse = { granny = {} } }";

// Uses no fixture, since creating the window is all it needs. The class must answer to its own id
// and to its base's, and creation alone must not make it the running instance.
TEST(ShopWindowIdentity, ItIsASpriteWindowUnderItsOwnName) {
    std::unique_ptr<TWindow> made(ShopWindowDynamicCreate());
    EXPECT_STREQ(made->GetTypeName(), "ShopWindow");
    EXPECT_TRUE(made->IsKindOf(ShopWindow::ClassId()));
    EXPECT_TRUE(made->IsKindOf(VSpriteWindow::ClassId()));
    EXPECT_TRUE(made->GetCast<ShopWindow>());
    EXPECT_FALSE(ShopWindow::GetInstance()) << "built is not yet running";
}

TEST_F(ShopWindowTest, AccessorsAreEmptyWithoutARunningScreen) {
    // One set of checks for both ends of the screen's life. WaitOnZeppelin returns nothing to
    // compare; the call only has to survive having no screen.
    auto expectEmpty = [](const char* when) {
        EXPECT_FALSE(ShopWindow::GetInstance()) << when;
        EXPECT_FALSE(ShopWindow::GetSpriteManager()) << when;
        EXPECT_FALSE(ShopWindow::GetZoneController()) << when;
        EXPECT_FALSE(ShopWindow::GetTimer()) << when;
        EXPECT_FALSE(ShopWindow::IsEndlessMode()) << when;
        EXPECT_FALSE(ShopWindow::NeedPrelevel()) << when;
        EXPECT_FALSE(ShopWindow::LevelIsComplete()) << when;
        ShopWindow::WaitOnZeppelin(true);
    };
    expectEmpty("before");
    ShopWindow* shop = Build(kShopStyle);
    EXPECT_EQ(ShopWindow::GetInstance(), shop);
    EXPECT_TRUE(gSettings->IsGameLoaded());
    EXPECT_EQ(ShopWindow::GetTimer(), timer);
    EXPECT_EQ(ShopWindow::GetSpriteManager(), shop->GetManager());
    // Destroying the children does not yet delete them. Clearing the destroyed windows does, and
    // only then can the accessors be expected to be empty and the Lua function to be gone.
    modal->DestroyAllChildren();
    g.env.Manager()->ClearDestroyedWindows();
    expectEmpty("after");
    EXPECT_FALSE(gSettings->IsGameLoaded());
    EXPECT_EQ(LuaEval(g.L(), "type(LevelSetup)"), "nil");
}

TEST_F(ShopWindowTest, TakesItsStylesAndChildren) {
    ShopWindow* shop = Build(kShopStyle);
    ASSERT_TRUE(shop->GetLocationStyle(str("grytviken")));
    EXPECT_STREQ(shop->GetLocationStyle(str("grytviken"))->GetString("music_01", str(), 0).c_str(),
                 "shop.ogg");
    EXPECT_TRUE(shop->GetLocationStyle(str("namche")));
    EXPECT_FALSE(shop->GetLocationStyle(str("iquitos"))) << "no table, no style";
    EXPECT_FALSE(shop->GetLocationStyle(str("Grytviken")));
    EXPECT_TRUE(shop->GetTutorialStyle()->GetStyle("first", 0)->Exists());
    EXPECT_TRUE(shop->GetPosseStyle()->GetStyle("granny", 0)->Exists());
    EXPECT_EQ(shop->GetHud(), hud);
    EXPECT_EQ(shop->GetTextLayer(), text);
    // The text layer sits just in front of the screen.
    const TWindow::ChildList& siblings = modal->GetChildren();
    // Gives a window's place in the parent's child list. The distance below is taken without sign,
    // so the check holds whichever end of the list is the front.
    auto at = [&](TWindow* w) {
        return std::distance(siblings.begin(), std::find(siblings.begin(), siblings.end(), w));
    };
    EXPECT_EQ(std::abs(at(text) - at(shop)), 1);
    // A null table must not erase the style already stored for namche.
    shop->SetLocationStyle(str("namche"), nullptr);
    EXPECT_TRUE(shop->GetLocationStyle(str("namche"))) << "no table changes nothing";
}

TEST_F(ShopWindowTest, MissingChildrenLeaveTheFieldsEmpty) {
    ShopWindow* shop = Add<ShopWindow>(modal, "shop", "{ w = 800, h = 600 }");
    // Called by hand because this screen is added without Build, and so without the display, timer
    // and text layer that the other tests have as siblings.
    shop->PostChildrenInit(g.env.Style("{ w = 800, h = 600 }"));
    EXPECT_FALSE(shop->GetHud());
    EXPECT_FALSE(ShopWindow::GetTimer());
    EXPECT_FALSE(shop->GetTextLayer());
    shop->LevelSetup();
    // Longer than the 1000 ms count-down, so the release itself also runs with those fields null.
    Run(1200);
    EXPECT_FALSE(shop->IsCountdownActive()) << "the level runs without its display";
}

// The window system destroys closed windows later: the old screen's
// destruction leaves the new one running, with its Lua functions.
TEST_F(ShopWindowTest, AnOldScreenDestroyedLateLeavesTheNewOneAlone) {
    ShopWindow* old = Build(kShopStyle);
    ShopWindow* fresh = Add<ShopWindow>(modal, "shop2", "{ w = 800, h = 600 }");
    fresh->PostChildrenInit(g.env.Style("{ w = 800, h = 600 }"));
    ASSERT_EQ(ShopWindow::GetInstance(), fresh);
    // Detaching comes first, so that the parent no longer lists the window when it is deleted
    // directly. The new screen is already the instance by then, which is the order under test.
    modal->OrphanChild(old);
    delete old;
    EXPECT_EQ(ShopWindow::GetInstance(), fresh);
    EXPECT_TRUE(gSettings->IsGameLoaded());
    // An empty result means that the Lua code ran without an error. The two checks after it show
    // which screen the functions reached.
    EXPECT_EQ(LuaRun(g.L(), "LevelSetup() ReadyForPrelevel()"), "");
    EXPECT_TRUE(fresh->IsCountdownActive()) << "LevelSetup reached the new screen";
    EXPECT_TRUE(fresh->IsReadyForPrelevel());
}

TEST_F(ShopWindowTest, LuaFunctionsReachTheScreen) {
    ShopWindow* shop = Build(kShopStyle);
    // The same call is made before and after LevelSetup, because the zone controller exists only
    // after it; both must return without an error.
    EXPECT_EQ(LuaRun(g.L(), "DoDebug()"), "") << "nothing before the walk graph exists";
    EXPECT_EQ(LuaRun(g.L(), "LevelSetup()"), "");
    EXPECT_TRUE(shop->IsOneTimeInitDone());
    EXPECT_TRUE(ShopWindow::GetZoneController());
    EXPECT_EQ(LuaRun(g.L(), "DoDebug()"), "");
    EXPECT_EQ(LuaRun(g.L(), "ReadyForPrelevel()"), "");
    EXPECT_TRUE(shop->IsReadyForPrelevel());
}

// The level played for a current level, story and endless.
TEST_F(ShopWindowTest, ChoosesTheLevel) {
    // Story mode plays the current level, with 0 taken as 1. Endless mode goes back to the first
    // level of the block of ten: 17 and 20 both give 11, 10 gives 1, and 21 is already a first
    // level.
    struct Case {
        int mode;
        int current;
        int played;
    } cases[] = {{0, 0, 1}, {0, 17, 17}, {1, 0, 1}, {1, 17, 11}, {1, 20, 11}, {1, 21, 21}, {1, 10, 1}};
    ShopWindow* shop = Build(kShopStyle);
    for (const Case& c : cases) {
        gSettings->SetCurrentGameMode(c.mode);
        VLevelManager::GetInstance()->SetCurrentLevel(c.current);
        shop->LevelSetup();
        EXPECT_EQ(shop->GetLevelObject()->mLevel, c.played) << c.mode << " " << c.current;
        EXPECT_EQ(VLevelManager::GetInstance()->GetCurrentLevel(), c.played) << c.mode << " " << c.current;
        EXPECT_EQ(ShopWindow::IsEndlessMode(), c.mode != 0);
    }
    // Reads the state left by the last case, which is an endless one; a story case added at the
    // end would change what is checked here.
    EXPECT_EQ(shop->GetNextArrivalMs(), 3000u) << "the first endless customer at 3 s";
}

TEST_F(ShopWindowTest, ReadsTheLevelsDecays) {
    // The file's numbers are not stored as written: a chocolate decay of 50 becomes a rate of 2.0,
    // and a customer decay of 0.5 becomes 1.5. Zero and a missing element both give -1.
    struct Case {
        const char* body;
        float chocolate;
        float customer;
    } cases[] = {
        {"<chocolatedecay>50</chocolatedecay><customerdecay>0.5</customerdecay>", 2.0f, 1.5f},
        {"<chocolatedecay>0</chocolatedecay><customerdecay>0</customerdecay>", -1.0f, -1.0f},
        {"", -1.0f, -1.0f},
    };
    ShopWindow* shop = Build(kShopStyle);
    for (const Case& c : cases) {
        // The same level is rewritten for each case, so the set-up has to read the file again and
        // not reuse what it loaded before.
        Level(1, std::string("<location>grytviken</location>") + c.body);
        VLevelManager::GetInstance()->SetCurrentLevel(1);
        shop->LevelSetup();
        EXPECT_FLOAT_EQ(Value("chocolate_decay_rate"), c.chocolate) << c.body;
        EXPECT_FLOAT_EQ(Value("level_customer_decay"), c.customer) << c.body;
    }
}

// A replay starts the per-level counters from the tuning file again.
TEST_F(ShopWindowTest, AReplayRestoresTheCounters) {
    ShopWindow* shop = Build(kShopStyle);
    shop->LevelSetup();
    // Values the first set-up would not leave behind; without them the zeros below would prove
    // nothing about the second one.
    VValueManager::GetInstance()->SetValue(str("current_level_total"), 99, false);
    VValueManager::GetInstance()->SetValue(str("angry_this_level"), 3, false);
    shop->LevelSetup();
    EXPECT_EQ(Value("current_level_total"), 0.0f);
    EXPECT_EQ(Value("angry_this_level"), 0.0f);
    EXPECT_EQ(shop->GetLevelObject()->mLevel, 1);
}

TEST_F(ShopWindowTest, AMissingLevelFileGivesADefaultLevel) {
    ShopWindow* shop = Build(kShopStyle);
    // This test writes no file for level 5. The level object must still exist and carry the number
    // asked for, with 0 minutes, which the display then shows as its duration.
    VLevelManager::GetInstance()->SetCurrentLevel(5);
    shop->LevelSetup();
    ASSERT_TRUE(shop->GetLevelObject());
    EXPECT_EQ(shop->GetLevelObject()->mLevel, 5);
    EXPECT_EQ(shop->GetLevelObject()->mMinutes, 0);
    EXPECT_FALSE(shop->GetBackground()) << "no location, no background";
    EXPECT_EQ(hud->GetLevelDuration(), 0);
}

// One second of count-down: clock stopped, scene locked and soft-paused;
// then the level is released.
TEST_F(ShopWindowTest, TheCountdownHoldsTheLevelForASecond) {
    ShopWindow* shop = Build(kShopStyle);
    shop->LevelSetup();
    boost::shared_ptr<VSpriteManager> scene = shop->GetManager();
    EXPECT_EQ(shop->GetCountdownMs(), 1000);
    EXPECT_TRUE(shop->IsCountdownActive());
    EXPECT_FALSE(timer->mRunning);
    EXPECT_TRUE(scene->IsLockedDown());
    EXPECT_TRUE(scene->IsSoftPaused());
    // Just short of the 1000 ms, so the level must still be held. The next 200 ms pass the end, at
    // 1160 ms in total.
    Run(960);
    EXPECT_TRUE(shop->IsCountdownActive());
    EXPECT_GT(shop->GetCountdownMs(), 0);
    Run(200);
    EXPECT_FALSE(shop->IsCountdownActive());
    EXPECT_TRUE(timer->mRunning);
    EXPECT_FALSE(scene->IsLockedDown());
    EXPECT_FALSE(scene->IsSoftPaused());
    // About 160 ms remain after the release. A clock that had run through the count-down would
    // show more than 1000.
    EXPECT_LT(timer->mElapsed, 200u) << "the count-down is not level time";
}

// A story level waiting for its pre-level step stays in the count-down
// until the step is done. A level that wants the pre-level window (level 5)
// queues it once; while it is open the screen's modal window does not run
// (time passes without a tick), and after its Close the plot step runs
// before the level is released. One that wants none (level 2) is released
// after the count-down.
TEST_F(ShopWindowTest, ThePrelevelStepHoldsTheRelease) {
    struct Case {
        int level;
        bool window;
    } cases[] = {{5, true}, {2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Level(c.level, "<name>level_title</name><minutes>1</minutes>");
        ShopWindow* shop = Build(kShopStyle);
        VLevelManager::GetInstance()->SetCurrentLevel(c.level);
        shop->LevelSetup();
        EXPECT_EQ(ShopWindow::NeedPrelevel(), c.window);
        // An empty queue makes the counts below measure only what this case adds.
        ASSERT_EQ(LuaRun(g.L(), "gCommandQueue = {}"), "");
        shop->ReadyForPrelevel();
        // A single frame uses up both the ready flag and the level's need for a window, so later
        // frames cannot queue the window again.
        Frame();
        EXPECT_FALSE(shop->IsReadyForPrelevel());
        EXPECT_FALSE(ShopWindow::NeedPrelevel()) << "the level's flag is used once";
        if (!c.window) {
            // The queue stays empty and the count-down simply runs out, 1100 ms being more than
            // its 1000.
            EXPECT_EQ(LuaEval(g.L(), "table.getn(gCommandQueue)"), "0");
            Run(1100);
            EXPECT_FALSE(shop->IsCountdownActive());
        } else {
            ASSERT_EQ(LuaEval(g.L(), "table.getn(gCommandQueue)"), "1") << "queued once";
            // The queued command opens the window's script as a modal dialog.
            ASSERT_EQ(LuaRun(g.L(),
                             "local saved = DoModal; DoModal = function(f) gOpened = f end;"
                             "gCommandQueue[1](); DoModal = saved"),
                      "");
            EXPECT_EQ(LuaEval(g.L(), "gOpened"), "scripts/prelevel.lua");
            EXPECT_EQ(LuaEval(g.L(), "GetLevelTitle()"), shop->GetLevelObject()->mName.c_str());
            EXPECT_TRUE(shop->IsCountdownActive());
            // Advances the clock without running frames, unlike Run, which is how an open dialog
            // looks to this screen.
            g.env.ui.Advance(5000);  // the window is open for five seconds
            ASSERT_EQ(LuaRun(g.L(), "Close()"), "");
            // Close only marks the step as done. The next frame consumes the mark, so it has to be
            // checked before that frame.
            EXPECT_TRUE(shop->IsUpgradeComplete());
            Frame();  // the plot step
            EXPECT_FALSE(shop->IsUpgradeComplete());
            Run(1100);
            EXPECT_FALSE(shop->IsCountdownActive());
            EXPECT_TRUE(timer->mRunning);
            // If the five seconds had counted, the timer would be far above this limit.
            EXPECT_LT(timer->mElapsed, 1100u) << "the window's time is not level time";
        }
        // The screen goes at the end of every case, so the next Build starts alone. After the last
        // case this also leaves no screen running, which the two checks below the loop need.
        modal->DestroyAllChildren();
        g.env.Manager()->ClearDestroyedWindows();
    }
    EXPECT_EQ(LuaRun(g.L(), "Close()"), "") << "Close outlives the screen and does nothing then";
    EXPECT_EQ(LuaEval(g.L(), "GetLevelTitle()"), "");
}

TEST_F(ShopWindowTest, EveryPressCountsAClick) {
    ShopWindow* shop = Build(kShopStyle);
    TGameState::GetInstance()->SetState(str("TotalClicks"), 0);
    // No level has been set up, so the count does not depend on one. Setting the state to 0 first
    // gives the two presses a known start.
    shop->OnMouseDown(TPoint(5, 5));
    shop->OnMouseDown(TPoint(700, 500));
    EXPECT_STREQ(TGameState::GetInstance()->GetState(str("TotalClicks")).c_str(), "2");
}

// The background of the location: behind everything, its static and
// animated pieces root objects of the scene, reloaded on every set-up.
TEST_F(ShopWindowTest, LoadsTheBackgroundOfTheLocation) {
    ShopWindow* shop = Build(kShopStyle);
    shop->LevelSetup();
    boost::shared_ptr<VBackground> background = shop->GetBackground();
    ASSERT_TRUE(background);
    EXPECT_EQ(background->GetSpriteLayer(), -1000);
    EXPECT_STREQ(background->GetType().c_str(), "background");
    ASSERT_EQ(background->GetStatics().size(), 1u) << "entries that are not tables are skipped";
    // The style's Plant entry is found under the lower-case name. A missing key makes at throw,
    // which fails the test instead of handing on an empty pointer.
    boost::shared_ptr<VObject> plant = background->GetStatics().at(str("plant"));
    EXPECT_STREQ(plant->GetAttribute(str("upgrade"), str()).c_str(), "kPlant");
    ASSERT_EQ(background->GetAnims().size(), 1u);
    // Has to follow the manager's live list, because the same lambda is used again after the
    // second set-up and must then miss the old plant.
    const VSpriteManager::SpriteList& roots = shop->GetManager()->GetObjects();
    auto rooted = [&](boost::shared_ptr<VSprite> s) {
        return std::find(roots.begin(), roots.end(), s) != roots.end();
    };
    EXPECT_TRUE(rooted(background));
    EXPECT_TRUE(rooted(plant));
    EXPECT_TRUE(rooted(background->GetAnims().begin()->second));
    EXPECT_FALSE(plant->IsVisible()) << "its upgrade is not active";
    EXPECT_STREQ(background->GetLook().c_str(), "default");
    shop->LevelSetup();
    // The test's own pointer keeps the old plant alive, so this checks that the scene let go of
    // it, not that it was destroyed.
    EXPECT_FALSE(rooted(plant)) << "a new set-up drops the old pieces";
    EXPECT_EQ(shop->GetManager()->GetObjects().size(), 4u) << "background, two pieces, the player";
}

// Given upgrades of the level: the first background upgrade sets the look,
// and a static piece shows while its upgrade is active.
TEST_F(ShopWindowTest, TheBackgroundFollowsTheUpgrades) {
    // Written before the set-up that reads it. With current level 1, the entries enabled at 1 take
    // effect, so the look is upgrade1 and the plant shows; kBackground2, with 5, leaves the look
    // alone.
    g.WriteAsset("locations/grytviken/upgrades.xml",
                 Quoted("<upgrades><upgradetype type='aesthetic'>"
                        "<upgrade name='kBackground1'><enabled>1</enabled></upgrade>"
                        "<upgrade name='kPlant'><enabled>1</enabled></upgrade>"
                        "<upgrade name='kBackground2'><enabled>5</enabled></upgrade>"
                        "</upgradetype></upgrades>"));
    ShopWindow* shop = Build(kShopStyle);
    VLevelManager::GetInstance()->SetCurrentLevel(1);
    shop->LevelSetup();
    boost::shared_ptr<VBackground> background = shop->GetBackground();
    ASSERT_TRUE(background);
    EXPECT_STREQ(background->GetLook().c_str(), "upgrade1");
    EXPECT_STREQ(background->GetCurrentState().c_str(), "upgrade1");
    EXPECT_TRUE(background->GetStatics().at(str("plant"))->IsVisible());
}

// The player from the location's "player" table, in the scene at its
// start; the chocolate vendor made once and kept for a replay.
TEST_F(ShopWindowTest, LoadsThePlayerAndTheChocolates) {
    ShopWindow* shop = Build(
        "{ w = 800, h = 600, location_grytviken = { player = { baseY = 300, x = 40, y = 50 },"
        "  chocolates = { } } }");
    // The screen is already running here, so it is LevelSetup and not Build that makes the player.
    EXPECT_FALSE(ShopWindow::GetPlayer());
    shop->LevelSetup();
    // Holding the first player through the second set-up keeps its address in use, so the later
    // comparison cannot match a new player placed at the same spot.
    boost::shared_ptr<VPlayer> player = ShopWindow::GetPlayer();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->GetBaseY(), 300.0f);
    EXPECT_EQ(player->GetManager(), shop->GetManager());
    boost::shared_ptr<VChocolateVendor> vendor = ShopWindow::GetChocolateVendor();
    ASSERT_TRUE(vendor);
    shop->LevelSetup();
    EXPECT_EQ(ShopWindow::GetChocolateVendor(), vendor) << "the same vendor loads the new table";
    EXPECT_NE(ShopWindow::GetPlayer(), player) << "a new player for every set-up";
    // Level 5 has no file here and so no location. The player of the previous set-up must be
    // dropped, not carried over.
    VLevelManager::GetInstance()->SetCurrentLevel(5);
    shop->LevelSetup();
    EXPECT_FALSE(ShopWindow::GetPlayer()) << "no location, no player";
}

}  // namespace
