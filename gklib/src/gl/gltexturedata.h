// TGLTextureData: the texture surface of the OpenGL back end.
//
// A surface is an OpenGL texture object (internal format RGBA), or, for
// slow textures, a software surface: a pixel array in main memory. Every
// upload and read-back uses GL_BGRA with GL_UNSIGNED_INT_8_8_8_8_REV, the
// in-memory byte order of TColor32, so no pixel is converted. Copies between
// GL surfaces, fills and clears draw straight into the target texture
// through a framebuffer object and stay on the graphics card.
//
// Main thread only, with the OpenGL context current.
#ifndef GK_GL_GLTEXTUREDATA_H
#define GK_GL_GLTEXTUREDATA_H

#include "core/render/texturedata.h"

class TGLTextureData : public TTextureData {
public:
    // The texture name of a surface without one.
    static const unsigned int kNoTexture = 0xFFFFFFFFu;

    TGLTextureData();
    ~TGLTextureData() override;

    void Release() override {}
    void Restore() override {}
    bool FillSurface(unsigned int w, unsigned int h, TColor32* pixels) override;
    bool CreateSurface(unsigned int w, unsigned int h, bool clear) override;
    void CopyPixels(int x, int y, const TRect* source, boost::shared_ptr<TTexture> target) override;
    void Clear() override;
    bool Lock(TColor32** pixels, unsigned int* pitch) override;
    void Unlock() override;
    // Limited to the surface; a surface without alpha is filled opaque.
    void FillRect(int left, int top, int right, int bottom, const TColor& colour) override;
    // Uploads the rectangle alone.
    bool UpdateRect(int x, int y, int w, int h, const TColor32* pixels, unsigned int pitch) override;

    // The colour key, applied once: pure magenta becomes transparent black,
    // every other pixel opaque. Used for cursor images.
    void ProcessColor();
    // The driver test of the original platform; never true here.
    bool FillRectIsBuggy();

    // Draws the source rectangle as a textured quad (white, full alpha) at
    // (x, y): direct onto the current drawing surface, else into the lower
    // rows of a y-up surface.
    void Draw(int x, int y, const TRect* source, bool direct);

    bool IsSoftware() const { return mSoftwarePixels != nullptr; }
    unsigned int GetTextureName() const { return mTextureName; }
    const TColor32* GetSoftwarePixels() const { return mSoftwarePixels; }

private:
    void DrawVV(int x, int y, const TRect& source, TGLTextureData* target);
    void DrawSV(int x, int y, const TRect& source, TGLTextureData* target);
    void DrawSFB(int x, int y, const TRect& source);
    void ForceOpaque(TColor32* pixels);

    unsigned int mTextureName = kNoTexture;
    int mMipLevel = 0;
    TColor32* mLockBuffer = nullptr;
    TColor32* mSoftwarePixels = nullptr;
    bool mColorKeyApplied = false;
};

#endif  // GK_GL_GLTEXTUREDATA_H
