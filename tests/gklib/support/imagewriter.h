// Test fixtures: PNG and JPEG files written with libpng and libjpeg from
// pixels given in code.
#ifndef GK_TESTS_GKLIB_SUPPORT_IMAGEWRITER_H
#define GK_TESTS_GKLIB_SUPPORT_IMAGEWRITER_H

#include <cstdint>
#include <string>
#include <vector>

struct PngSpec {
    int width = 1;
    int height = 1;
    int colourType = 6;  // PNG colour type: 0 grey, 2 RGB, 3 palette, 4 grey+alpha, 6 RGBA
    int bitDepth = 8;
    // Samples row by row as the colour type and bit depth lay them out
    // (16-bit samples big-endian, sub-byte samples packed), without the
    // filter bytes.
    std::vector<uint8_t> samples;
    // Palette entries (r, g, b) for colour type 3.
    std::vector<uint8_t> palette;
    // tRNS: alpha per palette entry, or one grey/RGB key of 16-bit values.
    std::vector<uint8_t> paletteAlpha;
    std::vector<uint16_t> transparentKey;
    double gamma = 0.0;  // > 0: a gAMA chunk
};

// The bytes of a PNG file.
std::string MakePng(const PngSpec& spec);
// An 8-bit RGBA PNG from pixels given as 0xAARRGGBB, row by row.
std::string MakeRgbaPng(int width, int height, const std::vector<uint32_t>& argb);
// An 8-bit RGB PNG of one colour (0xRRGGBB).
std::string MakeSolidPng(int width, int height, uint32_t rgb);

// The bytes of a baseline JPEG file of RGB pixels (0xRRGGBB); grey when
// grey is set (the red channel is used).
std::string MakeJpeg(int width, int height, const std::vector<uint32_t>& rgb, int quality = 95,
                     bool grey = false);
std::string MakeSolidJpeg(int width, int height, uint32_t rgb);

#endif  // GK_TESTS_GKLIB_SUPPORT_IMAGEWRITER_H
