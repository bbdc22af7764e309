// KDial: a gauge whose needle turns about a centre point. The position maps
// linearly onto the angle between the minimum and the maximum angle
// (radians; 0 points up, angles grow clockwise on the screen). An overlay
// picture is drawn centred on the centre point over the needle.
//
// Style keys (Init, after TWindow's): "center_x", "center_y" (the centre in
// window pixels), "needle_regx", "needle_regy" (the needle pixel, counted
// from its picture's top-left corner, about which the needle turns), all
// integers with default -1337 (needed in practice); "minrot" (0), "maxrot"
// (2 pi); "needle", "overlay" (picture names); last "startpos" (0), applied
// through the virtual SetPos.
#ifndef GK_KIT_GAUGE_KDIAL_H
#define GK_KIT_GAUGE_KDIAL_H

#include <cstdint>

#include <boost/shared_ptr.hpp>

#include "core/base/mat3.h"
#include "kit/gauge/kgauge.h"

// The factory: a new KDial.
TWindow* KDialDynamicCreate();

class KDial : public KGauge {
public:
    static const float KDIAL_DEFAULT_MINROT;  // 0
    static const float KDIAL_DEFAULT_MAXROT;  // 2 pi

    // Angle 0, alpha 1, the default angles, no pictures.
    KDial();
    ~KDial() override;

    static TWindowClassId ClassId();
    // "KDial".
    const char* GetTypeName() override;
    bool IsKindOf(TWindowClassId id) override;

    // The keys; with a needle the registration point becomes relative to the
    // needle's middle (minus half its width and height, integer halves).
    void Init(TWindowStyle& style) override;
    // The window base's.
    void PostChildrenInit(TWindowStyle& style) override;
    // After the children: the needle turned by the angle brought into
    // 0..2 pi, at the dial's alpha; then the overlay centred on the centre.
    void PostDraw() override;

    // angle = min + (max - min) x the position held within 0..1; the screen
    // is marked for redrawing.
    void SetPos(float position) override;
    // (angle - min) / (max - min); 0 when the two angles are equal.
    float GetPos() override;
    // The alpha held within 0..1 (no redrawing is asked for).
    virtual void SetAlpha(float alpha);

    // The needle's transform: a translation by minus the registration
    // point, the rotation by the angle brought into 0..2 pi, a translation
    // to the centre.
    TMat3 NeedleMatrix() const;
    // The angle brought into 0..2 pi by whole turns.
    static float NormalAngle(float angle);

    float GetAngle() const { return mAngle; }
    float GetAlpha() const { return mAlpha; }
    int GetCenterX() const { return mCenterX; }
    int GetCenterY() const { return mCenterY; }
    int GetNeedleRegX() const { return mNeedleRegX; }
    int GetNeedleRegY() const { return mNeedleRegY; }
    float GetMinRot() const { return mMinRot; }
    float GetMaxRot() const { return mMaxRot; }

protected:
    float mAngle = 0.0f;
    int32_t mCenterX = 0;
    int32_t mCenterY = 0;
    int32_t mNeedleRegX = 0;
    int32_t mNeedleRegY = 0;
    float mMinRot;
    float mMaxRot;
    boost::shared_ptr<TTexture> mNeedle;
    float mAlpha = 1.0f;
    boost::shared_ptr<TTexture> mOverlay;
};

#endif  // GK_KIT_GAUGE_KDIAL_H
