// Golden images: small PNGs committed under tests/, compared pixel by pixel
// with what a test drew.
//
// A golden is made once by running the test with GK_UPDATE_GOLDEN=1 (it then
// writes the PNG into the source tree instead of comparing), looked at, and
// committed. Without that variable a missing golden fails, and so does any
// pixel whose channels differ by more than the tolerance; the actual image
// and a difference image are then written to <build>/golden/ for a look.
#ifndef GK_TESTS_GKLIB_SUPPORT_GOLDEN_H
#define GK_TESTS_GKLIB_SUPPORT_GOLDEN_H

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// `relative` is below the source tree's tests/ folder, e.g.
// "gklib/core/text/golden/text_screen.png"; pixels are 0xAARRGGBB, top row first.
::testing::AssertionResult MatchesGolden(const std::string& relative, int width, int height,
                                         const std::vector<uint32_t>& pixels, int tolerance);

// PNG files as 0xAARRGGBB pixels, for the helper and for tests.
bool ReadPngFile(const std::string& path, int* width, int* height, std::vector<uint32_t>* pixels);
bool WritePngFile(const std::string& path, int width, int height, const std::vector<uint32_t>& pixels);

#endif  // GK_TESTS_GKLIB_SUPPORT_GOLDEN_H
