#ifndef GK_CORE_AUDIO_SOUND_H
#define GK_CORE_AUDIO_SOUND_H

#include <boost/shared_ptr.hpp>

#include "core/asset/asset.h"
#include "core/base/str.h"

class TSoundCallBack;
class TSoundData;
class TSoundInstance;

// TSound: the asset of one Ogg Vorbis file, decoded completely into memory
// when it is loaded. Every Play opens a new stream that the sound manager
// owns and returns the instance through which that playing copy is
// controlled. One decoded copy exists per file name and group while somebody
// holds it.
class TSound : public TAsset {
public:
    // The sound of a file, loaded on first use. "name?group=N" puts it in
    // group N, else `group` is used; the streaming flag has no effect. Null
    // for an empty name, a name without ".ogg", and a file that cannot be
    // opened or decoded (logged).
    static boost::shared_ptr<TSound> Get(str name, bool streaming, int group);
    static boost::shared_ptr<TSound> InternalGet(str key);
    static boost::shared_ptr<TSound> InternalNew(str key);

    TSound();
    ~TSound() override;

    static TAssetClassId ClassId();
    const char* GetTypeName() override;
    bool IsKindOf(TAssetClassId classId) override;

    str GetName() const;
    // Starts one playing copy; null on failure ("Play of uninitialized
    // sound", "TSound error: No Sound Manager").
    boost::shared_ptr<TSoundInstance> Play(bool loop);
    // Stops one instance of this sound; false for a null instance.
    bool KillInstance(boost::shared_ptr<TSoundInstance> instance);
    // Stops every instance; true when at least one was stopped.
    bool Kill();
    // Attaches a completion callback and/or a next sound chained behind the
    // instance's stream. With a callback and no next sound on an instance
    // that has already ended, the callback is called at the next poll of the
    // sound manager.
    void SetCompleteAction(boost::shared_ptr<TSoundInstance> instance, TSoundCallBack* callback,
                           boost::shared_ptr<TSound> next);

    const boost::shared_ptr<TSoundData>& GetData() const { return mData; }

private:
    boost::shared_ptr<TSoundData> mData;
};

#endif  // GK_CORE_AUDIO_SOUND_H
