// TOggDecoder: an Ogg Vorbis decoder reading a file through the framework's
// files (gk_open and friends). It is the one place that talks to libvorbis;
// the sound code decodes only through it.
//
// Samples come out interleaved, 16-bit signed little-endian. Positions in
// sample frames (Pcm), in the file's bytes (Raw) or in seconds (Time)
// follow the decoder library's own rules; a seek the file refuses fails
// cleanly. Damaged files never crash it: a read then returns a negative
// count and the caller stops.
#ifndef GK_CORE_AUDIO_OGGDECODER_H
#define GK_CORE_AUDIO_OGGDECODER_H

#include <cstdint>
#include <memory>

class TOggDecoder {
public:
    enum EOpen {
        kOpened,
        kNotFound,  // no such file
        kNotVorbis  // the file is not an Ogg Vorbis stream (it is closed again)
    };

    TOggDecoder();
    // Closes the file.
    ~TOggDecoder();
    TOggDecoder(const TOggDecoder&) = delete;
    TOggDecoder& operator=(const TOggDecoder&) = delete;

    // Opens a virtual file name; an open decoder is closed first.
    EOpen Open(const char* name);
    void Close();
    bool IsOpen() const;

    // What the stream's header says; false (and nothing written) when the
    // decoder has no header to tell.
    bool GetFormat(long* rate, int* channels) const;
    // The stream's length in seconds as its last page claims (a negative
    // value when it cannot be told).
    double GetTotalSeconds() const;

    // Decodes up to `bytes` bytes into `out`: the number of bytes written,
    // 0 at the end of the stream, negative on damage.
    long Read(void* out, int bytes);

    // False when the position cannot be reached.
    bool SeekPcm(int64_t frame);
    bool SeekRaw(int64_t byte);
    bool SeekTime(double seconds);
    // The position in sample frames (negative when unknown).
    int64_t TellPcm() const;

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};

#endif  // GK_CORE_AUDIO_OGGDECODER_H
