// VSpriteManager: the scene of one sprite window - its clock, the effects it
// updates every frame, the request for a new hit test of the pointer, and
// the trace sprite of the debug overlay. This is the part of the scene that
// its nodes (VSprite) call; the roots, input routing, drawing and the
// overlay build on it. Lives in a boost::shared_ptr (Create). Main thread.
#ifndef GAME_SCENE_VSPRITEMANAGER_H
#define GAME_SCENE_VSPRITEMANAGER_H

#include <set>

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

class TClock;
class VSprite;
class VSpriteEffect;

class VSpriteManager {
public:
    static boost::shared_ptr<VSpriteManager> Create();
    VSpriteManager() = default;
    VSpriteManager(const VSpriteManager&) = delete;
    VSpriteManager& operator=(const VSpriteManager&) = delete;

    // A new hit test is due at the next update.
    virtual void RecalcMouse() { mRecalcMouse = true; }
    // Registers the effect for the per-frame updates (once, however often).
    virtual void AddEffect(boost::shared_ptr<VSpriteEffect> effect);
    virtual ~VSpriteManager();

    boost::shared_ptr<VSpriteManager> GetRef();

    // The scene's clock (the enclosing modal window's), not owned.
    TClock* GetClock() const { return mClock; }
    void SetClock(TClock* clock) { mClock = clock; }

    bool IsMouseRecalcDue() const { return mRecalcMouse; }
    const std::set<boost::shared_ptr<VSpriteEffect>>& GetEffects() const { return mEffects; }
    // The sprite whose child was last hit, for the debug overlay.
    boost::shared_ptr<VSprite> GetTraceSprite() const { return mTraceSprite; }
    void SetTraceSprite(boost::shared_ptr<VSprite> sprite) { mTraceSprite = sprite; }

protected:
    boost::weak_ptr<VSpriteManager> mRef;
    std::set<boost::shared_ptr<VSpriteEffect>> mEffects;
    TClock* mClock = nullptr;
    bool mRecalcMouse = false;
    boost::shared_ptr<VSprite> mTraceSprite;

private:
    bool mOwned = false;
};

#endif  // GAME_SCENE_VSPRITEMANAGER_H
