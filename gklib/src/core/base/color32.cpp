#include "core/base/color32.h"

namespace {

// Negative (and NaN) products give 0. Above, the truncated value is kept as
// it is, up to what fits in 32 bits, so out-of-range input stays defined.
uint32_t channel(float component) {
    float product = component * 255.0f;
    if (!(product > 0)) return 0;
    if (product >= 4294967295.0f) return 0xFFFFFFFFu;
    return static_cast<uint32_t>(product);
}

}  // namespace

TColor32::TColor32(const TColor& c)
    : value(channel(c.a) << 24 | channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b)) {}
