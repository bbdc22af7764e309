/*
 * Runs the gameplay screen: it builds a level from Lua styles and XML files, holds it through a
 * short count-down and then drives it tick by tick until it is judged. PostChildrenInit makes the
 * screen the running one and gathers the styles, the HUD's timer and the text layer; LevelSetup,
 * called from Lua, needs these and fills the scene; OnTaskAnimate then moves the level along.
 * Other classes reach the scene, player and timer through static accessors on the single
 * mInstance, which give an empty result when no screen runs. Small flags such as mReadyForPrelevel
 * pass requests from Lua to the next tick.
 */
#include "game/shop/shopwindow.h"

#include "core/platform/gamestate.h"
#include "core/script/luatable.h"
#include "core/ui/modalwindow.h"
#include "core/ui/windowmanager.h"
#include "core/ui/windowscript.h"
#include "core/ui/windowstyle.h"
#include "game/app/tsettings.h"
#include "game/app/vsoundmanager.h"
#include "game/app/vvaluemanager.h"
#include "game/customers/vcustomervendor.h"
#include "game/levels/sflevel.h"
#include "game/levels/vlevelmanager.h"
#include "game/machines/vchocolate.h"
#include "game/machines/vchocolatevendor.h"
#include "game/machines/vstation.h"
#include "game/progress/vupgrademanager.h"
#include "game/scene/vassetmanager.h"
#include "game/scene/vluastyle.h"
#include "game/scene/vspritemanager.h"
#include "game/scene/vstyleentries.h"
#include "game/shop/shopconsole.h"
#include "game/shop/shoplevelend.h"
#include "game/shop/shopmetrics.h"
#include "game/shop/shopprelevel.h"
#include "game/shop/shopwindowfloor.h"
#include "game/shop/vbackground.h"
#include "game/shop/vplayer.h"
#include "game/shop/vshophud.h"
#include "game/shop/zonecontroller.h"
#include "kit/text/ractivetextlayer.h"
#include "kit/text/rtimer.h"

// Not owning. It is set in PostChildrenInit and cleared by the destructor only if it still points
// to the window being destroyed.
ShopWindow* ShopWindow::mInstance = nullptr;
int ShopWindow::PLAY_COUNTER = 0;

const char* const ShopWindow::kLocations[6] = {"grytviken", "gaberoun", "iquitos",
                                               "krakatoa",  "namche",   "kamchatka"};

namespace {

// The Lua globals of the screen, published and withdrawn together.
const char* const kLuaGlobals[] = {"DoDebug",     "LevelSetup",      "ReadyForPrelevel", "DoCommand",
                                   "DoCheatGame", "GetEndlevelText", "DoMetrics"};

// The level animation's period, the scene's update interval.
const int kUpdateIntervalMs = 16;

// The first level of the location that level n belongs to (10 gives 1, 15
// and 20 give 11).
int FirstLevelOfLocation(int n) {
    const int rest = n % 10;
    // Multiples of ten close a location and need their own case: the formula below would turn 20
    // into 21 instead of 11.
    if (rest == 0) {
        return n - 9;
    }
    return n - rest + 1;
}

}  // namespace

// The address of this function also serves as the class's identity in ClassId.
TWindow* ShopWindowDynamicCreate() { return new ShopWindow; }

ShopWindow::ShopWindow() {
    mTutorialStyle = VLuaStyle::Create(nullptr);
    mPosseStyle = VLuaStyle::Create(nullptr);
    TWindowManager* manager = TWindowManager::GetInstance();
    if (TWindowScript* script = manager ? manager->GetScript() : nullptr) {
        // Remembered so that the destructor can tell whether the script state it published into is
        // still the current one.
        mScriptState = script->GetState();
    }
    if (mScriptState) {
        LPCD::Publish(mScriptState, kLuaGlobals[0], this, &ShopWindow::Debug);
        LPCD::Publish(mScriptState, kLuaGlobals[1], this, &ShopWindow::LevelSetup);
        LPCD::Publish(mScriptState, kLuaGlobals[2], this, &ShopWindow::ReadyForPrelevel);
        LPCD::Publish(mScriptState, kLuaGlobals[3], this, &ShopWindow::DoCommand);
        LPCD::Publish(mScriptState, kLuaGlobals[4], this, &ShopWindow::DoCheat);
        LPCD::Publish(mScriptState, kLuaGlobals[5], this, &ShopWindow::GetEndlevelText);
        LPCD::Publish(mScriptState, kLuaGlobals[6], this, &ShopWindow::DoMetrics);
    }
    if (TModalWindow* top = manager ? manager->GetTopModalWindow() : nullptr) {
        top->SetDefaultFocus(this);
    }
}

// Takes back what the screen registered elsewhere. The running instance, the floor and the Lua
// functions are checked for ownership first, because a newer screen may have replaced them.
ShopWindow::~ShopWindow() {
    // The window system destroys closed windows later: a newer screen may
    // run already, and its state stays its own.
    if (mInstance == this) {
        if (TSettings* settings = TSettings::GetInstance()) {
            settings->SetGameLoaded(false);
        }
        mInstance = nullptr;
    }
    // The stations' floor goes with the screen, unless a newer screen's
    // floor has replaced it.
    if (mFloor && VShopFloor::Get() == mFloor) {
        VShopFloor::Install(boost::shared_ptr<VShopFloor>());
    }
    if (mScriptState) {
        TWindowManager* manager = TWindowManager::GetInstance();
        TWindowScript* script = manager ? manager->GetScript() : nullptr;
        // If the window manager now has another script state, or none, the remembered pointer is
        // left untouched, since that state may no longer exist.
        if (script && script->GetState() == mScriptState) {
            for (const char* name : kLuaGlobals) {
                LPCD::WithdrawOwn(mScriptState, name, this);
            }
        }
    }
    if (boost::shared_ptr<VAssetManager> assets = VAssetManager::GetInstance()) {
        assets->ReleaseAssets();
    }
    if (VSoundManager* sounds = VSoundManager::GetInstance()) {
        sounds->PurgeSounds();
    }
    if (VUpgradeManager* upgrades = VUpgradeManager::Peek()) {
        upgrades->ClearUpgrades();
    }
    if (mBackground) {
        mBackground->RemoveObjects();
    }
}

TWindowClassId ShopWindow::ClassId() { return FactoryId(&ShopWindowDynamicCreate); }

const char* ShopWindow::GetTypeName() { return "ShopWindow"; }

bool ShopWindow::IsKindOf(TWindowClassId id) { return id == ClassId() || VSpriteWindow::IsKindOf(id); }

// From here on the static accessors answer for this screen. The styles collected here are what
// LevelSetup builds from, so this has to run before it.
void ShopWindow::PostChildrenInit(TWindowStyle& style) {
    VSpriteWindow::PostChildrenInit(style);
    mInstance = this;
    // The floor is created once and kept, while Install below runs on each call, so this screen's
    // floor becomes the current one again.
    if (!mFloor) {
        mFloor.reset(new ShopWindowFloor(this));
    }
    VShopFloor::Install(mFloor);
    if (TSettings* settings = TSettings::GetInstance()) {
        settings->SetGameLoaded(true);
    }
    // The table for "iquitos" is looked up as "location_iquitos" but stored under the bare name,
    // which is what a level's mLocation is matched with.
    for (const char* name : kLocations) {
        SetLocationStyle(str(name), style.GetTable(str("location_") + str(name)));
    }
    mTutorialStyle->AdoptStyle(style.GetTable(str("tutorials")));
    mPosseStyle->AdoptStyle(style.GetTable(str("posse")));

    TWindow* hud = GetChildWindow(str("shop_hud"), -1);
    mHud = hud ? hud->GetCast<VShopHud>() : nullptr;
    // The timer comes from the HUD. Without a HUD there is none, and the code that uses it has to
    // allow for null.
    mTimer = mHud ? mHud->GetTimer() : nullptr;

    TWindow* parent = GetParent();
    // The text window is searched for from the parent, as it lies outside this window. The test
    // against this screen keeps the screen from being taken for its own text layer.
    TWindow* text = parent ? parent->GetChildWindow(str("text_window"), 1) : nullptr;
    mTextLayer = text && text != this ? text->GetCast<RActiveTextLayer>() : nullptr;
    if (mTextLayer) {
        mTextLayer->SetWindowDepth(this);
    }
}

// A location without a table gets no entry, so GetLocationStyle gives an empty pointer for it and
// the loaders then have nothing to load.
void ShopWindow::SetLocationStyle(str name, TLuaTable* table) {
    if (!table) {
        return;
    }
    mLocationStyles[name] = VLuaStyle::Adopt(table);
}

boost::shared_ptr<VLuaStyle> ShopWindow::GetLocationStyle(str name) const {
    auto it = mLocationStyles.find(name);
    return it == mLocationStyles.end() ? boost::shared_ptr<VLuaStyle>() : it->second;
}

// Holds what outlives a single level: the zones, the managers and the customer vendor. The posse
// style must have been filled by PostChildrenInit before this runs.
void ShopWindow::OneTimeInit() {
    mZoneController = ZoneController::Create(str("zones/zones.xml"));
    mUpgradeManager = VUpgradeManager::GetInstance();
    mValueManager = VValueManager::GetInstance();
    mCustomerVendor = VCustomerVendor::Create();
    mCustomerVendor->LoadPosseFromTable(mPosseStyle);
}

// Builds a level in dependent stages: old objects out, values reloaded, level number settled,
// level file read, upgrades set, scene filled, then the count-down armed. Later stages read what
// earlier ones leave, above all mLevelObject and the values, so moving a block needs care.
void ShopWindow::LevelSetup() {
    TSettings* settings = TSettings::GetInstance();
    // Without settings the screen falls back to story mode.
    mEndless = settings && settings->GetCurrentGameMode() != TSettings::kStoryMode;

    if (VSoundManager* sounds = VSoundManager::GetInstance()) {
        sounds->PurgeSounds();
    }
    Reset();
    boost::shared_ptr<VAssetManager> assets = VAssetManager::GetInstance();
    // Opens the loading phase, which EndLoad closes at the end of this method; the loaders in
    // between belong inside the pair.
    assets->BeginLoad();
    if (!mOneTimeInitDone) {
        mOneTimeInitDone = true;
        OneTimeInit();
    }
    assets->LoadAssetFile(str("assets.xml"), false);
    RemoveAllObjects();
    mActiveCustomers.clear();
    mScheduledCustomers.clear();
    mComboType = 0;
    mComboCount = 0;
    // Zero stands for "no end mark"; a mark left from the previous level would make this one count
    // as complete at once.
    mEndTimeMs = 0;
    mGoalState = 0;

    // The reload comes before the values set below, which would otherwise be at risk of being
    // replaced by the stored ones. The member is fetched again afterwards.
    VValueManager::Reload();
    mValueManager = VValueManager::GetInstance();
    if (mEndless) {
        // Difficulties other than 1 and 2 leave the modifier at 0.
        float modifier = 0.0f;
        const int difficulty = settings ? static_cast<int>(settings->GetCurrentDifficulty()) : 0;
        if (difficulty == 1) {
            modifier = mValueManager->GetReal(str("endless_medium_modifier"), 0.0f);
        } else if (difficulty == 2) {
            modifier = mValueManager->GetReal(str("endless_hard_modifier"), 0.0f);
        }
        mValueManager->SetValue(str("endless_diff_modifier"), modifier, false);
        // The purse is the endless game's score: it starts empty, not from
        // the story purse that Reload brought back (nothing is saved).
        mValueManager->SetValue(str("current_worth"), 0.0f, false);
    }

    boost::shared_ptr<VLevelManager> levels = VLevelManager::GetInstance();
    // The number as found is kept apart from the level actually built, because the upgrade manager
    // receives it as well. An endless game found at 15 builds level 11 and still passes 15 on; a
    // found 0 builds level 1.
    const int chosen = levels->GetCurrentLevel();
    int level = chosen;
    if (chosen == 0) {
        level = 1;
        levels->SetCurrentLevel(1);
    } else if (mEndless && chosen % 10 != 1) {
        level = FirstLevelOfLocation(chosen);
        levels->SetCurrentLevel(level);
    }

    // The number is padded to two digits, so level 3 reads "levels/level03.xml".
    mLevelObject = SFLevel::Create(level, str().getFormatted("levels/level%02i.xml", level));
    levels->SetLevelObject(mLevelObject);

    if (!IsEndlessMode()) {
        // In story mode the purse is taken from the level manager's score, which EndStory and the
        // money cheat keep in step with it.
        mValueManager->SetValue(str("current_worth"), static_cast<float>(levels->GetCurrentScore()), true);
        // Zero means the level gives no decay of its own, and the test also prevents a division by
        // zero. A value of 50 gives a rate of 2.0.
        if (mLevelObject->mChocolateDecay != 0) {
            mValueManager->SetValue(str("chocolate_decay_rate"),
                                    100.0f / static_cast<float>(mLevelObject->mChocolateDecay), false);
        }
        // The level stores the part above one: 0.2 becomes a factor of 1.2.
        if (mLevelObject->mCustomerDecay > 0.0f) {
            mValueManager->SetValue(str("level_customer_decay"), mLevelObject->mCustomerDecay + 1.0f, false);
        }
    }

    // The no-save setting is in place before the level's upgrades are taken up, so it already
    // holds for that call.
    mUpgradeManager->SetNoSave(mEndless);
    mUpgradeManager->SetCurrentLevel(
        mLevelObject, str().getFormatted("locations/%s/upgrades.xml", mLevelObject->mLocation.c_str()), -1,
        chosen, !mEndless, boost::shared_ptr<VUpgradeSpider>());

    // This may be empty for a location without a style; the loaders called below accept that.
    boost::shared_ptr<VLuaStyle> location = GetLocationStyle(mLevelObject->mLocation);
    LoadChocolates(location);
    LoadStations(location);
    LoadCharacters(location);
    LoadBackground(location);
    LoadPlotItems(location);
    // Upgrades refer to objects of the scene, so this follows the loaders that put the stations,
    // player and background there.
    mUpgradeManager->ResolveBoundObjects(mManager);
    ScheduleCustomers();

    if (mChocolateVendor) {
        mChocolateVendor->UpdateCapability(true);
    }
    if (mEndless) {
        // The check time starts from the timer's present value, so the first endless check waits
        // its full interval.
        mLastEndlessCheckMs = mTimer ? mTimer->mElapsed : 0;
        mNextArrivalMs = 3000;
    } else if (mChocolateVendor) {
        mChocolateVendor->SetMaxLayers(mLevelObject->mMaxLayers);
    }
    VChocolate::mChocCnt = 0;

    if (mHud) {
        mHud->LevelInit();
    }
    if (mTextLayer) {
        mTextLayer->ClearText();
    }
    if (location) {
        if (VSoundManager* sounds = VSoundManager::GetInstance()) {
            sounds->PlayMusic(location->GetString("music_01", str(), -1), true, true);
        }
    }
    UpdateObjects();

    // The level begins held: the count-down is set to one second, the timer stands still, and the
    // scene is locked and paused. OnTaskAnimate undoes all of this in one place when the
    // count-down is over.
    mCountdownMs = 1000;
    mCountdownActive = true;
    if (mTimer) {
        mTimer->mRunning = false;
    }
    mManager->SetLockDown(true);
    mManager->SoftPause(true);
    mWaitOnZeppelin = false;
    ShopMetrics::InitMetrics(mLevelObject.get());
    // Must come before the animation starts: while the previous level still counts as ended,
    // OnTaskAnimate returns false at once and would stop this level on its first tick.
    ShopLevelEnd::Rearm();
    StartWindowAnimation(kUpdateIntervalMs, true, true, false);
    assets->EndLoad();
}

void ShopWindow::LoadChocolates(boost::shared_ptr<VLuaStyle> style) {
    if (!style) {
        return;
    }
    boost::shared_ptr<VLuaStyle> chocolates = style->GetStyle("chocolates", -1);
    if (!chocolates->Exists()) {
        return;
    }
    // The vendor is created when a location first has chocolates and is then kept; later levels
    // load their table into the same object.
    if (!mChocolateVendor) {
        mChocolateVendor = VChocolateVendor::Create();
    }
    mChocolateVendor->LoadFromTable(chocolates);
}

void ShopWindow::LoadStations(boost::shared_ptr<VLuaStyle> style) {
    // Cleared before the style is looked at, so a location without stations does not keep those of
    // the previous level.
    mStations.clear();
    // The "station_*" entries of the "stations" table, each under its
    // lower-cased "name".
    boost::shared_ptr<VLuaStyle> stations =
        style ? style->GetStyle("stations", 0) : boost::shared_ptr<VLuaStyle>();
    ForEachStyleEntry(stations, [&](const str& key, boost::shared_ptr<VLuaStyle> entry) {
        // The length test comes first, so that substr is not asked for eight characters of a
        // shorter key.
        if (key.length() < 8 || !(key.substr(0, 8) == str("station_"))) {
            return;
        }
        str name = entry->GetString("name", str(), 0);
        name.downcase();
        const eStationType kind = static_cast<eStationType>(entry->GetNumber<int>("stationType", 0, 0));
        boost::shared_ptr<VStation> station = VStation::Create(0, kind);
        station->LoadFromTable(entry);
        station->Init();
        // The map holds one station per lower-cased name. If two entries share a name, the later
        // one is found by lookups, though both are added to the scene.
        mStations[name] = station;
        AddObject(station);
    });
    if (mZoneController) {
        mZoneController->DisablePoint(str("avatar"), str("middle_center"), true);
    }
}

void ShopWindow::LoadCharacters(boost::shared_ptr<VLuaStyle> style) {
    if (!style) {
        // The previous level's player left the scene with it.
        mPlayer.reset();
        return;
    }
    if (mCustomerVendor && style->Exists()) {
        mCustomerVendor->LoadObjectsFromTable(style->GetStyle("objects", 0));
        mCustomerVendor->LoadLocalsFromTable(style->GetStyle("customers", 0));
    }
    // The player is made new for each level that has a style and takes the zone controller that
    // OneTimeInit created.
    mPlayer = VPlayer::Create(mZoneController);
    mPlayer->LoadFromTable(style->GetStyle("player", -1));
    mPlayer->Init();
    AddObject(mPlayer);
}

void ShopWindow::LoadBackground(boost::shared_ptr<VLuaStyle> style) {
    if (mBackground) {
        // The old background gives up its objects before the pointer is dropped, even if the new
        // level brings no background.
        mBackground->RemoveObjects();
    }
    mBackground.reset();
    if (!style) {
        return;
    }
    mBackground = VBackground::Create();
    AddObject(mBackground);
    mBackground->LoadFromTable(style->GetStyle("background", -1));
    mBackground->Init();
}

void ShopWindow::LoadPlotItems(boost::shared_ptr<VLuaStyle>) {
    // The plot manager is not part of the program yet.
}

bool ShopWindow::HasCenterTable() const {
    // The table is an ordinary station under a fixed name; one that exists but is hidden does not
    // count.
    boost::shared_ptr<VStation> table = GetStationByName(str("station16"));
    return table && table->IsVisible();
}

// Compares the point objects themselves, not their positions: an equal point held in a different
// object finds no station.
boost::shared_ptr<VStation> ShopWindow::GetStationByZonePoint(boost::shared_ptr<ZonePoint> point) const {
    if (!point) {
        return boost::shared_ptr<VStation>();
    }
    for (const auto& entry : mStations) {
        for (const boost::shared_ptr<ZonePoint>& own : entry.second->GetPlayerPoints()) {
            if (own == point) {
                return entry.second;
            }
        }
    }
    return boost::shared_ptr<VStation>();
}

// Leaves a flag for OnTaskAnimate, which performs the step on its next pass; until then a story
// level's count-down cannot release the level.
void ShopWindow::ReadyForPrelevel() { mReadyForPrelevel = true; }

void ShopWindow::Debug() {
    if (mZoneController) {
        mZoneController->InitializeZones(str("zones/zones.xml"));
    }
}

// One tick of the level. The result tells the window system whether to go on with the animation,
// so the two returns of false end it until LevelSetup starts it again.
bool ShopWindow::OnTaskAnimate() {
    // A level that has ended (a cheat may end it between ticks) runs no
    // further; the next LevelSetup starts the animation again.
    if (ShopLevelEnd::HasEnded()) {
        return false;
    }
    // The count-down and the release of the level.
    if (mCountdownMs >= 1) {
        // The remainder is stopped at zero: with 8 ms left and 16 ms gone, the difference of -8
        // becomes 0. The release then follows on a later tick, since this branch and the next
        // exclude each other.
        const int left = mCountdownMs - static_cast<int>(GetElapsed());
        mCountdownMs = left < 1 ? 0 : left;
    } else if (mCountdownActive && !(!mEndless && (mReadyForPrelevel || mUpgradeComplete))) {
        // Reached once the count-down is at zero. A story level also waits while either pre-level
        // flag is set; endless mode ignores both flags. Clearing mCountdownActive makes the
        // release happen once.
        mCountdownActive = false;
        if (mTimer) {
            mTimer->mRunning = true;
            TClock* clock = mTimer->GetTimerClock();
            // The timer continues from the clock's present time, so the span in which it stood
            // still is not counted as play.
            mTimer->mLastTickTime = clock ? clock->GetTime() : 0;
        }
        mManager->SoftPause(false);
        mManager->SetLockDown(false);
    }
    UpdateCustomers();
    if (mHud) {
        mHud->UpdateHud();
    }
    if (!mEndless) {
        // The pre-level step: the level's pre-level window, whose closing
        // completes the step (ShopPrelevel), or, when the level wants none,
        // the step done at once.
        if (mReadyForPrelevel) {
            // Cleared before acting, so one request opens at most one window.
            mReadyForPrelevel = false;
            if (mLevelObject && mLevelObject->mNeedPrelevel) {
                ShopPrelevel::Open();
                // The level's wish is used up here, so NeedPrelevel answers false from now on and
                // another request for this level completes the step at once.
                mLevelObject->mNeedPrelevel = false;
            } else {
                mUpgradeComplete = true;
            }
        }
        // The plot step: no plot manager yet.
        if (mUpgradeComplete) {
            // The flag lasts until this point of a tick. If the step was completed just above, it
            // is set and cleared within the same pass, and the next tick's release test finds it
            // clear.
            mUpgradeComplete = false;
        }
    } else {
        ShopLevelEnd::UpdateEndlessMode(mLastEndlessCheckMs);
    }
    MarkLevelEnd();
    // More than 2000 ms after the end mark the level is judged, once; the
    // animation stops with it.
    if (mTimer && mEndTimeMs != 0 && static_cast<uint32_t>(mTimer->mElapsed - mEndTimeMs) > 2000u) {
        // With an end mark at 60000, an elapsed time of 62000 is not yet enough and 62001 is.
        // Leaving here also skips the object update, so the scene stays as it was when judged.
        ShopLevelEnd::DoEndLevel();
        return false;
    }
    UpdateObjects();
    return true;
}

bool ShopWindow::OnMouseDown(const TPoint& point) {
    if (TGameState* state = TGameState::GetInstance()) {
        // Counted before the base class handles the click, so clicks that hit nothing are
        // included. The "++" in front of the key asks the store to raise the counter.
        state->SetState(str("++TotalClicks"), 0);
    }
    return VSpriteWindow::OnMouseDown(point);
}

// Like the accessors after it, returns a shared pointer, so the object stays alive for a caller
// that holds the result even if the screen closes meanwhile.
boost::shared_ptr<VSpriteManager> ShopWindow::GetSpriteManager() {
    return mInstance ? mInstance->mManager : boost::shared_ptr<VSpriteManager>();
}

boost::shared_ptr<ZoneController> ShopWindow::GetZoneController() {
    return mInstance ? mInstance->mZoneController : boost::shared_ptr<ZoneController>();
}

boost::shared_ptr<VPlayer> ShopWindow::GetPlayer() {
    return mInstance ? mInstance->mPlayer : boost::shared_ptr<VPlayer>();
}

boost::shared_ptr<VChocolateVendor> ShopWindow::GetChocolateVendor() {
    return mInstance ? mInstance->mChocolateVendor : boost::shared_ptr<VChocolateVendor>();
}

// A plain pointer to the timer obtained from the HUD, so it should be asked for at each use and
// not stored beyond the screen's life.
RTimer* ShopWindow::GetTimer() { return mInstance ? mInstance->mTimer : nullptr; }

bool ShopWindow::IsEndlessMode() { return mInstance && mInstance->mEndless; }

bool ShopWindow::NeedPrelevel() {
    return mInstance && mInstance->mLevelObject && mInstance->mLevelObject->mNeedPrelevel;
}

void ShopWindow::WaitOnZeppelin(bool wait) {
    if (mInstance) {
        mInstance->mWaitOnZeppelin = wait;
    }
}

// An end mark settles the question in either mode. Without one, an endless level is never
// complete, and a story level is complete once the elapsed time reaches mStartTime: with 120000
// there, 119999 is not enough and 120000 is.
bool ShopWindow::LevelIsComplete() {
    if (!mInstance) {
        return false;
    }
    if (mInstance->mEndTimeMs != 0) {
        return true;
    }
    if (mInstance->mEndless) {
        return false;
    }
    RTimer* timer = mInstance->mTimer;
    // The comparison is made in 64 signed bits, so an elapsed time above 2147483647 is not
    // mistaken for a negative one.
    return timer && static_cast<int64_t>(timer->mElapsed) >= static_cast<int64_t>(timer->mStartTime);
}

bool ShopWindow::OnKeyDown(char key, unsigned int modifiers) {
    // The console has first claim on the key; keys it declines go to the base class.
    if (ShopConsole::OnKeyDown(this, key, modifiers)) {
        return true;
    }
    return VSpriteWindow::OnKeyDown(key, modifiers);
}

void ShopWindow::Draw() {
    // The base class draws first, so whatever the zone controller draws appears over the scene.
    VSpriteWindow::Draw();
    if (mZoneController) {
        mZoneController->Draw();
    }
}

// This and the three methods below exist because the constructor publishes members of this object
// to Lua; they hand the call on unchanged to the static helpers.
void ShopWindow::DoCommand(str line) { ShopConsole::DoCommand(line); }

str ShopWindow::DoCheat(int code, str argument) { return ShopConsole::DoCheat(code, argument); }

str ShopWindow::GetEndlevelText(int passed) { return ShopLevelEnd::GetEndlevelText(passed); }

void ShopWindow::DoMetrics(int failed, bool mastered) { ShopMetrics::DoMetrics(failed, mastered); }
