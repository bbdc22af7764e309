/*
 * Supplies empty event hooks, so a derived listener overrides just those it needs, and hands out
 * the shared pointer that owns the object.
 */
#include "game/scene/vspritelistener.h"

void VSpriteListener::OnAnimComplete(str, boost::shared_ptr<VSprite>) {}
void VSpriteListener::OnClick(boost::shared_ptr<VSprite>) {}
void VSpriteListener::OnMouseEnter(boost::shared_ptr<VSprite>) {}
void VSpriteListener::OnMouseLeave(boost::shared_ptr<VSprite>) {}
void VSpriteListener::OnMouseMove(const TPoint&, boost::shared_ptr<VSprite>) {}
void VSpriteListener::OnMouseDown(const TPoint&, boost::shared_ptr<VSprite>) {}
void VSpriteListener::OnMouseUp(const TPoint&, boost::shared_ptr<VSprite>) {}
void VSpriteListener::OnMouseDrag(const TPoint&, boost::shared_ptr<VSprite>) {}
VSpriteListener::~VSpriteListener() {}

boost::shared_ptr<VSpriteListener> VSpriteListener::GetRef() {
    boost::shared_ptr<VSpriteListener> ref = mRef.lock();
    // Ownership is taken once; after the last owner is gone the lock fails but mOwned is still
    // set, so the caller gets null.
    if (!ref && !mOwned) {
        mOwned = true;
        ref.reset(this);
        mRef = ref;
    }
    return ref;
}
