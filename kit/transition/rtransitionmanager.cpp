/*
 * Runs transitions one after another. Window messages and the Lua call both end in DoTransition,
 * which makes the overlay current or queues it. The monitor task calls MonitorTransition, which
 * sees that the current overlay is done, passes on its Lua string, resumes its coroutine, moves it
 * to the finished list and starts the next one. The finished overlay is deleted a tick later, or
 * by the destructor.
 */
#include "kit/transition/rtransitionmanager.h"

#include <cmath>

#include "core/base/debug.h"
#include "core/platform/platform.h"
#include "core/script/luacompat.h"
#include "core/ui/message.h"
#include "core/ui/windowmanager.h"
#include "core/ui/windowscript.h"
#include "kit/transition/rbounceoff.h"
#include "kit/transition/rcolorfade.h"
#include "kit/transition/rcrossfade.h"
#include "kit/transition/roverlay.h"
#include "kit/transition/rtintoff.h"
#include "kit/transition/rtransitionmanagermonitor.h"
#include "kit/util/rutil.h"

RTransitionManager* gTransitionManager = nullptr;

// The true passed at resumption becomes the result of Lua_DoTransition. The loop covers a
// resumption by something else: given nil, for example, the script yields again until true or
// false arrives.
const char* const RTransitionManager::kDoTransitionLua =
    "function DoTransition( type ) local ret = Lua_DoTransition( type ); while( ret ~= true and ret ~= false "
    ")"
    "do ret = Yield(); end return ret; end ";

namespace {

TWindowScript* WindowScript() {
    TWindowManager* manager = TWindowManager::GetInstance();
    return manager ? manager->GetScript() : nullptr;
}

}  // namespace

RTransitionManager::RTransitionManager() {
    mMonitor = new RTransitionManagerMonitor(this);
    TWindowManager* manager = TWindowManager::GetInstance();
    if (manager) {
        manager->AdoptMessageListener(this);
    }
    if (TPlatform* platform = TPlatform::GetInstance()) {
        platform->AdoptTask(mMonitor);
    }
    if (TWindowScript* script = WindowScript()) {
        // Kept so that the destructor withdraws the globals only from the state they were
        // published in.
        mScriptState = script->GetState();
        LPCD::PublishFunctor(mScriptState, "Lua_DoTransition", this, &RTransitionManager::Lua_DoTransition);
        script->DoLuaString(str(kDoTransitionLua), -1, 0);
    }
}

RTransitionManager::~RTransitionManager() {
    if (gTransitionManager == this) {
        gTransitionManager = nullptr;
    }
    if (TWindowManager* manager = TWindowManager::GetInstance()) {
        manager->OrphanMessageListener(this);
    }
    // The current and finished overlays were handed to the window manager and must leave its list
    // before deletion; the queued ones never were, so a plain delete is enough for them.
    if (mCurrent) {
        DiscardOverlay(mCurrent);
        mCurrent = nullptr;
    }
    for (ROverlay* overlay : mFinished) {
        DiscardOverlay(overlay);
    }
    mFinished.clear();
    for (ROverlay* overlay : mQueue) {
        delete overlay;
    }
    mQueue.clear();
    if (mMonitor) {
        // Detached first, so the monitor's destructor does not call ForgetMonitor; orphaned before
        // the delete, so the task list keeps no pointer to it.
        mMonitor->DetachManager();
        if (TPlatform* platform = TPlatform::GetInstance()) {
            platform->OrphanTask(mMonitor);
        }
        delete mMonitor;
        mMonitor = nullptr;
    }
    // Both globals go, so no script calls into a manager that is gone (the
    // published binding would answer "object destroyed" anyway).
    TWindowScript* script = WindowScript();
    if (script && script->GetState() == mScriptState && mScriptState) {
        LPCD::Withdraw(mScriptState, "DoTransition");
        LPCD::Withdraw(mScriptState, "Lua_DoTransition");
    }
}

void RTransitionManager::CreateTransitionManager() {
    // The old instance goes first: its destructor withdraws the Lua globals and would otherwise
    // wipe out those the new one has just published.
    delete gTransitionManager;
    gTransitionManager = new RTransitionManager;
}

void RTransitionManager::DeleteTransitionManager() {
    delete gTransitionManager;
    gTransitionManager = nullptr;
}

RTransitionManager* RTransitionManager::GetInstance() { return gTransitionManager; }

ROverlay* RTransitionManager::GetTransition(int code, str luaString) {
    const TColor black(0, 0, 0, 1), white(1, 1, 1, 1);
    switch (code) {
        case kFadeToBlack:
            return new RColorFade(code, luaString, true, black);
        case kFadeFromBlack:
            return new RColorFade(code, luaString, false, black);
        case kFadeToWhite:
            return new RColorFade(code, luaString, true, white);
        case kFadeFromWhite:
            return new RColorFade(code, luaString, false, white);
        case kCrossFadeIn:
            return new RCrossFade(code, luaString, true);
        case kCrossFadeOut:
            return new RCrossFade(code, luaString, false);
        case kBounceOffBack:
            return new RBounceOff(code, luaString, RBounceOff::kBack);
        case kBounceOffThrough:
            return new RBounceOff(code, luaString, RBounceOff::kThrough);
        case kBounceOffClockwise:
            return new RBounceOff(code, luaString, RBounceOff::kClockwise);
        case kBounceOffCounterClockwise:
            return new RBounceOff(code, luaString, RBounceOff::kCounterClockwise);
        case kTintOff:
            return new RTintOff(code, luaString);
        default:
            return nullptr;
    }
}

// The manager owns the overlay from here on. False can mean queued as well as null, so a caller
// must not delete the overlay on false.
bool RTransitionManager::DoTransition(ROverlay* overlay) {
    if (!overlay) {
        return false;
    }
    if (!mCurrent) {
        mCurrent = overlay;
        if (TWindowManager* manager = TWindowManager::GetInstance()) {
            manager->AdoptOverlayWindow(overlay);
        }
        return true;
    }
    mQueue.push_back(overlay);
    return false;
}

bool RTransitionManager::DoTransition(int code, str luaString) {
    return DoTransition(GetTransition(code, luaString));
}

bool RTransitionManager::OnMessage(TMessage* message) {
    if (!message) {
        return false;
    }
    const int type = message->GetType();
    if (type < 1001 || type > 1013) {
        return false;
    }
    DoTransition(type, message->GetName());
    return true;
}

bool RTransitionManager::HandleEvent(TEvent* event) {
    if (!event || !IsBusy()) {
        return false;
    }
    switch (event->type) {
        case TEvent::kMouseDown:
        case TEvent::kExtendedMouse:
        case TEvent::kMouseUp:
        case TEvent::kMouseMove:
        case TEvent::kMouseHover:
        case TEvent::kKeyDown:
        case TEvent::kKeyUp:
        case TEvent::kChar:
            return true;
        default:
            return false;
    }
}

void RTransitionManager::DiscardOverlay(ROverlay* overlay) {
    TWindowManager* manager = TWindowManager::GetInstance();
    // With a window manager the delete depends on the orphaning succeeding, so an overlay its list
    // does not hold is left alone.
    if (manager && manager->OrphanOverlayWindow(overlay)) {
        delete overlay;
    } else if (!manager) {
        delete overlay;  // no manager ever listed it
    }
}

namespace {

// A thread that waits inside a guarded call of the window library (which
// runs a command on a coroutine of its own and passes its yields on, see
// GuardedCall in core/ui/screeninit.lua) must be resumed through the thread
// that runs the guarded call: the values reach it from there, and resumed
// directly it would end with that thread still waiting for it. The library
// lists each guarded coroutine's resumer in _GuardedParent.
lua_State* OutermostWaiter(lua_State* thread) {
    // Climbs from a thread to its resumer as long as that resumer is itself suspended. If a
    // command coroutine waits in a guarded call run by a script coroutine without an entry of its
    // own, the first hop moves to the script coroutine, the second finds no parent, and the script
    // coroutine is returned.
    lua_State* main = gkLuaMainState(thread);
    // The limit ends the walk should the table hold a cycle.
    for (int hops = 0; hops < 256; ++hops) {
        lua_checkstack(main, 2);
        gkLuaGetGlobal(main, "_GuardedParent");
        if (!lua_istable(main, -1)) {
            lua_pop(main, 1);
            break;
        }
        lua_checkstack(thread, 1);
        // lua_pushthread pushes a thread on its own stack, so the key is moved from there to main,
        // where the table lies.
        lua_pushthread(thread);
        lua_xmove(thread, main, 1);
        lua_rawget(main, -2);
        lua_State* parent = lua_isthread(main, -1) ? lua_tothread(main, -1) : nullptr;
        lua_pop(main, 2);
        if (!parent || lua_status(parent) != LUA_YIELD) {
            break;
        }
        thread = parent;
    }
    return thread;
}

}  // namespace

void RTransitionManager::ResumeWaiting(lua_State* waiting, int code) {
    lua_State* thread = OutermostWaiter(waiting);
    if (lua_status(thread) != LUA_YIELD) {
        WriteDbg("RTransitionManager: the script waiting for transition %d is not suspended; not resumed",
                 code);
        return;
    }
    lua_settop(thread, 0);  // what it yielded
    // The one argument of lua_resume; it becomes the result of the yield the script waits in.
    lua_pushboolean(thread, 1);
    int status;
    {
        TLuaCallScope scope(thread, false);
        status = lua_resume(thread, 1);
    }
    if (status == LUA_YIELD || status == 0) {
        lua_settop(thread, 0);
        return;
    }
    // The error message is on top of the thread's stack, so it is read before the stack is
    // cleared.
    WriteDbg("RTransitionManager: resuming the script waiting for transition %d failed: %s", code,
             gkLuaToText(thread, -1).c_str());
    lua_settop(thread, 0);
}

void RTransitionManager::MonitorTransition() {
    // Only overlays finished on an earlier tick are deleted here. One that finishes now stays with
    // the window manager until the next tick, when its successor has already started.
    std::list<ROverlay*> finished;
    finished.swap(mFinished);
    for (ROverlay* overlay : finished) {
        DiscardOverlay(overlay);
    }
    if (!mCurrent || !mCurrent->IsDone()) {
        return;
    }
    ROverlay* done = mCurrent;
    if (done->GetLuaString().length() > 0) {
        RUtil::DoLuaString(done->GetLuaString());
    }
    // mCurrent still points to the finished overlay while the script runs, so a transition the
    // script asks for next is queued, not started. A script that plays 1001 and then 1002 queues
    // 1002 here, and the code below starts it on this same tick if nothing was queued before it.
    if (lua_State* thread = done->TakeWaitingThread()) {
        // Anchored until now; the resumption runs before anything collects.
        ResumeWaiting(thread, done->GetCode());
    }
    mFinished.push_back(done);
    if (mCurrent == done) {
        mCurrent = nullptr;
    }
    if (!mCurrent && !mQueue.empty()) {
        ROverlay* next = mQueue.front();
        mQueue.pop_front();
        DoTransition(next);
    }
}

int RTransitionManager::Lua_DoTransition(lua_State* L) {
    if (lua_gettop(L) < 1 || lua_type(L, -1) != LUA_TNUMBER) {
        lua_pushboolean(L, 0);
        return 1;
    }
    const double value = lua_tonumber(L, -1);
    const double code = std::trunc(value);
    ROverlay* overlay = nullptr;
    // Compared as doubles before the cast, so a huge value or a NaN never reaches the conversion
    // to int, which would be undefined. 1011.9 was cut to 1011 and passes.
    if (code >= 1001.0 && code <= 1011.0) {
        overlay = GetTransition(static_cast<int>(code), str());
    }
    if (!overlay) {
        lua_pushboolean(L, 0);
        return 1;
    }
    if (!gkLuaCanYield(L)) {
        WriteDbg("Lua_DoTransition: called where the script cannot wait; transition %d plays without waiting",
                 overlay->GetCode());
        DoTransition(overlay);
        lua_pushboolean(L, 1);
        return 1;
    }
    // The overlay gets the coroutine before it is started or queued, so MonitorTransition finds it
    // there when the overlay is done. The yield comes last, since lua_yield may only be used as a
    // C function's return expression.
    overlay->SetWaitingThread(L);
    DoTransition(overlay);
    return lua_yield(L, 0);
}

void RTransitionManager::ForgetMonitor(RTransitionManagerMonitor* monitor) {
    if (mMonitor == monitor) {
        mMonitor = nullptr;
    }
}
