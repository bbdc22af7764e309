/*
 * Turns the character picture into a PNG file in memory with libpng. Each character becomes a
 * palette index, libpng passes the encoded bytes to a callback that collects them in a vector, and
 * the accessor keeps that vector for later calls.
 */
#include "core/platform/defaultcursor.h"

#include <png.h>

#include <cstring>
#include <vector>

const char* const kDefaultCursorName = "__systemcursor__.png";

namespace {

// One character a pixel: '.' background, 'o' outline, 'w' body, 'b' shading.
// clang-format off
const char* const kPicture[32] = {
    "ooo.............................",
    "owoo............................",
    "owboo...........................",
    "owwboo..........................",
    "owwwboo.........................",
    "owwwwboo........................",
    "owwwwwboo.......................",
    "owwwwwwboo......................",
    "owwwwwwwboo.....................",
    "owwwwwwwwboo....................",
    "owwwwwwwwwboo...................",
    "owwwwwwwwwwboo..................",
    "owwwwwwwwwwwboo.................",
    "owwwwwwwwwwwwboo................",
    "owwwwwwwwbbbbbbo................",
    "owwwwwwwbooooooo................",
    "owwwwbwwwbo.....................",
    "owwwbowwwboo....................",
    "owwbooowwwbo....................",
    "owboo.owwwboo...................",
    "owoo..oowwwbo...................",
    "ooo....owwwbo...................",
    ".......oowwbo...................",
    "........owboo...................",
    "........oooo....................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
};
// clang-format on

// Palette entries, in the order of kKeys.
const char kKeys[] = ".owb";
// A pixel stores a position in kKeys, so both lists must keep the same order: 'w' is at 2 and
// selects white.
const png_color kPalette[] = {
    {0xFF, 0x00, 0xFF},  // background, made transparent by the display
    {0x10, 0x18, 0x60},  // outline: dark blue
    {0xFF, 0xFF, 0xFF},  // body: white
    {0x48, 0x70, 0xD0},  // shading: blue
};

// libpng delivers the file in many pieces; the io pointer is the output vector set in Encode.
void Append(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Given explicitly because with a null flush function libpng may use its default, which treats the
// io pointer as a FILE.
void NoFlush(png_structp) {}

std::vector<unsigned char> Encode() {
    std::vector<unsigned char> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return out;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return out;
    }
    std::vector<png_byte> pixels(32 * 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const char* key = std::strchr(kKeys, kPicture[y][x]);
            // The row "owboo..." becomes 1, 2, 3, 1, 1, 0 and so on; a character not in kKeys
            // counts as background.
            pixels[y * 32 + x] = static_cast<png_byte>(key ? key - kKeys : 0);
        }
    }
    // libpng keeps these row pointers without copying the pixels, so both vectors must live until
    // the image is written.
    std::vector<png_bytep> rows(32);
    for (int y = 0; y < 32; ++y) rows[y] = &pixels[y * 32];
    // A libpng error jumps back to here. The vectors are built above this point, so the jump skips
    // no destructor of theirs, and the partial output is dropped to report failure as an empty
    // file.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        out.clear();
        return out;
    }
    png_set_write_fn(png, &out, &Append, &NoFlush);
    // At 8 bits a pixel each row is exactly 32 bytes, which matches the row pointers.
    png_set_IHDR(png, info, 32, 32, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, kPalette, static_cast<int>(sizeof kPalette / sizeof kPalette[0]));
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace

const unsigned char* gkDefaultCursorPng(std::size_t* size) {
    // Encoded once and never changed afterwards, so the returned pointer stays valid; a failed
    // encoding is kept too and not tried again.
    static const std::vector<unsigned char> file = Encode();
    *size = file.size();
    return file.empty() ? nullptr : file.data();
}
