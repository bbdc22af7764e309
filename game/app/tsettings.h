// TSettings: the game's settings and player profiles. It owns the
// enciphered preference store "user:prefs.dat" and the current player's
// state blocks; it makes, chooses, renames and deletes profiles (and drops
// profiles of another version at start-up), applies a player's display,
// sound and language settings, loads the player's saved state and tuning
// values, and holds the game mode, the difficulty and three run-time flags
// (inside a level, the gameplay screen exists, quitting).
//
// Preference keys: global section "curuser" (-1 none), "fullscreen" (1),
// "gamemode" (0); player sections "name", "soundlevel" and "musiclevel"
// (0..1000, 750), "soundoff" (0), "userversionnumber" ("1.0" for every
// profile this game makes), the 27 state blocks (kBlocks) and the saved
// tuning values. The state blocks and the tuning values use this store
// (handed to the kit with RBlock::SetPrefs) and "curuser" as it is stored.
//
// The one instance is gSettings (CreateSettings, DeleteSettings). It
// publishes 24 functions in the window script (kLuaGlobals) and withdraws
// them when it goes; a Lua binding that outlives it answers "object
// destroyed". Main thread only.
#ifndef GK_GAME_APP_TSETTINGS_H
#define GK_GAME_APP_TSETTINGS_H

#include <cstddef>

#include <lua.hpp>

#include "core/base/str.h"

class RState;
class TGkHiscores;
class TPrefs;

class TSettings {
public:
    enum eGameDifficulty { kEasy = 0, kMedium = 1, kHard = 2 };
    enum EGameMode { kStoryMode = 0, kEndlessEasy = 1, kEndlessMedium = 2, kEndlessHard = 3 };

    // The version text of the profiles this game makes.
    static const char* const USER_VERSION_NUMBER;
    // The language of the strings file.
    static const char* const kLanguage;
    // The display's size.
    static const unsigned kWidth = 800;
    static const unsigned kHeight = 600;

    // One state block of a player: an integer block (size is its default)
    // or a byte block of `size` bytes filled with `fill`.
    struct TBlockLayout {
        const char* name;
        bool binary;
        int size;
        unsigned char fill;
    };
    // The 27 blocks, in the order they are made and loaded.
    static const TBlockLayout kBlocks[];
    static const std::size_t kBlockCount;
    // The Lua globals, in the order they are published.
    static const char* const kLuaGlobals[];
    static const std::size_t kLuaGlobalCount;

    // The store (saving) handed to the state blocks; the Lua globals;
    // profiles of another version deleted; the stored game mode applied;
    // the stored current player chosen again (which loads its state).
    TSettings();
    // Withdraws the globals; deletes the state blocks and the store.
    ~TSettings();
    TSettings(const TSettings&) = delete;
    TSettings& operator=(const TSettings&) = delete;

    // Deletes an existing instance and makes a new one (gSettings).
    static TSettings* CreateSettings();
    static void DeleteSettings();
    static TSettings* GetInstance();

    EGameMode GetCurrentGameMode() const { return mGameMode; }
    eGameDifficulty GetCurrentDifficulty() const { return mDifficulty; }
    bool AreInsideGame() const { return mInsideGame; }
    bool IsGameLoaded() const { return mGameLoaded; }
    bool AreQuitting() const { return mQuitting; }
    void SetQuitting(bool quitting) { mQuitting = quitting; }
    // Set by the gameplay screen while it exists.
    void SetGameLoaded(bool loaded) { mGameLoaded = loaded; }

    // The global "curuser"; -1 for none, also when the stored index names
    // no profile.
    int GetCurrentUser();
    int GetNumUsers();
    // The player's "name" ("" when unset).
    str GetUserName(int index);
    str GetCurrentUserName();
    // The platform's display mode.
    bool IsFullScreen();

    // 0..3 (else ignored): the mode, the difficulty back to 0, the hiscore
    // score type (the mode's name), the stored "gamemode", the play
    // statistic "StoryModeSessionTime".
    void SetCurrentGameMode(int mode);
    // 0..2 (else ignored); in an endless mode it also selects the endless
    // mode d + 1.
    void SetCurrentDifficulty(int difficulty);
    // Only for index < GetNumUsers(): stores "curuser" (a negative index as
    // -1); for a player, hands its name to the hiscore manager, applies its
    // sound and loads its state.
    void SetCurrentUser(int index);
    // A profile at the end with the current player's sound settings and the
    // version "1.0"; it becomes current. The name is not tested.
    void CreateNewUser(str name);
    // Removes the profile; selects the one before it, or the last one.
    void DeleteUser(int index);
    // Each game mode's best local score of the player not yet submitted is
    // logged again under the new name (with its game data, at most
    // kGameDataSize - 1 bytes); then the name is stored in the current
    // player's section (the global one when nobody is current).
    void ChangeCurrentUserName(str newName);
    // Some profile has exactly this name.
    bool IsNameInUse(str name);
    // Deletes every profile whose version is not "1.0". "curuser" keeps
    // naming the same player (or -1 when its profile went); a stored index
    // past the last profile becomes -1.
    void DeleteIncompatableUsers();

    // SetDisplayForCurrentUser, SetSoundForCurrentUser,
    // LoadStateForCurrentUser.
    void InitGameToSettings();
    // 800 x 600, full screen when "fullscreen" is 1 (unless this run is
    // forced windowed).
    void SetDisplayForCurrentUser();
    // "fullscreen" = the platform's current mode.
    void UpdateFullScreen();
    // The other mode; false (nothing stored) when the platform refuses.
    bool ToggleFullScreen();
    // Group volumes from "soundlevel" and "musiclevel", master volume from
    // "soundoff".
    void SetSoundForCurrentUser();
    void ToggleSoundMute();
    // The strings file of the language; the window manager's string lookup
    // switched off and on.
    void InitLangugeForCurrentUser();
    // A new RState with the 27 blocks, loaded; the tuning values reloaded;
    // the language.
    void LoadStateForCurrentUser();
    // The inside-game flag (and in story mode "StoryModePlayTime"); set
    // while the game is in the background, it queues the pause dialog.
    void InsideGame(bool inside);
    // Pops every modal window above the root screen (at most as many pops
    // as there were modal windows), then purges the game's sounds.
    void QuitToMainMenu();
    // The int blocks "score" and "highest_level"; 0 without them.
    int GetScore();
    int GetLastLevelCompleted();
    // The configuration value as an integer (atoi); the default when it is
    // empty or unset.
    static int GetIntConfig(str key, int defaultValue);
    // 1..n for n >= 1 (the generator's next value modulo n, both unsigned,
    // plus 1); 0 for n = 0.
    int LuaRandom(int n);
    // a - b x floor(a / b) truncated toward zero (the sign of b); 0 when b
    // is 0 or the result is not a number; saturated to the int range.
    int LuaRem(double a, double b);
    void LaunchURL(str address);

    // This run shows the game in a window whatever "fullscreen" says (the
    // preference is left as it is).
    void ForceWindowed(bool windowed) { mForceWindowed = windowed; }

    TPrefs* GetPrefs() const { return mPrefs; }
    // The current player's blocks; null before the first load.
    RState* GetState() const { return mState; }
    // The hiscore manager (owned, saving).
    TGkHiscores* GetHiscores() const { return mHiscores; }

    // The size of the game-data text read back with a player's best score.
    static const unsigned kGameDataSize = 100;

private:
    void Publish();
    void Withdraw();

    eGameDifficulty mDifficulty = kEasy;
    TPrefs* mPrefs = nullptr;          // owned
    TGkHiscores* mHiscores = nullptr;  // owned
    RState* mState = nullptr;          // owned
    EGameMode mGameMode = kStoryMode;
    bool mInsideGame = false;
    bool mGameLoaded = false;
    bool mQuitting = false;
    bool mForceWindowed = false;
    lua_State* mScriptState = nullptr;
};

// The instance; null while there is none.
extern TSettings* gSettings;

#endif  // GK_GAME_APP_TSETTINGS_H
