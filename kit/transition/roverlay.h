// ROverlay: a screen transition, a full-screen window (0, 0, 800, 600) the
// window manager draws after the modal stack. Each kind (RColorFade,
// RCrossFade, RBounceOff, RTintOff) draws or times its effect in Draw and
// sets the done flag once the elapsed time reaches the duration.
//
// Elapsed time counts only while the overlay is drawn, on a clock of its
// own. While it exists its screen invalidator keeps the screen redrawn.
//
// A Lua coroutine waiting for the transition (DoTransition) is anchored in
// the registry while it waits, so a coroutine nothing else refers to
// survives collections until it is resumed; the anchor goes with the
// overlay or when the coroutine is taken to be resumed.
#ifndef GK_KIT_TRANSITION_ROVERLAY_H
#define GK_KIT_TRANSITION_ROVERLAY_H

#include <cstdint>

#include <lua.hpp>

#include "core/platform/clock.h"
#include "core/ui/window.h"

class RScreenInvalidator;

class ROverlay : public TWindow {
public:
    // Times 0, its clock started, not done, no waiting coroutine, duration
    // 500; the invalidator adopted by the platform's task list; placed at
    // (0, 0), 800 x 600.
    ROverlay(int code, str luaString);
    // Takes the invalidator back and deletes it; lets go of the waiting
    // coroutine without resuming it.
    ~ROverlay() override;

    // The time bookkeeping every kind calls first: elapsed time grows by
    // the clock's time since the previous drawing (0 at the first).
    void Draw() override;

    // min(1, elapsed / duration); 1 for a duration of 0.
    float GetProgress() const;

    bool IsDone() const { return mDone; }
    int GetCode() const { return mCode; }
    const str& GetLuaString() const { return mLuaString; }
    uint32_t GetDuration() const { return mDuration; }
    uint32_t GetElapsed() const { return mElapsed; }

    // Anchors the coroutine (a thread of a Lua state) as the one to resume
    // when the transition has finished, replacing an earlier one.
    void SetWaitingThread(lua_State* thread);
    lua_State* GetWaitingThread() const { return mWaiting; }
    // The waiting coroutine, forgotten and unanchored; the caller resumes
    // it now (nothing between this and the resumption may collect).
    lua_State* TakeWaitingThread();

protected:
    // Sets the done flag once elapsed >= duration.
    void UpdateDone();

    uint32_t mLastDrawTime = 0;
    uint32_t mSinceLastDraw = 0;
    uint32_t mElapsed = 0;
    bool mDrawn = false;
    TClock mClock;
    uint32_t mDuration = 500;
    bool mDone = false;
    int mCode;
    str mLuaString;

private:
    void ReleaseWaitingThread();

    lua_State* mWaiting = nullptr;
    lua_State* mWaitingMain = nullptr;
    int mWaitingRef = LUA_NOREF;
    bool mWaitingTracked = false;
    // Cleared by the task itself when a task list deletes it.
    RScreenInvalidator* mInvalidator;
    bool mInvalidatorAdopted = false;
};

#endif  // GK_KIT_TRANSITION_ROVERLAY_H
