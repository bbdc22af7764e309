// Fuzzes the Ogg Vorbis reader: the bytes are opened as a sound file through
// the framework's files and decoded whole; the decoded block must stay
// within what was allocated for it.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/audio/sounddata.h"
#include "core/base/debug.h"
#include "core/files/file.h"

namespace {

void Quiet(void*, const char*) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetDbgSink(&Quiet, nullptr);
    std::vector<unsigned char> bytes(data, data + size);
    TFile::AddMemoryFile("fuzz.ogg", bytes.empty() ? nullptr : bytes.data(), static_cast<unsigned int>(size));
    if (!bytes.empty()) {
        TSoundData sound;
        if (sound.Load("fuzz.ogg")) {
            if (sound.GetDecodedSize() < 0 || sound.GetDecodedSize() > sound.GetBufferSize() ||
                !sound.GetBlock())
                __builtin_trap();
            volatile unsigned char sink = 0;
            // The whole block and its zeroed tail are readable.
            for (int i = 0; i < sound.GetDecodedSize() + 4; i += 97)
                sink = static_cast<unsigned char>(sink + sound.GetBlock()[i]);
            (void)sink;
        }
        TFile::AddMemoryFile("fuzz.ogg", nullptr, 0);
    }
    return 0;
}
