// Image decoding: what the PNG reader (pngdecoder.h, over libpng) and the
// JPEG reader (jpegdecoder.h, over libjpeg) share. Both read pictures
// through the framework's files into the layout a texture surface takes as
// it is.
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

// The largest picture side the decoders accept (the buffer is P x P x 4
// bytes: 64 MiB at this size).
const int kMaxImageSide = 4096;

#endif  // GK_CORE_RENDER_IMAGEDECODER_H
