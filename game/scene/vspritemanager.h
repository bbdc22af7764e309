// VSpriteManager: the scene of one sprite window - its root sprites, their
// per-frame update and drawing, the effects it updates every frame, and the
// routing of the pointer to the sprite under it. Lives in a
// boost::shared_ptr (Create). Main thread only.
//
// Input: a pointer move without a pressed sprite only asks for a hit test,
// which runs at the next update (UpdateObjects) and sends leave, enter and
// move events as the sprite under the pointer changes. A mouse-down goes to
// the sprite found by that last hit test, which becomes the pressed sprite;
// moves while it is pressed are drags to it (no other sprite hears enter or
// leave), and the mouse-up goes to it wherever the pointer is, becoming a
// click on a clickable sprite. Lock-down and a set of exclusive sprites
// restrict input to those sprites (their children and parents are not
// included); a hit on another sprite is dropped and the search goes on
// below it.
//
// Drawing sorts the roots by sprite layer, then by y (lower on the screen is
// drawn later, in front; the sort is stable), which also orders updates and
// hit tests (the last root is tried first). The debug overlay shows the
// level asset catalogue's status (Ctrl+T) or the pointer and the trace
// sprite (Ctrl+S) in red on black; the keys are never consumed.
//
// A manager without a clock reads time 0 everywhere.
#ifndef GAME_SCENE_VSPRITEMANAGER_H
#define GAME_SCENE_VSPRITEMANAGER_H

#include <cstdint>
#include <list>
#include <set>
#include <vector>

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include "core/base/point.h"
#include "core/base/str.h"
#include "core/render/drawspec.h"

class TClock;
class VSprite;
class VSpriteEffect;
class VSpriteSpider;
class VSpriteWindow;

class VSpriteManager {
public:
    typedef std::vector<boost::shared_ptr<VSprite>> SpriteList;

    // Debug flag bits.
    enum : uint32_t { kDebugAssetStatus = 1, kDebugPointer = 2 };

    static boost::shared_ptr<VSpriteManager> Create();
    // Reset(), then lock-down off and no hit test due.
    VSpriteManager();
    VSpriteManager(const VSpriteManager&) = delete;
    VSpriteManager& operator=(const VSpriteManager&) = delete;

    // --- virtual operations, in their order ---
    // A new hit test is due at the next update.
    virtual void RecalcMouse() { mRecalcMouse = true; }
    // Finds the sprite under the point and updates the hover sprite (leave,
    // enter, move events); true when a sprite was found.
    virtual bool DoHitTest(const TPoint& point);
    virtual bool OnMouseMove(const TPoint& point);
    virtual bool OnMouseDown(const TPoint& point);
    virtual bool OnMouseUp(const TPoint& point);
    // Once per window tick: the due hit test, the roots' updates, the
    // effects' updates, the hover time and OnMouseHover.
    virtual void UpdateObjects();
    // Updates every effect of the update set once; drops the ones that are
    // null, should be deleted or answer false, and the global effects no
    // longer in progress.
    virtual void UpdateEffects();
    // Control (modifier bit 2) with t/T toggles the asset status overlay,
    // with s/S the pointer overlay. Always false: the key goes on.
    virtual bool OnKeyDown(char key, unsigned int modifiers);
    virtual void Draw();
    virtual void DrawDebug();
    virtual TDrawSpec* GetDrawSpec() { return &mDrawSpec; }
    // Registers the effect for the per-frame updates (once, however often).
    virtual void AddEffect(boost::shared_ptr<VSpriteEffect> effect);
    virtual void SoftPause(bool pause) { mSoftPause = pause; }
    // The child window of the top modal window, at any depth, that bears
    // this manager's window name, when it is a sprite window; else null.
    virtual VSpriteWindow* GetParentWindow();
    virtual ~VSpriteManager();

    boost::shared_ptr<VSpriteManager> GetRef();

    // --- objects ---
    // The sprite joins the scene (manager, clock, the global effects) as the
    // last root. Null is ignored.
    void AddObject(boost::shared_ptr<VSprite> sprite);
    // Every occurrence leaves the roots and the scene. The hover and pressed
    // sprites stay until the next hit test replaces them.
    void RemoveObject(boost::shared_ptr<VSprite> sprite);
    // Every root leaves the scene; no hover and no pressed sprite (nobody is
    // told). Exclusive sprites, effects and the trace sprite stay.
    void RemoveAllObjects();
    boost::shared_ptr<VSprite> FindSpriteByName(str name);
    // Process on each root (and with recursive its whole tree) until the
    // spider says stop.
    void ForEachSprite(boost::shared_ptr<VSpriteSpider> spider, bool recursive);
    const SpriteList& GetObjects() const { return mRoots; }

    // --- input restriction ---
    void SetLockDown(bool lockDown) { mLockDown = lockDown; }
    bool IsLockedDown() const { return mLockDown; }
    void AddExclusiveSprite(boost::shared_ptr<VSprite> sprite);
    void ClearExclusiveSprites() { mExclusive.clear(); }
    // False for null; true without restriction; otherwise only for a sprite
    // of the exclusive set itself.
    bool IsValidSprite(boost::shared_ptr<VSprite> sprite);

    // --- effects ---
    // Given to every root now and to every root added later (once).
    void AddGlobalEffect(boost::shared_ptr<VSpriteEffect> effect);
    const std::set<boost::shared_ptr<VSpriteEffect>>& GetEffects() const { return mEffects; }
    const std::list<boost::shared_ptr<VSpriteEffect>>& GetGlobalEffects() const { return mGlobalEffects; }

    // --- clock, pause and state ---
    // The scene's clock (the enclosing modal window's), not owned. A new
    // clock resets the draw, hit-test and update times and goes to every
    // root.
    void SetClock(TClock* clock);
    TClock* GetClock() const { return mClock; }
    // Clock time since the last update (no limit); the first call records
    // the time and gives 0; 0 without a clock.
    uint32_t GetElapsed();
    // Debug flags, times, hover time, soft pause and the pointer position
    // back to their start; a hit test is due.
    void Reset();
    bool IsSoftPaused() const { return mSoftPause; }
    bool IsMouseRecalcDue() const { return mRecalcMouse; }

    void SetWindowName(str name) { mWindowName = name; }
    str GetWindowName() const { return mWindowName; }

    boost::shared_ptr<VSprite> GetHoverSprite() const { return mHoverSprite; }
    boost::shared_ptr<VSprite> GetPressedSprite() const { return mPressedSprite; }
    uint32_t GetHoverTime() const { return mHoverTime; }
    TPoint GetMousePosition() const { return mMousePosition; }
    // The sprite whose child was last hit, for the debug overlay.
    boost::shared_ptr<VSprite> GetTraceSprite() const { return mTraceSprite; }
    void SetTraceSprite(boost::shared_ptr<VSprite> sprite) { mTraceSprite = sprite; }
    uint32_t GetDebugFlags() const { return mDebugFlags; }
    void SetDebugFlags(uint32_t flags) { mDebugFlags = flags; }
    // The overlay's text as DrawDebug would show it now ("" for none).
    str GetDebugText();

    // Roots ordered for drawing: ascending sprite layer, then ascending y.
    // The sign of the layer difference is taken without signed overflow.
    static bool SortByDepth(const boost::shared_ptr<VSprite>& a, const boost::shared_ptr<VSprite>& b);

protected:
    uint32_t ClockNow() const;

    boost::weak_ptr<VSpriteManager> mRef;
    uint32_t mDebugFlags = 0;
    boost::shared_ptr<VSprite> mHoverSprite;
    boost::shared_ptr<VSprite> mPressedSprite;
    SpriteList mRoots;
    std::set<boost::shared_ptr<VSprite>> mExclusive;
    std::list<boost::shared_ptr<VSpriteEffect>> mGlobalEffects;
    std::set<boost::shared_ptr<VSpriteEffect>> mEffects;
    TDrawSpec mDrawSpec;
    TPoint mMousePosition;
    TClock* mClock = nullptr;
    uint32_t mLastDrawTime = 0;
    uint32_t mLastHitTestTime = 0;
    uint32_t mLastUpdateTime = 0;
    uint32_t mHoverTime = 0;
    bool mLockDown = false;
    bool mRecalcMouse = false;
    bool mSoftPause = false;
    str mWindowName;
    boost::shared_ptr<VSprite> mTraceSprite;

private:
    bool mOwned = false;
};

#endif  // GAME_SCENE_VSPRITEMANAGER_H
