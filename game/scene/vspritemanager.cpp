/*
 * Runs a scene of root sprites: it updates them, sends pointer events to the one under the mouse
 * and draws them back to front. UpdateObjects does a requested hit test first, then the roots,
 * then the effects, and stamps the time last, because elapsed time is measured from that stamp.
 * DoHitTest picks the hover sprite, OnMouseDown makes it the pressed one, and the pressed sprite
 * receives the drags until OnMouseUp. Draw sorts the root list itself and hit tests walk that list
 * backwards, so what is drawn last is hit first.
 */
#include "game/scene/vspritemanager.h"

#include <algorithm>

#include "core/base/color.h"
#include "core/base/urect.h"
#include "core/platform/clock.h"
#include "core/render/renderer.h"
#include "core/text/textgraphic.h"
#include "core/ui/modalwindow.h"
#include "core/ui/windowmanager.h"
#include "game/scene/vassetmanager.h"
#include "game/scene/vsprite.h"
#include "game/scene/vspriteeffect.h"
#include "game/scene/vspritespider.h"
#include "game/scene/vspritewindow.h"

namespace {

// What the manager passes with mouse events: identity at (0, 0), alpha 1.
TDrawSpec EventSpec() { return TDrawSpec(TVec2(), 1, 1, 0); }

// The pointer relative to the sprite's position, truncated toward zero.
TPoint Relative(const TPoint& point, const boost::shared_ptr<VSprite>& sprite) {
    // With the sprite at x 100.6, a pointer at 105 gives 4 (from 4.4) and one at 100 gives 0 (from
    // -0.6).
    TVec2 position = sprite->GetPosition();
    return TPoint(static_cast<int32_t>(static_cast<float>(point.x) - position.x),
                  static_cast<int32_t>(static_cast<float>(point.y) - position.y));
}

}  // namespace

boost::shared_ptr<VSpriteManager> VSpriteManager::Create() { return (new VSpriteManager())->GetRef(); }

VSpriteManager::VSpriteManager() : mDrawSpec(TVec2(), 1, 1, 0), mMousePosition(-10000, -10000) {
    Reset();
    mLockDown = false;
    // Cleared after Reset, because Reset itself ends with RecalcMouse.
    mRecalcMouse = false;
}

VSpriteManager::~VSpriteManager() {}

boost::shared_ptr<VSpriteManager> VSpriteManager::GetRef() {
    boost::shared_ptr<VSpriteManager> ref = mRef.lock();
    if (!ref && !mOwned) {
        mOwned = true;
        ref.reset(this);
        mRef = ref;
    }
    return ref;
}

// Without a clock the stamps become 0, which GetElapsed reads as no update so far.
uint32_t VSpriteManager::ClockNow() const { return mClock ? mClock->GetTime() : 0; }

// --- objects -------------------------------------------------------------------

void VSpriteManager::AddObject(boost::shared_ptr<VSprite> sprite) {
    if (!sprite) {
        return;
    }
    // The scene link comes before the global effects, so effect code run by AddEffect already
    // finds the sprite in its scene.
    sprite->SetManager(GetRef());
    mRoots.push_back(sprite);
    // A copy: AddEffect may run effect code that changes the global list.
    const std::list<boost::shared_ptr<VSpriteEffect>> globals = mGlobalEffects;
    for (const boost::shared_ptr<VSpriteEffect>& effect : globals) {
        sprite->AddEffect(effect);
    }
    RecalcMouse();
}

void VSpriteManager::RemoveObject(boost::shared_ptr<VSprite> sprite) {
    if (!sprite) {
        return;
    }
    // Drops every entry for this sprite, should it have been added more than once.
    mRoots.erase(std::remove(mRoots.begin(), mRoots.end(), sprite), mRoots.end());
    sprite->SetManager(boost::shared_ptr<VSpriteManager>());
    RecalcMouse();
}

void VSpriteManager::RemoveAllObjects() {
    SpriteList roots;
    // The member list is already empty while the roots are detached, and the local list keeps them
    // alive until the loop is done.
    roots.swap(mRoots);
    for (const boost::shared_ptr<VSprite>& root : roots) {
        root->SetManager(boost::shared_ptr<VSpriteManager>());
    }
    // These are owning references, so they are let go as well; the sprites get no leave or
    // mouse-up event.
    mHoverSprite.reset();
    mPressedSprite.reset();
}

boost::shared_ptr<VSprite> VSpriteManager::FindSpriteByName(str name) {
    const SpriteList roots = mRoots;
    for (const boost::shared_ptr<VSprite>& root : roots) {
        // Roots are searched in list order and the first match wins, so with duplicate names a
        // root further back in the drawing order hides later ones.
        if (boost::shared_ptr<VSprite> found = root->FindSpriteByName(name)) {
            return found;
        }
    }
    return boost::shared_ptr<VSprite>();
}

void VSpriteManager::ForEachSprite(boost::shared_ptr<VSpriteSpider> spider, bool recursive) {
    if (!spider) {
        return;
    }
    const SpriteList roots = mRoots;
    for (const boost::shared_ptr<VSprite>& root : roots) {
        // A false from the spider ends the whole walk, not just this root's tree; the same holds
        // for the child walk below.
        if (!spider->Process(root)) {
            return;
        }
        if (recursive && !root->ForEachChild(spider, true)) {
            return;
        }
    }
}

// --- input restriction ---------------------------------------------------------

void VSpriteManager::AddExclusiveSprite(boost::shared_ptr<VSprite> sprite) {
    mExclusive.insert(sprite);
    RecalcMouse();
}

bool VSpriteManager::IsValidSprite(boost::shared_ptr<VSprite> sprite) {
    if (!sprite) {
        return false;
    }
    // Three cases: no exclusive sprites and no lock-down admits everyone, lock-down with an empty
    // set admits no one, and otherwise just the members pass. Membership is by pointer, so an
    // exclusive parent does not admit its children.
    if (mExclusive.empty() && !mLockDown) {
        return true;
    }
    return mExclusive.count(sprite) != 0;
}

// --- effects -------------------------------------------------------------------

void VSpriteManager::AddEffect(boost::shared_ptr<VSpriteEffect> effect) { mEffects.insert(effect); }

void VSpriteManager::AddGlobalEffect(boost::shared_ptr<VSpriteEffect> effect) {
    if (!effect || std::find(mGlobalEffects.begin(), mGlobalEffects.end(), effect) != mGlobalEffects.end()) {
        return;
    }
    // Listed before it is handed out: a root added by effect code during the loop is not in the
    // copy, but gets the effect through AddObject.
    mGlobalEffects.push_back(effect);
    const SpriteList roots = mRoots;
    for (const boost::shared_ptr<VSprite>& root : roots) {
        root->AddEffect(effect);
    }
}

void VSpriteManager::UpdateEffects() {
    // A copy: an effect's update may register effects or change sprites.
    const std::set<boost::shared_ptr<VSpriteEffect>> effects = mEffects;
    std::vector<boost::shared_ptr<VSpriteEffect>> done;
    for (const boost::shared_ptr<VSpriteEffect>& effect : effects) {
        // The order matters: an effect that is due for deletion is dropped without another
        // OnUpdate.
        if (!effect || effect->ShouldDelete() || !effect->OnUpdate(mSoftPause)) {
            done.push_back(effect);
        }
    }
    // Erased by key after the loop, so effects registered during it stay in the set and get their
    // first update next time.
    for (const boost::shared_ptr<VSpriteEffect>& effect : done) {
        mEffects.erase(effect);
    }
    for (std::list<boost::shared_ptr<VSpriteEffect>>::iterator it = mGlobalEffects.begin();
         it != mGlobalEffects.end();) {
        // Leaving this list just ends the handing out to later roots; sprites that already hold
        // the effect are not touched here.
        if (!*it || !(*it)->InProgress()) {
            it = mGlobalEffects.erase(it);
        } else {
            ++it;
        }
    }
}

// --- clock, pause and state ----------------------------------------------------

void VSpriteManager::SetClock(TClock* clock) {
    // Stamps from one clock mean nothing on another, so a change restarts the measuring; setting
    // the same clock again keeps them.
    if (clock != mClock) {
        mLastDrawTime = mLastHitTestTime = mLastUpdateTime = 0;
    }
    mClock = clock;
    // A null clock is stored here but not passed on, so the roots keep the one they have.
    if (clock) {
        for (const boost::shared_ptr<VSprite>& root : mRoots) {
            root->SetClock(clock);
        }
    }
}

uint32_t VSpriteManager::GetElapsed() {
    if (!mClock) {
        return 0;
    }
    const uint32_t now = mClock->GetTime();
    // The first call after a reset or clock change sets the starting point: 0 at 5000, then 16 at
    // 5016.
    if (mLastUpdateTime == 0) {
        mLastUpdateTime = now;
        return 0;
    }
    return now - mLastUpdateTime;
}

void VSpriteManager::Reset() {
    mDebugFlags = 0;
    mLastDrawTime = mLastHitTestTime = mLastUpdateTime = 0;
    mHoverTime = 0;
    mSoftPause = false;
    // Far outside normal coordinates, so a hit test before the next mouse move misses ordinary
    // sprites.
    mMousePosition = TPoint(-10000, -10000);
    RecalcMouse();
}

VSpriteWindow* VSpriteManager::GetParentWindow() {
    TWindowManager* windows = TWindowManager::GetInstance();
    // Looked up on each call, so no pointer to a closed window is kept. Null comes back without a
    // window manager, a modal window, a child of that name or a matching type.
    TModalWindow* top = windows ? windows->GetTopModalWindow() : nullptr;
    if (!top) {
        return nullptr;
    }
    TWindow* window = top->GetChildWindow(mWindowName, -1);
    return window ? window->GetCast<VSpriteWindow>() : nullptr;
}

// --- frame and input -----------------------------------------------------------

void VSpriteManager::UpdateObjects() {
    // Several requests between two updates end in a single hit test, made before the sprites move.
    if (mRecalcMouse) {
        DoHitTest(mMousePosition);
    }
    const SpriteList roots = mRoots;
    for (const boost::shared_ptr<VSprite>& root : roots) {
        root->Update(mSoftPause);
    }
    UpdateEffects();
    // Must run before the stamp below is renewed. If the hit test above just changed the hover
    // sprite, the time restarts at 0, so with a stamp of 5000 and a clock at 5016 the new sprite
    // hears 16.
    mHoverTime += GetElapsed();
    if (boost::shared_ptr<VSprite> hover = mHoverSprite) {
        hover->OnMouseHover(mHoverTime);
    }
    mLastUpdateTime = ClockNow();
}

bool VSpriteManager::DoHitTest(const TPoint& point) {
    // Cleared first, so that a request made by an event handler during this test survives until
    // the next update.
    mRecalcMouse = false;
    boost::shared_ptr<VSprite> found;
    const SpriteList roots = mRoots;
    for (SpriteList::const_reverse_iterator it = roots.rbegin(); it != roots.rend(); ++it) {
        const boost::shared_ptr<VSprite>& root = *it;
        if (!root->IsVisible() || !root->GetMouse()) {
            continue;
        }
        TRect rect = root->GetRect(mDrawSpec, -1);
        // Left and top belong to the rectangle, right and bottom do not: 0 to 100 takes 0 through
        // 99. This spares the tree walk for roots the pointer is nowhere near.
        if (point.x < rect.left || point.x >= rect.right || point.y < rect.top || point.y >= rect.bottom) {
            continue;
        }
        boost::shared_ptr<VSprite> candidate = root->GetChildAt(point, mDrawSpec, 1);
        // A refused or null candidate does not end the search, so an exclusive sprite can be hit
        // through a root lying over it.
        if (IsValidSprite(candidate)) {
            found = candidate;
            break;
        }
    }
    if (found != mHoverSprite) {
        // The old sprite hears the leave before the new one hears enter and move. mHoverSprite
        // changes after these events, so handlers still see the old one there.
        if (boost::shared_ptr<VSprite> old = mHoverSprite) {
            old->DoEvent(VSprite::kSpriteMouseLeave, TPoint(0, 0), EventSpec(), -1);
        }
        if (found) {
            found->DoEvent(VSprite::kSpriteMouseEnter, TPoint(0, 0), EventSpec(), -1);
            found->DoEvent(VSprite::kSpriteMouseMove, Relative(point, found), EventSpec(), -1);
        }
        mHoverSprite = found;
        mHoverTime = 0;
    } else if (found) {
        // Same sprite as before: it hears the move alone, and its hover time keeps growing.
        found->DoEvent(VSprite::kSpriteMouseMove, Relative(point, found), EventSpec(), -1);
    }
    mLastHitTestTime = ClockNow();
    return found != nullptr;
}

bool VSpriteManager::OnMouseMove(const TPoint& point) {
    mMousePosition = point;
    if (boost::shared_ptr<VSprite> pressed = mPressedSprite) {
        // While pressed, the sprite keeps receiving drags even when the pointer is off it; the
        // hover flag records whether the pointer is still over it.
        pressed->SetHover(pressed->HitTest(point, mDrawSpec, 1, -1));
        pressed->DoEvent(VSprite::kSpriteMouseDrag, Relative(point, pressed), EventSpec(), -1);
        return true;
    }
    RecalcMouse();
    // Answers from the last hit test, not from the new point.
    return mHoverSprite != nullptr;
}

bool VSpriteManager::OnMouseDown(const TPoint& point) {
    boost::shared_ptr<VSprite> hover = mHoverSprite;
    // Checked again, because the exclusive set or the lock-down may have changed since the hit
    // test chose this sprite.
    if (hover && IsValidSprite(hover)) {
        mPressedSprite = hover;
        hover->DoEvent(VSprite::kSpriteMouseDown, Relative(point, hover), EventSpec(), -1);
        return true;
    }
    mPressedSprite.reset();
    return false;
}

bool VSpriteManager::OnMouseUp(const TPoint& point) {
    boost::shared_ptr<VSprite> pressed = mPressedSprite;
    // The press ends before the event goes out, and also when the sprite is no longer valid and so
    // hears no mouse-up.
    mPressedSprite.reset();
    if (pressed && IsValidSprite(pressed)) {
        pressed->DoEvent(VSprite::kSpriteMouseUp, Relative(point, pressed), EventSpec(), -1);
        return true;
    }
    return false;
}

bool VSpriteManager::OnKeyDown(char key, unsigned int modifiers) {
    if (modifiers & 2) {
        if (key == 't' || key == 'T') {
            mDebugFlags ^= kDebugAssetStatus;
        } else if (key == 's' || key == 'S') {
            mDebugFlags ^= kDebugPointer;
        }
    }
    // The key is reported as not handled even after a toggle, so the caller can still pass it on.
    return false;
}

bool VSpriteManager::SortByDepth(const boost::shared_ptr<VSprite>& a, const boost::shared_ptr<VSprite>& b) {
    // In 64 bits the difference cannot overflow, so layers far apart (a
    // large negative against a large positive one) still order correctly.
    const int64_t difference =
        static_cast<int64_t>(a->GetSpriteLayer()) - static_cast<int64_t>(b->GetSpriteLayer());
    if (difference != 0) {
        return difference < 0;
    }
    // On equal layers the smaller y sorts first, so a sprite at y 300 is drawn over one at y 120.
    // Equal y gives false both ways, as a sort predicate must.
    return a->GetPosition().y < b->GetPosition().y;
}

void VSpriteManager::Draw() {
    VAssetManager::GetInstance()->ClearUsed();
    // Stable, so roots with equal layer and y keep their relative order and do not swap places
    // between frames.
    std::stable_sort(mRoots.begin(), mRoots.end(), &VSpriteManager::SortByDepth);
    {
        // Its lifetime brackets the drawing, so the roots and the debug text must both stay inside
        // this block.
        TBegin2d scope;
        const SpriteList roots = mRoots;
        for (const boost::shared_ptr<VSprite>& root : roots) {
            if (root->IsVisible()) {
                root->DoDraw(mDrawSpec, -1);
            }
        }
        // After the roots, so the debug box lies on top of them.
        DrawDebug();
    }
    mLastDrawTime = ClockNow();
}

str VSpriteManager::GetDebugText() {
    str text;
    if (mDebugFlags & kDebugAssetStatus) {
        text = VAssetManager::GetInstance()->GetStatus(true);
    }
    if (mDebugFlags & kDebugPointer) {
        text = str::getFormatted("x: %i\ny: %i\n", mMousePosition.x, mMousePosition.y);
        if (mTraceSprite) {
            text += str::getFormatted("\nTraceSprite: %s", mTraceSprite->GetName().c_str());
        }
    }
    return text;
}

void VSpriteManager::DrawDebug() {
    str text = GetDebugText();
    if (text.length() == 0) {
        return;
    }
    TTextGraphic* graphic =
        TTextGraphic::Create(text, 300, 400, 0, "fonts/myriad_pro.mvec", 12, TColor(1, 0, 0, 1));
    if (!graphic) {
        return;
    }
    TRect bounds;
    graphic->GetTextBounds(&bounds, 1.0f);
    // Negative bounds are raised to 0 before the addition, since they would wrap to a huge
    // unsigned size. The extra 10 leaves 5 pixels on each side of text drawn at (5, 5): bounds of
    // 120 by 30 give a box of 130 by 40.
    const unsigned int width = static_cast<unsigned int>(std::max(0, static_cast<int>(bounds.right))) + 10;
    const unsigned int height = static_cast<unsigned int>(std::max(0, static_cast<int>(bounds.bottom))) + 10;
    TRenderer::GetInstance()->FillRect(TURect(0, 0, width, height), TColor(0, 0, 0, 1));
    graphic->Draw(TVec2(5, 5), 400, 1.0f, 0, 1.0f, boost::shared_ptr<TTexture>());
    // The graphic is a raw pointer from Create, so a return added between the null check and here
    // would have to destroy it too.
    TTextGraphic::Destroy(graphic);
}
