/*
 * Builds draw specs and composes a child's with its parent's, returning a new value and leaving
 * both inputs unchanged.
 */
#include "core/render/drawspec.h"

TDrawSpec::TDrawSpec()
    : mMatrix(), mCentre(0, 0), mTint(1, 1, 1, 1), mAlpha(1.0f), mSourceRect(), mFlags(0), mBlendMode(-1) {}

TDrawSpec::TDrawSpec(const TVec2& position, float alpha, float scale, unsigned int flags)
    : mMatrix(),
      mCentre(0, 0),
      mTint(1, 1, 1, 1),
      mAlpha(alpha),
      mSourceRect(),
      mFlags(flags),
      mBlendMode(-1) {
    if (scale != 1.0f) {
        mMatrix.Scale(scale);
    }
    mMatrix.m[2] = TVec3(position.x, position.y, 1.0f);
}

TDrawSpec TDrawSpec::GetRelative(const TDrawSpec& parent) const {
    TDrawSpec result(*this);
    result.mMatrix = mMatrix * parent.mMatrix;
    result.mAlpha = mAlpha * parent.mAlpha;
    // Only the two mirror bits pass down, and two mirrors cancel: 1 ^ 1 = 0. The parent's
    // source-rectangle and centre bits stay behind.
    result.mFlags = mFlags ^ (parent.mFlags & 3u);
    if (mBlendMode == -1) {
        result.mBlendMode = parent.mBlendMode;
    }
    return result;
}
