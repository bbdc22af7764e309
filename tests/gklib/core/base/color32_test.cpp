/*
 * Checks how four colour channels are packed into one 32-bit value, alpha in the top byte, then
 * red, green and blue, and how a float colour is converted to that form.
 */
#include "core/base/color32.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(Color32, PacksAlphaRedGreenBlue) {
    // Four different bytes, so two channels swapped anywhere would show.
    TColor32 c(0x12, 0x34, 0x56, 0x78);
    EXPECT_EQ(c.value, 0x78123456u);
    EXPECT_EQ(c.Alpha(), 0x78);
    EXPECT_EQ(c.Red(), 0x12);
    EXPECT_EQ(c.Green(), 0x34);
    EXPECT_EQ(c.Blue(), 0x56);
    unsigned char bytes[4];
    // The order in memory follows from the value only on a little-endian machine, where the low
    // byte, blue, comes first.
    std::memcpy(bytes, &c, 4);
    EXPECT_EQ(bytes[0], 0x56);  // blue, green, red, alpha in memory
    EXPECT_EQ(bytes[3], 0x78);
    c.SetAlpha(0xFF);
    EXPECT_EQ(c.value, 0xFF123456u);
    EXPECT_EQ(TColor32().value, 0u);
    EXPECT_EQ(TColor32(0xDEADBEEFu).value, 0xDEADBEEFu);
}

TEST(Color32, FromFloatColour) {
    struct Case {
        TColor colour;
        uint32_t packed;
    };
    // Each channel is multiplied by 255 and cut to a whole number: 0.999 gives 254.745, so FE, and
    // 0.25 gives 63.75, so 3F. Below zero it becomes 0.
    const Case cases[] = {
        {TColor(1, 0.5f, 0, 1), 0xFFFF7F00u},  // 127.5 truncates to 127
        {TColor(-0.2f, 1, 1, 1), 0xFF00FFFFu},
        {TColor(0, 0, 0, 0), 0u},
        {TColor(0.999f, 0.001f, 0.5f, 0.25f), 0x3FFE007Fu},
        // Not clamped above: 256 spills one bit into the byte above.
        {TColor(0, 0, 256.0f / 255.0f, 0), 0x00000100u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.colour.r << " " << c.colour.g << " " << c.colour.b << " " << c.colour.a);
        EXPECT_EQ(TColor32(c.colour).value, c.packed);
    }
    EXPECT_TRUE(TColor(1, 2, 3, 4) == TColor(1, 2, 3, 4));
    // Differs in alpha alone, so the comparison must cover the fourth channel too.
    EXPECT_TRUE(TColor(1, 2, 3, 4) != TColor(1, 2, 3, 5));
    EXPECT_EQ(TColor(), TColor(0, 0, 0, 0));
}

}  // namespace
