/*
 * Marks the sound done through a weak reference, so sound and callback do not keep each other
 * alive.
 */
#include "game/app/vsoundcallback.h"

#include "game/app/vsound.h"

VSoundCallBack::VSoundCallBack() = default;

VSoundCallBack::~VSoundCallBack() = default;

void VSoundCallBack::OnComplete(boost::shared_ptr<TSoundInstance>, boost::shared_ptr<TSound>) {
    if (boost::shared_ptr<VSound> sound = mSound.lock()) {
        sound->mDone = true;
    }
}
