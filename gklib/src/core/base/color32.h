#ifndef GK_CORE_BASE_COLOR32_H
#define GK_CORE_BASE_COLOR32_H

#include <cstdint>

#include "core/base/color.h"

// A packed colour 0xAARRGGBB: one 32-bit value, so in memory (little
// endian) the bytes are blue, green, red, alpha. Pixel arrays are arrays of
// it.
struct TColor32 {
    uint32_t value;

    TColor32() : value(0) {}
    TColor32(unsigned int packed) : value(packed) {}
    TColor32(unsigned char r, unsigned char g, unsigned char b, unsigned char a)
        : value(uint32_t(a) << 24 | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b)) {}
    // Each component times 255, a negative product giving 0, truncated
    // toward zero. Components above 1 are not clamped (callers pass 0..1):
    // the excess spills into the next byte up.
    TColor32(const TColor& c);

    unsigned char Alpha() const { return static_cast<unsigned char>(value >> 24); }
    unsigned char Red() const { return static_cast<unsigned char>(value >> 16); }
    unsigned char Green() const { return static_cast<unsigned char>(value >> 8); }
    unsigned char Blue() const { return static_cast<unsigned char>(value); }
    void SetAlpha(unsigned char a) { value = (value & 0x00FFFFFFu) | uint32_t(a) << 24; }
};

static_assert(sizeof(TColor32) == 4, "TColor32 is one packed pixel");

inline bool operator==(const TColor32& x, const TColor32& y) { return x.value == y.value; }
inline bool operator!=(const TColor32& x, const TColor32& y) { return x.value != y.value; }

#endif  // GK_CORE_BASE_COLOR32_H
