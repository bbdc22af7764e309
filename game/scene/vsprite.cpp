/*
 * Implements a node of the scene tree: an animated sprite with a transform, children, effects and
 * listeners. A parent owns its children through the sorted mChildren list, while a child points
 * back through a weak link. Update advances the animation, anchor, effects and listeners before it
 * goes down to the children, and DoDraw composes draw specs on the way down, with children of
 * negative layer behind the sprite's own frame. Mouse and draw events pass through DoEvent, which
 * calls the sprite's own hook first, then listeners or effects. Hooks may change the tree, so many
 * loops run on copies and hold a reference to the sprite.
 */
#include "game/scene/vsprite.h"

#include <algorithm>

#include "core/base/debug.h"
#include "core/platform/clock.h"
#include "core/render/renderer.h"
#include "core/script/lpcd.h"
#include "core/script/script.h"
#include "core/sprite/animatedtexture.h"
#include "core/ui/modalwindow.h"
#include "core/ui/windowmanager.h"
#include "game/app/vsoundmanager.h"
#include "game/scene/vspriteeffect.h"
#include "game/scene/vspritelistener.h"
#include "game/scene/vspritemanager.h"
#include "game/scene/vspritespider.h"
#include "kit/util/rutil.h"

// The constructor takes the current value and then counts up, so the first sprite gets id 0. Ids
// are not handed back when a sprite dies.
uint32_t VSprite::SPRITE_ID_COUNT = 0;

namespace {

// The draw spec mouse events carry.
const TDrawSpec& EventSpec() {
    // Built on the first call and shared after that, so callers may keep the returned reference.
    static const TDrawSpec spec(TVec2(), 1, 1, 0);
    return spec;
}

// A gap longer than this counts as no time at all.
const uint32_t kLongestGap = 2999;

// Looks at the first character only, so a text that begins with a zero byte also counts as empty.
bool IsEmpty(const str& text) { return text.c_str()[0] == '\0'; }

// The globals NewScript publishes in the sprite's animation state.
const char* const kScriptGlobals[] = {"getdelay", "playsound"};

}  // namespace

boost::shared_ptr<VSprite> VSprite::Create(const str& name, int layer) {
    // A new sprite has no owner until GetRef makes the first shared pointer, so that call must
    // follow the construction directly.
    return (new VSprite(name, layer))->GetRef();
}

// A sprite made while a modal window is on top starts on that window's clock. A later SetManager
// with a manager, or SetClock, replaces it.
VSprite::VSprite(const str& name, int layer) : TAnimatedSprite(layer), mId(SPRITE_ID_COUNT++), mName(name) {
    TSprite::SetVisible(true);
    mRotation.Identity();
    mScale = TVec2(1, 1);
    if (TWindowManager* windows = TWindowManager::GetInstance()) {
        if (TModalWindow* modal = windows->GetTopModalWindow()) {
            mClock = modal->GetClock();
        }
    }
}

VSprite::~VSprite() {
    TAnimatedSpriteData* data = GetData();
    // The retired script is covered as well as the current one, since either state may still hold
    // globals bound to this sprite. A script that has no Lua state has nothing to withdraw.
    for (TScript* script : {data->mScript, data->mRetiredScript}) {
        if (script && script->GetState()) {
            for (const char* name : kScriptGlobals) {
                LPCD::WithdrawOwn(script->GetState(), name, this);
            }
        }
    }
}

TAssetClassId VSprite::ClassId() { return gkClassIdOf(&VSprite::ClassId); }

// The first call creates the owning pointer and later calls share it through mRef. mOwned stays
// set once the last owner is gone, so a call made during destruction returns null instead of
// starting a second owner that would delete the sprite again.
boost::shared_ptr<VSprite> VSprite::GetRef() {
    boost::shared_ptr<VSprite> ref = mRef.lock();
    if (!ref && !mOwned) {
        mOwned = true;
        ref.reset(this);
        mRef = ref;
    }
    return ref;
}

// Goes by the child's own parent link, not by mChildren. Loops over a copied list use this to skip
// a child that a hook has detached or moved since the copy was made. The child must not be null.
bool VSprite::IsChild(const VSprite* child) const {
    boost::shared_ptr<VSprite> parent = child->mParent.lock();
    return parent.get() == this;
}

bool VSprite::SortByLayer(const boost::shared_ptr<VSprite>& a, const boost::shared_ptr<VSprite>& b) {
    return a->mLayer < b->mLayer;
}

// The stable sort keeps children of equal layer in the order they were added: layers 5, -1, 0a, 0b
// become -1, 0a, 0b, 5. DoDraw and GetChildAt depend on this ascending order to split the list at
// layer 0.
void VSprite::SortChildren() { std::stable_sort(mChildren.begin(), mChildren.end(), &VSprite::SortByLayer); }

// --- framework slots -----------------------------------------------------------

void VSprite::Draw(const TDrawSpec& spec, int depth) { TAnimatedSprite::Draw(spec, depth); }

void VSprite::SetTexture(boost::shared_ptr<TTexture> texture) {
    // Stopping first clears the animation name and any pending start, so Update does not go on
    // with the old animation on the new texture. Children keep playing.
    Stop(false);
    TAnimatedSprite::SetTexture(texture);
    NewScript();
}

// Resets only the mouse and playback state; transform, tree, effects and listeners stay. With
// mLastUpdate at 0, the next GetElapsed starts measuring afresh.
void VSprite::Init() {
    mHover = false;
    mPressed = false;
    mLoop = false;
    mStartDelay = 0;
    mLastUpdate = 0;
    mAnimationName = str();
}

// Copies placement, flags and draw spec, but not the texture, children, effects or listeners. The
// draw spec already holds the composed matrix, so UpdateMatrix is not needed here.
void VSprite::CopyTo(boost::shared_ptr<VSprite> target) {
    if (!target) {
        return;
    }
    // A name the target already has is kept. Otherwise it is built from this sprite's name and
    // counter: "door" with mCopyCount at 3 gives "door(copy 03)".
    if (IsEmpty(target->mName)) {
        target->mName = mName + str::getFormatted("(copy %.2i)", static_cast<int>(mCopyCount));
        ++mCopyCount;
    }
    target->SetLayer(mLayer);
    target->mSpriteLayer = mSpriteLayer;
    target->mLeaf = mLeaf;
    target->mBranch = mBranch;
    target->mAnchorName = mAnchorName;
    target->mMouse = mMouse;
    target->mClickable = mClickable;
    target->mDrawSpec = mDrawSpec;
    target->mRotation = mRotation;
    target->mScale = mScale;
    target->mPosition = mPosition;
}

// --- tree --------------------------------------------------------------------

void VSprite::AddChild(boost::shared_ptr<VSprite> child) {
    if (!child) {
        return;
    }
    // Walks from this sprite up to the root. Accepting an ancestor as a child would close a loop,
    // and the recursive walks over parents and children would never end.
    for (VSprite* up = this; up; up = up->mParent.lock().get()) {
        if (up == child.get()) {
            WriteDbg("VSprite::AddChild: \"%s\" is \"%s\" or one of its parents; not added\n",
                     child->mName.c_str(), mName.c_str());
            return;
        }
    }
    // A sprite has one parent at a time, and leaving the old one also takes off that parent's
    // recursive effects. Adding a child again to its present parent therefore moves it behind its
    // siblings of equal layer in the list, which draws it over them.
    if (boost::shared_ptr<VSprite> old = child->mParent.lock()) {
        old->RemoveChild(child);
    }
    boost::shared_ptr<VSprite> self = GetRef();
    child->mParent = self;
    child->SetManager(mManager.lock());
    // Must come after SetManager, which sets the manager's clock when there is one. This call
    // gives the child's whole branch the parent's clock, also when there is no manager.
    child->SetClock(mClock);
    mChildren.push_back(child);
    SortChildren();
    if (boost::shared_ptr<VSpriteManager> manager = mManager.lock()) {
        manager->RecalcMouse();
    }
    // A copy: AddEffect calls into the effects, which may change the table.
    for (const boost::shared_ptr<VSpriteEffect>& effect : RecursiveEffects()) {
        // Effects count how often they were added, so this adds one to the child's count, and
        // RemoveChild takes one off again.
        child->AddEffect(effect);
    }
}

void VSprite::RemoveChild(boost::shared_ptr<VSprite> child) {
    if (!child) {
        return;
    }
    SpriteList::iterator it = std::find(mChildren.begin(), mChildren.end(), child);
    if (it == mChildren.end()) {
        return;
    }
    boost::shared_ptr<VSprite> keep = mRef.lock();
    // A child whose parent link already points elsewhere is only dropped from the list; its link
    // and manager belong to the new parent.
    if (IsChild(child.get())) {
        child->mParent.reset();
        child->SetManager(boost::shared_ptr<VSpriteManager>());
    }
    // SetManager may have changed the list.
    it = std::find(mChildren.begin(), mChildren.end(), child);
    if (it != mChildren.end()) {
        mChildren.erase(it);
    }
    if (boost::shared_ptr<VSpriteManager> manager = mManager.lock()) {
        manager->RecalcMouse();
    }
    for (const boost::shared_ptr<VSpriteEffect>& effect : RecursiveEffects()) {
        child->RemoveEffect(effect);
    }
}

// Returns strong references, so callers can go on using the effects even if the table changes.
// Entries emptied by RemoveEffect are skipped.
std::vector<boost::shared_ptr<VSpriteEffect>> VSprite::RecursiveEffects() const {
    std::vector<boost::shared_ptr<VSpriteEffect>> recursive;
    for (const EffectTable::value_type& entry : mEffects) {
        if (entry.second.first && entry.second.first->IsRecursive()) {
            recursive.push_back(entry.second.first);
        }
    }
    return recursive;
}

void VSprite::RemoveChildren() {
    boost::shared_ptr<VSprite> keep = mRef.lock();
    SpriteList children;
    // The list is emptied before any child is told, so calls that come back to this sprite see no
    // children. The local list keeps each child alive until the function returns, and the mouse
    // state is recalculated once for all of them.
    children.swap(mChildren);
    for (const boost::shared_ptr<VSprite>& child : children) {
        child->mParent.reset();
        child->SetManager(boost::shared_ptr<VSpriteManager>());
    }
    if (boost::shared_ptr<VSpriteManager> manager = mManager.lock()) {
        manager->RecalcMouse();
    }
}

void VSprite::SetLayer(int layer) {
    TSprite::SetLayer(layer);
    // The parent's list must stay sorted by layer, so a change of layer sorts it again at once.
    if (boost::shared_ptr<VSprite> parent = mParent.lock()) {
        parent->SortChildren();
    }
}

// --- scene and clock -------------------------------------------------------------

void VSprite::SetManager(boost::shared_ptr<VSpriteManager> manager) {
    mManager = manager;
    // With a null manager the sprite keeps its last clock. With a new one, effects already in
    // progress are handed over so that it knows about them; idle effects are not.
    if (manager) {
        mClock = manager->GetClock();
        TAnimatedSprite::SetClock(mClock);
        for (const EffectTable::value_type& entry : mEffects) {
            if (entry.second.first && entry.second.first->InProgress()) {
                manager->AddEffect(entry.second.first);
            }
        }
    }
    const SpriteList children = mChildren;
    for (const boost::shared_ptr<VSprite>& child : children) {
        child->SetManager(manager);
    }
}

boost::shared_ptr<VSpriteManager> VSprite::GetManager() { return mManager.lock(); }

void VSprite::SetClock(TClock* clock) {
    mClock = clock;
    for (const boost::shared_ptr<VSprite>& child : mChildren) {
        child->SetClock(clock);
    }
    TAnimatedSprite::SetClock(clock);
}

// Gives the time since the end of the last Update without moving that mark. With the mark at 1000,
// a time of 1040 gives 40, 3999 gives 2999, and 4000 gives 0 because the gap is over the limit. No
// clock, or a clock that stands still or runs back, also gives 0.
uint32_t VSprite::GetElapsed() {
    if (!mClock) {
        return 0;
    }
    const uint32_t now = mClock->GetTime();
    // Zero means that no time has been noted yet. Without this, the first call would measure from
    // the clock's own zero.
    if (mLastUpdate == 0) {
        mLastUpdate = now;
    }
    if (now <= mLastUpdate) {
        return 0;
    }
    const uint32_t gap = now - mLastUpdate;
    return gap > kLongestGap ? 0 : gap;
}

// --- transform -------------------------------------------------------------------

void VSprite::UpdateMatrix() {
    TMat3& matrix = mDrawSpec.mMatrix;
    // Rebuilds the matrix from rotation, scale and position each time, so a change made directly
    // to the matrix is lost on the next call.
    matrix = mRotation;
    matrix.Scale(mScale.x, mScale.y);
    // Added rather than assigned, because the third row may already hold the shift that
    // SetRotation leaves there.
    matrix.m[2].x += mPosition.x;
    matrix.m[2].y += mPosition.y;
    // The product in SetRotation ends its third row in 0, so the 1 that makes the row a
    // translation has to be put back.
    matrix.m[2].z = 1;
}

void VSprite::SetPosition(const TVec2& position) {
    mPosition = position;
    UpdateMatrix();
}

TVec2 VSprite::GetPosition() { return mPosition; }

TVec2 VSprite::GetRegPosition() { return mRegPosition; }

void VSprite::SetScale(float sx, float sy) {
    mScale = TVec2(sx, sy);
    UpdateMatrix();
}

void VSprite::SetRotation(float cx, float cy, float angle) {
    // The centre rows end in 0, so the move back (b) drops out: the sprite
    // turns about its origin and is shifted by the centre turned by the
    // angle. Objects are placed with this behaviour; keep it.
    const TMat3 a(1, 0, 0, 0, 1, 0, cx, cy, 0);
    TMat3 r;
    r.Rotate(angle);
    const TMat3 b(1, 0, 0, 0, 1, 0, -cx, -cy, 0);
    // Replaces the earlier rotation instead of adding to it. Even at angle 0, a centre of (10, 0)
    // leaves the sprite shifted by (10, 0).
    mRotation = a * r * b;
    UpdateMatrix();
}

// Clamps to the range 0 to 1: 1.7 becomes 1 and -0.2 becomes 0.
void VSprite::SetAlpha(float alpha) { mDrawSpec.mAlpha = std::min(1.0f, std::max(0.0f, alpha)); }

float VSprite::GetAlpha() { return mDrawSpec.mAlpha; }

// Sets or clears just the two mirror bits and leaves the other flags as they are.
void VSprite::SetFlip(bool horizontal, bool vertical) {
    unsigned int& flags = mDrawSpec.mFlags;
    flags = horizontal ? (flags | TDrawSpec::kMirrorHorizontal) : (flags & ~TDrawSpec::kMirrorHorizontal);
    flags = vertical ? (flags | TDrawSpec::kMirrorVertical) : (flags & ~TDrawSpec::kMirrorVertical);
}

// Toggles the caller's values instead of setting them, so both must start as false. Two mirrors on
// the way to the root cancel out: a mirrored sprite in a mirrored parent reports false.
void VSprite::IsFlipped(bool& horizontal, bool& vertical) {
    if (mDrawSpec.mFlags & TDrawSpec::kMirrorHorizontal) {
        horizontal = !horizontal;
    }
    if (mDrawSpec.mFlags & TDrawSpec::kMirrorVertical) {
        vertical = !vertical;
    }
    if (boost::shared_ptr<VSprite> parent = mParent.lock()) {
        parent->IsFlipped(horizontal, vertical);
    }
}

// Composes the sprite's spec with each parent's up to the root and reads the translation row of
// the result. A spec that a caller passes to the root's DoDraw is not included.
TVec2 VSprite::GetPositionAbs() {
    TDrawSpec spec = mDrawSpec;
    for (boost::shared_ptr<VSprite> up = mParent.lock(); up; up = up->mParent.lock()) {
        spec = spec.GetRelative(up->mDrawSpec);
    }
    return TVec2(spec.mMatrix.m[2].x, spec.mMatrix.m[2].y);
}

void VSprite::AttachToAnchor(str name) {
    // Stored before any check, so a call made before there is a parent or a matching anchor still
    // counts: Update tries again each time. An empty name ends the attachment and leaves the
    // position where it is.
    mAnchorName = name;
    boost::shared_ptr<VSprite> parent = mParent.lock();
    if (!parent || IsEmpty(name)) {
        return;
    }
    boost::shared_ptr<TAnimatedTexture> texture =
        boost::dynamic_pointer_cast<TAnimatedTexture>(parent->mTexture);
    if (!texture) {
        return;
    }
    int x = 0;
    int y = 0;
    if (!texture->GetAnchorPoint(parent->GetCurrentFrame(), name, &x, &y)) {
        return;
    }
    bool horizontal = false;
    bool vertical = false;
    parent->IsFlipped(horizontal, vertical);
    // The offset is negated on each mirrored axis, so it follows the flipped picture: anchor (12,
    // 5) on a horizontally mirrored parent becomes (-12, 5). This overwrites any position set by
    // hand while the anchor is in use.
    SetPosition(TVec2(static_cast<float>(horizontal ? -x : x), static_cast<float>(vertical ? -y : y)));
}

// --- animation -------------------------------------------------------------------

void VSprite::Play(str name, bool loop, bool recursive, int delay) {
    boost::shared_ptr<VSprite> keep = mRef.lock();
    mLoop = loop;
    if (IsEmpty(name)) {
        name = "DoAnim";
    }
    // An animation of the same name that is still running goes on without a restart. The new loop
    // setting has already been taken over, but children are not started by such a call.
    if (name == mAnimationName && IsPlaying(-1) && !IsDone(-1)) {
        return;
    }
    mAnimationName = name;
    if (delay < 1) {
        // A start still pending from an earlier Play is dropped.
        mStartDelay = 0;
        TAnimatedSprite::Play(name);
    } else {
        // Nothing starts yet; Update counts this down and plays mAnimationName when it reaches 0.
        mStartDelay = delay;
    }
    if (recursive) {
        const SpriteList children = mChildren;
        for (const boost::shared_ptr<VSprite>& child : children) {
            if (IsChild(child.get())) {
                // The empty name makes each child play its own "DoAnim". Children start at once,
                // even when this sprite's start is delayed.
                child->Play(str(), loop, true, 0);
            }
        }
    }
}

void VSprite::Stop(bool recursive) {
    mStartDelay = 0;
    mLoop = false;
    // With no name set, Update leaves the animation alone, so a stopped animation neither loops
    // nor reports completion.
    mAnimationName = str();
    TAnimatedSprite::Stop();
    if (recursive) {
        for (const boost::shared_ptr<VSprite>& child : mChildren) {
            child->Stop(false);
        }
    }
}

void VSprite::SetDelay(unsigned int ms, bool recursive) {
    mFrameDelay = ms;
    TAnimatedSpriteData* data = GetData();
    // The delay reaches the script as a line of Lua, such as "delay(40);" for 40. Without a thread
    // or script the value is only stored in mFrameDelay.
    if (data->mThread || data->mScript) {
        GetScript()->DoLuaString(str::getFormatted("delay(%i);", static_cast<int>(ms)));
    }
    if (recursive) {
        for (const boost::shared_ptr<VSprite>& child : mChildren) {
            child->SetDelay(ms, true);
        }
    }
}

void VSprite::SetCurrentFrame(int frame) {
    if (frame != mShownFrame) {
        mShownFrame = frame;
        TAnimatedSprite::SetCurrentFrame(frame);
    }
}

// Binds the globals to this sprite by plain pointer, which is why the destructor has to withdraw
// them. Without a script state there is nothing to bind.
void VSprite::NewScript() {
    TAnimatedSprite::NewScript();
    TScript* script = GetData()->mScript;
    lua_State* L = script ? script->GetState() : nullptr;
    if (!L) {
        return;
    }
    LPCD::Publish(L, "getdelay", this, &VSprite::GetDelay);
    LPCD::Publish(L, "playsound", this, &VSprite::PlaySound);
}

bool VSprite::PlaySound(str name, bool loop) {
    VSoundManager* sounds = VSoundManager::GetInstance();
    // False means that there is no sound manager or that it returned no sound.
    return sounds && static_cast<bool>(sounds->PlaySFX(name, loop));
}

// --- drawing ---------------------------------------------------------------------

void VSprite::DoDraw(const TDrawSpec& spec, int depth) {
    // Hooks may take this sprite out of its tree; it lives until done here.
    const boost::shared_ptr<VSprite> keep = mRef.lock();
    DoEvent(kSpritePreDraw, TPoint(0, 0), spec, depth);
    TDrawSpec childSpec = mDrawSpec.GetRelative(spec);
    childSpec.mBlendMode = -1;
    // Copied after the pre-draw hooks, so their changes to the tree are already in it. Changes
    // made later in this draw do not disturb the loop, and IsChild skips children that have left.
    const SpriteList children = mChildren;
    SpriteList::const_iterator it = children.begin();
    // Stops at the first child of layer 0 or more, and the loop after the own frame goes on from
    // there. Layers -2, -1, 0, 3 draw as -2, -1, own frame, 0, 3.
    for (; it != children.end() && (*it)->mLayer < 0; ++it) {
        if ((*it)->mVisible && IsChild(it->get())) {
            (*it)->DoDraw(childSpec, depth);
        }
    }
    // Hides only the sprite's own frame and its render hooks; the children are still drawn.
    if (mSelfVisible) {
        DoEvent(kSpritePreRender, TPoint(0, 0), spec, depth);
        Draw(spec, 0);
        DoEvent(kSpritePostRender, TPoint(0, 0), spec, depth);
    }
    TRenderer::GetInstance()->SetBlendMode(TRenderer::kBlendNormal);
    for (; it != children.end(); ++it) {
        if ((*it)->mVisible && IsChild(it->get())) {
            (*it)->DoDraw(childSpec, depth);
        }
    }
    DoEvent(kSpritePostDraw, TPoint(0, 0), spec, depth);
}

void VSprite::DrawRect(const TDrawSpec& spec) {
    const TDrawSpec composed = mDrawSpec.GetRelative(spec);
    RUtil::DrawRect(mDebugRect, TColor(1, 0, 0, 1), composed);
    // The rectangle is drawn once and then cleared, so it has to be set again for each frame in
    // which it should show.
    mDebugRect = TRect();
    for (const boost::shared_ptr<VSprite>& child : mChildren) {
        if (child->mVisible) {
            child->DrawRect(composed);
        }
    }
}

void VSprite::PreRender(const TDrawSpec&, int) {}
void VSprite::PostRender(const TDrawSpec&, int) {}

// --- update ----------------------------------------------------------------------

void VSprite::Update(bool paused) {
    // Hooks may take this sprite out of its tree; it lives until done here.
    const boost::shared_ptr<VSprite> keep = mRef.lock();
    // Notes when the pause began and keeps that time until the pause ends. The rest of Update runs
    // either way, and the flag is passed on to the children.
    if (paused) {
        if (mPauseStart == 0) {
            mPauseStart = mClock ? mClock->GetTime() : 0;
        }
    } else {
        mPauseStart = 0;
    }

    if (!IsEmpty(mAnimationName)) {
        if (mStartDelay >= 1) {
            const uint32_t elapsed = GetElapsed();
            // A delay of 100 after 40 elapsed leaves 60, and a further 70 brings it to 0 and
            // starts the animation. Comparing before subtracting keeps the delay from going
            // negative.
            mStartDelay =
                elapsed >= static_cast<uint32_t>(mStartDelay) ? 0 : mStartDelay - static_cast<int>(elapsed);
            if (mStartDelay == 0) {
                TAnimatedSprite::Play(mAnimationName);
            }
        } else if (!IsPlaying(-1) || IsDone(-1)) {
            if (mLoop) {
                TAnimatedSprite::Stop();
                TAnimatedSprite::Play(mAnimationName);
            } else {
                // The name is cleared before the hook, so an animation the
                // hook plays next is kept.
                const str name = mAnimationName;
                mAnimationName = str();
                OnAnimComplete(name);
            }
        }
    }

    // The script can move the frame without going through SetCurrentFrame, so the shown frame is
    // read back here. It happens before the children update, so their anchors use the parent's
    // current frame.
    mShownFrame = TAnimatedSprite::GetCurrentFrame();

    if (!IsEmpty(mAnchorName)) {
        AttachToAnchor(mAnchorName);
    }

    if (!mEffects.empty()) {
        // Dead effects are collected first, because RemovedFromSprite may change the table and
        // erasing would upset the loop. An entry that RemoveEffect emptied has no effect left to
        // tell and is simply erased.
        std::vector<std::pair<uint32_t, boost::shared_ptr<VSpriteEffect>>> dead;
        for (const EffectTable::value_type& entry : mEffects) {
            const boost::shared_ptr<VSpriteEffect>& effect = entry.second.first;
            if (!effect || entry.second.second == 0 || effect->ShouldDelete()) {
                dead.push_back(std::make_pair(entry.first, effect));
            }
        }
        for (const auto& entry : dead) {
            if (entry.second) {
                entry.second->RemovedFromSprite(keep);
            }
            mEffects.erase(entry.first);
        }
    }

    for (const boost::shared_ptr<VSpriteListener>& listener : mListeners) {
        if (!listener || listener->IsMarkedForRemoval()) {
            // Only noted here, since erasing from mListeners inside the loop would invalidate it;
            // CleanUpListeners does the removal.
            mListenersToRemove.insert(listener);
        }
    }
    CleanUpListeners();

    if (!mChildren.empty()) {
        const SpriteList children = mChildren;
        for (const boost::shared_ptr<VSprite>& child : children) {
            if (IsChild(child.get())) {
                child->Update(paused);
            }
        }
    }

    // Set last, so that GetElapsed calls made during this update still measure from the previous
    // one.
    mLastUpdate = mClock ? mClock->GetTime() : 0;
}

// --- effects ---------------------------------------------------------------------

void VSprite::AddEffect(boost::shared_ptr<VSpriteEffect> effect) {
    if (!effect) {
        return;
    }
    std::pair<boost::shared_ptr<VSpriteEffect>, uint32_t>& entry = mEffects[effect->GetId()];
    // True for a new id and for an entry that RemoveEffect emptied but Update has not yet erased;
    // both start counting from 0. An effect added twice needs two removals before it is gone.
    if (!entry.first) {
        entry = std::make_pair(effect, 0u);
    }
    ++entry.second;
    if (boost::shared_ptr<VSpriteManager> manager = mManager.lock()) {
        manager->AddEffect(effect);
    }
    effect->AddedToSprite(GetRef());
}

void VSprite::RemoveEffect(boost::shared_ptr<VSpriteEffect> effect) {
    if (!effect) {
        return;
    }
    EffectTable::iterator it = mEffects.find(effect->GetId());
    if (it == mEffects.end() || it->second.second == 0) {
        return;
    }
    if (--it->second.second == 0) {
        // The entry itself stays until the next Update, so a loop over the table is not broken by
        // a removal. The effect is told of each removal, also when its count has not reached 0.
        it->second.first.reset();
    }
    effect->RemovedFromSprite(GetRef());
}

void VSprite::CancelEffects() {
    EffectTable effects;
    // Swapped out first, so that effects which call back find an empty table. Each effect is told
    // once, whatever its count was.
    effects.swap(mEffects);
    const boost::shared_ptr<VSprite> self = GetRef();
    for (const EffectTable::value_type& entry : effects) {
        if (entry.second.first) {
            entry.second.first->RemovedFromSprite(self);
        }
    }
}

bool VSprite::HasEffect(boost::shared_ptr<VSpriteEffect> effect) {
    if (!effect) {
        return false;
    }
    EffectTable::const_iterator it = mEffects.find(effect->GetId());
    return it != mEffects.end() && it->second.first && it->second.second > 0;
}

// --- events ----------------------------------------------------------------------

void VSprite::DoEvent(eSpriteEvent event, const TPoint& point, const TDrawSpec& spec, int depth) {
    // A hook may drop the last other reference to this sprite (an OnClick
    // that takes its object out of the scene); it lives until done here.
    const boost::shared_ptr<VSprite> keep = mRef.lock();
    switch (event) {
        case kSpriteMouseEnter:
            OnMouseEnter();
            // The flag changes after the hook, so OnMouseEnter still sees the old value. The
            // leave, down and up cases keep the same order.
            mHover = true;
            break;
        case kSpriteMouseLeave:
            OnMouseLeave();
            mHover = false;
            break;
        case kSpriteMouseDown:
            OnMouseDown(point);
            mPressed = true;
            break;
        case kSpriteMouseMove:
            OnMouseMove(point);
            break;
        case kSpriteMouseDrag:
            OnMouseDrag(point);
            break;
        case kSpriteClick:
            OnClick();
            break;
        case kSpriteAnimComplete:
            OnAnimComplete(mAnimationName);
            break;
        case kSpritePreRender:
            PreRender(spec, depth);
            break;
        case kSpritePostRender:
            PostRender(spec, depth);
            break;
        case kSpriteMouseUp:
            OnMouseUp(point);
            mPressed = false;
            // The click, with its listeners, comes before this mouse-up's
            // listeners.
            if (mClickable) {
                DoEvent(kSpriteClick, point, EventSpec(), -1);
            }
            break;
        default:
            break;
    }

    // Relies on the order of the enum: an event that listeners should receive must not come after
    // kSpriteAnimComplete.
    if (event <= kSpriteAnimComplete && !mListeners.empty()) {
        // A copy: a hook may end with the set's owner changing it.
        const std::vector<boost::shared_ptr<VSpriteListener>> listeners(mListeners.begin(), mListeners.end());
        for (const boost::shared_ptr<VSpriteListener>& listener : listeners) {
            // Checked for each call, because an earlier listener in this pass may have marked a
            // later one. RemoveListener alone does not stop calls until the next CleanUpListeners.
            if (!listener || listener->IsMarkedForRemoval()) {
                continue;
            }
            switch (event) {
                case kSpriteMouseDown:
                    listener->OnMouseDown(point, keep);
                    break;
                case kSpriteMouseMove:
                    listener->OnMouseMove(point, keep);
                    break;
                case kSpriteMouseUp:
                    listener->OnMouseUp(point, keep);
                    break;
                case kSpriteClick:
                    listener->OnClick(keep);
                    break;
                case kSpriteMouseEnter:
                    listener->OnMouseEnter(keep);
                    break;
                case kSpriteMouseLeave:
                    listener->OnMouseLeave(keep);
                    break;
                case kSpriteMouseDrag:
                    listener->OnMouseDrag(point, keep);
                    break;
                case kSpriteAnimComplete:
                    listener->OnAnimComplete(mAnimationName, keep);
                    break;
                default:
                    break;
            }
        }
    }

    const bool forward = event == kSpritePreDraw || event == kSpritePreRender;
    const bool reverse = event == kSpritePostDraw || event == kSpritePostRender;
    // The guard keeps an effect hook that draws this sprite again from running the effects inside
    // themselves without end.
    if ((forward || reverse) && !mEffectGuard && !mEffects.empty()) {
        // A copy in id order: hooks may add or remove effects, or cancel them.
        std::vector<boost::shared_ptr<VSpriteEffect>> effects;
        effects.reserve(mEffects.size());
        for (const EffectTable::value_type& entry : mEffects) {
            if (entry.second.first) {
                effects.push_back(entry.second.first);
            }
        }
        if (reverse) {
            // Effects nest like brackets: ids 1, 2, 3 run in that order before drawing and as 3,
            // 2, 1 after it, so each can undo its own state.
            std::reverse(effects.begin(), effects.end());
        }
        mEffectGuard = true;
        for (const boost::shared_ptr<VSpriteEffect>& effect : effects) {
            switch (event) {
                case kSpritePreDraw:
                    effect->OnPreDraw(keep, spec, depth);
                    break;
                case kSpritePreRender:
                    effect->OnPreRender(keep, spec, depth);
                    break;
                case kSpritePostDraw:
                    effect->OnPostDraw(keep, spec, depth);
                    break;
                case kSpritePostRender:
                    effect->OnPostRender(keep, spec, depth);
                    break;
                default:
                    break;
            }
        }
        mEffectGuard = false;
    }
}

void VSprite::OnMouseEnter() {}
void VSprite::OnMouseLeave() {}
void VSprite::OnMouseDown(const TPoint&) {}
void VSprite::OnMouseMove(const TPoint&) {}
void VSprite::OnMouseUp(const TPoint&) {}
void VSprite::OnMouseDrag(const TPoint&) {}
void VSprite::OnMouseHover(unsigned int) {}
void VSprite::OnClick() {}
void VSprite::OnAnimComplete(str) {}

// --- listeners -------------------------------------------------------------------

void VSprite::AddListener(boost::shared_ptr<VSpriteListener> listener) {
    if (!listener) {
        return;
    }
    // Takes effect in CleanUpListeners, so mListeners does not change while events are going out.
    // Of an add and a remove for the same listener before then, the later call wins.
    mListenersToAdd.insert(listener);
    mListenersToRemove.erase(listener);
}

void VSprite::RemoveListener(boost::shared_ptr<VSpriteListener> listener) {
    if (!listener) {
        return;
    }
    mListenersToRemove.insert(listener);
    mListenersToAdd.erase(listener);
}

void VSprite::CleanUpListeners() {
    for (const boost::shared_ptr<VSpriteListener>& listener : mListenersToRemove) {
        mListeners.erase(listener);
    }
    mListenersToRemove.clear();
    mListeners.insert(mListenersToAdd.begin(), mListenersToAdd.end());
    mListenersToAdd.clear();
}

void VSprite::SetSelfVisible(bool selfVisible) { mSelfVisible = selfVisible; }

// --- hit testing -----------------------------------------------------------------

TRect VSprite::GetRect(const TDrawSpec& spec, int depth) {
    TRect rect;
    if (mSelfVisible) {
        if (boost::shared_ptr<TAnimatedTexture> texture =
                boost::dynamic_pointer_cast<TAnimatedTexture>(mTexture)) {
            // The bounds come from the texture's current frame, so it is first set to the frame
            // this sprite shows.
            texture->SetCurrentFrame(mShownFrame);
        }
        rect = TAnimatedSprite::GetRect(spec, 0);
    }
    // Depth 0 measures the own frame only and 1 adds the direct children. A negative depth never
    // reaches 0, so it covers the whole subtree. Hidden children do not count.
    if (depth != 0 && !mChildren.empty()) {
        const TDrawSpec childSpec = mDrawSpec.GetRelative(spec);
        for (SpriteList::const_reverse_iterator it = mChildren.rbegin(); it != mChildren.rend(); ++it) {
            if ((*it)->mVisible) {
                rect.Union(rect, (*it)->GetRect(childSpec, depth - 1));
            }
        }
    }
    return rect;
}

bool VSprite::HitTest(const TPoint& point, const TDrawSpec& spec, int threshold, int depth) {
    // A sprite with neither mMouse nor mLeaf fails at once, and its children are not tried from
    // here.
    if (!mVisible || !(mMouse || mLeaf)) {
        return false;
    }
    if (TAnimatedSprite::HitTest(point, spec, threshold, 0)) {
        return true;
    }
    if (depth == 0) {
        return false;
    }
    const TRect rect = GetRect(spec, depth);
    // Rejects points outside the joined bounds before testing each child. Right and bottom are
    // exclusive: with left 0 and right 10, x = 9 can hit and x = 10 cannot.
    if (point.x < rect.left || point.x >= rect.right || point.y < rect.top || point.y >= rect.bottom) {
        return false;
    }
    const boost::shared_ptr<VSprite> keep = mRef.lock();
    const TDrawSpec childSpec = mDrawSpec.GetRelative(spec);
    const SpriteList children = mChildren;
    for (SpriteList::const_reverse_iterator it = children.rbegin(); it != children.rend(); ++it) {
        if ((*it)->HitTest(point, childSpec, threshold, depth - 1)) {
            return true;
        }
    }
    return false;
}

// Searches in the reverse of the drawing order, so the topmost sprite under the point wins. For
// layers -1, 0, 3 it tries 3, 0, the own frame, then -1.
boost::shared_ptr<VSprite> VSprite::GetChildAt(const TPoint& point, const TDrawSpec& spec, int threshold) {
    const boost::shared_ptr<VSprite> keep = mRef.lock();
    const TDrawSpec childSpec = mDrawSpec.GetRelative(spec);
    const SpriteList children = mChildren;
    boost::shared_ptr<VSprite> hit;
    // In front of the own frame: layers 0 and up, topmost first.
    SpriteList::const_reverse_iterator it = children.rbegin();
    for (; it != children.rend() && (*it)->mLayer >= 0; ++it) {
        if ((*it)->mVisible) {
            hit = (*it)->GetChildAt(point, childSpec, threshold);
            if (hit) {
                break;
            }
        }
    }
    if (!hit && mSelfVisible && HitTest(point, spec, threshold, 0)) {
        return keep;
    }
    if (!hit) {
        // Behind the own frame: the negative layers.
        for (it = std::find_if(children.rbegin(), children.rend(),
                               [](const boost::shared_ptr<VSprite>& child) { return child->mLayer < 0; });
             it != children.rend(); ++it) {
            if ((*it)->mVisible) {
                hit = (*it)->GetChildAt(point, childSpec, threshold);
                if (hit) {
                    break;
                }
            }
        }
    }
    if (!hit) {
        return boost::shared_ptr<VSprite>();
    }
    if (boost::shared_ptr<VSpriteManager> manager = mManager.lock()) {
        // Runs at each level as the recursion returns, so the outermost sprite on the path is the
        // last one set.
        manager->SetTraceSprite(keep);
    }
    // A leaf passes the hit to its parent: a hit on a leaf label inside a button returns the
    // button. If the button is a leaf too, its own parent makes the same check and takes over.
    return hit->mLeaf ? keep : hit;
}

// --- searches --------------------------------------------------------------------

boost::shared_ptr<VSprite> VSprite::FindSpriteByName(str name) {
    // Depth first, starting with this sprite, so among equal names the first in list order is
    // found.
    if (mName == name) {
        return GetRef();
    }
    for (const boost::shared_ptr<VSprite>& child : mChildren) {
        if (boost::shared_ptr<VSprite> found = child->FindSpriteByName(name)) {
            return found;
        }
    }
    return boost::shared_ptr<VSprite>();
}

boost::shared_ptr<VSprite> VSprite::FindRootParent() {
    boost::shared_ptr<VSprite> parent = mParent.lock();
    return parent ? parent->FindRootParent() : GetRef();
}

boost::shared_ptr<VSprite> VSprite::FindBranchParent() {
    boost::shared_ptr<VSprite> parent = mParent.lock();
    if (!parent) {
        return parent;
    }
    // Gives the parent of the nearest sprite with mBranch set, counting from this one upwards. The
    // result is null if the walk reaches the root, even when the root has mBranch set.
    return mBranch ? parent : parent->FindBranchParent();
}

bool VSprite::ForEachChild(boost::shared_ptr<VSpriteSpider> spider, bool recursive) {
    if (!spider) {
        return true;
    }
    const boost::shared_ptr<VSprite> keep = mRef.lock();
    const SpriteList children = mChildren;
    for (const boost::shared_ptr<VSprite>& child : children) {
        // A false from the spider ends the whole walk, since each level passes it up. A child is
        // processed before its own children, and a null spider counts as a finished walk.
        if (!spider->Process(child)) {
            return false;
        }
        if (recursive && !child->ForEachChild(spider, true)) {
            return false;
        }
    }
    return true;
}
