#include "kit/adapt/radaptimage.h"

#include "core/render/texture.h"
#include "core/ui/image.h"
#include "kit/adapt/radapt.h"

RAdaptImage::RAdaptImage() : mSource("") {}

RAdaptImage::~RAdaptImage() { DeleteWindow(mImage); }

void RAdaptImage::SetField(const str& name, const str& value) {
    if (name == str("x")) {
        mX = value.to_int();
    } else if (name == str("y")) {
        mY = value.to_int();
    } else if (name == str("source")) {
        mSource = value;
    } else if (name == str("alpha")) {
        mAlpha = value.to_float();
    } else if (name == str("scale")) {
        mScale = value.to_float();
    }
}

void RAdaptImage::AddToOwner() {
    if (!mOwner || mImage) {
        return;
    }
    mImage = new TImage(true);
    mOwner->AdoptChild(mImage, true);
    mImage->SetWindowPos(mX, mY);
    mImage->SetTexture(TTexture::Get(mSource, 0), mScale);
    mImage->SetAlpha(mAlpha);
}
