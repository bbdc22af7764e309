#include "core/audio/sound.h"

#include <vector>

#include "core/asset/assetmanager.h"
#include "core/audio/memspooler.h"
#include "core/audio/oggdecoder.h"
#include "core/audio/soundcallback.h"
#include "core/audio/sounddata.h"
#include "core/audio/soundinstance.h"
#include "core/audio/soundmanager.h"
#include "core/audio/soundstream.h"
#include "core/base/debug.h"
#include "core/platform/platform.h"

namespace {

// A stream over a sound's data, registered with the sound manager (which
// owns it from then on) and initialised for 16-bit samples.
TSoundStream* NewStream(TPlatform* platform, const boost::shared_ptr<TSoundData>& data, bool loop) {
    return new TSoundStream(platform, new TMemSpooler(data), loop, data->GetGroup(), data);
}

}  // namespace

TSound::TSound() : mData(new TSoundData) { mData->mOwner = this; }

TSound::~TSound() {
    // No completion callback is called for the instances stopped here.
    for (const boost::shared_ptr<TSoundInstance>& instance : mData->mInstances) {
        if (TSoundCallBack* callback = instance->mCallback) {
            callback->mInstances.erase(instance);
            instance->mCallback = nullptr;
        }
    }
    mData->mOwner = nullptr;
    Kill();
}

TAssetClassId TSound::ClassId() { return gkClassIdOf(&TSound::ClassId); }

const char* TSound::GetTypeName() { return "TSound"; }

bool TSound::IsKindOf(TAssetClassId classId) { return classId == ClassId() || TAsset::IsKindOf(classId); }

str TSound::GetName() const { return mData->mName; }

boost::shared_ptr<TSound> TSound::InternalGet(str key) {
    TAssetManager* assets = TAssetManager::GetInstance();
    if (!assets) return boost::shared_ptr<TSound>();
    boost::shared_ptr<TAsset> asset = assets->GetAsset(key);
    return gkAssetCast<TSound>(asset);
}

boost::shared_ptr<TSound> TSound::InternalNew(str key) {
    boost::shared_ptr<TSound> sound(new TSound);
    if (TAssetManager* assets = TAssetManager::GetInstance()) assets->AddAsset(key, sound);
    return sound;
}

boost::shared_ptr<TSound> TSound::Get(str name, bool /*streaming*/, int group) {
    if (name.length() == 0) return boost::shared_ptr<TSound>();
    unsigned int query = name.find('?');
    if (query != str::kNotFound) {
        unsigned int option = name.find(str("group="), 0, query);
        if (option != str::kNotFound) group = name.substr(option + 6).to_int();
        name = name.substr(0, static_cast<int>(query));
    }
    str key = str::getFormatted("%s;%d;%d", name.c_str(), 1, group);
    if (boost::shared_ptr<TSound> sound = InternalGet(key)) return sound;

    boost::shared_ptr<TSound> sound = InternalNew(key);
    sound->mData->mName = name;
    sound->mData->mGroup = group;
    if (name.find(str(".ogg"), str::kIgnoreCase, 0) == str::kNotFound) return boost::shared_ptr<TSound>();
    if (!sound->mData->Load(name)) return boost::shared_ptr<TSound>();
    return sound;
}

boost::shared_ptr<TSoundInstance> TSound::Play(bool loop) {
    if (!mData->mBlock) {
        WriteDbg("Play of uninitialized sound");
        return boost::shared_ptr<TSoundInstance>();
    }
    TPlatform* platform = TPlatform::GetInstance();
    TSoundManager* manager = TSoundManager::GetInstance();
    if (!manager) {
        WriteDbg("TSound error: No Sound Manager");
        return boost::shared_ptr<TSoundInstance>();
    }
    if (mData->mDecoder) mData->mDecoder->SeekRaw(0);
    boost::shared_ptr<TSound> self = boost::static_pointer_cast<TSound>(shared_from_this());

    TSoundStream* stream = NewStream(platform, mData, loop);
    boost::shared_ptr<TSoundInstance> instance(new TSoundInstance);
    instance->mStream = stream;
    instance->mSound = self;
    mData->mInstances.insert(instance);
    if (!stream->Init(mData->mSampleRate, mData->mChannels, 16, 2.0f)) {
        // Nothing was started: the stream and the instance go again.
        mData->mInstances.erase(instance);
        instance->mStream = nullptr;
        stream->Kill(false);
        return boost::shared_ptr<TSoundInstance>();
    }
    stream->Play(true);
    stream->SetInstance(instance);
    return instance;
}

bool TSound::KillInstance(boost::shared_ptr<TSoundInstance> instance) {
    if (!instance) return false;
    mData->mInstances.erase(instance);
    TSoundStream* stream = instance->mStream;
    if (!stream) return true;
    // Only a stream that still plays this sound (not a sound chained behind
    // it) is stopped here.
    if (stream->GetNotify().get() == mData.get()) stream->Kill(false);
    return true;
}

bool TSound::Kill() {
    // Each call removes the current instance from the set and may run
    // callbacks that change it, so the set is walked from a copy.
    std::vector<boost::shared_ptr<TSoundInstance>> instances(mData->mInstances.begin(),
                                                             mData->mInstances.end());
    bool any = false;
    for (const boost::shared_ptr<TSoundInstance>& instance : instances) {
        if (mData->mInstances.count(instance) && KillInstance(instance)) any = true;
    }
    return any;
}

void TSound::SetCompleteAction(boost::shared_ptr<TSoundInstance> instance, TSoundCallBack* callback,
                               boost::shared_ptr<TSound> next) {
    if (!instance) return;
    TPlatform* platform = TPlatform::GetInstance();
    TSoundManager* manager = TSoundManager::GetInstance();

    // An instance is in the set of its current callback only; a callback
    // that is replaced no longer refers to it (its destruction would
    // otherwise detach the new one). A call that changes nothing leaves the
    // instance in its callback's set, so that callback's destruction still
    // detaches it.
    auto leavePrevious = [&instance, callback]() {
        TSoundCallBack* previous = instance->mCallback;
        if (previous && previous != callback) previous->mInstances.erase(instance);
    };

    if (!next) {
        leavePrevious();
        if (!callback) {
            instance->mCallback = nullptr;
            instance->mNextSound.reset();
            return;
        }
        instance->mSound = boost::static_pointer_cast<TSound>(shared_from_this());
        instance->mCallback = callback;
        instance->mNextSound.reset();
        callback->mInstances.insert(instance);
        if (!instance->mStream && manager) {
            // The instance has already ended: a stream that is never started
            // carries the end to the next poll, which calls the callback and
            // drops the stream.
            TSoundStream* late = NewStream(platform, mData, false);
            late->SetInstance(instance);
            late->Kill(true);
        }
        return;
    }

    TSoundStream* current = instance->mStream;
    if (!current || !manager) return;
    leavePrevious();
    // A chained stream that this call replaces would wait forever: it goes,
    // silently (it reports no end for the instance).
    if (boost::shared_ptr<TSoundStream> replaced = current->GetNext()) replaced->Discard();
    TSoundStream* chained = NewStream(platform, next->mData, false);
    chained->Init(next->mData->mSampleRate, next->mData->mChannels, 16, 2.0f);
    current->SetNextSoundInfo(chained);
    chained->SetInstance(instance);
    if (callback) callback->mInstances.insert(instance);
    instance->mCallback = callback;
    instance->mNextSound = next;
}
