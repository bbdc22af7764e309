#include "core/audio/sounddata.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "core/audio/oggdecoder.h"
#include "core/audio/sound.h"
#include "core/audio/soundcallback.h"
#include "core/audio/soundinstance.h"
#include "core/audio/soundmanager.h"
#include "core/audio/soundstream.h"
#include "core/base/debug.h"

namespace {

// Decoding stops at a block this large; below it the block grows as samples
// come, so a header that claims a huge length costs no memory by itself.
const int kGrowStep = 1 << 20;

}  // namespace

TSoundData::TSoundData() {}

TSoundData::~TSoundData() {
    std::free(mBlock);
    delete mDecoder;
    // The instances still in the set are released with it.
}

bool TSoundData::Load(const str& name) {
    TOggDecoder* decoder = new TOggDecoder;
    const TOggDecoder::EOpen opened = decoder->Open(name.c_str());
    if (opened != TOggDecoder::kOpened) {
        if (opened == TOggDecoder::kNotFound) {
            WriteDbg("OGG file not found: %s", name.c_str());
        } else {
            WriteDbg("OGG file could not be opened");
        }
        delete decoder;
        return false;
    }
    mDecoder = decoder;

    long rate = 0;
    int channels = 0;
    const bool hasFormat = decoder->GetFormat(&rate, &channels);
    double duration = decoder->GetTotalSeconds();
    bool usable = hasFormat && rate > 0 && rate <= 1000000 && channels > 0 && channels <= 255;
    double bytes = 0.0;
    if (usable) {
        mSampleRate = static_cast<int>(rate);
        mChannels = channels;
        mDuration = duration;
        bytes = (duration + static_cast<double>(0.1f)) * mChannels * mSampleRate * 2.0;
        // Not a number, or more than a block may hold: the header lies.
        if (!(bytes <= static_cast<double>(kMaxDecodedBytes))) usable = false;
    }
    if (!usable) {
        WriteDbg("OGG file could not be opened");
        delete decoder;
        mDecoder = nullptr;
        mSampleRate = mChannels = 0;
        mDuration = 0.0;
        return false;
    }
    mBufferSize = bytes > 0.0 ? static_cast<int>(bytes) : 0;

    // The block is 4 bytes longer than the samples it holds and zero-filled
    // behind them. It grows in steps up to the buffer size, so memory follows
    // what the file really holds.
    int capacity = mBufferSize < kGrowStep ? mBufferSize : kGrowStep;
    unsigned char* block = static_cast<unsigned char*>(std::calloc(static_cast<size_t>(capacity) + 4, 1));
    if (!block) {
        WriteDbg("OGG file could not be opened");
        delete decoder;
        mDecoder = nullptr;
        return false;
    }
    int position = 0;
    while (position < mBufferSize) {
        if (position == capacity) {
            int grown = capacity > mBufferSize - kGrowStep ? mBufferSize : capacity + kGrowStep;
            unsigned char* bigger =
                static_cast<unsigned char*>(std::realloc(block, static_cast<size_t>(grown) + 4));
            if (!bigger) break;
            std::memset(bigger + capacity, 0, static_cast<size_t>(grown - capacity) + 4);
            block = bigger;
            capacity = grown;
        }
        long got = decoder->Read(block + position, capacity - position);
        // 0 is the end of the stream; a negative count is damage (a hole or
        // a bad packet): the samples before it are kept and decoding ends.
        if (got <= 0 || got > capacity - position) break;
        position += static_cast<int>(got);
    }
    mBlock = block;
    mDecodedSize = position;

    delete decoder;
    mDecoder = nullptr;
    return true;
}

void TSoundData::StreamFinished(TSoundStream* stream) {
    boost::shared_ptr<TSound> owner;
    if (mOwner) owner = boost::static_pointer_cast<TSound>(mOwner->weak_from_this().lock());
    TSoundManager* manager = TSoundManager::GetInstance();
    bool shuttingDown = !manager || manager->IsShuttingDown();

    boost::shared_ptr<TSoundInstance> instance =
        stream ? stream->GetInstance() : boost::shared_ptr<TSoundInstance>();
    if (!instance) return;
    boost::shared_ptr<TSound> next = instance->mNextSound.lock();
    instance->mNextSound.reset();
    if (TSoundCallBack* callback = instance->mCallback) {
        // The callback is detached before it runs: it is called once for this
        // end, and may attach itself (or another) again from inside.
        instance->mCallback = nullptr;
        callback->mInstances.erase(instance);
        if (!shuttingDown) callback->OnComplete(instance, next);
    }
    // The instance leaves the set even when a next sound was still pending:
    // the stream that ended took its chained stream with it (see
    // TSoundStream), so nothing would ever take the instance out again.
    mInstances.erase(instance);
}
