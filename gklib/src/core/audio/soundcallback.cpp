#include "core/audio/soundcallback.h"

#include "core/audio/sound.h"
#include "core/audio/soundinstance.h"

TSoundCallBack::TSoundCallBack() {}

TSoundCallBack::~TSoundCallBack() {
    // Detaching goes through the instance's sound, which also edits this set:
    // the set is taken out first. An instance whose sound is gone is cleared
    // here directly, so a destroyed callback is never reached.
    InstanceSet instances;
    instances.swap(mInstances);
    for (const boost::weak_ptr<TSoundInstance>& weak : instances) {
        boost::shared_ptr<TSoundInstance> instance = weak.lock();
        if (!instance || instance->mCallback != this) continue;
        instance->SetCompleteAction(nullptr, boost::shared_ptr<TSound>());
        if (instance->mCallback == this) {
            instance->mCallback = nullptr;
            instance->mNextSound.reset();
        }
    }
}
