// Decodes arbitrary bytes as Base64 into a block of exactly the promised
// size, and checks that encoding the input and decoding the text gives it
// back.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "core/base/base64.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const unsigned long room = Base64DecodeGetLength(size);
    std::unique_ptr<unsigned char[]> decoded(new unsigned char[room ? room : 1]);
    if (Base64Decode(decoded.get(), data, size) > room) __builtin_trap();

    const unsigned long textLength = Base64EncodeGetLength(size);
    std::unique_ptr<char[]> text(new char[textLength ? textLength : 1]);
    if (Base64Encode(text.get(), data, size) != textLength) __builtin_trap();
    std::unique_ptr<unsigned char[]> back(new unsigned char[Base64DecodeGetLength(textLength) + 1]);
    if (Base64Decode(back.get(), text.get(), textLength) != size) __builtin_trap();
    if (size != 0 && std::memcmp(back.get(), data, size) != 0) __builtin_trap();
    return 0;
}
