/*
 * Shows a texture in a window whose size follows the picture. Init gathers the style settings,
 * loads the texture and passes it to SetTexture; that and SetRotate both go through SizeToTexture,
 * so size, scale and turn stay in step. Draw turns the same stored state into a sprite description
 * each time, which is why the setters only store values and invalidate.
 */
#include "core/ui/image.h"

#include <algorithm>

#include "core/base/saturate.h"
#include "core/render/drawspec.h"
#include "core/render/renderer.h"
#include "core/render/texture.h"
#include "core/ui/windowstyle.h"

namespace {

// A side of the picture at a scale: the product in single precision,
// rounded half up (3 pixels at 0.5 give 2). A window side is an int: a
// product beyond it (a huge or infinite scale) is held at INT_MAX, NaN and
// negative products give 0.
unsigned ScaledSide(unsigned side, float scale) {
    const float product = static_cast<float>(side) * scale + 0.5f;
    return static_cast<unsigned>(std::max(0, gkSaturateToInt(product)));
}

}  // namespace

TWindow* TImageDynamicCreate() { return new TImage(true); }

TImage::TImage(bool cacheable) {
    if (cacheable) {
        AddClassFlags(kWindowCacheable);
    }
    SetFlags(GetFlags() | kWindowOpaque);
}

TImage::~TImage() { mTexture.reset(); }

TWindowClassId TImage::ClassId() { return FactoryId(&TImageDynamicCreate); }

const char* TImage::GetTypeName() { return "TImage"; }

bool TImage::IsKindOf(TWindowClassId id) { return id == ClassId() || TWindow::IsKindOf(id); }

void TImage::Init(TWindowStyle& style) {
    const str image = style.GetString("image", str());
    const str mask = style.GetString("mask", str());
    const float scale = static_cast<float>(style.GetNumber("scale", 1.0));
    unsigned options = 0;
    if (style.GetBool("alpha", false)) {
        SetFlags(GetFlags() & ~kWindowOpaque);
        options |= TTexture::kForceAlpha;
    }
    if (style.GetBool("mipmap", false)) {
        options |= TTexture::kMipMap;
    }
    if (style.GetBool("hflip", false)) {
        mDrawFlags |= TDrawSpec::kMirrorHorizontal;
    }
    if (style.GetBool("vflip", false)) {
        mDrawFlags |= TDrawSpec::kMirrorVertical;
    }
    // Set directly rather than through SetRotate, because SetTexture below sizes the window once
    // and needs the turn to be known by then.
    if (style.GetBool("rotate", false)) {
        mRotate = true;
    }
    boost::shared_ptr<TTexture> texture;
    if (image.length() != 0 && mask.length() != 0) {
        texture = TTexture::GetMerged(image, mask, options);
    } else if (image.length() != 0) {
        texture = TTexture::Get(image, options);
    }
    // Called even when no image was named: the scale is stored and the window keeps its size.
    SetTexture(texture, scale);
    TWindow::Init(style);
}

void TImage::SizeToTexture() {
    if (!mTexture) {
        return;
    }
    const unsigned w = ScaledSide(mTexture->GetWidth(), mScale);
    const unsigned h = ScaledSide(mTexture->GetHeight(), mScale);
    // A 100 by 40 texture at scale 0.5 gives 50 by 20, and 20 by 50 when turned.
    if (mRotate) {
        SetWindowSize(h, w);
    } else {
        SetWindowSize(w, h);
    }
}

void TImage::SetTexture(boost::shared_ptr<TTexture> texture, float scale) {
    mTexture = texture;
    mScale = scale;
    SizeToTexture();
    Invalidate();
}

void TImage::SetRotate(bool rotate) {
    if (rotate == mRotate) {
        return;
    }
    mRotate = rotate;
    SizeToTexture();
    Invalidate();
}

void TImage::SetAlpha(float a) {
    mAlpha = a;
    // The comparison is exact, so 0.999 already clears the flag. The flag is worked out only here,
    // so a texture set later does not update it.
    const bool opaque = a == 1.0f && mTexture && !mTexture->HasAlpha();
    SetFlags(opaque ? (GetFlags() | kWindowOpaque) : (GetFlags() & ~kWindowOpaque));
    Invalidate();
}

void TImage::SetDrawFlags(unsigned flags) {
    mDrawFlags = flags;
    Invalidate();
}

void TImage::Draw() {
    if (!mTexture) {
        return;
    }
    // A named object, so it lives until Draw returns and spans the DrawSprite call.
    TBegin2d twoD;
    TDrawSpec spec;
    spec.mCentre = TVec2(0, 0);
    spec.mTint = TColor(1, 1, 1, 1);
    spec.mAlpha = mAlpha;
    spec.mFlags = mDrawFlags | TDrawSpec::kUseCentre;
    spec.mBlendMode = -1;
    // The scale is the same on both axes, so it gives the same result before or after the quarter
    // turn below.
    if (mScale != 1.0f) {
        spec.mMatrix.Scale(mScale);
    }
    if (mRotate) {
        // Turned about its top-left corner by a quarter turn: the picture's
        // bottom-left corner comes to the window's top-left.
        spec.mCentre = TVec2(0, static_cast<float>(mTexture->GetHeight()));
        spec.mMatrix.Rotate(1.5707964f);
    }
    mTexture->DrawSprite(spec);
}
