/*
 * Draws a wedge of a picture from the angle the dial started at to its current one, as triangles
 * that share the centre point and end on the window's edges. PostChildrenInit allocates the
 * buffers and relies on KDial::Init for the centre and angle; after that SetPos has UpdateSegments
 * move the rim vertices. The rim fills mVerts from index 0 and the centre sits last, at
 * mNumSegments. PostDraw draws the wedge before KDial's needle and overlay, so it lies under them.
 */
#include "kit/gauge/ksweepdial.h"

#include <cmath>

#include "core/base/color32.h"
#include "core/base/debug.h"
#include "core/render/renderer.h"
#include "core/render/texture.h"
#include "core/ui/windowstyle.h"

TWindow* KSweepDialDynamicCreate() { return new KSweepDial; }

KSweepDial::KSweepDial() {}

KSweepDial::~KSweepDial() {
    delete[] mVerts;
    delete[] mIndices;
}

TWindowClassId KSweepDial::ClassId() { return FactoryId(&KSweepDialDynamicCreate); }

const char* KSweepDial::GetTypeName() { return "KSweepDial"; }

bool KSweepDial::IsKindOf(TWindowClassId id) { return id == ClassId() || KDial::IsKindOf(id); }

void KSweepDial::PostChildrenInit(TWindowStyle& style) {
    mWidth = static_cast<int32_t>(GetWindowWidth());
    mHeight = static_cast<int32_t>(GetWindowHeight());
    mSweep = StyleTexture(style, "sweep");
    const int segments = style.GetInt("numsegments", 32);
    mNumSegments = segments < kMinSegments ? kMinSegments : segments > kMaxSegments ? kMaxSegments : segments;
    if (mNumSegments != segments) {
        WriteDbg("KSweepDial: numsegments %d held to %d", segments, mNumSegments);
    }
    mCornerSlope = mWidth != 0 ? static_cast<float>(mHeight) / static_cast<float>(mWidth) : 0.0f;
    mTrianglesInUse = 0;
    // SetPos moves only mSweepEnd, so the wedge grows from the starting angle and not from the
    // minimum one.
    mSweepStart = mSweepEnd = mAngle;

    delete[] mVerts;
    delete[] mIndices;
    mVerts = new TLitVert[static_cast<size_t>(mNumSegments) + 1];
    mIndices = new uint16_t[3 * static_cast<size_t>(mNumSegments) + 3];
    // Triangle i joins the centre to rim vertices i and i + 1. The last two entries have no such
    // pair; they stay undrawn because UpdateSegments stops at mNumSegments - 1 triangles.
    for (int32_t i = 0; i <= mNumSegments; ++i) {
        mVerts[i].diffuse = TColor32(255, 255, 255, 255);
        mIndices[3 * i] = static_cast<uint16_t>(mNumSegments);
        mIndices[3 * i + 1] = static_cast<uint16_t>(i);
        mIndices[3 * i + 2] = static_cast<uint16_t>(i + 1);
    }
    const TVec2 centre(static_cast<float>(mCenterX), static_cast<float>(mCenterY));
    const TVec2 share = PictureShare(mSweep);
    const TVec2 uv = WindowToTexture(centre);
    mVerts[mNumSegments].position = TVec3(centre.x, centre.y, 0.0f);
    mVerts[mNumSegments].uv = TVec2(uv.x * share.x, uv.y * share.y);
    // Set once the buffers, size and slope exist, and before SetPos, which would otherwise skip
    // building the first segments.
    mReady = true;
    SetPos(GetPos());
    KDial::PostChildrenInit(style);
}

void KSweepDial::SetPos(float position) {
    KDial::SetPos(position);
    mSweepEnd = mAngle;
    // KDial::Init already calls this method, at a time when PostChildrenInit has not yet made the
    // arrays.
    if (mReady) {
        UpdateSegments();
    }
}

TVec2 KSweepDial::WindowToTexture(const TVec2& p) const {
    return TVec2(mWidth ? p.x / static_cast<float>(mWidth) : 0.0f,
                 mHeight ? p.y / static_cast<float>(mHeight) : 0.0f);
}

TVec2 KSweepDial::ThetaToWindow(float theta) const {
    const float cx = static_cast<float>(mCenterX);
    const float cy = static_cast<float>(mCenterY);
    const float w = static_cast<float>(mWidth);
    const float h = static_cast<float>(mHeight);
    const float k = mCornerSlope;
    const float s = std::sin(theta);
    if (s == 0.0f) {
        // Straight up or down: m is infinite and cy / m is 0.
        return TVec2(cx, 0.0f);
    }
    // m is the ray's slope with y pointing down and k the slope of the window's diagonal, so
    // comparing them picks the side the ray meets. In a 100 x 50 window with centre (50, 25), k is
    // 0.5; at pi / 4 m is -1, below -k, and the ray meets the top at (75, 0).
    const float m = -std::cos(theta) / s;
    if (s > 0.0f) {
        if (m < -k) {
            return TVec2(cx - cy / m, 0.0f);
        }
        if (m < k) {
            return TVec2(w, cy + m * cx);
        }
        return TVec2(cx + cy / m, h);
    }
    if (m > k) {
        return TVec2(cx - cy / m, 0.0f);
    }
    if (m > -k) {
        return TVec2(0.0f, cy - m * cx);
    }
    return TVec2(cx + cy / m, h);
}

void KSweepDial::UpdateSegments() {
    if (!mVerts) {
        return;
    }
    const float lo = mSweepStart < mSweepEnd ? mSweepStart : mSweepEnd;
    const float hi = mSweepStart < mSweepEnd ? mSweepEnd : mSweepStart;
    const float limit = hi + 0.09817477f;
    const float step = 6.2831855f / static_cast<float>(mNumSegments);
    const TVec2 share = PictureShare(mSweep);
    auto place = [&](int32_t index, float theta) {
        const TVec2 p = ThetaToWindow(theta);
        const TVec2 uv = WindowToTexture(p);
        mVerts[index].position = TVec3(p.x, p.y, 0.0f);
        mVerts[index].uv = TVec2(uv.x * share.x, uv.y * share.y);
    };
    mTrianglesInUse = 0;
    float theta = lo;
    // With 32 segments and a sweep from 0 to 1.5708, limit is about 1.669 and step about 0.196:
    // nine angles fit, giving nine triangles closed by a tenth vertex at limit. The cap keeps the
    // closing vertex off the centre's index.
    while ((theta < limit || mTrianglesInUse == 0) && mTrianglesInUse < mNumSegments - 1) {
        place(mTrianglesInUse, theta);
        ++mTrianglesInUse;
        theta += step;
    }
    place(mTrianglesInUse, limit);
}

void KSweepDial::PostDraw() {
    // Position 0 has to be tested here, as UpdateSegments makes at least one triangle even for an
    // empty sweep.
    if (mSweep && mVerts && GetPos() != 0.0f) {
        // SetAlpha holds mAlpha within 0..1, so the product fits a byte; 0.5 gives 127.
        const TColor32 colour(255, 255, 255, static_cast<unsigned char>(mAlpha * 255.0f));
        for (int32_t i = 0; i <= mNumSegments; ++i) {
            mVerts[i].diffuse = colour;
        }
        TRenderer* renderer = TRenderer::GetInstance();
        TBegin2d twoD;
        renderer->SetBlendMode(TRenderer::kBlendNormal);
        renderer->SetTexture(mSweep);
        TVertexSet set(mVerts, static_cast<unsigned>(mNumSegments) + 1);
        renderer->DrawIndexedVertices(TRenderer::kDrawTriangles, set, mIndices,
                                      static_cast<unsigned>(mTrianglesInUse) * 3);
    }
    KDial::PostDraw();
}
