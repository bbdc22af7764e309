// TTexture: the image asset.
//
// A picture loaded from a ".png" or ".jpg" file (optionally with a mask image
// whose red channel becomes its alpha), or a blank picture made at a given
// size to be painted or rendered into. Its pixels live in a surface
// (TTextureData) whose sides are powers of two, the picture in the surface's
// top-left corner. Textures are shared: each is registered in the asset
// registry under a handle text, and asking again for the same file and
// options gives the living instance.
//
// Names may carry options after the last '?': "slow" (a main-memory surface,
// sizes above 1024 allowed; implies simple), "simple" (never bound for
// vertex drawing nor used as a render target), "alpha" (the alpha channel
// is meaningful), "mipmap". A name without ".png" or ".jpg" is tried with
// ".png", then ".jpg".
#ifndef GK_CORE_RENDER_TEXTURE_H
#define GK_CORE_RENDER_TEXTURE_H

#include <utility>

#include <boost/shared_ptr.hpp>

#include "core/asset/asset.h"
#include "core/base/color.h"
#include "core/base/rect.h"
#include "core/base/str.h"

class TTextureData;
class TDrawSpec;

class TTexture : public TAsset {
public:
    // Flags of Get.
    enum { kMipMap = 1, kForceAlpha = 2, kForceOpaque = 4 };
    // Flags of GetMerged.
    enum { kMergedMipMap = 1 };

    // The texture of a file, loaded on first use; null on failure (missing
    // file, unknown extension, damaged picture, a side above 1024 without
    // "slow", no surface). A living texture is returned as it is.
    static boost::shared_ptr<TTexture> Get(str name, unsigned int flags = 0);
    // A simple texture (handle: name + ":s:tex").
    static boost::shared_ptr<TTexture> GetSimple(str name);
    // A picture whose alpha is the red channel of a mask of the same
    // power-of-two size (a mask of another size is ignored).
    static boost::shared_ptr<TTexture> GetMerged(str image, str mask, unsigned int flags = 0);
    // A new blank (transparent black) texture of w x h pixels, for render
    // targets and painting; null when no surface can be made.
    static boost::shared_ptr<TTexture> Create(unsigned int width, unsigned int height, bool alpha);
    // The registry's texture of a handle while it lives.
    static boost::shared_ptr<TTexture> InternalGet(str handle);
    // A new texture registered under the handle; an empty handle becomes one
    // made from the object's address ("%x:tex:r" with the whole pointer).
    static boost::shared_ptr<TTexture> InternalNew(str handle);

    TTexture();
    ~TTexture() override;

    static TAssetClassId ClassId();
    const char* GetTypeName() override;
    bool IsKindOf(TAssetClassId classId) override;
    void Release() override;
    void Restore() override;

    // Draws the picture centred on (x, y), scaled and rotated (radians),
    // with the draw-spec flags. Only in 2-D.
    virtual void DrawSprite(float x, float y, float alpha, float scale, float rotation, unsigned int flags);
    // Draws as the spec says (not for simple textures). Only in 2-D. The
    // texture must be owned by a shared pointer.
    virtual void DrawSprite(const TDrawSpec& spec);
    // Copies pixels without blending to (x, y) of the target, or of the
    // screen when the target is null; refused while a frame is drawn.
    virtual void CopyPixels(int x, int y, const TRect* source, boost::shared_ptr<TTexture> target);
    // The picture's size in pixels.
    virtual unsigned int GetWidth();
    virtual unsigned int GetHeight();

    // The surface's size derived from the stored sizes (a 1-pixel side
    // gives 2).
    std::pair<unsigned int, unsigned int> GetInternalSize();
    bool IsSimple() const;
    bool HasAlpha() const;
    void MarkMemoryUsed() {}

    // Pixel access; pitch in pixels. Unlock uploads (and forces alpha to 255
    // in the picture area when the texture has no alpha).
    bool Lock(TColor32** pixels, unsigned int* pitch);
    void Unlock();
    // Replaces a rectangle of the surface (see TTextureData::UpdateRect).
    bool UpdateRect(int x, int y, int w, int h, const TColor32* pixels, unsigned int pitch);

    // The surface (never null for a texture made by the loaders).
    TTextureData* GetTextureData() const { return mData; }

private:
    TTextureData* mData;
};

#endif  // GK_CORE_RENDER_TEXTURE_H
