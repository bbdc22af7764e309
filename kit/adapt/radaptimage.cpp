/*
 * Shows one picture as a child window of the screen, held through a TWindowRef so that a window
 * deleted elsewhere is noticed. Fields must be read before AddToOwner, which copies them into the
 * window once.
 */
#include "kit/adapt/radaptimage.h"

#include "core/render/texture.h"
#include "core/ui/image.h"
#include "kit/adapt/radapt.h"

RAdaptImage::RAdaptImage() : mSource("") {}

RAdaptImage::~RAdaptImage() { DeleteWindow(&mImage); }

TImage* RAdaptImage::GetImage() const {
    TWindow* w = WindowOnScreen(mImage);
    return w ? w->GetCast<TImage>() : nullptr;
}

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
    // A live handle means the picture was already added, so a second call makes no duplicate
    // window.
    if (!mOwner || mImage.Get()) {
        return;
    }
    TImage* image = new TImage(true);
    mImage = TWindowRef(image);
    mOwner->AdoptChild(image, true);
    image->SetWindowPos(mX, mY);
    image->SetTexture(TTexture::Get(mSource, 0), mScale);
    image->SetAlpha(mAlpha);
}
