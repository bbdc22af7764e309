/*
 * Covers the overlay with a single blended quad whose alpha is recomputed from the progress at
 * each draw.
 */
#include "kit/transition/rcolorfade.h"

#include "core/render/vertexset.h"
#include "kit/util/rutil.h"

RColorFade::RColorFade(int code, str luaString, bool fadeIn, TColor colour)
    : ROverlay(code, luaString), mFadeIn(fadeIn), mColor(colour) {
    mDuration = 500;
}

RColorFade::~RColorFade() {}

float RColorFade::CurrentAlpha() const {
    const float t = GetProgress();
    // With a colour alpha of 0.8 and progress 0.25, this gives 0.2 fading in and 0.6 fading out.
    return mFadeIn ? t * mColor.a : mColor.a - t * mColor.a;
}

void RColorFade::Draw() {
    ROverlay::Draw();
    const TColor32 c(TColor(mColor.r, mColor.g, mColor.b, CurrentAlpha()));
    const float w = static_cast<float>(GetWindowWidth()), h = static_cast<float>(GetWindowHeight());
    // The corners go in strip order, so that the two triangles share the diagonal from top right
    // to bottom left.
    const float xy[4][2] = {{0, 0}, {w, 0}, {0, h}, {w, h}};
    TTransformedLitVert v[4];
    for (int i = 0; i < 4; ++i) {
        v[i].position = TVec3(xy[i][0], xy[i][1], 0.0f);
        v[i].rhw = 1.0f;
        v[i].diffuse = c;
    }
    RUtil::DrawColorVertices(TRenderer::kDrawTriStrip, v, 4);
    UpdateDone();
}
