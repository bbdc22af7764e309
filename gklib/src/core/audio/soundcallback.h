#ifndef GK_CORE_AUDIO_SOUNDCALLBACK_H
#define GK_CORE_AUDIO_SOUNDCALLBACK_H

#include <set>

#include <boost/shared_ptr.hpp>
#include <boost/smart_ptr/owner_less.hpp>
#include <boost/weak_ptr.hpp>

class TSound;
class TSoundInstance;

// TSoundCallBack: a completion action the game derives. OnComplete is called
// on the main thread, at most once per end of an instance's stream: from the
// sound manager's poll after the stream played to its end, or from inside
// the call that killed it. It is never called while the sound manager is
// being destroyed, after the instance's sound started its own destruction,
// or after the callback was destroyed or detached. `sound` is the next sound
// that was still pending for the instance (null in the normal case). The
// callback may start, stop and chain sounds.
class TSoundCallBack {
public:
    TSoundCallBack();
    virtual ~TSoundCallBack();
    TSoundCallBack(const TSoundCallBack&) = delete;
    TSoundCallBack& operator=(const TSoundCallBack&) = delete;

    virtual void OnComplete(boost::shared_ptr<TSoundInstance> instance, boost::shared_ptr<TSound> sound) = 0;

private:
    friend class TSound;
    friend class TSoundData;

    typedef std::set<boost::weak_ptr<TSoundInstance>, boost::owner_less<boost::weak_ptr<TSoundInstance>>>
        InstanceSet;
    InstanceSet mInstances;
};

#endif  // GK_CORE_AUDIO_SOUNDCALLBACK_H
