// Decodes arbitrary bytes as a JPEG picture: it either fails (with one
// WriteDbg line, swallowed here) or delivers an opaque power-of-two square.
#include <cstddef>
#include <cstdint>

#include "core/base/debug.h"
#include "core/render/jpegdecoder.h"

namespace {

void Swallow(void*, const char*) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetDbgSink(Swallow, nullptr);
    unsigned char* buffer = nullptr;
    int width = 0, height = 0, side = 0;
    if (EzJpegDecodeMemory("fuzz.jpg", data, size, &buffer, &width, &height, &side)) {
        if (!buffer || width < 1 || height < 1 || width > side || height > side || side > kMaxImageSide ||
            (side & (side - 1)) != 0) {
            __builtin_trap();
        }
        for (int y = 0; y < height; ++y) {
            if (buffer[(static_cast<size_t>(y) * side + width - 1) * 4 + 3] != 255) {
                __builtin_trap();
            }
        }
    } else if (buffer) {
        __builtin_trap();
    }
    EzJpegFreeImage(buffer);
    return 0;
}
