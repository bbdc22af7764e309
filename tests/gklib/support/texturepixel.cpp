/*
 * Locks a texture, copies one pixel out and unlocks it.
 */
#include "gklib/support/texturepixel.h"

#include <cstddef>

#include "core/render/texture.h"

uint32_t TexturePixel(const boost::shared_ptr<TTexture>& texture, int x, int y) {
    TColor32* pixels = nullptr;
    unsigned pitch = 0;
    if (!texture->Lock(&pixels, &pitch)) {
        return 0xDEADBEEF;
    }
    // The pitch counts pixels: at pitch 64, pixel (3, 2) is element 131.
    const uint32_t p = pixels[static_cast<size_t>(y) * pitch + x].value;
    texture->Unlock();
    return p;
}
