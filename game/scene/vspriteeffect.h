// VSpriteEffect: the base of time-based decorations (fades, glows, wipes,
// movements, tints) that one effect object applies to every sprite holding
// it.
//
// The scene manager updates an effect once a frame (OnUpdate) while it is in
// its update set; a sprite holding it calls its drawing hooks around its own
// frame (OnPreRender/OnPostRender) and around its subtree
// (OnPreDraw/OnPostDraw), pre hooks in ascending and post hooks in
// descending id order, so the effects of a sprite nest like brackets. The
// hooks get the draw spec the sprite received (its parent's composed spec).
//
// The use count is the number of sprite attachments holding the effect; a
// recursive effect is also attached to every descendant of a sprite it is
// added to (and to children added later). An effect is dropped by the
// manager and by every sprite at their next update once it is destroyed or
// no longer held. Its clock is its own, started at construction and
// independent of the scene's clock. Lives in a boost::shared_ptr.
#ifndef GAME_SCENE_VSPRITEEFFECT_H
#define GAME_SCENE_VSPRITEEFFECT_H

#include <cstdint>

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include "core/platform/clock.h"
#include "core/render/drawspec.h"

class VSprite;

class VSpriteEffect {
public:
    // In progress, not destroyed, use count 0, the next id; starts the clock.
    explicit VSpriteEffect(bool recursive);
    VSpriteEffect(const VSpriteEffect&) = delete;
    VSpriteEffect& operator=(const VSpriteEffect&) = delete;

    // Called by VSprite::AddEffect: a recursive effect goes to every child
    // (which calls this again for it); then the use count goes up.
    virtual void AddedToSprite(boost::shared_ptr<VSprite> sprite);
    // Called when a sprite lets go: a recursive effect leaves every child;
    // then the use count goes down.
    virtual void RemovedFromSprite(boost::shared_ptr<VSprite> sprite);
    virtual bool InProgress() { return mInProgress; }
    // Destroyed, or held by no sprite.
    virtual bool ShouldDelete() { return mDestroyed || mUseCount < 1; }
    virtual void Stop() { mInProgress = false; }
    virtual void Destroy() { mDestroyed = true; }
    // Milliseconds on the effect's clock since the last OnUpdate (the first
    // call records the time and returns 0); no upper limit.
    virtual uint32_t GetElapsed();
    // Records the time of this update; true keeps the effect in the
    // manager's updates. Overrides call it last.
    virtual bool OnUpdate(bool paused);
    virtual void OnPreRender(boost::shared_ptr<VSprite> sprite, const TDrawSpec& spec, int depth);
    virtual void OnPostRender(boost::shared_ptr<VSprite> sprite, const TDrawSpec& spec, int depth);
    virtual void OnPreDraw(boost::shared_ptr<VSprite> sprite, const TDrawSpec& spec, int depth);
    virtual void OnPostDraw(boost::shared_ptr<VSprite> sprite, const TDrawSpec& spec, int depth);
    virtual ~VSpriteEffect();

    // The owning pointer; the first call makes it from the raw object.
    boost::shared_ptr<VSpriteEffect> GetRef();
    template <class Kind>
    boost::shared_ptr<Kind> GetCast() {
        return boost::dynamic_pointer_cast<Kind>(GetRef());
    }

    uint32_t GetId() const { return mId; }
    int GetUseCount() const { return mUseCount; }
    bool IsRecursive() const { return mRecursive; }
    // Whether the effect spreads to descendants from now on (sprites that
    // hold it already keep their attachments).
    void SetRecursive(bool recursive) { mRecursive = recursive; }
    bool IsDestroyed() const { return mDestroyed; }
    TClock& GetClock() { return mClock; }

    // Counts every construction; the next effect's id.
    static uint32_t gIds;

protected:
    boost::weak_ptr<VSpriteEffect> mRef;
    bool mInProgress = true;
    bool mDestroyed = false;
    TClock mClock;
    uint32_t mLastUpdate = 0;
    int mUseCount = 0;
    uint32_t mId;
    bool mRecursive;

private:
    bool mOwned = false;
};

#endif  // GAME_SCENE_VSPRITEEFFECT_H
