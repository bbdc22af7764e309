/*
 * Keeps an effect's bookkeeping, that is who owns it, how many sprites hold it and when it last
 * ran, and leaves the drawing hooks empty for derived effects to fill.
 */
#include "game/scene/vspriteeffect.h"

#include <vector>

#include "game/scene/vsprite.h"

uint32_t VSpriteEffect::gIds = 0;

VSpriteEffect::VSpriteEffect(bool recursive) : mId(gIds++), mRecursive(recursive) { mClock.Start(); }

VSpriteEffect::~VSpriteEffect() {}

boost::shared_ptr<VSpriteEffect> VSpriteEffect::GetRef() {
    boost::shared_ptr<VSpriteEffect> ref = mRef.lock();
    // mOwned stays true for good, so once the last owner is gone, even inside the destructor, the
    // result is null and not a second owner that would delete the object again.
    if (!ref && !mOwned) {
        mOwned = true;
        ref.reset(this);
        mRef = ref;
    }
    return ref;
}

void VSpriteEffect::AddedToSprite(boost::shared_ptr<VSprite> sprite) {
    if (mRecursive && sprite) {
        // A copy: AddedToSprite of a derived effect may change the tree.
        const std::vector<boost::shared_ptr<VSprite>> children = sprite->GetChildren();
        for (const boost::shared_ptr<VSprite>& child : children) {
            child->AddEffect(GetRef());
        }
    }
    // Counts this sprite alone; children are counted through their own AddEffect, so a sprite with
    // two childless children adds three.
    ++mUseCount;
}

void VSpriteEffect::RemovedFromSprite(boost::shared_ptr<VSprite> sprite) {
    if (mRecursive && sprite) {
        const std::vector<boost::shared_ptr<VSprite>> children = sprite->GetChildren();
        for (const boost::shared_ptr<VSprite>& child : children) {
            child->RemoveEffect(GetRef());
        }
    }
    --mUseCount;
}

uint32_t VSpriteEffect::GetElapsed() {
    const uint32_t now = mClock.GetTime();
    // Zero stands for no update yet: a first call at 5000 records 5000 and returns 0, and a call
    // at 5016 then gives 16.
    if (mLastUpdate == 0) {
        mLastUpdate = now;
    }
    return now - mLastUpdate;
}

bool VSpriteEffect::OnUpdate(bool) {
    mLastUpdate = mClock.GetTime();
    return true;
}

void VSpriteEffect::OnPreRender(boost::shared_ptr<VSprite>, const TDrawSpec&, int) {}
void VSpriteEffect::OnPostRender(boost::shared_ptr<VSprite>, const TDrawSpec&, int) {}
void VSpriteEffect::OnPreDraw(boost::shared_ptr<VSprite>, const TDrawSpec&, int) {}
void VSpriteEffect::OnPostDraw(boost::shared_ptr<VSprite>, const TDrawSpec&, int) {}
