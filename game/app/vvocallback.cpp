#include "game/app/vvocallback.h"

#include "game/app/vsound.h"
#include "game/app/vsoundmanager.h"

VVOCallBack::VVOCallBack() = default;

VVOCallBack::~VVOCallBack() = default;

void VVOCallBack::OnComplete(boost::shared_ptr<TSoundInstance> instance, boost::shared_ptr<TSound> sound) {
    VSoundCallBack::OnComplete(instance, sound);
    // Only its own voice-over: a stale completion must not let the next one
    // start over the one playing now.
    VSoundManager* manager = VSoundManager::GetInstance();
    boost::shared_ptr<VSound> own = GetSound();
    if (manager && own && manager->GetCurrentVO() == own) {
        manager->ClearCurrentVO();
    }
}
