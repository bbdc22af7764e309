// The JPEG reader (libjpeg): pictures in the layout and within the limits
// of imagedecoder.h. JPEG pictures never carry alpha (every alpha byte is
// 255). A damaged or truncated file fails with one WriteDbg line.
#ifndef GK_CORE_RENDER_JPEGDECODER_H
#define GK_CORE_RENDER_JPEGDECODER_H

#include <cstddef>

#include "core/render/imagedecoder.h"

bool EzJpegLoadImage(const char* name, unsigned char** buffer, int* width, int* height, int* size);
void EzJpegFreeImage(unsigned char* buffer);

// The same reader over bytes in memory (fuzzing, tests); name is used in
// messages only.
bool EzJpegDecodeMemory(const char* name, const void* data, size_t length, unsigned char** buffer, int* width,
                        int* height, int* size);

#endif  // GK_CORE_RENDER_JPEGDECODER_H
