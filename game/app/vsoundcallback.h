// VSoundCallBack: the completion action of a sound of the game's sound
// layer: when the instance has finished, the sound it belongs to (when it
// still exists) is marked done, so the manager's next update drops it. The
// sound owns its callback.
#ifndef GK_GAME_APP_VSOUNDCALLBACK_H
#define GK_GAME_APP_VSOUNDCALLBACK_H

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include "core/audio/soundcallback.h"

class VSound;

class VSoundCallBack : public TSoundCallBack {
public:
    VSoundCallBack();
    ~VSoundCallBack() override;

    void OnComplete(boost::shared_ptr<TSoundInstance> instance, boost::shared_ptr<TSound> sound) override;

    // The sound to mark; the manager sets it before playing.
    void SetSound(boost::shared_ptr<VSound> sound) { mSound = sound; }
    boost::shared_ptr<VSound> GetSound() const { return mSound.lock(); }

private:
    boost::weak_ptr<VSound> mSound;
};

#endif  // GK_GAME_APP_VSOUNDCALLBACK_H
