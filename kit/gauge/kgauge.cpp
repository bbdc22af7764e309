/*
 * Gives the gauges shared helpers that hold a position in range, load a picture named in the style
 * and scale texture coordinates.
 */
#include "kit/gauge/kgauge.h"

#include "core/render/texture.h"
#include "core/render/texturedata.h"
#include "core/ui/windowstyle.h"

TWindow* KGaugeDynamicCreate() { return nullptr; }

KGauge::KGauge() {}

KGauge::~KGauge() {}

TWindowClassId KGauge::ClassId() { return FactoryId(&KGaugeDynamicCreate); }

const char* KGauge::GetTypeName() { return "KGauge"; }

bool KGauge::IsKindOf(TWindowClassId id) { return id == ClassId() || TWindow::IsKindOf(id); }

float KGauge::Clamp01(float position) {
    // The negated test catches NaN; written as position <= 0 it would let NaN through both
    // comparisons and return it.
    if (!(position > 0.0f)) {
        return 0.0f;
    }
    return position > 1.0f ? 1.0f : position;
}

boost::shared_ptr<TTexture> KGauge::StyleTexture(TWindowStyle& style, const char* key) {
    const str name = style.GetString(key, str(""));
    return name.length() ? TTexture::Get(name, 0) : boost::shared_ptr<TTexture>();
}

TVec2 KGauge::PictureShare(const boost::shared_ptr<TTexture>& texture) {
    const TTextureData* data = texture ? texture->GetTextureData() : nullptr;
    if (!data || data->mSurfaceWidth == 0 || data->mSurfaceHeight == 0) {
        return TVec2(1.0f, 1.0f);
    }
    // A 100 x 60 picture on a 128 x 64 surface gives (0.78125, 0.9375).
    return TVec2(static_cast<float>(data->mWidth) / static_cast<float>(data->mSurfaceWidth),
                 static_cast<float>(data->mHeight) / static_cast<float>(data->mSurfaceHeight));
}
