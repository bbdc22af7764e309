// KGauge: the base of the kit's gauges, windows that show one position from
// 0 to 1 as a picture (a filling bar, a turning needle, a sweep, a sliding
// cursor). Game code drives any of them through SetPos and GetPos; every
// SetPos holds the position within 0..1.
//
// The class is abstract: its factory makes nothing, so window scripts cannot
// create it by name.
#ifndef GK_KIT_GAUGE_KGAUGE_H
#define GK_KIT_GAUGE_KGAUGE_H

#include <boost/shared_ptr.hpp>

#include "core/base/vec2.h"
#include "core/ui/window.h"

class TTexture;
class TWindowStyle;

// The factory: null (the class is abstract).
TWindow* KGaugeDynamicCreate();

class KGauge : public TWindow {
public:
    KGauge();
    ~KGauge() override;

    static TWindowClassId ClassId();
    // "KGauge".
    const char* GetTypeName() override;
    // True for KGauge and TWindow.
    bool IsKindOf(TWindowClassId id) override;

    virtual void SetPos(float position) = 0;
    virtual float GetPos() = 0;

    // The position held within 0..1 (NaN counts as 0).
    static float Clamp01(float position);
    // The picture a texture key of the style names (TTexture::Get(name, 0));
    // empty for a missing or empty name or one that does not load.
    static boost::shared_ptr<TTexture> StyleTexture(TWindowStyle& style, const char* key);
    // The share of the texture's surface its picture covers, per axis: the
    // factor that turns picture coordinates in 0..1 into the surface's
    // texture coordinates (1, 1 without a texture).
    static TVec2 PictureShare(const boost::shared_ptr<TTexture>& texture);
};

#endif  // GK_KIT_GAUGE_KGAUGE_H
