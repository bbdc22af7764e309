/*
 * Keeps named text values for native code and Lua, and turns changes of "mute" into sound volume
 * changes. A write goes into the map first, then past the handlers, and reaches the mute step only
 * if none of them consumes it. A read starts from the map and passes through the handlers, each
 * seeing the result of the one before. The store registers itself in TGameStateData, which also
 * holds the handler list that the store empties when it is destroyed.
 */
#include "core/platform/gamestate.h"

#include "core/audio/soundmanager.h"
#include "core/platform/gamestatedata.h"
#include "core/platform/gamestatehandler.h"
#include "core/platform/platform.h"
#include "core/script/lpcd.h"
#include "core/script/script.h"
#include "core/ui/windowmanager.h"
#include "core/ui/windowscript.h"

TGameState* TGameStateData::mGameState = nullptr;
std::list<TGameStateHandler*> TGameStateData::mHandlers;

namespace {

// The destructor withdraws by this list, so a function added to Publish needs its name here too,
// or Lua keeps a global that outlives the store.
const char* const kFunctions[] = {"GetState", "_SetState", "QueryMuteGame", "QueryRestartMode",
                                  "QueryJumpToMenu"};

// The window script, whose state holds the game's Lua functions; null while
// there is none.
TScript* WindowScript() {
    TWindowManager* windows = TWindowManager::GetInstance();
    return windows ? windows->GetScript() : nullptr;
}

bool IsMuted(const str& value) { return value.to_int() != 0; }

}  // namespace

TGameState* TGameState::GetInstance() {
    // The constructor records the object in mGameState, so the result of new is not lost. The
    // platform test keeps a late call during teardown from making a fresh store.
    if (!TGameStateData::mGameState && TPlatform::GetInstance()) new TGameState;
    return TGameStateData::mGameState;
}

// The flag is set after the delegated constructor has filled mScript. It marks a script that can
// vanish before the store, which the destructor must check for.
TGameState::TGameState() : TGameState(WindowScript()) { mWindowScript = mScript != nullptr; }

TGameState::TGameState(TScript* script) {
    TGameStateData::mGameState = this;
    Publish(script);
}

void TGameState::Publish(TScript* script) {
    mScript = script;
    if (!script) return;
    lua_State* L = script->GetState();
    LPCD::Publish(L, "GetState", this, &TGameState::GetState);
    LPCD::Publish(L, "_SetState", static_cast<void (*)(str, str)>(&::SetState));
    LPCD::Publish(L, "QueryMuteGame", this, &TGameState::QueryMuteGame);
    LPCD::Publish(L, "QueryRestartMode", this, &TGameState::QueryRestartMode);
    LPCD::Publish(L, "QueryJumpToMenu", this, &TGameState::QueryJumpToMenu);
}

TGameState::~TGameState() {
    for (TGameStateHandler* handler : TGameStateData::mHandlers) delete handler;
    TGameStateData::mHandlers.clear();
    mEntries.clear();
    // The window script may have gone first (the window manager is deleted
    // before the store at teardown); its state is not touched then.
    if (mScript && (!mWindowScript || WindowScript() == mScript)) {
        lua_State* L = mScript->GetState();
        for (const char* name : kFunctions) LPCD::Withdraw(L, name);
    }
    LPCD::ReleaseObject(this);
    if (TGameStateData::mGameState == this) TGameStateData::mGameState = nullptr;
}

str TGameState::GetState(str key) {
    // Indexing inserts an empty entry for an unknown key, so even a read changes the map.
    str result = mEntries[key];
    for (TGameStateHandler* handler : TGameStateData::mHandlers) {
        const char* rewritten = handler->GetState(key.c_str(), result.c_str());
        // A handler's null counts as the empty text, and that is what the next handler receives.
        result = str(rewritten ? rewritten : "");
    }
    return result;
}

void TGameState::SetState(str key, str value) {
    // With "score" holding "4", setting "++score" stores "5" under "score", and the passed value
    // is ignored. The old number is read through GetState, so handler rewrites count. The length
    // test comes first to keep the two index reads in range.
    if (key.length() >= 2 && key[0] == '+' && key[1] == '+') {
        key = key.substr(2, key.length() - 2);
        value = str::getFormatted("%d", GetState(key).to_int() + 1);
    }
    // The old mute state must be read before the entry is overwritten. It comes from the raw map,
    // without handler rewrites, and find avoids creating an entry.
    auto mute = mEntries.find(str(kMute));
    const bool wasMuted = mute != mEntries.end() && IsMuted(mute->second);
    mEntries[key] = value;
    for (TGameStateHandler* handler : TGameStateData::mHandlers) {
        // The value is already stored here, so a consuming handler stops the later handlers and
        // the mute step, not the storing.
        if (handler->OnSetState(key.c_str(), value.c_str())) return;
    }
    if (key != str(kMute)) return;
    TPlatform* platform = TPlatform::GetInstance();
    TSoundManager* sounds = platform ? platform->GetSoundManager() : nullptr;
    const bool muted = IsMuted(value);
    // Only a change between silent and audible acts. Going from "1" to "2" leaves mSavedVolume
    // alone; saving again would replace the real volume with 0.
    if (muted && !wasMuted) {
        mSavedVolume = sounds ? sounds->GetVolume(-1) : 0.0f;
        if (sounds) sounds->SetVolume(0.0f);
    } else if (!muted && wasMuted) {
        if (sounds) sounds->SetVolume(mSavedVolume);
        mSavedVolume = 0.0f;
    }
}

void TGameState::SetState(str key, int value) { SetState(key, str::getFormatted("%d", value)); }

bool TGameState::QueryRestartMode() {
    for (TGameStateHandler* handler : TGameStateData::mHandlers) {
        if (handler->QueryRestartMode()) return true;
    }
    return false;
}

bool TGameState::QueryJumpToMenu() {
    for (TGameStateHandler* handler : TGameStateData::mHandlers) {
        if (handler->QueryJumpToMenu()) return true;
    }
    return false;
}

bool TGameState::QueryMuteGame() {
    for (TGameStateHandler* handler : TGameStateData::mHandlers) {
        if (handler->QueryMuteGame()) return true;
    }
    return IsMuted(GetState(str(kMute)));
}

void SetState(str key, str value) {
    TGameState* store = TGameState::GetInstance();
    if (store) store->SetState(key, value);
}
