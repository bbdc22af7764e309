#include "core/sprite/animatedsprite.h"

#include <vector>

#include "core/base/debug.h"
#include "core/base/random.h"
#include "core/platform/platform.h"
#include "core/script/luacompat.h"
#include "core/script/script.h"
#include "core/sprite/animatedtexture.h"
#include "core/sprite/spriteanimationlibrary.h"

namespace {

TTaskList* PlatformTasks() {
    TPlatform* platform = TPlatform::GetInstance();
    return platform ? platform->GetTaskList() : nullptr;
}

// Scripts whose deletion must wait until no Lua code of their state runs.
// The list keeps threads before the scripts they belong to; a task of the
// platform list deletes them at its first pass that finds them idle.
class TScriptReaper : public TTask {
public:
    static void Dispose(TScript* script);
    // Deletes what can go now.
    static void Sweep();

    ~TScriptReaper() override;
    bool DoTask() override;

private:
    static std::vector<TScript*>& Pending();
    static TScriptReaper* sTask;
};

TScriptReaper* TScriptReaper::sTask = nullptr;

std::vector<TScript*>& TScriptReaper::Pending() {
    static std::vector<TScript*> pending;
    return pending;
}

bool Busy(TScript* script) {
    lua_State* L = script->GetState();
    return L && gkLuaActiveCalls(L) > 0;
}

void TScriptReaper::Dispose(TScript* script) {
    if (!script) {
        return;
    }
    if (!Busy(script)) {
        delete script;
        return;
    }
    Pending().push_back(script);
    if (!sTask) {
        if (TTaskList* tasks = PlatformTasks()) {
            sTask = new TScriptReaper();
            tasks->AdoptTask(sTask);
        }
    }
}

void TScriptReaper::Sweep() {
    std::vector<TScript*>& pending = Pending();
    // In order, stopping at the first busy one: a thread goes before its
    // script.
    size_t done = 0;
    while (done < pending.size() && !Busy(pending[done])) {
        delete pending[done];
        ++done;
    }
    pending.erase(pending.begin(), pending.begin() + static_cast<long>(done));
}

TScriptReaper::~TScriptReaper() {
    if (sTask == this) {
        sTask = nullptr;
    }
    // The platform list goes: nothing of the sprites' Lua runs any more.
    for (TScript* script : Pending()) {
        delete script;
    }
    Pending().clear();
}

bool TScriptReaper::DoTask() {
    Sweep();
    if (!Pending().empty()) {
        return true;
    }
    sTask = nullptr;
    return false;
}

// Takes a script or thread out of service: out of the platform task list,
// paused. It stays ours either way.
void Unschedule(TScript* script) {
    if (TTaskList* tasks = PlatformTasks()) {
        tasks->OrphanTask(script);
    }
    script->Pause();
}

// Deletes the retired one of a pair and retires the current one in its
// place (the next retirement, or the sprite's end, deletes it).
void Retire(TScript*& current, TScript*& retired, bool& scheduled) {
    TScriptReaper::Dispose(retired);
    retired = nullptr;
    if (!current) {
        return;
    }
    Unschedule(current);
    retired = current;
    current = nullptr;
    scheduled = false;
}

// The global table the coroutine saw becomes the script state's (what
// setfenv(0, ...) does in the script state).
void AdoptCoroutineGlobals(TScript* thread, TScript* script) {
    lua_State* from = thread->GetState();
    lua_State* to = script->GetState();
    const int status = from ? lua_status(from) : -1;
    if (!to || (status != 0 && status != LUA_YIELD) || !lua_checkstack(from, 1) || !lua_checkstack(to, 1)) {
        return;
    }
    lua_pushliteral(from, "_G");
    lua_rawget(from, LUA_GLOBALSINDEX);
    if (lua_istable(from, -1)) {
        lua_xmove(from, to, 1);
        lua_replace(to, LUA_GLOBALSINDEX);
    } else {
        lua_pop(from, 1);
    }
}

unsigned int DelayOf(lua_State* L) {
    const double ms = lua_tonumber(L, 1);
    if (!(ms > 0)) {
        return 0;
    }
    // Due times are compared as signed 32-bit differences.
    if (ms >= 2147483647.0) {
        return 2147483647u;
    }
    return static_cast<unsigned int>(ms);
}

}  // namespace

// --- TAnimatedSpriteData --------------------------------------------------

TAnimatedSpriteData::~TAnimatedSpriteData() {
    ForgetDeletedTasks();
    ResetThread();
    RetireScript();
    TScriptReaper::Dispose(mRetiredThread);
    mRetiredThread = nullptr;
    TScriptReaper::Dispose(mRetiredScript);
    mRetiredScript = nullptr;
}

void TAnimatedSpriteData::Schedule(TScript* script) {
    TTaskList* tasks = PlatformTasks();
    if (tasks) {
        tasks->AdoptTask(script);
    }
    if (script == mScript) {
        mScriptScheduled = tasks != nullptr;
    }
    if (script == mThread) {
        mThreadScheduled = tasks != nullptr;
    }
}

void TAnimatedSpriteData::ForgetDeletedTasks() {
    TTaskList* tasks = PlatformTasks();
    if (mThread && mThreadScheduled && !(tasks && tasks->Contains(mThread))) {
        mThread = nullptr;
        mThreadScheduled = false;
    }
    if (mScript && mScriptScheduled && !(tasks && tasks->Contains(mScript))) {
        mScript = nullptr;
        mScriptScheduled = false;
    }
}

str TAnimatedSpriteData::GetScriptString() { return mAnimation ? mAnimation->GetScript() : str(); }

void TAnimatedSpriteData::ResetThread() {
    ForgetDeletedTasks();
    if (mThread && mScript) {
        AdoptCoroutineGlobals(mThread, mScript);
    }
    Retire(mThread, mRetiredThread, mThreadScheduled);
}

void TAnimatedSpriteData::RetireScript() {
    ForgetDeletedTasks();
    Retire(mScript, mRetiredScript, mScriptScheduled);
}

// --- TAnimatedSprite ---------------------------------------------------------

boost::shared_ptr<TAnimatedSprite> TAnimatedSprite::Create(int layer) {
    return boost::shared_ptr<TAnimatedSprite>(new TAnimatedSprite(layer));
}

TAnimatedSprite::TAnimatedSprite(int layer) : TSprite(layer), mData(new TAnimatedSpriteData()) {}

TAnimatedSprite::~TAnimatedSprite() {
    mData->ForgetDeletedTasks();
    for (TScript* script : {mData->mScript, mData->mRetiredScript}) {
        if (script && script->GetState()) {
            Withdraw(script->GetState());
        }
    }
    delete mData;
    TScriptReaper::Sweep();
}

TAssetClassId TAnimatedSprite::ClassId() { return gkClassIdOf(&TAnimatedSprite::ClassId); }

const char* TAnimatedSprite::GetTypeName() { return "TAnimatedSprite"; }

bool TAnimatedSprite::IsKindOf(TAssetClassId classId) {
    return classId == ClassId() || TSprite::IsKindOf(classId);
}

void TAnimatedSprite::ApplyFrame() {
    if (mData->mAnimation) {
        mData->mAnimation->SetCurrentFrame(mData->mFrame);
    }
}

void TAnimatedSprite::Draw(const TDrawSpec& parent, int depth) {
    ApplyFrame();
    TSprite::Draw(parent, depth);
}

TRect TAnimatedSprite::GetRect(const TDrawSpec& parent, int depth) {
    ApplyFrame();
    const boost::shared_ptr<TAnimatedTexture>& animation = mData->mAnimation;
    if ((mDrawSpec.mFlags & TDrawSpec::kUseCentre) || !animation) {
        return TSprite::GetRect(parent, depth);
    }
    const TPoint registration = animation->GetRegistrationPoint(mData->mFrame);
    TVec2 centre(static_cast<float>(registration.x), static_cast<float>(registration.y));
    if (animation->GetData().IsFrame(mData->mFrame)) {
        const TAnimationData::TFrame& frame = animation->GetData().mFrames[mData->mFrame];
        if (mDrawSpec.mFlags & TDrawSpec::kMirrorHorizontal) {
            centre.x = static_cast<float>(frame.width - registration.x);
        }
        if (mDrawSpec.mFlags & TDrawSpec::kMirrorVertical) {
            centre.y = static_cast<float>(frame.height - registration.y);
        }
    }
    mDrawSpec.mFlags |= TDrawSpec::kUseCentre;
    mDrawSpec.mCentre = centre;
    const TRect rect = TSprite::GetRect(parent, depth);
    mDrawSpec.mFlags &= ~static_cast<unsigned int>(TDrawSpec::kUseCentre);
    return rect;
}

bool TAnimatedSprite::HitTest(const TPoint& point, const TDrawSpec& parent, int alphaThreshold, int depth) {
    ApplyFrame();
    return TSprite::HitTest(point, parent, alphaThreshold, depth);
}

void TAnimatedSprite::SetTexture(boost::shared_ptr<TTexture> texture) {
    TSprite::SetTexture(texture);
    mData->mAnimation = gkAssetCast<TAnimatedTexture>(texture);
}

bool TAnimatedSprite::Init(str animation, str image, str mask) {
    mData->mAnimation = TAnimatedTexture::Get(animation, image, mask);
    return static_cast<bool>(mData->mAnimation);
}

void TAnimatedSprite::SetCurrentFrame(int frame) {
    if (frame < -1) {
        return;
    }
    mData->mFrame = frame;
    if (mData->mAnimation && frame < mData->mAnimation->GetNumFrames()) {
        mData->mAnimation->SetCurrentFrame(frame);
    }
}

int TAnimatedSprite::GetNumFrames() const {
    return mData->mAnimation ? mData->mAnimation->GetNumFrames() : 1;
}

void TAnimatedSprite::SetClock(TClock* clock) {
    mData->mClock = clock;
    TScript* thread = mData->mThread;
    if (!thread) {
        return;
    }
    // TAnimTask::SetClock turns the wait left into time overdue; the thread
    // keeps its remaining wait on the new clock instead.
    const bool scheduled = thread->IsScheduled();
    const int untilReady = thread->GetTimeUntilReady();
    thread->SetClock(clock);
    if (scheduled) {
        thread->SetDelay(untilReady < 0 ? static_cast<unsigned int>(-untilReady) : 0u, true, true, false);
    }
}

TScript* TAnimatedSprite::GetScript() {
    if (mData->mThread) {
        return mData->mThread;
    }
    if (!mData->mScript) {
        NewScript();
    }
    return mData->mScript;
}

void TAnimatedSprite::NewScript() {
    mData->ResetThread();
    mData->RetireScript();

    TScript* script = new TScript(nullptr);
    mData->mScript = script;
    script->SetClock(mData->mClock);
    mData->Schedule(script);
    lua_State* L = script->GetState();
    if (!L) {
        return;
    }
    gkLuaDoBuffer(L, gkSpriteAnimationLibrary, gkSpriteAnimationLibrary_size, kSpriteAnimationChunkName);
    Publish(L);
    if (mData->mAnimation) {
        script->DoLuaString(mData->mAnimation->GetScript(), -1, 0);
    }
}

void TAnimatedSprite::Play(str function) {
    // The function may remove the sprite from a parent that holds its last
    // reference; the sprite lives until Play is done with it.
    const boost::shared_ptr<TSprite> keep = weak_from_this().lock();
    if (!mData->mScript) {
        if (!mData->mAnimation) {
            return;
        }
        NewScript();
    }
    mData->ResetThread();
    TScript* thread = mData->mScript->NewThread();
    if (!thread) {
        return;
    }
    mData->mThread = thread;
    if (mData->mClock) {
        thread->SetClock(mData->mClock);
    }
    mData->Schedule(thread);
    if (function.length() == 0) {
        return;
    }
    lua_State* L = thread->GetState();
    lua_checkstack(L, 2);
    lua_pushlstring(L, function.c_str(), function.length());
    // Looked up with the globals' metamethods but never raising: an error
    // there is logged and leaves nil, which the resume below reports.
    gkLuaGetEntry(L, LUA_GLOBALSINDEX);
    int status;
    {
        // The thread itself becomes the coroutine; its task resumes it from
        // the first wait on.
        TLuaCallScope scope(L, false);
        status = lua_resume(L, 0);
    }
    if (status == LUA_YIELD || status == 0) {
        lua_settop(L, 0);
        return;
    }
    WriteDbg("TAnimatedSprite::Play: lua_resume error: %s", gkLuaToText(L, -1).c_str());
    lua_pop(L, 1);
    // The sprite may have retired the thread meanwhile; a failed one
    // waits for nothing.
    if (mData->mThread == thread) {
        thread->Pause();
    }
}

void TAnimatedSprite::Stop() { mData->ResetThread(); }

void TAnimatedSprite::Pause(bool pause, int depth) {
    TScript* thread = mData->mThread;
    if (!thread || !mData->mScript) {
        return;
    }
    if (pause) {
        thread->Pause();
    } else {
        thread->SetDelay(1, true, true, false);
    }
    if (depth == 0) {
        return;
    }
    for (size_t i = 0; i < mChildren.size(); ++i) {
        boost::shared_ptr<TAnimatedSprite> child = gkSpriteCast<TAnimatedSprite>(mChildren[i]);
        if (child) {
            child->Pause(pause, depth - 1);
        }
    }
}

bool TAnimatedSprite::IsPlaying(int depth) {
    if (mData->mThread && mData->mThread->CoroutineActive()) {
        return true;
    }
    if (depth == 0) {
        return false;
    }
    for (size_t i = 0; i < mChildren.size(); ++i) {
        boost::shared_ptr<TAnimatedSprite> child = gkSpriteCast<TAnimatedSprite>(mChildren[i]);
        if (child && child->IsPlaying(depth - 1)) {
            return true;
        }
    }
    return false;
}

bool TAnimatedSprite::IsDone(int depth) {
    if (mData->mScript) {
        return false;
    }
    if (depth == 0) {
        return true;
    }
    for (size_t i = 0; i < mChildren.size(); ++i) {
        boost::shared_ptr<TAnimatedSprite> child = gkSpriteCast<TAnimatedSprite>(mChildren[i]);
        if (child && !child->IsDone(depth - 1)) {
            return false;
        }
    }
    return true;
}

void TAnimatedSprite::Die() {
    mData->ResetThread();
    mData->RetireScript();
}

void TAnimatedSprite::RemoveSprite() {
    if (mParent) {
        // The parent may hold the last reference: nothing of the sprite is
        // touched after this call.
        mParent->RemoveChild(shared_from_this());
    }
}

// --- Lua globals ------------------------------------------------------------
// What the animation script of a sprite sees: the functions below and the
// sprite methods Publish binds, under the names of kGlobals, which Withdraw
// takes back.

namespace {

// The globals a sprite publishes in its state.
const char* const kGlobals[] = {
    "SetCurrentFrame", "WaitLuaNextFrame", "Die",      "Pause",        "IsPlaying", "Load",
    "GetScript",       "SetAlpha",         "SetLayer", "RemoveSprite", "Random"};

}  // namespace

void TAnimatedSprite::Publish(lua_State* L) {
    LPCD::Publish(L, "SetCurrentFrame", this, &TAnimatedSprite::SetCurrentFrame);
    LPCD::PublishFunctor(L, "WaitLuaNextFrame", this, &TAnimatedSprite::WaitLuaNextFrame);
    LPCD::Publish(L, "Die", this, &TAnimatedSprite::Die);
    LPCD::Publish(L, "Pause", this, &TAnimatedSprite::Pause);
    LPCD::Publish(L, "IsPlaying", this, &TAnimatedSprite::IsPlaying);
    LPCD::Publish(L, "Load", this, &TAnimatedSprite::Init);
    LPCD::Publish(L, "GetScript", mData, &TAnimatedSpriteData::GetScriptString);
    LPCD::Publish(L, "SetAlpha", this, &TAnimatedSprite::SetAlpha);
    LPCD::Publish(L, "SetLayer", this, &TSprite::SetLayer);
    LPCD::Publish(L, "RemoveSprite", this, &TAnimatedSprite::RemoveSprite);
    LPCD::Publish(L, "Random", &TAnimatedSprite::Random);
}

void TAnimatedSprite::Withdraw(lua_State* L) {
    for (const char* name : kGlobals) {
        LPCD::Withdraw(L, name);
    }
}

int TAnimatedSprite::WaitLuaNextFrame(lua_State* L) {
    if (TScript* thread = mData->mThread) {
        if (lua_gettop(L) == 1) {
            thread->SetDelay(DelayOf(L), true, true, false);
        } else {
            thread->Pause();
        }
    }
    if (!gkLuaCanYield(L)) {
        return 0;
    }
    return lua_yield(L, 0);
}

unsigned int TAnimatedSprite::Random(unsigned int min, unsigned int max) {
    static TRandom fallback;
    TPlatform* platform = TPlatform::GetInstance();
    const uint32_t r = platform ? platform->Rand() : fallback.Rand32();
    if (max == min) {
        return min;
    }
    return min + r % (max - min);
}
