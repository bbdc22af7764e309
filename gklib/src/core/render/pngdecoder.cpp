// The PNG decoder behind EzPngLoadImage, over libpng 1.6.
#include "core/render/pngdecoder.h"

#include <csetjmp>
#include <cstdlib>
#include <cstring>

#include <png.h>

#include "core/files/file.h"
#include "core/render/texturedata.h"

namespace {

// Where the bytes come from: a framework file or a block of memory.
struct TPngSource {
    // When null, Read takes its bytes from data instead.
    TFile* file = nullptr;
    const unsigned char* data = nullptr;
    size_t length = 0;
    size_t position = 0;

    // May return fewer bytes than asked at the end of the input; callers must compare the count.
    // In memory, position never passes length, so the subtraction cannot wrap.
    size_t Read(void* out, size_t count) {
        if (file) {
            return gk_read(file, out, count);
        }
        const size_t left = length - position;
        const size_t n = count < left ? count : left;
        std::memcpy(out, data + position, n);
        position += n;
        return n;
    }
};

// libpng has no notion of a short read here: the callback delivers all the bytes or raises an
// error.
void ReadData(png_structp png, png_bytep data, png_size_t length) {
    TPngSource* source = static_cast<TPngSource*>(png_get_io_ptr(png));
    if (source->Read(data, length) < length) {
        png_error(png, "Read Error");
    }
}

// Must not return to libpng. The message is dropped, and the jump lands in Decode's cleanup
// branch.
void ErrorExit(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// Warnings are dropped and decoding goes on, unlike in the JPEG reader, where they fail the load.
void Warning(png_structp, png_const_charp) {}

// Decodes from a source whose first 8 bytes have been checked. Every
// failure frees what was allocated and leaves *buffer null.
bool Decode(TPngSource* source, unsigned char** buffer, int* width, int* height, int* size, int* hasAlpha) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, ErrorExit, Warning);
    if (!png) {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        // No jump target is set yet, so this failure cleans up by hand.
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    // Volatile: it changes between setjmp and a possible longjmp.
    unsigned char* volatile image = nullptr;
    png_bytep* volatile rows = nullptr;
    // Later libpng errors land here, including those raised through png_error below. Both pointers
    // start null, so freeing them is harmless before they are allocated.
    if (setjmp(png_jmpbuf(png))) {
        std::free(rows);
        std::free(image);
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, source, ReadData);
    // DecodeChecked has already consumed the signature, so libpng must not look for it again.
    png_set_sig_bytes(png, 8);
    // libpng refuses larger pictures while reading the header.
    png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
    png_read_info(png, info);

    png_uint_32 w = 0, h = 0;
    int bitDepth = 0, colourType = 0;
    png_get_IHDR(png, info, &w, &h, &bitDepth, &colourType, nullptr, nullptr, nullptr);
    if (w == 0 || h == 0 || w > static_cast<png_uint_32>(kMaxImageSide) ||
        h > static_cast<png_uint_32>(kMaxImageSide)) {
        png_error(png, "bad size");
    }
    // From here to png_read_update_info, transformations are requested so that every colour type
    // ends as four bytes a pixel: blue, green, red, alpha.
    if (bitDepth == 16) {
        png_set_strip_16(png);
    }
    // Expansion turns palette indices into RGB, grey of fewer than 8 bits into 8 bits, and tRNS
    // transparency into an alpha channel.
    if (colourType == PNG_COLOR_TYPE_PALETTE) {
        png_set_expand(png);
    }
    if (bitDepth < 8) {
        png_set_expand(png);
    }
    if (png_get_valid(png, info, PNG_INFO_tRNS)) {
        png_set_expand(png);
    }
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_gray_to_rgb(png);
    }
    // Taken from the file's own colour type; only palette pictures have it decided again below.
    int alpha = (colourType & PNG_COLOR_MASK_ALPHA) ? 1 : 0;
    // Adds an opaque fourth byte to pixels that have no alpha channel; existing alpha is kept.
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(png);
    double fileGamma = 0.0;
    // Pictures without a gAMA chunk keep their values. A file gamma of 0.45455 times 2.2 is about
    // 1, which leaves the picture practically unchanged.
    if (png_get_gAMA(png, info, &fileGamma)) {
        png_set_gamma(png, 2.2, fileGamma);
    }
    // Must follow all the requests above and precede the queries below, which then describe the
    // transformed rows.
    png_read_update_info(png, info);
    const int sourceType = colourType;
    png_get_IHDR(png, info, &w, &h, &bitDepth, &colourType, nullptr, nullptr, nullptr);
    // Rows are written straight into the picture buffer, so their size must match: 300 pixels need
    // 1200 bytes.
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(w) * 4) {
        png_error(png, "unexpected row size");
    }
    // The palette decision is taken on the transformed colour type.
    if (sourceType == PNG_COLOR_TYPE_PALETTE) {
        alpha = (colourType & PNG_COLOR_MASK_ALPHA) ? 1 : 0;
    }
    const unsigned int p = gkNextPowerOfTwo(w > h ? w : h);
    image = static_cast<unsigned char*>(std::calloc(static_cast<size_t>(p) * p, 4));
    rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * h));
    if (!image || !rows) {
        png_error(png, "Visual PNG: out of memory");
    }
    // With w = 300 and p = 512, row 1 starts at byte 2048; libpng writes 1200 bytes of each row
    // and the rest stays zero.
    for (png_uint_32 i = 0; i < h; ++i) {
        rows[i] = image + static_cast<size_t>(i) * p * 4;
    }
    // Takes all the row pointers at once, which lets libpng handle interlaced pictures itself.
    png_read_image(png, rows);
    // Reads the chunks after the pixels before the buffer is handed over, so a file cut off there
    // fails as well.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    std::free(rows);

    *buffer = image;
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    *size = static_cast<int>(p);
    if (hasAlpha) {
        *hasAlpha = alpha;
    }
    return true;
}

// Rejects input that is shorter than 8 bytes or lacks the PNG signature before any libpng
// structure is made.
bool DecodeChecked(TPngSource* source, unsigned char** buffer, int* width, int* height, int* size,
                   int* hasAlpha) {
    *buffer = nullptr;
    unsigned char signature[8];
    if (source->Read(signature, 8) != 8 || png_sig_cmp(signature, 0, 8) != 0) {
        return false;
    }
    return Decode(source, buffer, width, height, size, hasAlpha);
}

}  // namespace

bool EzPngLoadImage(const char* name, unsigned char** buffer, int* width, int* height, int* size,
                    unsigned long* background, int* hasAlpha) {
    *buffer = nullptr;
    // The background is reported as 0 for every picture.
    if (background) {
        *background = 0;
    }
    TPngSource source;
    source.file = gk_open(name, kFileRead);
    if (!source.file) {
        return false;
    }
    const bool ok = DecodeChecked(&source, buffer, width, height, size, hasAlpha);
    // Runs after failures too, because error jumps end inside Decode.
    gk_close(source.file);
    return ok;
}

// Pairs with the calloc in Decode.
void EzPngFreeImage(unsigned char* buffer) { std::free(buffer); }

bool EzPngDecodeMemory(const void* data, size_t length, unsigned char** buffer, int* width, int* height,
                       int* size, int* hasAlpha) {
    // The file pointer stays null, which selects the memory block.
    TPngSource source;
    source.data = static_cast<const unsigned char*>(data);
    source.length = length;
    return DecodeChecked(&source, buffer, width, height, size, hasAlpha);
}
