/*
 * Encodes PNG and JPEG images in memory and returns their bytes as strings. MakeRgbaPng and
 * MakeSolidPng fill a PngSpec and hand it to MakePng, which makes the libpng calls; MakeSolidJpeg
 * goes through MakeJpeg in the same way. In both encoders the header settings must be complete
 * before the first row is written, and the output is whole only after the finishing call.
 */
#include "gklib/support/imagewriter.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>

#include <jpeglib.h>
#include <png.h>

namespace {

// libpng calls this for each piece of output; the io pointer is the string MakePng passed to
// png_set_write_fn.
void WriteToString(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// Given a null flush function, libpng would use its default, which treats the io pointer as a
// FILE.
void FlushNothing(png_structp) {}

// Samples per pixel. A palette pixel is a single index, hence 1 for type 3; type 6 takes the
// default of 4.
int Channels(int colourType) {
    switch (colourType) {
        case 0:
            return 1;
        case 2:
            return 3;
        case 3:
            return 1;
        case 4:
            return 2;
        default:
            return 4;
    }
}

}  // namespace

std::string MakePng(const PngSpec& spec) {
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here, so this has to be set before the calls below
    // that can fail. The error then becomes a C++ exception once the libpng structures are freed.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("cannot write the PNG fixture");
    }
    png_set_write_fn(png, &out, WriteToString, FlushNothing);
    png_set_IHDR(png, info, spec.width, spec.height, spec.bitDepth, spec.colourType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (spec.colourType == 3) {
        // Three bytes make one entry, so 6 bytes give 2 colours; an incomplete entry at the end is
        // dropped.
        std::vector<png_color> colours(spec.palette.size() / 3);
        for (size_t i = 0; i < colours.size(); ++i) {
            colours[i].red = spec.palette[3 * i];
            colours[i].green = spec.palette[3 * i + 1];
            colours[i].blue = spec.palette[3 * i + 2];
        }
        png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
        // The alpha list may be shorter than the palette; PNG treats the remaining entries as
        // opaque.
        if (!spec.paletteAlpha.empty()) {
            png_set_tRNS(png, info, spec.paletteAlpha.data(), static_cast<int>(spec.paletteAlpha.size()),
                         nullptr);
        }
    } else if (!spec.transparentKey.empty()) {
        png_color_16 key;
        std::memset(&key, 0, sizeof key);
        // A grey key reads one value, any other type reads three, so transparentKey must hold that
        // many.
        if (spec.colourType == 0) {
            key.gray = spec.transparentKey[0];
        } else {
            key.red = spec.transparentKey[0];
            key.green = spec.transparentKey[1];
            key.blue = spec.transparentKey[2];
        }
        png_set_tRNS(png, info, nullptr, 0, &key);
    }
    if (spec.gamma > 0) {
        png_set_gAMA(png, info, spec.gamma);
    }
    // Writes the chunks set on info so far; the palette, transparency and gamma have to be set
    // before this.
    png_write_info(png, info);
    // Bits per row rounded up to whole bytes: 10 palette pixels of 4 bits are 40 bits, (40 + 7) /
    // 8 = 5 bytes, and 3 grey pixels of 1 bit take 1 byte.
    const size_t rowBytes =
        (static_cast<size_t>(spec.width) * Channels(spec.colourType) * spec.bitDepth + 7) / 8;
    std::vector<uint8_t> samples = spec.samples;
    // Missing samples become zero and surplus ones are cut off, so each row pointer below stays
    // inside the buffer whatever the spec gave.
    samples.resize(rowBytes * spec.height);
    for (int y = 0; y < spec.height; ++y) {
        png_write_row(png, samples.data() + rowBytes * y);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::string MakeRgbaPng(int width, int height, const std::vector<uint32_t>& argb) {
    PngSpec spec;
    spec.width = width;
    spec.height = height;
    spec.colourType = 6;
    // PNG wants the bytes as R, G, B, A, so alpha moves from the top to the end: 0x80FF0010 is
    // stored as FF 00 10 80.
    for (uint32_t p : argb) {
        spec.samples.push_back(static_cast<uint8_t>(p >> 16));
        spec.samples.push_back(static_cast<uint8_t>(p >> 8));
        spec.samples.push_back(static_cast<uint8_t>(p));
        spec.samples.push_back(static_cast<uint8_t>(p >> 24));
    }
    return MakePng(spec);
}

std::string MakeSolidPng(int width, int height, uint32_t rgb) {
    PngSpec spec;
    spec.width = width;
    spec.height = height;
    spec.colourType = 2;
    // The top byte of rgb is ignored, as this colour type has no alpha.
    for (int i = 0; i < width * height; ++i) {
        spec.samples.push_back(static_cast<uint8_t>(rgb >> 16));
        spec.samples.push_back(static_cast<uint8_t>(rgb >> 8));
        spec.samples.push_back(static_cast<uint8_t>(rgb));
    }
    return MakePng(spec);
}

std::string MakeJpeg(int width, int height, const std::vector<uint32_t>& rgb, int quality, bool grey) {
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    // The error handler has to be in place before jpeg_create_compress, which may already report
    // through it.
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    // Starting from null and 0 makes libjpeg allocate the buffer itself and enlarge it as needed;
    // freeing it is left to the caller.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = grey ? 1 : 3;
    info.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults depend on in_color_space, so it is set first; quality comes after because the
    // defaults would overwrite it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    // Sized for RGB; a grey image uses only the first third.
    std::vector<unsigned char> row(static_cast<size_t>(width) * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // An empty pixel list draws black; otherwise it must hold width * height entries.
            const uint32_t p = rgb.empty() ? 0 : rgb[static_cast<size_t>(y) * width + x];
            if (grey) {
                row[x] = static_cast<unsigned char>(p >> 16);
            } else {
                row[3 * x] = static_cast<unsigned char>(p >> 16);
                row[3 * x + 1] = static_cast<unsigned char>(p >> 8);
                row[3 * x + 2] = static_cast<unsigned char>(p);
            }
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Buffer and size are final only after jpeg_finish_compress, since growing may move the block.
    // The bytes are copied before it is freed.
    std::string out(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return out;
}

std::string MakeSolidJpeg(int width, int height, uint32_t rgb) {
    return MakeJpeg(width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height, rgb));
}
