// Reading a texture's pixels back through Lock, for gl tests.
#ifndef GK_TESTS_GKLIB_SUPPORT_TEXTUREPIXEL_H
#define GK_TESTS_GKLIB_SUPPORT_TEXTUREPIXEL_H

#include <cstdint>

#include <boost/shared_ptr.hpp>

class TTexture;

// The surface pixel (x, y) as 0xAARRGGBB; 0xDEADBEEF when the texture
// cannot be locked.
uint32_t TexturePixel(const boost::shared_ptr<TTexture>& texture, int x, int y);

#endif  // GK_TESTS_GKLIB_SUPPORT_TEXTUREPIXEL_H
