// TDrawSpec: how a sprite or a texture is drawn - transform, pivot, tint,
// alpha, source rectangle, mirroring and blend mode. A plain value, copied
// freely; passed to TTexture::DrawSprite directly or composed down a sprite
// tree with GetRelative.
#ifndef GK_CORE_RENDER_DRAWSPEC_H
#define GK_CORE_RENDER_DRAWSPEC_H

#include "core/base/color.h"
#include "core/base/mat3.h"
#include "core/base/rect.h"
#include "core/base/vec.h"

class TDrawSpec {
public:
    // Bits of mFlags.
    enum : unsigned int {
        kMirrorHorizontal = 1,
        kMirrorVertical = 2,
        kUseSourceRect = 4,  // draw only mSourceRect
        kUseCentre = 8       // pivot on mCentre, not the middle of the drawn rectangle
    };

    // Identity transform, tint (1, 1, 1, 1), alpha 1, no flags, blend -1.
    TDrawSpec();
    // Identity scaled by scale (when not 1) with the translation position.
    TDrawSpec(const TVec2& position, float alpha, float scale, unsigned int flags);

    // This draw spec composed with the parent's: transform = own times
    // parent's, alpha multiplied, mirror flags toggled by the parent's,
    // blend mode inherited when -1; centre, tint and source rectangle stay.
    TDrawSpec GetRelative(const TDrawSpec& parent) const;

    TMat3 mMatrix;
    TVec2 mCentre;
    TColor mTint;
    float mAlpha;
    TRect mSourceRect;
    unsigned int mFlags;
    int mBlendMode;  // a TRenderer::EBlendMode, or -1: the parent's
};

#endif  // GK_CORE_RENDER_DRAWSPEC_H
