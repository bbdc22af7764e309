#include "core/audio/oggdecoder.h"

#include <cstring>

#include <vorbis/vorbisfile.h>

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

}  // namespace

struct TOggDecoder::Impl {
    OggVorbis_File file;
    bool open = false;

    Impl() { std::memset(&file, 0, sizeof file); }
};

TOggDecoder::TOggDecoder() : mImpl(new Impl) {}

TOggDecoder::~TOggDecoder() { Close(); }

TOggDecoder::EOpen TOggDecoder::Open(const char* name) {
    Close();
    TFile* file = gk_open(name, kFileRead);
    if (!file) return kNotFound;
    std::memset(&mImpl->file, 0, sizeof mImpl->file);
    if (ov_open_callbacks(file, &mImpl->file, nullptr, 0, kFileCallbacks) < 0) {
        // On failure the decoder leaves the file to its caller.
        gk_close(file);
        return kNotVorbis;
    }
    // From here on ov_clear closes the file.
    mImpl->open = true;
    return kOpened;
}

void TOggDecoder::Close() {
    if (!mImpl->open) return;
    ov_clear(&mImpl->file);
    mImpl->open = false;
}

bool TOggDecoder::IsOpen() const { return mImpl->open; }

bool TOggDecoder::GetFormat(long* rate, int* channels) const {
    if (!mImpl->open) return false;
    vorbis_info* info = ov_info(&mImpl->file, -1);
    if (!info) return false;
    *rate = info->rate;
    *channels = info->channels;
    return true;
}

double TOggDecoder::GetTotalSeconds() const { return mImpl->open ? ov_time_total(&mImpl->file, -1) : -1.0; }

long TOggDecoder::Read(void* out, int bytes) {
    if (!mImpl->open) return -1;
    int section = 0;
    // Little-endian, 16-bit words, signed.
    return ov_read(&mImpl->file, static_cast<char*>(out), bytes, 0, 2, 1, &section);
}

bool TOggDecoder::SeekPcm(int64_t frame) { return mImpl->open && ov_pcm_seek(&mImpl->file, frame) == 0; }

bool TOggDecoder::SeekRaw(int64_t byte) { return mImpl->open && ov_raw_seek(&mImpl->file, byte) == 0; }

bool TOggDecoder::SeekTime(double seconds) { return mImpl->open && ov_time_seek(&mImpl->file, seconds) == 0; }

int64_t TOggDecoder::TellPcm() const { return mImpl->open ? ov_pcm_tell(&mImpl->file) : -1; }
