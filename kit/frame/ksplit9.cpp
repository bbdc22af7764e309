/*
 * Cuts one picture into a grid of slices and lays them over the owner window as sprites under
 * mRoot. The order in Initialize matters: InitializeSize overrides may read the margins and
 * padding, and AddSprites needs both the picture and the final window size. Drawing then uses
 * mRoot alone, so a margin or picture set later has no effect on slices already built.
 */
#include "kit/frame/ksplit9.h"

#include "core/render/drawspec.h"
#include "core/render/texture.h"
#include "core/sprite/sprite.h"
#include "core/ui/window.h"
#include "core/ui/windowstyle.h"

KSplit9::KSplit9() : mRoot(TSprite::Create(0)) {}

KSplit9::~KSplit9() {
    // Members are destroyed in reverse order of declaration, which would let go of mImage first;
    // the explicit resets release the sprite tree before the picture.
    mRoot.reset();
    mImage.reset();
}

void KSplit9::Initialize(TWindowStyle& style) {
    mX1 = static_cast<int32_t>(style.GetNumber("x1", 0.0));
    mX2 = static_cast<int32_t>(style.GetNumber("x2", 0.0));
    mY1 = static_cast<int32_t>(style.GetNumber("y1", 0.0));
    mY2 = static_cast<int32_t>(style.GetNumber("y2", 0.0));
    mPadding = static_cast<int32_t>(style.GetNumber("padding", 0.0));
    InitializeSize(style);
    const str image = style.GetString("image", str(""));
    mImage = image.length() ? TTexture::Get(image, 0) : boost::shared_ptr<TTexture>();
    AddSprites();
}

// Adds to whatever mRoot already holds and removes nothing, so a second call would leave two sets
// of slices.
void KSplit9::AddSprites() {
    if (!mImage || !mOwner) {
        return;
    }
    const int tw = static_cast<int>(mImage->GetWidth());
    const int th = static_cast<int>(mImage->GetHeight());
    const int W = static_cast<int>(mOwner->GetWindowWidth());
    const int H = static_cast<int>(mOwner->GetWindowHeight());
    // Left to right, top to bottom.
    AddSprite(TRect(0, 0, mX1, mY1), TRect(0, 0, mX1, mY1));
    // Far cuts are measured from the picture's own sides in the source and from the window's in
    // the destination. With a 30 x 30 picture, margins of 10 and a 100 x 50 window, source x
    // 10..20 goes to window x 10..90.
    AddSprite(TRect(mX1, 0, tw - mX2, mY1), TRect(mX1, 0, W - mX2, mY1));
    AddSprite(TRect(tw - mX2, 0, tw, mY1), TRect(W - mX2, 0, W, mY1));
    AddSprite(TRect(0, mY1, mX1, th - mY2), TRect(0, mY1, mX1, H - mY2));
    AddSprite(TRect(mX1, mY1, tw - mX2, th - mY2), TRect(mX1, mY1, W - mX2, H - mY2));
    AddSprite(TRect(tw - mX2, mY1, tw, th - mY2), TRect(W - mX2, mY1, W, H - mY2));
    AddSprite(TRect(0, th - mY2, mX1, th), TRect(0, H - mY2, mX1, H));
    AddSprite(TRect(mX1, th - mY2, tw - mX2, th), TRect(mX1, H - mY2, W - mX2, H));
    AddSprite(TRect(tw - mX2, th - mY2, tw, th), TRect(W - mX2, H - mY2, W, H));
}

bool KSplit9::AddSprite(const TRect& s, const TRect& d) {
    // A margin of 0 (or one larger than the picture or the window) leaves a
    // slice without pixels; its scale would divide by zero or turn the
    // picture inside out.
    if (s.right <= s.left || s.bottom <= s.top || d.right <= d.left || d.bottom <= d.top) {
        return false;
    }
    boost::shared_ptr<TSprite> sprite = TSprite::Create(0, mImage);
    const float sw = static_cast<float>(s.right - s.left);
    const float sh = static_cast<float>(s.bottom - s.top);
    const float sx = static_cast<float>(d.right - d.left) / sw;
    const float sy = static_cast<float>(d.bottom - d.top) / sh;
    // Pictures are drawn centred on their position: half the source's size
    // puts its top-left corner at the origin, then the scale, then the place.
    TMat3& m = sprite->mDrawSpec.mMatrix;
    // The translation is the destination's middle: 10 pixels stretched to 10..90 give sx = 8 and
    // 10 / 2 * 8 + 10 = 50, with 40 to either side.
    m = TMat3(sx, 0.0f, 0.0f, 0.0f, sy, 0.0f, sw / 2.0f * sx + static_cast<float>(d.left),
              sh / 2.0f * sy + static_cast<float>(d.top), 1.0f);
    sprite->mDrawSpec.mFlags |= TDrawSpec::kUseSourceRect;
    sprite->mDrawSpec.mSourceRect = s;
    mRoot->AddChild(sprite);
    return true;
}

TRect KSplit9::GetInnerRect() const {
    const int W = mOwner ? static_cast<int>(mOwner->GetWindowWidth()) : 0;
    const int H = mOwner ? static_cast<int>(mOwner->GetWindowHeight()) : 0;
    // A 100 x 50 window with margins of 10 and padding 4 gives (6, 6, 94, 44).
    return TRect(mX1 - mPadding, mY1 - mPadding, W - mX2 + mPadding, H - mY2 + mPadding);
}

void KSplit9::DrawFrame() {
    if (mRoot) {
        mRoot->Draw(TDrawSpec(TVec2(0.0f, 0.0f), 1.0f, 1.0f, 0));
    }
}
