/*
 * Turns a position into four vertices and draws them as a textured rectangle after the children,
 * with an overlay on top. Init and SetPos both call UpdateVerts, which alone writes the vertex
 * positions and texture coordinates. PostDraw submits what is stored, so the geometry is worked
 * out per change and not per frame.
 */
#include "kit/gauge/kbar.h"

#include "core/base/color32.h"
#include "core/render/drawspec.h"
#include "core/render/renderer.h"
#include "core/render/texture.h"
#include "core/ui/windowmanager.h"
#include "core/ui/windowstyle.h"

TWindow* KBarDynamicCreate() { return new KBar; }

KBar::KBar() {}

KBar::~KBar() {}

TWindowClassId KBar::ClassId() { return FactoryId(&KBarDynamicCreate); }

const char* KBar::GetTypeName() { return "KBar"; }

bool KBar::IsKindOf(TWindowClassId id) { return id == ClassId() || KGauge::IsKindOf(id); }

namespace {

float Number(TWindowStyle& style, const char* key) {
    return static_cast<float>(style.GetNumber(key, -1337.0));
}

}  // namespace

void KBar::Init(TWindowStyle& style) {
    TWindow::Init(style);
    mBasePos = TVec2(Number(style, "basepos_x"), Number(style, "basepos_y"));
    mStartPos = TVec2(Number(style, "startpos_x"), Number(style, "startpos_y"));
    mEndPos = TVec2(Number(style, "endpos_x"), Number(style, "endpos_y"));
    mBar = StyleTexture(style, "bar");
    mOverlay = StyleTexture(style, "overlay");
    mPosition = static_cast<float>(style.GetNumber("startpos", 0.0));
    for (uint16_t i = 0; i < 4; ++i) {
        // Indices and colours are set once here; UpdateVerts rewrites only position and uv.
        mIndices[i] = i;
        mVerts[i].diffuse = TColor32(255, 255, 255, 255);
    }
    UpdateVerts();
}

void KBar::UpdateVerts() {
    const TVec2 q(mStartPos.x + (mEndPos.x - mStartPos.x) * mPosition,
                  mStartPos.y + (mEndPos.y - mStartPos.y) * mPosition);
    // The corners run round the rectangle, so a fan from the first gives triangles 0-1-2 and 0-2-3
    // that do not overlap. With base (0, 0), start (0, 20), end (100, 20) and position 0.25, q is
    // (25, 20).
    const TVec2 corners[4] = {TVec2(mBasePos.x, mBasePos.y), TVec2(mBasePos.x, q.y), TVec2(q.x, q.y),
                              TVec2(q.x, mBasePos.y)};
    const float w = static_cast<float>(GetWindowWidth());
    const float h = static_cast<float>(GetWindowHeight());
    // The Part's coordinates (position / window size) address the picture;
    // the surface holding it may be larger (powers of two).
    const TVec2 share = PictureShare(mBar);
    for (int i = 0; i < 4; ++i) {
        mVerts[i].position = TVec3(corners[i].x, corners[i].y, 0.0f);
        // Tying uv to the position keeps the picture still while the bar grows: x = 25 in a window
        // 100 wide gives 0.25, and a share of 0.78125 makes that about 0.195.
        mVerts[i].uv =
            TVec2(w > 0.0f ? corners[i].x / w * share.x : 0.0f, h > 0.0f ? corners[i].y / h * share.y : 0.0f);
    }
}

void KBar::SetPos(float position) {
    mPosition = Clamp01(position);
    UpdateVerts();
    if (TWindowManager* manager = TWindowManager::GetInstance()) {
        manager->InvalidateScreen();
    }
}

void KBar::PostDraw() {
    TWindow::PostDraw();
    if (!mBar && !mOverlay) {
        return;
    }
    TRenderer* renderer = TRenderer::GetInstance();
    TBegin2d twoD;
    if (mBar) {
        renderer->SetBlendMode(TRenderer::kBlendNormal);
        renderer->SetTexture(mBar);
        TVertexSet set(mVerts, 4);
        renderer->DrawIndexedVertices(TRenderer::kDrawTriFan, set, mIndices, 4);
    }
    if (mOverlay) {
        // A picture is drawn centred on its position, so half its size puts the top-left corner at
        // the origin.
        TDrawSpec spec(TVec2(static_cast<float>(mOverlay->GetWidth()) / 2.0f,
                             static_cast<float>(mOverlay->GetHeight()) / 2.0f),
                       1.0f, 1.0f, 0);
        mOverlay->DrawSprite(spec);
    }
}
