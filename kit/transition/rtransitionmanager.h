// RTransitionManager: plays screen transitions one at a time and queues the
// others first in, first out. A transition starts from a window-system
// message whose type is a transition code (the manager listens to every
// untargeted message) or from the Lua function DoTransition(code), which
// suspends the calling coroutine until the transition has finished. While a
// transition runs or waits, mouse and key input is swallowed (the game's
// main loop offers every event to HandleEvent first).
//
// Codes: 1001 fade to black, 1002 fade from black, 1003 fade to white, 1004
// fade from white (500 ms each), 1005 cross-fade in, 1006 cross-fade out
// (250 ms), 1007-1010 bounce-off back, through, clockwise and counter-
// clockwise (the longest bounce length), 1011 tint-off (the longest tint
// time). Message types 1012 and 1013 are taken and start nothing.
//
// The one instance is gTransitionManager. It is the window manager's
// message listener (and deleted by it when still listed at the window
// manager's end); its monitor runs on the platform's task list; its
// overlays are window-manager overlay windows it deletes itself. It
// publishes Lua_DoTransition and defines DoTransition in the window script
// and sets both to nil when it goes. Main thread only.
#ifndef GK_KIT_TRANSITION_RTRANSITIONMANAGER_H
#define GK_KIT_TRANSITION_RTRANSITIONMANAGER_H

#include <list>

#include <lua.hpp>

#include "core/base/event.h"
#include "core/base/str.h"
#include "core/script/lpcd.h"
#include "core/ui/messagelistener.h"

class ROverlay;
class RTransitionManagerMonitor;

class RTransitionManager : public TMessageListener, public TLuaPublisher {
public:
    enum ETransition {
        kFadeToBlack = 1001,
        kFadeFromBlack = 1002,
        kFadeToWhite = 1003,
        kFadeFromWhite = 1004,
        kCrossFadeIn = 1005,
        kCrossFadeOut = 1006,
        kBounceOffBack = 1007,
        kBounceOffThrough = 1008,
        kBounceOffClockwise = 1009,
        kBounceOffCounterClockwise = 1010,
        kTintOff = 1011,
    };

    // The Lua text run at construction.
    static const char* const kDoTransitionLua;

    // Idle; the monitor made and adopted by the platform's task list; the
    // manager adopted as a message listener; Lua_DoTransition published and
    // DoTransition defined in the window script.
    RTransitionManager();
    // Stops listening; deletes the current, queued and finished overlays
    // (their waiting coroutines are not resumed); takes the monitor back
    // and deletes it; sets DoTransition and Lua_DoTransition to nil.
    ~RTransitionManager() override;

    // Deletes an existing instance and makes a new one.
    static void CreateTransitionManager();
    // Deletes the instance; the pointer is null afterwards.
    static void DeleteTransitionManager();
    static RTransitionManager* GetInstance();

    // A new overlay for codes 1001-1011 (the caller owns it); null for any
    // other code.
    static ROverlay* GetTransition(int code, str luaString);
    // Makes the overlay current (an overlay window of the window manager)
    // when nothing runs, true; else queues it, false. Null: false.
    bool DoTransition(ROverlay* overlay);
    // GetTransition then DoTransition: true only when one was made and
    // started at once.
    bool DoTransition(int code, str luaString);

    // Types 1001-1013: DoTransition(type, name) and consumed; others false.
    bool OnMessage(TMessage* message) override;
    // True (swallowed) for input events (types 5, 6, 7, 8, 10, 11, 12, 13)
    // while a transition is current or queued; false otherwise.
    bool HandleEvent(TEvent* event);

    // The monitor's tick: the overlays finished last tick are taken off the
    // screen and deleted; a current overlay that is done has its Lua string
    // queued for the screen flow (RUtil::DoLuaString), resumes its waiting
    // coroutine with true (a failure is logged), goes to the finished list,
    // and the next queued overlay starts.
    void MonitorTransition();

    // The Lua global Lua_DoTransition: the value on top of the stack,
    // truncated toward zero, is the code; no number, or a code without a
    // transition, returns false. Otherwise the calling coroutine is
    // anchored with the overlay and yields until the transition has
    // finished. A caller that cannot yield (not a coroutine) gets its
    // transition without waiting and true, with one debug line.
    int Lua_DoTransition(lua_State* L);

    ROverlay* GetCurrent() const { return mCurrent; }
    const std::list<ROverlay*>& GetQueue() const { return mQueue; }
    const std::list<ROverlay*>& GetFinished() const { return mFinished; }
    bool IsBusy() const { return mCurrent || !mQueue.empty(); }

    // Called by the monitor when a task list deletes it.
    void ForgetMonitor(RTransitionManagerMonitor* monitor);

private:
    RTransitionManager(const RTransitionManager&) = delete;
    RTransitionManager& operator=(const RTransitionManager&) = delete;

    // Takes the overlay off the window manager's overlay list and deletes it.
    static void DiscardOverlay(ROverlay* overlay);
    // Resumes a coroutine that waited for a finished transition (through
    // the thread running the guarded call it waits in, when it waits in one).
    static void ResumeWaiting(lua_State* thread, int code);

    ROverlay* mCurrent = nullptr;
    RTransitionManagerMonitor* mMonitor = nullptr;
    std::list<ROverlay*> mQueue;
    std::list<ROverlay*> mFinished;
    // The window script state the globals were published in.
    lua_State* mScriptState = nullptr;
};

// The instance; null while there is none.
extern RTransitionManager* gTransitionManager;

#endif  // GK_KIT_TRANSITION_RTRANSITIONMANAGER_H
