// PNG and JPEG decoding: the power-of-two layout, byte order, colour type
// transformations, the alpha decision, and clean failures on damaged input.
#include "core/render/jpegdecoder.h"
#include "core/render/pngdecoder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "gklib/support/datatree.h"
#include "gklib/support/dbgcapture.h"
#include "gklib/support/imagewriter.h"

namespace {

// What both decoders hand back. The derived structs fill it in their constructors and free the
// buffer in their destructors. hasAlpha stays -1 for JPEG, whose decoder has no such output.
struct Decoded {
    bool ok = false;
    unsigned char* buffer = nullptr;
    int width = 0, height = 0, size = 0, hasAlpha = -1;

    // Rows are size pixels apart, not width. In a 300 x 50 picture with size 512, pixel (0, 49)
    // starts at byte 49 * 512 * 4 = 100352. The returned value reads as 0xAARRGGBB on a
    // little-endian machine.
    uint32_t Pixel(int x, int y) const {
        uint32_t p;
        std::memcpy(&p, buffer + (static_cast<size_t>(y) * size + x) * 4, 4);
        return p;  // bytes blue, green, red, alpha: 0xAARRGGBB
    }
};

struct PngResult : Decoded {
    explicit PngResult(const std::string& bytes) {
        ok = EzPngDecodeMemory(bytes.data(), bytes.size(), &buffer, &width, &height, &size, &hasAlpha);
    }
    // Runs after a failed decode too, so null is passed here whenever the buffer was left null.
    ~PngResult() { EzPngFreeImage(buffer); }
};

struct JpegResult : Decoded {
    explicit JpegResult(const std::string& bytes) {
        // The name given here is the one the failure message has to quote.
        ok = EzJpegDecodeMemory("test.jpg", bytes.data(), bytes.size(), &buffer, &width, &height, &size);
    }
    ~JpegResult() { EzJpegFreeImage(buffer); }
};

TEST(PngDecoderTest, PictureSitsTopLeftInAZeroedPowerOfTwoSquare) {
    // The filler is neither opaque nor zero, so it cannot be mistaken for the padding. Both sides
    // of the square come from the longer side: 300 rounds up to 512.
    std::vector<uint32_t> argb(300 * 50, 0x80112233u);
    argb[0] = 0xFF0000FFu;
    argb[299] = 0xFF00FF00u;
    // First pixel of the last row. Rows packed 300 apart instead of 512 would put it in the wrong
    // place.
    argb[49 * 300] = 0x40FF0000u;
    PngResult png(MakeRgbaPng(300, 50, argb));
    ASSERT_TRUE(png.ok);
    EXPECT_EQ(png.width, 300);
    EXPECT_EQ(png.height, 50);
    EXPECT_EQ(png.size, 512);
    EXPECT_EQ(png.hasAlpha, 1);
    EXPECT_EQ(png.Pixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(png.Pixel(299, 0), 0xFF00FF00u);
    // Red is still 0xFF at alpha 0x40, so colours are not premultiplied.
    EXPECT_EQ(png.Pixel(0, 49), 0x40FF0000u);
    EXPECT_EQ(png.Pixel(150, 25), 0x80112233u);
    // One step right of the picture, one step below it, and the far corner: padding is zero in
    // alpha as well as colour.
    EXPECT_EQ(png.Pixel(300, 0), 0u);
    EXPECT_EQ(png.Pixel(0, 50), 0u);
    EXPECT_EQ(png.Pixel(511, 511), 0u);
}

TEST(PngDecoderTest, ColourTypesAndTheAlphaDecision) {
    PngSpec grey;
    grey.colourType = 0;
    grey.samples = {0x7F};
    PngSpec grey16 = grey;
    grey16.bitDepth = 16;
    // PNG stores 16-bit samples high byte first, and the decoder keeps the high byte: 0x1234
    // becomes 0x12.
    grey16.samples = {0x12, 0x34};
    PngSpec rgb16;
    rgb16.colourType = 2;
    rgb16.bitDepth = 16;
    rgb16.samples = {0xAB, 0xCD, 0x12, 0x34, 0x56, 0x78};
    PngSpec greyAlpha;
    greyAlpha.colourType = 4;
    greyAlpha.samples = {0x20, 0x90};
    PngSpec palette;
    palette.colourType = 3;
    palette.palette = {10, 20, 30, 40, 50, 60};
    // Index 1 picks the second palette entry, (40, 50, 60), which is 0x28323C.
    palette.samples = {1};
    PngSpec paletteTrns = palette;
    // One alpha per palette entry, so entry 1, the pixel's, becomes fully transparent.
    paletteTrns.paletteAlpha = {255, 0};
    PngSpec rgbTrns;
    rgbTrns.colourType = 2;
    rgbTrns.samples = {1, 2, 3};
    // The key equals the pixel's own colour, so its alpha comes out as 0, yet hasAlpha is expected
    // to stay 0. With a transparent palette it is 1.
    rgbTrns.transparentKey = {1, 2, 3};
    PngSpec bits;
    bits.colourType = 0;
    bits.bitDepth = 1;
    bits.width = 2;
    // Samples are packed from the top bit down: 1 widens to 255 and 0 stays 0. The second pixel is
    // checked after the table.
    bits.samples = {0x80};  // white, black

    struct Case {
        const char* what;
        PngSpec spec;
        uint32_t pixel;
        int hasAlpha;
    };
    const Case cases[] = {
        {"grey", grey, 0xFF7F7F7Fu, 0},
        {"16-bit grey", grey16, 0xFF121212u, 0},
        {"16-bit RGB", rgb16, 0xFFAB1256u, 0},
        {"grey with alpha", greyAlpha, 0x90202020u, 1},
        {"palette", palette, 0xFF28323Cu, 0},
        {"palette with transparency", paletteTrns, 0x0028323Cu, 1},
        {"RGB with a tRNS key", rgbTrns, 0x00010203u, 0},
        {"1-bit grey", bits, 0xFFFFFFFFu, 0},
    };
    for (const Case& c : cases) {
        PngResult png(MakePng(c.spec));
        // Must be an ASSERT, since Pixel reads through the buffer, which a failed decode does not
        // supply.
        ASSERT_TRUE(png.ok) << c.what;
        EXPECT_EQ(png.Pixel(0, 0), c.pixel) << c.what;
        EXPECT_EQ(png.hasAlpha, c.hasAlpha) << c.what;
    }
    PngResult one(MakePng(bits));
    EXPECT_EQ(one.Pixel(1, 0), 0xFF000000u);
    PngResult tiny(MakePng(grey));
    // 1 is itself a power of two, so a 1 x 1 picture gets no padding.
    EXPECT_EQ(tiny.size, 1);
}

TEST(PngDecoderTest, DamagedFilesFailCleanly) {
    const std::string good = MakeSolidPng(20, 20, 0x102030);
    std::string flipped = good;
    // Exclusive-or with a nonzero value is certain to change the byte, whatever it was.
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x55);
    // A header that claims 100000 x 100000 pixels: refused before any
    // buffer of that size is asked for.
    std::string huge = MakeSolidPng(1, 1, 0);
    const unsigned char side[4] = {0x00, 0x01, 0x86, 0xA0};
    // The width is at byte 16, after the 8-byte signature and the chunk's 4-byte length and 4-byte
    // type; the height follows at 20. Both are big-endian: 0x000186A0 is 100000.
    std::memcpy(&huge[16], side, 4);
    std::memcpy(&huge[20], side, 4);
    // The cuts leave the signature alone, then a few bytes past the header chunk, which ends at
    // byte 33. Dropping 20 bytes removes the 12-byte end chunk and 8 bytes of the chunk before it.
    const std::string cases[] = {
        std::string(),
        "not a png at all",
        good.substr(0, 8),
        good.substr(0, 40),
        good.substr(0, good.size() - 20),
        flipped,
        huge,
    };
    for (const std::string& bytes : cases) {
        DbgCapture quiet;
        PngResult png(bytes);
        EXPECT_FALSE(png.ok) << bytes.size();
        EXPECT_EQ(png.buffer, nullptr);
        // A PNG failure is silent, unlike a JPEG one, which writes one line.
        EXPECT_TRUE(quiet.lines().empty());
    }
}

TEST(PngDecoderTest, ReadsThroughTheFrameworkFiles) {
    TestDataTree tree;
    tree.Write("assets/pics/a.png", MakeSolidPng(3, 2, 0xFF8000));
    tree.Write("assets/pics/bad.png", "GIF89a....");
    tree.Scan();
    unsigned char* buffer = nullptr;
    int w = 0, h = 0, p = 0, alpha = -1;
    unsigned long background = 99;
    ASSERT_TRUE(EzPngLoadImage("pics/a.png", &buffer, &w, &h, &p, &background, &alpha));
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(p, 4);
    EXPECT_EQ(alpha, 0);
    uint32_t pixel;
    // The stride is 4 pixels, since 3 rounds up to 4. Pixel 4 + 2 is therefore (2, 1), the
    // picture's last.
    std::memcpy(&pixel, buffer + 4 * (4 + 2), 4);
    EXPECT_EQ(pixel, 0xFFFF8000u);
    EzPngFreeImage(buffer);
    EXPECT_FALSE(EzPngLoadImage("pics/bad.png", &buffer, &w, &h, &p, &background, nullptr));
    EXPECT_EQ(buffer, nullptr);
    EXPECT_FALSE(EzPngLoadImage("pics/missing.png", &buffer, &w, &h, &p, &background, nullptr));
}

TEST(JpegDecoderTest, ColourAndGreyPicturesAreOpaqueBgra) {
    JpegResult colour(MakeSolidJpeg(100, 60, 0xC08040));
    ASSERT_TRUE(colour.ok);
    EXPECT_EQ(colour.width, 100);
    EXPECT_EQ(colour.height, 60);
    EXPECT_EQ(colour.size, 128);
    const uint32_t p = colour.Pixel(50, 30);
    EXPECT_EQ(p >> 24, 255u);
    // JPEG is lossy, so colours are compared within a few steps; alpha is not stored in the file
    // and must be exactly 255.
    EXPECT_NEAR(static_cast<int>((p >> 16) & 0xFF), 0xC0, 3);
    EXPECT_NEAR(static_cast<int>((p >> 8) & 0xFF), 0x80, 3);
    EXPECT_NEAR(static_cast<int>(p & 0xFF), 0x40, 3);
    EXPECT_EQ(colour.Pixel(100, 0), 0u);

    JpegResult grey(MakeJpeg(8, 8, std::vector<uint32_t>(64, 0x909090), 95, true));
    ASSERT_TRUE(grey.ok);
    const uint32_t g = grey.Pixel(3, 3);
    EXPECT_EQ(g >> 24, 255u);
    // The three channels must match exactly even though the grey level itself may be slightly off.
    EXPECT_EQ((g >> 16) & 0xFF, g & 0xFF);
    EXPECT_EQ((g >> 8) & 0xFF, g & 0xFF);
    EXPECT_NEAR(static_cast<int>(g & 0xFF), 0x90, 2);
}

// The fault mended here: libjpeg's standard handler ends the process on a
// corrupt file. Each damaged file fails its own load with one line.
TEST(JpegDecoderTest, CorruptTruncatedAndEmptyFilesFailThatLoadOnly) {
    std::vector<uint32_t> noise(64 * 64);
    for (size_t i = 0; i < noise.size(); ++i) {
        // The product cut to 32 bits scatters the colours the same way on every run. Such noise
        // compresses badly, which leaves plenty of coded data to damage.
        noise[i] = static_cast<uint32_t>(i * 2654435761u);
    }
    const std::string good = MakeJpeg(64, 64, noise);
    // A marker in the middle of the picture's entropy-coded data.
    std::string corrupt = good;
    // In coded data a literal 0xFF is followed by 0x00, so 0xFF 0xD5 reads as a restart marker.
    corrupt[corrupt.size() * 3 / 4] = static_cast<char>(0xFF);
    corrupt[corrupt.size() * 3 / 4 + 1] = static_cast<char>(0xD5);
    std::string badMarker = good;
    // Bytes 0 and 1 are the start-of-image marker; byte 2 should be the 0xFF that opens the next
    // one.
    badMarker[2] = 0x00;
    const std::string cases[] = {
        std::string(), good.substr(0, 2), good.substr(0, 200), good.substr(0, good.size() - 100),
        corrupt,       badMarker,         "JFIF but not"};
    for (const std::string& bytes : cases) {
        DbgCapture dbg;
        JpegResult jpeg(bytes);
        EXPECT_FALSE(jpeg.ok) << bytes.size();
        EXPECT_EQ(jpeg.buffer, nullptr);
        // An ASSERT, because the next line's message indexes the first captured line.
        ASSERT_EQ(dbg.lines().size(), 1u) << bytes.size();
        EXPECT_TRUE(dbg.contains("Cannot read the JPEG image test.jpg: ")) << dbg.lines()[0];
    }
    // The next load goes on as usual.
    JpegResult after(good);
    EXPECT_TRUE(after.ok);
}

// A header that claims 60000 x 60000 pixels is refused before the picture
// buffer (P x P x 4 bytes) is asked for.
TEST(JpegDecoderTest, OversizedHeaderIsRefusedBeforeAllocation) {
    std::string huge = MakeSolidJpeg(8, 8, 0x808080);
    // 0xFF 0xC0 opens the baseline frame header, which holds the picture's dimensions.
    const size_t sof = huge.find("\xFF\xC0");
    ASSERT_NE(sof, std::string::npos);
    // Marker, length (2), precision (1), then height and width (2 each).
    const unsigned char side[2] = {0xEA, 0x60};
    // The height is 2 + 2 + 1 = 5 bytes past the marker's start and the width 7. 0xEA60 is 60000,
    // which rounds up to 65536, so the buffer would take 65536 * 65536 * 4 bytes, or 16 GiB.
    std::memcpy(&huge[sof + 5], side, 2);
    std::memcpy(&huge[sof + 7], side, 2);
    DbgCapture dbg;
    JpegResult jpeg(huge);
    EXPECT_FALSE(jpeg.ok);
    EXPECT_EQ(jpeg.buffer, nullptr);
    EXPECT_TRUE(dbg.contains("60000x60000 pixels is too large"))
        << (dbg.lines().empty() ? "" : dbg.lines()[0]);
}

TEST(JpegDecoderTest, ReadsThroughTheFrameworkFiles) {
    TestDataTree tree;
    tree.Write("assets/p.jpg", MakeSolidJpeg(2, 3, 0xFFFFFF));
    tree.Write("assets/empty.jpg", "");
    tree.Scan();
    unsigned char* buffer = nullptr;
    int w = 0, h = 0, p = 0;
    ASSERT_TRUE(EzJpegLoadImage("p.jpg", &buffer, &w, &h, &p));
    // Here the height decides: 3 rounds up to 4.
    EXPECT_EQ(p, 4);
    EzJpegFreeImage(buffer);
    EXPECT_FALSE(EzJpegLoadImage("missing.jpg", &buffer, &w, &h, &p));
    // Capture starts after the missing file's load, so the line found can only be about the empty
    // one.
    DbgCapture dbg;
    EXPECT_FALSE(EzJpegLoadImage("empty.jpg", &buffer, &w, &h, &p));
    EXPECT_TRUE(dbg.contains("empty.jpg"));
    // Freeing null is allowed, so a caller may free after a failed load without checking.
    EzJpegFreeImage(nullptr);
}

}  // namespace
