// Image decoding: PNG (libpng) and JPEG (libjpeg) pictures read through the
// framework's files into the layout a texture surface takes as it is.
//
// For a picture of w x h pixels the result is a square buffer of P x P
// pixels, P the smallest power of two not below max(w, h) (1 for a 1 x 1
// picture), rows P * 4 bytes apart, the picture in rows 0..h-1 and columns
// 0..w-1 (top row first), each pixel the bytes blue, green, red, alpha. The
// rest of the buffer is transparent black. The caller releases the buffer
// with the decoder's own free function.
//
// Damaged or truncated files fail cleanly: PNG without a message, JPEG with
// one WriteDbg line. Sides above kMaxImageSide are refused before anything
// is allocated.
#ifndef GK_CORE_RENDER_IMAGEDECODER_H
#define GK_CORE_RENDER_IMAGEDECODER_H

#include <cstddef>

// The largest picture side the decoders accept (the buffer is P x P x 4
// bytes: 64 MiB at this size).
const int kMaxImageSide = 4096;

// hasAlpha (may be null) receives 1 when the picture carries alpha: an
// alpha channel, or a palette with transparency. Grey and RGB pictures with
// a tRNS chunk report 0 although their decoded alpha holds the
// transparency. background receives nothing of use.
bool EzPngLoadImage(const char* name, unsigned char** buffer, int* width, int* height, int* size,
                    unsigned long* background, int* hasAlpha);
void EzPngFreeImage(unsigned char* buffer);

// JPEG pictures never carry alpha (every alpha byte is 255).
bool EzJpegLoadImage(const char* name, unsigned char** buffer, int* width, int* height, int* size);
void EzJpegFreeImage(unsigned char* buffer);

// The same decoders over bytes in memory (fuzzing, tests); name is used in
// messages only.
bool EzPngDecodeMemory(const void* data, size_t length, unsigned char** buffer, int* width, int* height,
                       int* size, int* hasAlpha);
bool EzJpegDecodeMemory(const char* name, const void* data, size_t length, unsigned char** buffer, int* width,
                        int* height, int* size);

#endif  // GK_CORE_RENDER_IMAGEDECODER_H
