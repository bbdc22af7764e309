#include "core/audio/sounddata.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include <vorbis/vorbisfile.h>

#include "core/audio/sound.h"
#include "core/audio/soundcallback.h"
#include "core/audio/soundinstance.h"
#include "core/audio/soundmanager.h"
#include "core/audio/soundstream.h"
#include "core/base/debug.h"
#include "core/files/file.h"

// The decoder reads through the framework's files: these are the callbacks
// handed to ov_open_callbacks, with the gk_open handle as the data source.
namespace {

size_t gk_read_func(void* buffer, size_t size, size_t count, void* source) {
    TFile* file = static_cast<TFile*>(source);
    if (size == 0 || count == 0) return 0;
    unsigned long wanted = static_cast<unsigned long>(size * count);
    unsigned long got = gk_read(file, buffer, wanted);
    size_t items = got / size;
    // A read that ends inside an item gives that item back, so the next read
    // starts at an item boundary.
    unsigned long partial = got % size;
    if (partial) gk_seek(file, -static_cast<long>(partial), kSeekCurrent);
    return items;
}

int gk_seek_func(void* source, ogg_int64_t offset, int whence) {
    TFile* file = static_cast<TFile*>(source);
    eFileSeek origin = whence == SEEK_SET ? kSeekStart : whence == SEEK_END ? kSeekEnd : kSeekCurrent;
    // A seek the file refuses is reported, so the decoder does not read from
    // the wrong place believing it moved.
    return gk_seek(file, static_cast<long>(offset), origin) < 0 ? -1 : 0;
}

int gk_close_func(void* source) {
    gk_close(static_cast<TFile*>(source));
    return 0;
}

long gk_tell_func(void* source) { return gk_tell(static_cast<TFile*>(source)); }

const ov_callbacks kFileCallbacks = {gk_read_func, gk_seek_func, gk_close_func, gk_tell_func};

// Decoding stops at a block this large; below it the block grows as samples
// come, so a header that claims a huge length costs no memory by itself.
const int kGrowStep = 1 << 20;

}  // namespace

TSoundData::TSoundData() {}

TSoundData::~TSoundData() {
    std::free(mBlock);
    if (mDecoder) {
        ov_clear(mDecoder);
        delete mDecoder;
    }
    // The instances still in the set are released with it.
}

bool TSoundData::Load(const str& name) {
    TFile* file = gk_open(name.c_str(), kFileRead);
    if (!file) {
        WriteDbg("OGG file not found: %s", name.c_str());
        return false;
    }
    OggVorbis_File* decoder = new OggVorbis_File;
    std::memset(decoder, 0, sizeof(*decoder));
    if (ov_open_callbacks(file, decoder, nullptr, 0, kFileCallbacks) < 0) {
        WriteDbg("OGG file could not be opened");
        delete decoder;
        gk_close(file);
        return false;
    }
    mDecoder = decoder;  // from here on ov_clear closes the file

    vorbis_info* info = ov_info(decoder, -1);
    double duration = ov_time_total(decoder, -1);
    bool usable =
        info && info->rate > 0 && info->rate <= 1000000 && info->channels > 0 && info->channels <= 255;
    double bytes = 0.0;
    if (usable) {
        mSampleRate = static_cast<int>(info->rate);
        mChannels = info->channels;
        mDuration = duration;
        bytes = (duration + static_cast<double>(0.1f)) * mChannels * mSampleRate * 2.0;
        // Not a number, or more than a block may hold: the header lies.
        if (!(bytes <= static_cast<double>(kMaxDecodedBytes))) usable = false;
    }
    if (!usable) {
        WriteDbg("OGG file could not be opened");
        ov_clear(decoder);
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
        ov_clear(decoder);
        delete decoder;
        mDecoder = nullptr;
        return false;
    }
    int position = 0;
    int section = 0;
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
        long got = ov_read(decoder, reinterpret_cast<char*>(block + position), capacity - position, 0, 2, 1,
                           &section);
        // 0 is the end of the stream; a negative count is damage (a hole or
        // a bad packet): the samples before it are kept and decoding ends.
        if (got <= 0 || got > capacity - position) break;
        position += static_cast<int>(got);
    }
    mBlock = block;
    mDecodedSize = position;

    ov_clear(decoder);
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
