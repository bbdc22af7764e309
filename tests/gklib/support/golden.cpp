/*
 * Compares drawn pixels with a stored PNG, or rewrites that PNG when the environment asks for it.
 * MatchesGolden picks the mode first, then loads the golden with ReadPngFile, compares sizes, and
 * only then compares pixels channel by channel. A mismatch leaves its evidence in the build tree
 * through WritePngFile, which makes the folders it needs. Both PNG functions use libpng's
 * simplified API and keep one 32-bit word per pixel.
 */
#include "gklib/support/golden.h"

#include <png.h>

#include <sys/stat.h>
#include <cstdlib>
#include <cstring>

namespace {

void MakeFolders(const std::string& path) {
    // Starting at 1 skips the leading slash of an absolute path. "/a/b/c.png" makes "/a", then
    // "/a/b"; the file name has no slash after it and is left alone. mkdir's result is ignored
    // because a folder that exists is fine, and a real failure shows when the file is written.
    for (size_t at = path.find('/', 1); at != std::string::npos; at = path.find('/', at + 1))
        mkdir(path.substr(0, at).c_str(), 0755);
}

}  // namespace

bool ReadPngFile(const std::string& path, int* width, int* height, std::vector<uint32_t>* pixels) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_BGRA;  // little-endian 0xAARRGGBB words
    // Widening to size_t before multiplying keeps the product from wrapping at 32 bits. The row
    // stride of 0 passed below means tightly packed rows, which matches this buffer.
    pixels->assign(size_t(image.width) * image.height, 0);
    if (!png_image_finish_read(&image, nullptr, pixels->data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    *width = int(image.width);
    *height = int(image.height);
    // The sizes are set only on success; the pixel vector may already have been resized by a
    // failed read.
    return true;
}

bool WritePngFile(const std::string& path, int width, int height, const std::vector<uint32_t>& pixels) {
    MakeFolders(path);
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_BGRA;
    return png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr) != 0;
}

::testing::AssertionResult MatchesGolden(const std::string& relative, int width, int height,
                                         const std::vector<uint32_t>& pixels, int tolerance) {
    const std::string golden = std::string(GK_SOURCE_DIR) + "/tests/" + relative;
    const char* update = std::getenv("GK_UPDATE_GOLDEN");
    // Unset, empty and "0" all mean compare; any other value rewrites the golden.
    if (update && *update && std::strcmp(update, "0") != 0) {
        if (!WritePngFile(golden, width, height, pixels))
            return ::testing::AssertionFailure() << "cannot write " << golden;
        return ::testing::AssertionSuccess() << "wrote " << golden;
    }
    int gw = 0, gh = 0;
    std::vector<uint32_t> expected;
    if (!ReadPngFile(golden, &gw, &gh, &expected))
        return ::testing::AssertionFailure()
               << "golden image missing or unreadable: " << golden << " (make it with GK_UPDATE_GOLDEN=1)";
    const std::string out = std::string(GK_BINARY_DIR) + "/golden/" + relative;
    // This must come before the pixel loop, which uses one index for both images.
    if (gw != width || gh != height) {
        WritePngFile(out + ".actual.png", width, height, pixels);
        return ::testing::AssertionFailure()
               << relative << ": golden is " << gw << "x" << gh << ", drawn " << width << "x" << height;
    }
    int bad = 0, firstX = -1, firstY = -1;
    // Pixels within tolerance stay opaque black in the difference image.
    std::vector<uint32_t> diff(pixels.size(), 0xFF000000u);
    for (size_t i = 0; i < pixels.size(); ++i) {
        // The largest difference among the four channels, alpha included, decides the pixel.
        int worst = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const int d = std::abs(int((pixels[i] >> shift) & 0xFF) - int((expected[i] >> shift) & 0xFF));
            if (d > worst) worst = d;
        }
        if (worst > tolerance) {
            if (bad++ == 0) {
                // Rows are stored one after another, so with width 100 index 250 is (50, 2).
                firstX = int(i) % width;
                firstY = int(i) / width;
            }
            // Opaque red, with the difference in the green channel: 16 gives 0xFFFF1000, and 255
            // gives full yellow.
            diff[i] = 0xFFFF0000u | uint32_t(worst) << 8;
        }
    }
    if (bad == 0) return ::testing::AssertionSuccess();
    WritePngFile(out + ".actual.png", width, height, pixels);
    WritePngFile(out + ".diff.png", width, height, diff);
    char where[64];
    std::snprintf(where, sizeof where, "(%d, %d)", firstX, firstY);
    return ::testing::AssertionFailure()
           << relative << ": " << bad << " pixels differ by more than " << tolerance << ", first at " << where
           << "; see " << out << ".actual.png";
}
