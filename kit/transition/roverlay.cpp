/*
 * Keeps a transition's time and the Lua coroutine waiting for it. A subclass calls ROverlay::Draw
 * first, which adds the time since the previous drawing, then UpdateDone, which compares the sum
 * with the duration. The waiting coroutine is held by a registry reference that
 * ReleaseWaitingThread drops.
 */
#include "kit/transition/roverlay.h"

#include "core/platform/platform.h"
#include "core/script/luacompat.h"
#include "kit/util/rscreeninvalidator.h"

ROverlay::ROverlay(int code, str luaString) : mCode(code), mLuaString(luaString) {
    mClock.Start();
    mInvalidator = new RScreenInvalidator;
    mInvalidator->SetOwnerSlot(&mInvalidator);
    if (TPlatform* platform = TPlatform::GetInstance()) {
        platform->AdoptTask(mInvalidator);
        mInvalidatorAdopted = true;
    }
    SetWindowPos(0, 0);
    SetWindowSize(800, 600);
}

ROverlay::~ROverlay() {
    ReleaseWaitingThread();
    if (mInvalidator) {
        TPlatform* platform = TPlatform::GetInstance();
        // When the task list does not give the invalidator back, it is not deleted here; its slot
        // is cleared so that it cannot write into a destroyed overlay.
        if (!mInvalidatorAdopted || (platform && platform->OrphanTask(mInvalidator))) {
            delete mInvalidator;
        } else {
            mInvalidator->SetOwnerSlot(nullptr);
        }
    }
    mLuaString = str();
}

void ROverlay::Draw() {
    const uint32_t now = mClock.GetTime();
    // Time before the first drawing does not count: drawings at 40, 56 and 72 give an elapsed time
    // of 0, 16 and 32.
    if (!mDrawn) {
        mDrawn = true;
        mLastDrawTime = now;
    }
    mSinceLastDraw = now - mLastDrawTime;
    mLastDrawTime = now;
    mElapsed += mSinceLastDraw;
}

float ROverlay::GetProgress() const {
    if (mDuration == 0) {
        return 1.0f;
    }
    const float t = static_cast<float>(mElapsed) / static_cast<float>(mDuration);
    return t < 1.0f ? t : 1.0f;
}

void ROverlay::UpdateDone() {
    if (mElapsed >= mDuration) {
        mDone = true;
    }
}

void ROverlay::SetWaitingThread(lua_State* thread) {
    ReleaseWaitingThread();
    if (!thread) {
        return;
    }
    lua_checkstack(thread, 1);
    lua_pushthread(thread);
    mWaitingRef = luaL_ref(thread, LUA_REGISTRYINDEX);
    mWaitingMain = gkLuaMainState(thread);
    mWaitingTracked = gkLuaIsOpenUniverse(mWaitingMain);
    mWaiting = thread;
}

lua_State* ROverlay::TakeWaitingThread() {
    // Copied first, because ReleaseWaitingThread sets mWaiting to null.
    lua_State* thread = mWaiting;
    ReleaseWaitingThread();
    return thread;
}

void ROverlay::ReleaseWaitingThread() {
    // A universe the host closed meanwhile took the anchor with it.
    if (mWaitingRef != LUA_NOREF && mWaitingMain && (!mWaitingTracked || gkLuaIsOpenUniverse(mWaitingMain))) {
        luaL_unref(mWaitingMain, LUA_REGISTRYINDEX, mWaitingRef);
    }
    mWaitingRef = LUA_NOREF;
    mWaitingMain = nullptr;
    mWaiting = nullptr;
}
