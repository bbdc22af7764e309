// TNullTextureData: the surface of the null display back end
// (TNullDisplayHandler), and the template of a surface. It keeps the sizes
// a real surface would have and holds no pixels: uploads are accepted and
// dropped, copies and fills do nothing, and Lock fails (there is nothing to
// lock).
#ifndef GK_CORE_RENDER_NULLTEXTUREDATA_H
#define GK_CORE_RENDER_NULLTEXTUREDATA_H

#include "core/render/texturedata.h"

class TNullTextureData : public TTextureData {
public:
    void Release() override {}
    void Restore() override {}
    bool FillSurface(unsigned int w, unsigned int h, TColor32* pixels) override;
    // The surface sides are the powers of two that hold the picture.
    bool CreateSurface(unsigned int w, unsigned int h, bool clear) override;
    void CopyPixels(int, int, const TRect*, boost::shared_ptr<TTexture>) override {}
    void Clear() override {}
    bool Lock(TColor32** pixels, unsigned int* pitch) override;
    void Unlock() override {}
    void FillRect(int, int, int, int, const TColor&) override {}
};

#endif  // GK_CORE_RENDER_NULLTEXTUREDATA_H
