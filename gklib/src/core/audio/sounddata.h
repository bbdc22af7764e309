#ifndef GK_CORE_AUDIO_SOUNDDATA_H
#define GK_CORE_AUDIO_SOUNDDATA_H

#include <set>

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include "core/audio/audiooutput.h"
#include "core/audio/streamnotify.h"
#include "core/base/str.h"

class TOggDecoder;
class TSound;
class TSoundInstance;

// TSoundData: one Ogg Vorbis file decoded completely into interleaved 16-bit
// signed little-endian samples, and, as the notify of every stream that
// plays it, the place where the end of a stream completes its instance.
// It keeps alive every instance of its sound that is playing.
class TSoundData : public TStreamNotify {
public:
    TSoundData();
    ~TSoundData() override;
    TSoundData(const TSoundData&) = delete;
    TSoundData& operator=(const TSoundData&) = delete;

    // Opens the file and decodes it whole. On failure logs one line ("OGG
    // file not found: %s" or "OGG file could not be opened"), keeps no block
    // and returns false.
    bool Load(const str& name);

    // Completion of a stream of this sound (see TSoundInstance for the
    // contract of the callback).
    void StreamFinished(TSoundStream* stream) override;

    const unsigned char* GetBlock() const { return mBlock; }
    int GetDecodedSize() const { return mDecodedSize; }
    int GetBufferSize() const { return mBufferSize; }
    int GetSampleRate() const { return mSampleRate; }
    int GetChannels() const { return mChannels; }
    double GetDuration() const { return mDuration; }
    int GetGroup() const { return mGroup; }
    const str& GetName() const { return mName; }
    TOggDecoder* GetDecoder() const { return mDecoder; }
    size_t GetInstanceCount() const { return mInstances.size(); }

    // The output device's copy of the block, made by a stream that plays it
    // and shared by every stream that plays it at the same time; it goes
    // with the last of them (the block stays here).
    boost::weak_ptr<TAudioOutput::Buffer>& DeviceBuffer() { return mDeviceBuffer; }

    // Loads beyond this many decoded bytes are refused: a damaged header can
    // claim any length, and the block is held in memory whole.
    static const int kMaxDecodedBytes = 256 * 1024 * 1024;

private:
    friend class TSound;

    std::set<boost::shared_ptr<TSoundInstance>> mInstances;
    int mGroup = 0;
    unsigned char* mBlock = nullptr;
    int mSampleRate = 0;
    int mChannels = 0;
    double mDuration = 0.0;
    int mBufferSize = 0;
    int mDecodedSize = 0;
    TOggDecoder* mDecoder = nullptr;
    str mName;
    TSound* mOwner = nullptr;
    boost::weak_ptr<TAudioOutput::Buffer> mDeviceBuffer;
};

#endif  // GK_CORE_AUDIO_SOUNDDATA_H
