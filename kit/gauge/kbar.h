// KBar: a gauge that fills a rectangle. One corner of the rectangle stays at
// the base position; the opposite corner moves along the line from the start
// position to the end position as the position goes from 0 to 1. The bar
// picture spans the whole window and the bar shows the part of it inside the
// rectangle; an overlay picture is drawn over it at the window's top-left.
//
// Style keys (Init, after TWindow's): "basepos_x", "basepos_y",
// "startpos_x", "startpos_y", "endpos_x", "endpos_y" (pixels, default -1337,
// which puts the bar far outside the window: they are needed in practice),
// "bar" and "overlay" (picture names; empty or missing: not drawn),
// "startpos" (the first position, default 0, stored as given).
#ifndef GK_KIT_GAUGE_KBAR_H
#define GK_KIT_GAUGE_KBAR_H

#include <cstdint>

#include <boost/shared_ptr.hpp>

#include "core/render/vertexset.h"
#include "kit/gauge/kgauge.h"

// The factory: a new KBar.
TWindow* KBarDynamicCreate();

class KBar : public KGauge {
public:
    // Positions (0, 0), no pictures, position 0, indices 0.
    KBar();
    ~KBar() override;

    static TWindowClassId ClassId();
    // "KBar".
    const char* GetTypeName() override;
    bool IsKindOf(TWindowClassId id) override;

    // TWindow::Init, the keys, indices 0-3, opaque white vertices, the
    // vertices for the position.
    void Init(TWindowStyle& style) override;
    // After the children: the bar (a triangle fan of the four vertices with
    // the bar picture), then the overlay at its own size at the origin.
    void PostDraw() override;

    // The position held within 0..1; the vertices follow; the screen is
    // marked for redrawing.
    void SetPos(float position) override;
    float GetPos() override { return mPosition; }

    // The four vertices from the position: with b the base and q = start +
    // (end - start) x position, (b.x, b.y), (b.x, q.y), (q.x, q.y),
    // (q.x, b.y); texture coordinates are the position over the window's
    // size (0 on an axis of size 0), scaled to the share of the bar
    // texture's surface that its picture covers.
    void UpdateVerts();

    const TLitVert* GetVerts() const { return mVerts; }
    const uint16_t* GetIndices() const { return mIndices; }
    TVec2 GetBasePos() const { return mBasePos; }
    TVec2 GetStartPos() const { return mStartPos; }
    TVec2 GetEndPos() const { return mEndPos; }
    boost::shared_ptr<TTexture> GetBarTexture() const { return mBar; }
    boost::shared_ptr<TTexture> GetOverlayTexture() const { return mOverlay; }

private:
    TVec2 mBasePos;
    TVec2 mStartPos;
    TVec2 mEndPos;
    boost::shared_ptr<TTexture> mBar;
    boost::shared_ptr<TTexture> mOverlay;
    float mPosition = 0.0f;
    TLitVert mVerts[4];
    uint16_t mIndices[4] = {0, 0, 0, 0};
};

#endif  // GK_KIT_GAUGE_KBAR_H
