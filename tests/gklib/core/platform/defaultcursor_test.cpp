/*
 * Checks the built-in mouse cursor by reading its PNG header, decoding it and looking at single
 * pixels and colour totals. gkDefaultCursorPng supplies the encoded bytes and EzPngDecodeMemory
 * turns them into 32 by 32 pixels, which are compared as 0xRRGGBB values.
 */
#include "core/platform/defaultcursor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "core/render/pngdecoder.h"
#include "gklib/support/imagewriter.h"

namespace {

TEST(DefaultCursor, AnIndexedArrowOnMagentaWithItsTipAtTheTopLeft) {
    std::size_t size = 0;
    const unsigned char* png = gkDefaultCursorPng(&size);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(gkDefaultCursorPng(&size), png);  // encoded once
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(png) + 1, 3), "PNG");
    // The signature takes 8 bytes and the chunk's length and name 4 each, so the IHDR data begins
    // at 16. Width and height fill 16 to 23, which puts the bit depth at 24 and the colour type at
    // 25.
    EXPECT_EQ(png[25], 3);  // IHDR colour type: palette
    EXPECT_EQ(png[24], 8);  // 8 bits a pixel
    EXPECT_EQ(std::string(kDefaultCursorName), "__systemcursor__.png");

    unsigned char* pixels = nullptr;
    int width = 0, height = 0, bytes = 0, alpha = -1;
    ASSERT_TRUE(EzPngDecodeMemory(png, size, &pixels, &width, &height, &bytes, &alpha));
    ASSERT_EQ(width, 32);
    ASSERT_EQ(height, 32);
    EXPECT_EQ(alpha, 0);
    // Decoded as blue, green, red, filler.
    auto rgb = [&](int x, int y) {
        // Rows follow each other without padding at 4 bytes a pixel: (1, 10) starts at byte (10 *
        // 32 + 1) * 4 = 1284.
        const unsigned char* p = pixels + (y * 32 + x) * 4;
        return (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
    };
    EXPECT_EQ(rgb(0, 0), 0x101860u);  // the tip's outline
    EXPECT_EQ(rgb(1, 1), 0xFFFFFFu);  // the hot spot lies on the white body
    EXPECT_EQ(rgb(1, 10), 0xFFFFFFu);
    EXPECT_EQ(rgb(31, 31), 0xFF00FFu);  // background
    EXPECT_EQ(rgb(20, 5), 0xFF00FFu);
    int body = 0, shade = 0, outline = 0, background = 0;
    std::vector<uint32_t> picture;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const uint32_t c = rgb(x, y);
            body += c == 0xFFFFFFu;
            shade += c == 0x4870D0u;
            outline += c == 0x101860u;
            background += c == 0xFF00FFu;
            picture.push_back(0xFF000000u | c);
        }
    }
    // The four counts must cover all 1024 pixels, so a fifth colour, such as a blended edge, fails
    // here.
    EXPECT_EQ(body + shade + outline + background, 32 * 32);
    EXPECT_GT(body, 100);
    EXPECT_GT(shade, 10);
    EXPECT_GT(outline, 40);
    // Setting GK_DUMP_CURSOR to a file path writes the picture there, to be looked at by eye.
    if (const char* dump = std::getenv("GK_DUMP_CURSOR")) {
        std::ofstream(dump, std::ios::binary) << MakeRgbaPng(32, 32, picture);
    }
    EzPngFreeImage(pixels);
}

}  // namespace
