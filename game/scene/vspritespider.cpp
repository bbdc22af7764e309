/*
 * Keeps a walk going by default and creates the shared owner just once, for later calls to share.
 */
#include "game/scene/vspritespider.h"

bool VSpriteSpider::Process(boost::shared_ptr<VSprite>) { return true; }

VSpriteSpider::~VSpriteSpider() {}

boost::shared_ptr<VSpriteSpider> VSpriteSpider::GetRef() {
    boost::shared_ptr<VSpriteSpider> ref = mRef.lock();
    if (!ref && !mOwned) {
        mOwned = true;
        ref.reset(this);
        mRef = ref;
    }
    return ref;
}
