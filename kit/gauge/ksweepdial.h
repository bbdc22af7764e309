// KSweepDial: a dial that also fills the pie sector between its first
// position and its current one with the sweep picture, drawn under the
// needle. The picture spans the window; the sector is a fan of triangles
// around the centre whose outer points lie where rays from the centre leave
// the window.
//
// Angles follow the dial: an angle theta points along (sin theta,
// -cos theta) in window coordinates (y down), 0 up, pi/2 to the right.
//
// Style keys (PostChildrenInit, first): "sweep" (picture name),
// "numsegments" (32: the fan's resolution over a whole turn, held within
// kMinSegments..kMaxSegments). The window's size at PostChildrenInit is
// the one the sector is built for.
#ifndef GK_KIT_GAUGE_KSWEEPDIAL_H
#define GK_KIT_GAUGE_KSWEEPDIAL_H

#include <cstdint>

#include "core/render/vertexset.h"
#include "kit/gauge/kdial.h"

// The factory: a new KSweepDial.
TWindow* KSweepDialDynamicCreate();

class KSweepDial : public KDial {
public:
    // A fan needs two segments; 3 x 21845 indices still fit 16-bit counts.
    static const int kMinSegments = 2;
    static const int kMaxSegments = 21845;

    // 32 segments, no arrays yet.
    KSweepDial();
    // Frees the arrays.
    ~KSweepDial() override;

    static TWindowClassId ClassId();
    // "KSweepDial".
    const char* GetTypeName() override;
    bool IsKindOf(TWindowClassId id) override;

    // Captures the size, reads the keys, makes the arrays (segment count + 1
    // vertices, the last one the centre; indices (count, i, i + 1) for each
    // i), the sweep from the current angle to itself, then the segments for
    // the current position and the window base's PostChildrenInit.
    void PostChildrenInit(TWindowStyle& style) override;
    // The sector (when there is a sweep picture and the position is not 0),
    // then the needle and the overlay.
    void PostDraw() override;
    // The dial's position; the sweep ends at the new angle; the segments
    // follow once the arrays exist.
    void SetPos(float position) override;

    // Rebuilds the fan from the smaller to the larger of the sweep's angles
    // (plus pi/32), one segment step at a time, using at most segment count
    // - 1 triangles.
    void UpdateSegments();
    // Where the ray from the centre in direction theta leaves the window,
    // taken as if the centre were the window's middle.
    TVec2 ThetaToWindow(float theta) const;
    // (p.x / width, p.y / height); 0 on an axis of size 0.
    TVec2 WindowToTexture(const TVec2& p) const;

    int GetSegmentCount() const { return mNumSegments; }
    int GetTrianglesInUse() const { return mTrianglesInUse; }
    float GetSweepStart() const { return mSweepStart; }
    float GetSweepEnd() const { return mSweepEnd; }
    bool IsReady() const { return mReady; }
    // The fan's vertices (segment count + 1, null before PostChildrenInit)
    // and indices (3 x segment count + 3).
    const TLitVert* GetVerts() const { return mVerts; }
    const uint16_t* GetIndices() const { return mIndices; }

private:
    int32_t mNumSegments = 32;
    int32_t mTrianglesInUse = 0;
    float mSweepStart = 0.0f;
    float mSweepEnd = 0.0f;
    TLitVert* mVerts = nullptr;
    uint16_t* mIndices = nullptr;
    bool mReady = false;
    boost::shared_ptr<TTexture> mSweep;
    float mCornerSlope = 0.0f;
    int32_t mWidth = 0;
    int32_t mHeight = 0;
};

#endif  // GK_KIT_GAUGE_KSWEEPDIAL_H
