// VVOCallBack: the completion action of a voice-over: marks its sound done
// and, when that sound is the manager's current voice-over, clears it, so
// the next update starts the next voice-over of the queue.
#ifndef GK_GAME_APP_VVOCALLBACK_H
#define GK_GAME_APP_VVOCALLBACK_H

#include "game/app/vsoundcallback.h"

class VVOCallBack : public VSoundCallBack {
public:
    VVOCallBack();
    ~VVOCallBack() override;

    void OnComplete(boost::shared_ptr<TSoundInstance> instance, boost::shared_ptr<TSound> sound) override;
};

#endif  // GK_GAME_APP_VVOCALLBACK_H
