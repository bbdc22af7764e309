// The PNG reader (libpng 1.6): pictures in the layout and within the limits
// of imagedecoder.h. A damaged or truncated file fails without a message.
#ifndef GK_CORE_RENDER_PNGDECODER_H
#define GK_CORE_RENDER_PNGDECODER_H

#include <cstddef>

#include "core/render/imagedecoder.h"

// hasAlpha (may be null) receives 1 when the picture carries alpha: an
// alpha channel, or a palette with transparency. Grey and RGB pictures with
// a tRNS chunk report 0 although their decoded alpha holds the
// transparency. background receives nothing of use.
bool EzPngLoadImage(const char* name, unsigned char** buffer, int* width, int* height, int* size,
                    unsigned long* background, int* hasAlpha);
void EzPngFreeImage(unsigned char* buffer);

// The same reader over bytes in memory (fuzzing, tests).
bool EzPngDecodeMemory(const void* data, size_t length, unsigned char** buffer, int* width, int* height,
                       int* size, int* hasAlpha);

#endif  // GK_CORE_RENDER_PNGDECODER_H
