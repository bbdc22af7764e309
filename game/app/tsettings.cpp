/*
 * Keeps the player profiles, preferences and mode flags, and exposes them to the Lua scripts.
 * Choosing a player stores its index, applies its sound levels and rebuilds the state blocks, from
 * which the level and value managers then reload. Preferences are addressed by player index, with
 * -1 for values shared by all players. The constructor publishes the Lua functions, drops outdated
 * profiles and only then selects the stored player, since dropping a profile shifts the indexes
 * behind it.
 */
#include "game/app/tsettings.h"

#include <cmath>
#include <cstdlib>

#include "core/audio/soundmanager.h"
#include "core/base/saturate.h"
#include "core/files/prefs.h"
#include "core/files/stringtable.h"
#include "core/hiscore/gkhiscores.h"
#include "core/platform/gamestate.h"
#include "core/platform/platform.h"
#include "core/script/lpcd.h"
#include "core/ui/modalwindow.h"
#include "core/ui/windowmanager.h"
#include "core/ui/windowscript.h"
#include "game/app/stagecraftinit.h"
#include "game/app/vsoundmanager.h"
#include "game/app/vvaluemanager.h"
#include "game/levels/vlevelmanager.h"
#include "kit/state/rblock.h"
#include "kit/state/rintblock.h"
#include "kit/state/rstate.h"
#include "kit/state/vbinaryblock.h"
#include "kit/util/rutil.h"

// Set inside the constructor as well as by CreateSettings, because loading a player already needs
// GetInstance to work.
TSettings* gSettings = nullptr;

const char* const TSettings::USER_VERSION_NUMBER = "1.0";
const char* const TSettings::kLanguage = "en";

// Columns are name, binary or integer, size and fill byte. For an integer block the size column is
// no length: it is passed as the second argument of RIntBlock::Create, which is why
// "show_tutorials" has 1 there.
const TSettings::TBlockLayout TSettings::kBlocks[] = {
    {"score", false, 0, 0},
    {"level", false, 0, 0},
    {"highest_level", false, 0, 0},
    {"level_status", true, 60, 0},
    {"level_best_score", true, 240, 0},
    {"level_score", true, 24, 0},
    {"show_tutorials", false, 1, 0},
    {"tutorials", true, 50, 0},
    {"achievements", true, 100, 0},
    {"upgrades_grytviken", true, 75, 0xFF},
    {"upgrades_namche", true, 75, 0xFF},
    {"upgrades_krakatoa", true, 75, 0xFF},
    {"upgrades_kamchatka", true, 75, 0xFF},
    {"upgrades_iquitos", true, 75, 0xFF},
    {"upgrades_gaberoun", true, 75, 0xFF},
    {"plot_value_grytviken", true, 240, 0},
    {"plot_value_namche", true, 240, 0},
    {"plot_value_krakatoa", true, 240, 0},
    {"plot_value_kamchatka", true, 240, 0},
    {"plot_value_iquitos", true, 240, 0},
    {"plot_value_gaberoun", true, 240, 0},
    {"plot_grytviken", true, 60, 0},
    {"plot_namche", true, 60, 0},
    {"plot_krakatoa", true, 60, 0},
    {"plot_kamchatka", true, 60, 0},
    {"plot_iquitos", true, 60, 0},
    {"plot_gaberoun", true, 60, 0},
};
const std::size_t TSettings::kBlockCount = sizeof(kBlocks) / sizeof(kBlocks[0]);

// Publish pairs these names with methods by position, so inserting or moving one means renumbering
// the calls there. Withdraw walks the same list.
const char* const TSettings::kLuaGlobals[] = {
    "ToggleFullScreen",
    "ToggleSoundMute",
    "SetCurrentGameMode",
    "GetCurrentGameMode",
    "SetCurrentDifficulty",
    "GetCurrentDifficulty",
    "GetNumUsers",
    "CreateNewUser",
    "SetCurrentUser",
    "GetCurrentUserName",
    "ChangeCurrentUserName",
    "DeleteUser",
    "IsNameInUse",
    "QuitToMainMenu",
    "InsideGame",
    "GetLastLevelCompleted",
    "IsGameLoaded",
    "AreInsideGame",
    "SetQuitting",
    "AreQuitting",
    "GetScore",
    "random",
    "rem",
    "LaunchURL",
};
const std::size_t TSettings::kLuaGlobalCount = sizeof(kLuaGlobals) / sizeof(kLuaGlobals[0]);

namespace {

const char* const kCurUser = "curuser";
const char* const kFullScreen = "fullscreen";
const char* const kGameMode = "gamemode";
const char* const kName = "name";
const char* const kSoundLevel = "soundlevel";
const char* const kMusicLevel = "musiclevel";
const char* const kSoundOff = "soundoff";
const char* const kVersion = "userversionnumber";
const int kDefaultLevel = 750;

const char* const kPauseStatement = "DoModal( 'scripts/pause.lua' );";

}  // namespace

// --- life ---------------------------------------------------------------------------

TSettings::TSettings() {
    // The stored player is chosen below, and the managers that load its
    // progress (the level manager's LoadCurrentUser) find the blocks through
    // the instance: it must be reachable before then.
    gSettings = this;
    // The preferences and hiscores must exist before the calls below, which read and write both.
    // The blocks get the same preferences object before any player's state is loaded.
    mPrefs = new TPrefs(true);
    mHiscores = new TGkHiscores(true);
    RBlock::SetPrefs(mPrefs);
    Publish();
    // Comes before the player is selected, so that the index read below refers to the shortened
    // list.
    DeleteIncompatableUsers();
    // A stored mode outside the valid range is ignored by the setter and the member keeps its
    // initial value.
    SetCurrentGameMode(mPrefs->GetInt(str(kGameMode), 0, -1));
    // With no valid stored player this passes -1, which records that nobody is current and loads
    // no state.
    SetCurrentUser(GetCurrentUser());
}

// Lua loses its functions first, so no script can call into a half-destroyed object. The state
// goes before the preferences its blocks were given.
TSettings::~TSettings() {
    if (gSettings == this) {
        gSettings = nullptr;
    }
    Withdraw();
    LPCD::ReleaseObject(this);
    delete mState;
    mState = nullptr;
    // Clears the shared pointer only if it is still this object's, so preferences installed by
    // someone else are left in place.
    if (RBlock::GetPrefs() == mPrefs) {
        RBlock::SetPrefs(nullptr);
    }
    delete mPrefs;
    mPrefs = nullptr;
    delete mHiscores;
    mHiscores = nullptr;
}

// The old instance is fully deleted before the new one is built, so two objects never hold the
// preferences or the Lua names at once.
TSettings* TSettings::CreateSettings() {
    DeleteSettings();
    gSettings = new TSettings;
    return gSettings;
}

// The pointer is cleared before the delete, so GetInstance answers null to anything called from
// the destructor. Calling it with no instance does nothing.
void TSettings::DeleteSettings() {
    TSettings* settings = gSettings;
    gSettings = nullptr;
    delete settings;
}

TSettings* TSettings::GetInstance() { return gSettings; }

void TSettings::Publish() {
    TWindowManager* manager = TWindowManager::GetInstance();
    TWindowScript* script = manager ? manager->GetScript() : nullptr;
    // Remembered so that Withdraw can tell whether the script state is still the one published to.
    // Without a window script it stays null and nothing is published.
    mScriptState = script ? script->GetState() : nullptr;
    lua_State* L = mScriptState;
    if (!L) {
        return;
    }
    // Same order as kLuaGlobals.
    LPCD::Publish(L, kLuaGlobals[0], this, &TSettings::ToggleFullScreen);
    LPCD::Publish(L, kLuaGlobals[1], this, &TSettings::ToggleSoundMute);
    LPCD::Publish(L, kLuaGlobals[2], this, &TSettings::SetCurrentGameMode);
    LPCD::Publish(L, kLuaGlobals[3], this, &TSettings::GetCurrentGameMode);
    LPCD::Publish(L, kLuaGlobals[4], this, &TSettings::SetCurrentDifficulty);
    LPCD::Publish(L, kLuaGlobals[5], this, &TSettings::GetCurrentDifficulty);
    LPCD::Publish(L, kLuaGlobals[6], this, &TSettings::GetNumUsers);
    LPCD::Publish(L, kLuaGlobals[7], this, &TSettings::CreateNewUser);
    LPCD::Publish(L, kLuaGlobals[8], this, &TSettings::SetCurrentUser);
    LPCD::Publish(L, kLuaGlobals[9], this, &TSettings::GetCurrentUserName);
    LPCD::Publish(L, kLuaGlobals[10], this, &TSettings::ChangeCurrentUserName);
    LPCD::Publish(L, kLuaGlobals[11], this, &TSettings::DeleteUser);
    LPCD::Publish(L, kLuaGlobals[12], this, &TSettings::IsNameInUse);
    LPCD::Publish(L, kLuaGlobals[13], this, &TSettings::QuitToMainMenu);
    LPCD::Publish(L, kLuaGlobals[14], this, &TSettings::InsideGame);
    LPCD::Publish(L, kLuaGlobals[15], this, &TSettings::GetLastLevelCompleted);
    LPCD::Publish(L, kLuaGlobals[16], this, &TSettings::IsGameLoaded);
    LPCD::Publish(L, kLuaGlobals[17], this, &TSettings::AreInsideGame);
    LPCD::Publish(L, kLuaGlobals[18], this, &TSettings::SetQuitting);
    LPCD::Publish(L, kLuaGlobals[19], this, &TSettings::AreQuitting);
    LPCD::Publish(L, kLuaGlobals[20], this, &TSettings::GetScore);
    LPCD::Publish(L, kLuaGlobals[21], this, &TSettings::LuaRandom);
    LPCD::Publish(L, kLuaGlobals[22], this, &TSettings::LuaRem);
    LPCD::Publish(L, kLuaGlobals[23], this, &TSettings::LaunchURL);
}

void TSettings::Withdraw() {
    TWindowManager* manager = TWindowManager::GetInstance();
    TWindowScript* script = manager ? manager->GetScript() : nullptr;
    // The remembered state may have been closed and replaced in the meantime, so it is only
    // compared here and not used unless it is still the live one.
    if (!mScriptState || !script || script->GetState() != mScriptState) {
        return;
    }
    for (std::size_t i = 0; i < kLuaGlobalCount; ++i) {
        LPCD::WithdrawOwn(mScriptState, kLuaGlobals[i], this);
    }
}

// --- profiles -----------------------------------------------------------------------

int TSettings::GetNumUsers() { return mPrefs->GetNumUsers(); }

// Answers a valid index or -1. A stored index can be past the end of the list, for example 3 when
// three players remain, and then counts as nobody.
int TSettings::GetCurrentUser() {
    int user = mPrefs->GetInt(str(kCurUser), -1, -1);
    return user >= 0 && user < GetNumUsers() ? user : -1;
}

str TSettings::GetUserName(int index) { return mPrefs->GetStr(str(kName), str(), index); }

str TSettings::GetCurrentUserName() {
    int user = GetCurrentUser();
    return user < 0 ? str() : GetUserName(user);
}

// An index past the end is ignored and leaves the current player alone, while any negative one is
// stored as -1. The index is written before the sound step, which reads the current player back
// from the preferences.
void TSettings::SetCurrentUser(int index) {
    if (index >= GetNumUsers()) {
        return;
    }
    mPrefs->SetInt(str(kCurUser), index < 0 ? -1 : index, -1, true);
    if (index < 0) {
        return;
    }
    mHiscores->SetProperty(TGkHiscores::kPlayerName, GetUserName(index));
    SetSoundForCurrentUser();
    LoadStateForCurrentUser();
}

void TSettings::CreateNewUser(str name) {
    // Players are numbered from 0 without gaps, so the present count is the index of the new one.
    const int index = GetNumUsers();
    mPrefs->SetStr(str(kName), name, index, true);
    // Read before the switch at the end, so the new player starts with the sound settings of
    // whoever was playing. With nobody current the shared values at -1 are used, or the defaults.
    const int current = GetCurrentUser();
    mPrefs->SetInt(str(kSoundLevel), mPrefs->GetInt(str(kSoundLevel), kDefaultLevel, current), index, true);
    mPrefs->SetInt(str(kMusicLevel), mPrefs->GetInt(str(kMusicLevel), kDefaultLevel, current), index, true);
    mPrefs->SetInt(str(kSoundOff), mPrefs->GetInt(str(kSoundOff), 0, current), index, true);
    // Without this stamp the profile would read as version "0" and be deleted by
    // DeleteIncompatableUsers the next time the settings are created.
    mPrefs->SetStr(str(kVersion), str(USER_VERSION_NUMBER), index, true);
    SetCurrentUser(index);
}

void TSettings::DeleteUser(int index) {
    if (index >= 0) {
        mPrefs->DeleteUser(static_cast<unsigned>(index));
    }
    // Moves to the player before the deleted one, or to the last when there is none before it.
    // Deleting 2 selects 1; deleting 0 of three selects 1, the last of the two left. When the list
    // is empty the count gives -1 and nobody is current.
    SetCurrentUser(index - 1 >= 0 ? index - 1 : GetNumUsers() - 1);
}

// Carries the best score of each game mode over to the new name by logging it again. The hiscore
// object works on its current player name and score type, so both are switched back and forth
// during the loop.
void TSettings::ChangeCurrentUserName(str newName) {
    if (mHiscores) {
        const str oldName = GetCurrentUserName();
        // The medals go with the scores once achievements exist; none yet.
        const str medals;
        for (const char* mode : GKGAMEMODENAMES) {
            mHiscores->SetProperty(TGkHiscores::kScoreType, str(mode));
            int score = 0;
            int rank = 0;
            char gameData[kGameDataSize] = {};
            if (!mHiscores->GetUserBestScore(TGkHiscores::kEligibleScore, &score, &rank, gameData,
                                             kGameDataSize)) {
                // A mode without an eligible score has nothing to carry over, and the player name
                // has not been touched yet.
                continue;
            }
            // The buffer is passed on as a C string below, so its last byte is forced to zero in
            // case the data filled it.
            gameData[kGameDataSize - 1] = '\0';
            mHiscores->SetProperty(TGkHiscores::kPlayerName, newName);
            mHiscores->LogScore(score, true, gameData, medals.length() > 0 ? medals.c_str() : nullptr);
            // The next mode's best score has to be looked up under the old name again.
            mHiscores->SetProperty(TGkHiscores::kPlayerName, oldName);
        }
        mHiscores->SetProperty(TGkHiscores::kPlayerName, newName);
        // The loop leaves the score type at the last mode in the table, so the one being played is
        // put back.
        mHiscores->SetProperty(TGkHiscores::kScoreType, str(GKGAMEMODENAMES[mGameMode]));
    }
    mPrefs->SetStr(str(kName), newName, GetCurrentUser(), true);
}

// The current player's own name counts as in use too.
bool TSettings::IsNameInUse(str name) {
    const int count = GetNumUsers();
    for (int i = 0; i < count; ++i) {
        if (GetUserName(i) == name) {
            return true;
        }
    }
    return false;
}

// Removes profiles whose version differs from USER_VERSION_NUMBER, a missing one reading as "0".
// Example: with players 0 to 2, current 2 and only player 0 outdated, deleting 0 lowers current to
// 1; the other two then pass at indexes 0 and 1, and 1 is stored.
void TSettings::DeleteIncompatableUsers() {
    const int stored = mPrefs->GetInt(str(kCurUser), -1, -1);
    const int count = GetNumUsers();
    int current = stored >= 0 && stored < count ? stored : -1;
    int index = 0;
    // Two counters are needed: `original` is the position before any deletion, while `index` is
    // where that profile is now. After a deletion `index` stays put, because the next profile has
    // moved into its place.
    for (int original = 0; original < count; ++original) {
        if (mPrefs->GetStr(str(kVersion), str("0"), index) == str(USER_VERSION_NUMBER)) {
            ++index;
            continue;
        }
        mPrefs->DeleteUser(static_cast<unsigned>(index));
        // The current player's index follows its profile down the list.
        if (original == stored) {
            current = -1;
        } else if (original < stored && current > 0) {
            --current;
        }
    }
    // Also repairs a stored index that was out of range from the start, as that begins as -1 here.
    if (current != stored) {
        mPrefs->SetInt(str(kCurUser), current, -1, true);
    }
}

// --- display, sound, language, state ----------------------------------------------

void TSettings::InitGameToSettings() {
    SetDisplayForCurrentUser();
    SetSoundForCurrentUser();
    LoadStateForCurrentUser();
}

void TSettings::SetDisplayForCurrentUser() {
    // The forced window overrides the preference without writing it. An unset preference means
    // full screen.
    const bool fullScreen = !mForceWindowed && mPrefs->GetInt(str(kFullScreen), 1, -1) == 1;
    if (TPlatform* platform = TPlatform::GetInstance()) {
        platform->SetDisplay(kWidth, kHeight, fullScreen);
    }
}

bool TSettings::IsFullScreen() {
    TPlatform* platform = TPlatform::GetInstance();
    return platform && platform->IsFullscreen();
}

// Stores what the platform reports and not what was asked for, so the preference follows the real
// display.
void TSettings::UpdateFullScreen() { mPrefs->SetInt(str(kFullScreen), IsFullScreen() ? 1 : 0, -1, true); }

bool TSettings::ToggleFullScreen() {
    TPlatform* platform = TPlatform::GetInstance();
    // If the platform refuses the switch, the preference is left unchanged and the script gets
    // false.
    if (!platform || !platform->SetFullscreen(!platform->IsFullscreen())) {
        return false;
    }
    UpdateFullScreen();
    return true;
}

// Levels are stored in thousandths, so the default 750 becomes a volume of 0.75. With no sound
// manager the call has no effect.
void TSettings::SetSoundForCurrentUser() {
    const int user = GetCurrentUser();
    const int sound = mPrefs->GetInt(str(kSoundLevel), kDefaultLevel, user);
    const int music = mPrefs->GetInt(str(kMusicLevel), kDefaultLevel, user);
    TPlatform* platform = TPlatform::GetInstance();
    TSoundManager* manager = platform ? platform->GetSoundManager() : nullptr;
    if (!manager) {
        return;
    }
    manager->SetTypeVolume(VSoundManager::kEffectGroup, sound / 1000.0f);
    // Sounds of type 0 follow the effects level as well.
    manager->SetTypeVolume(0, sound / 1000.0f);
    manager->SetTypeVolume(VSoundManager::kMusicGroup, music / 1000.0f);
    // Muting acts on the overall volume and leaves the group volumes alone, so turning sound back
    // on restores the player's levels.
    manager->SetVolume(mPrefs->GetInt(str(kSoundOff), 0, user) != 0 ? 0.0f : 1.0f);
}

void TSettings::ToggleSoundMute() {
    const int user = GetCurrentUser();
    // Any stored value other than 1 toggles to muted, and 1 toggles to audible.
    const int muted = mPrefs->GetInt(str(kSoundOff), 0, user) != 1 ? 1 : 0;
    mPrefs->SetInt(str(kSoundOff), muted, user, true);
    TPlatform* platform = TPlatform::GetInstance();
    if (TSoundManager* manager = platform ? platform->GetSoundManager() : nullptr) {
        manager->SetVolume(muted == 1 ? 0.0f : 1.0f);
    }
}

void TSettings::InitLangugeForCurrentUser() {
    TPlatform* platform = TPlatform::GetInstance();
    if (platform && platform->GetStringTable()) {
        platform->GetStringTable()->LoadStringTable(str::getFormatted("strings/%s/strings.xml", kLanguage));
    }
    if (TWindowManager* manager = TWindowManager::GetInstance()) {
        // Switched off and on after the load, so the window manager is enabled again with the new
        // table in place.
        manager->EnableStringTable(false);
        manager->EnableStringTable(true);
    }
}

// Starts from an empty state each time, so nothing of the previous player remains in the blocks.
// All blocks are adopted before LoadBlocks reads them in one go, and the managers come after it
// because they take their progress from those blocks.
void TSettings::LoadStateForCurrentUser() {
    delete mState;
    mState = new RState;
    for (const TBlockLayout& layout : kBlocks) {
        if (layout.binary) {
            mState->AdoptBlock(
                VBinaryBlock::Create(str(layout.name), layout.size, static_cast<char>(layout.fill), false));
        } else {
            mState->AdoptBlock(RIntBlock::Create(str(layout.name), layout.size, false));
        }
    }
    mState->LoadBlocks();
    // The managers that keep a player's progress read it from the blocks
    // now loaded: the level manager first.
    VLevelManager::GetInstance()->LoadCurrentUser();
    VValueManager::Reload();
    InitLangugeForCurrentUser();
}

// --- mode and flags -----------------------------------------------------------------

void TSettings::SetCurrentGameMode(int mode) {
    // The unsigned cast rejects negative values with the same test, since -1 becomes a very large
    // number. It also guards the name table lookup below.
    if (static_cast<unsigned>(mode) > kEndlessHard) {
        return;
    }
    mGameMode = static_cast<EGameMode>(mode);
    // Every mode change resets the difficulty, which SetCurrentDifficulty has to allow for.
    mDifficulty = kEasy;
    mHiscores->SetProperty(TGkHiscores::kScoreType, str(GKGAMEMODENAMES[mode]));
    mPrefs->SetInt(str(kGameMode), mode, -1, true);
    TGameState::GetInstance()->SetState(str("StoryModeSessionTime"), mode == kStoryMode ? 1 : 0);
}

void TSettings::SetCurrentDifficulty(int difficulty) {
    if (static_cast<unsigned>(difficulty) > kHard) {
        return;
    }
    if (mGameMode > kStoryMode) {
        // In an endless mode the difficulty picks the mode: 0, 1 and 2 become modes 1, 2 and 3, so
        // 2 selects the "endlesshard" scores. Story mode keeps its mode.
        SetCurrentGameMode(difficulty + 1);
    }
    // Must follow the mode change, which would otherwise set the difficulty back to easy.
    mDifficulty = static_cast<eGameDifficulty>(difficulty);
}

// The play timer runs for story mode only.
void TSettings::InsideGame(bool inside) {
    if (mGameMode == kStoryMode) {
        TGameState::GetInstance()->SetState(str("StoryModePlayTime"), inside ? 1 : 0);
    }
    mInsideGame = inside;
    TPlatform* platform = TPlatform::GetInstance();
    // A level can begin while the game is in the background. The deactivation event came before
    // the flag was set and paused nothing, so the pause dialog is requested here.
    if (inside && platform && !platform->IsForeground()) {
        RUtil::DoLuaString(str(kPauseStatement));
    }
}

// Closes modal windows from the top down and stops at the one without a parent, which stays open.
// The top is fetched again after each pop because the previous pointer refers to the window just
// removed.
void TSettings::QuitToMainMenu() {
    if (TWindowManager* manager = TWindowManager::GetInstance()) {
        // Bounded by the stack as it is now, so a pop that takes nothing off
        // cannot keep this loop going.
        std::size_t pops = manager->GetModalStack().size();
        for (TModalWindow* top = manager->GetTopModalWindow(); pops > 0 && top && top->GetParent();
             top = manager->GetTopModalWindow()) {
            --pops;
            manager->PopModal(top->GetIdText());
        }
    }
    if (VSoundManager* sound = VSoundManager::GetInstance()) {
        sound->PurgeSounds();
    }
}

// Reads the value the block holds in memory, and answers 0 before any player has been loaded.
int TSettings::GetScore() {
    boost::shared_ptr<RIntBlock> block = mState ? mState->GetIntBlock(str("score")) : nullptr;
    return block ? block->mValue : 0;
}

int TSettings::GetLastLevelCompleted() {
    boost::shared_ptr<RIntBlock> block = mState ? mState->GetIntBlock(str("highest_level")) : nullptr;
    if (!block) {
        return 0;
    }
    // The block shares its stored entry with the level manager's saved
    // value "highest_level", which changes during play: read what is
    // stored now, not what the block held when the player was loaded.
    block->Load();
    return block->mValue;
}

// An empty value counts as not set and gives the default. Text that is not a number gives 0 from
// atoi, not the default.
int TSettings::GetIntConfig(str key, int defaultValue) {
    str value = TPlatform::GetConfig(key, str());
    return value.length() == 0 ? defaultValue : std::atoi(value.c_str());
}

// For a positive n the result runs from 1 to n, as with Lua's own random: a raw 7 with n = 5 gives
// 7 % 5 + 1 = 3. Zero is answered early because the remainder would divide by it. Without a
// platform the raw number is 0 and the result 1.
int TSettings::LuaRandom(int n) {
    if (n == 0) {
        return 0;
    }
    TPlatform* platform = TPlatform::GetInstance();
    const uint32_t next = platform ? platform->Rand() : 0;
    return static_cast<int>(next % static_cast<uint32_t>(n) + 1u);
}

// The remainder takes the sign of b, unlike C's %: for -7 and 3 the floor of -2.33 is -3, so -7 +
// 9 = 2 and not -1. A zero divisor gives 0, and a result beyond the int range is saturated.
int TSettings::LuaRem(double a, double b) {
    if (b == 0.0) {
        return 0;
    }
    return gkSaturateToInt(a - b * std::floor(a / b));
}

void TSettings::LaunchURL(str address) {
    if (TPlatform* platform = TPlatform::GetInstance()) {
        platform->OpenBrowser(address.c_str());
    }
}
