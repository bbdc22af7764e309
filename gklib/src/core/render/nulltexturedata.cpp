/*
 * Answers surface requests with sizes alone; locking clears the caller's outputs and fails.
 */
#include "core/render/nulltexturedata.h"

bool TNullTextureData::FillSurface(unsigned int, unsigned int, TColor32* pixels) { return pixels != nullptr; }

bool TNullTextureData::CreateSurface(unsigned int w, unsigned int h, bool) {
    // A picture of 300 x 200 gets a surface of 512 x 256.
    const unsigned int surfaceWidth = gkNextPowerOfTwo(w);
    const unsigned int surfaceHeight = gkNextPowerOfTwo(h);
    // Checked before any member is written, so a refusal keeps the earlier sizes.
    if (surfaceWidth == 0 || surfaceHeight == 0) {
        return false;
    }
    mWidth = w;
    mHeight = h;
    mSurfaceWidth = surfaceWidth;
    mSurfaceHeight = surfaceHeight;
    return true;
}

bool TNullTextureData::Lock(TColor32** pixels, unsigned int* pitch) {
    if (pixels) {
        *pixels = nullptr;
    }
    if (pitch) {
        *pitch = 0;
    }
    return false;
}
