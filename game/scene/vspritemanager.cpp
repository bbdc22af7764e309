#include "game/scene/vspritemanager.h"

#include "game/scene/vsprite.h"
#include "game/scene/vspriteeffect.h"

boost::shared_ptr<VSpriteManager> VSpriteManager::Create() { return (new VSpriteManager())->GetRef(); }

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

void VSpriteManager::AddEffect(boost::shared_ptr<VSpriteEffect> effect) { mEffects.insert(effect); }
