// Decodes arbitrary bytes as a PNG picture: it either fails with no buffer
// or delivers a power-of-two square holding the picture.
#include <cstddef>
#include <cstdint>

#include "core/render/pngdecoder.h"

namespace {

volatile unsigned gSink;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    unsigned char* buffer = nullptr;
    int width = 0, height = 0, side = 0, hasAlpha = 0;
    if (EzPngDecodeMemory(data, size, &buffer, &width, &height, &side, &hasAlpha)) {
        if (!buffer || width < 1 || height < 1 || width > side || height > side || side > kMaxImageSide ||
            (side & (side - 1)) != 0 || (hasAlpha != 0 && hasAlpha != 1)) {
            __builtin_trap();
        }
        // Every byte of the buffer is there and initialised.
        unsigned sum = buffer[static_cast<size_t>(side) * side * 4 - 1];
        for (size_t i = 0; i < static_cast<size_t>(side) * side * 4; i += 4093) {
            sum += buffer[i];
        }
        gSink = sum;
    } else if (buffer) {
        __builtin_trap();
    }
    EzPngFreeImage(buffer);
    return 0;
}
