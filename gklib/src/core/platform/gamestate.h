// TGameState: the process-wide key/value store of game state, shared by
// native code and the window scripts. Texts under text keys (compared
// byte-wise, case-sensitive); nothing is saved.
//
// - A key beginning "++" is an increment: the key without the two
//   characters gets the decimal text of its integer value plus 1.
// - "mute": a non-zero integer silences the sound manager (its master
//   volume is saved and set to 0); 0 restores the saved volume.
// - Handlers (TGameStateData::mHandlers) may consume what is set, rewrite
//   what is read and answer the queries.
//
// The one store is made on first use once the platform exists and deleted
// by the platform's teardown. Made while a window script exists, it
// publishes five global functions in that script's Lua state: GetState,
// _SetState (the free function SetState), QueryMuteGame, QueryRestartMode
// and QueryJumpToMenu; made without one it publishes nothing. Main thread
// only.
#ifndef GK_CORE_PLATFORM_GAMESTATE_H
#define GK_CORE_PLATFORM_GAMESTATE_H

#include <map>

#include "core/base/str.h"

class TScript;

class TGameState {
public:
    static constexpr const char* kMute = "mute";

    // The store, made when missing while the platform exists; null before
    // the platform exists and from the moment it stops being the instance.
    static TGameState* GetInstance();

    // Publishes the Lua functions in the window script's state (see above).
    TGameState();
    // The same in the given script's state, which must outlive the store;
    // null publishes nothing.
    explicit TGameState(TScript* script);
    // Deletes every handler, withdraws the Lua functions (from the window
    // script only while it still exists), marks their bindings dead and
    // stops being the instance.
    virtual ~TGameState();
    TGameState(const TGameState&) = delete;
    TGameState& operator=(const TGameState&) = delete;

    // The stored value, then rewritten by each handler in order. An absent
    // key is entered with the empty value.
    str GetState(str key);
    void SetState(str key, str value);
    void SetState(str key, int value);

    bool QueryRestartMode();
    bool QueryJumpToMenu();
    // A handler says so, else "mute" reads as a non-zero integer.
    bool QueryMuteGame();

private:
    void Publish(TScript* script);

    std::map<str, str> mEntries;
    float mSavedVolume = 0.0f;
    TScript* mScript = nullptr;  // where the functions were published
    bool mWindowScript = false;  // mScript is the window script
};

// SetState on the store (made like GetInstance when needed).
void SetState(str key, str value);

#endif  // GK_CORE_PLATFORM_GAMESTATE_H
