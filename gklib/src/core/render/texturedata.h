// TTextureData: the surface behind a TTexture, an abstract pixel store of
// power-of-two sides with the picture in its top-left corner. Each display
// back end implements it: the OpenGL one as TGLTextureData (an OpenGL
// texture, or a software surface in main memory for slow textures), the
// null one as TNullTextureData.
//
// Pixels are TColor32 (0xAARRGGBB; in memory blue, green, red, alpha). A
// locked surface is addressed as pixels[y * pitch + x], pitch in pixels.
#ifndef GK_CORE_RENDER_TEXTUREDATA_H
#define GK_CORE_RENDER_TEXTUREDATA_H

#include <cstdint>

#include <boost/shared_ptr.hpp>

#include "core/base/color.h"
#include "core/base/rect.h"
#include "core/base/str.h"

class TTexture;

class TTextureData {
public:
    // Bits of the flags field.
    enum : uint8_t {
        kHasAlpha = 0x02,     // the alpha channel is meaningful
        kDetectAlpha = 0x04,  // a PNG decides kHasAlpha from its colour type
        kMipMapped = 0x08,
        kSimple = 0x10,  // never bound, never a render target, not drawn by spec
        kSlow = 0x20,    // software surface in main memory
        // Always drawn one texel to one pixel at whole pixels (the glyph
        // atlas): the nearest texel is the filtered one, and cheaper.
        kTexelExact = 0x40
    };

    // The largest side a surface other than a slow one may have.
    static const unsigned int kMaxSurfaceSide = 1024;

    TTextureData() = default;
    virtual ~TTextureData();
    TTextureData(const TTextureData&) = delete;
    TTextureData& operator=(const TTextureData&) = delete;

    virtual void Release() = 0;
    virtual void Restore() = 0;
    // Uploads a picture buffer whose rows are w pixels apart.
    virtual bool FillSurface(unsigned int w, unsigned int h, TColor32* pixels) = 0;
    // Sizes the surface for a w x h picture; with clear it starts transparent black.
    virtual bool CreateSurface(unsigned int w, unsigned int h, bool clear) = 0;
    virtual void CopyPixels(int x, int y, const TRect* source, boost::shared_ptr<TTexture> target) = 0;
    virtual void Clear() = 0;
    virtual bool Lock(TColor32** pixels, unsigned int* pitch) = 0;
    virtual void Unlock() = 0;
    // Fills a rectangle of surface pixels with a colour, without blending.
    virtual void FillRect(int left, int top, int right, int bottom, const TColor& colour) = 0;
    // Replaces the w x h surface pixels at (x, y) with `pixels` (rows `pitch`
    // pixels apart), which must lie inside the surface. This one goes
    // through Lock and Unlock; back ends replace only the rectangle. False
    // when nothing was written.
    virtual bool UpdateRect(int x, int y, int w, int h, const TColor32* pixels, unsigned int pitch);

    // Loads a picture (and its mask) into the surface. The name may carry
    // options after '?'; a name without extension is tried with ".png", then
    // ".jpg". False on failure, with nothing kept.
    bool LoadFile(const char* name, const char* mask);

    // Registry handles: name[:a][:m][:s]:tex with backslashes made slashes;
    // image:mask[:m][:s]:tex.
    static str TextureHandle(str name, bool alpha, bool mipmap, bool simple);
    static str TextureHandle(str image, str mask, bool mipmap, bool simple);

    str mName;
    str mMaskName;
    unsigned int mWidth = 0;
    unsigned int mHeight = 0;
    unsigned int mSurfaceWidth = 0;
    unsigned int mSurfaceHeight = 0;
    unsigned int mHalfMarginX = 0;
    unsigned int mHalfMarginY = 0;
    uint8_t mFlags = 0;

    bool HasFlag(uint8_t bit) const { return (mFlags & bit) != 0; }
};

// The smallest power of two not below n (1 for n <= 1); 0 when there is
// none in 32 bits.
unsigned int gkNextPowerOfTwo(unsigned int n);

#endif  // GK_CORE_RENDER_TEXTUREDATA_H
