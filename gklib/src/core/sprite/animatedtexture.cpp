/*
 * Builds shared sprite-sheet animations and draws one frame of them at a time. Get looks for a
 * living object under the composed handle and otherwise parses the description into mData, applies
 * the overrides and calls LoadSheet, which needs image, mask and directory settled by then.
 * Drawing and measuring both go through mCurrentFrame, so a caller sets the frame first.
 * DrawSprite turns the frame's data into an adjusted copy of the draw spec and leaves the drawing
 * itself to TTexture.
 */
#include "core/sprite/animatedtexture.h"

#include "core/asset/assetmanager.h"
#include "core/render/drawspec.h"
#include "core/render/texturedata.h"

TAnimatedTexture::TAnimatedTexture() {}

TAnimatedTexture::~TAnimatedTexture() {}

TAssetClassId TAnimatedTexture::ClassId() { return gkClassIdOf(&TAnimatedTexture::ClassId); }

const char* TAnimatedTexture::GetTypeName() { return "TAnimatedTexture"; }

bool TAnimatedTexture::IsKindOf(TAssetClassId classId) {
    return classId == ClassId() || TTexture::IsKindOf(classId);
}

str TAnimatedTexture::GetHandle(str animation, str image, str mask) {
    return animation + str(":") + image + str(":") + mask;
}

boost::shared_ptr<TAnimatedTexture> TAnimatedTexture::Get(str animation, str image, str mask) {
    // The handle is built from the arguments as passed, so "hero" without overrides gives "hero::"
    // even when its description names an image.
    const str handle = GetHandle(animation, image, mask);
    TAssetManager* registry = TAssetManager::GetInstance();
    if (registry) {
        if (boost::shared_ptr<TAnimatedTexture> living =
                gkAssetCast<TAnimatedTexture>(registry->GetAsset(handle))) {
            return living;
        }
    }
    boost::shared_ptr<TAnimatedTexture> texture(new TAnimatedTexture());
    if (registry) {
        registry->AddAsset(handle, texture);
    }
    if (!texture->mData.Load(animation)) {
        return boost::shared_ptr<TAnimatedTexture>();
    }
    if (image.length() > 0) {
        texture->mData.mImage = image;
    }
    if (mask.length() > 0) {
        texture->mData.mMask = mask;
    }
    if (!texture->LoadSheet()) {
        return boost::shared_ptr<TAnimatedTexture>();
    }
    return texture;
}

bool TAnimatedTexture::LoadSheet() {
    TTextureData* surface = GetTextureData();
    if (!surface) {
        return false;
    }
    // The flags are set before LoadFile runs, so that they are in place while the picture is read.
    surface->mFlags =
        static_cast<uint8_t>((surface->mFlags | TTextureData::kHasAlpha) & ~TTextureData::kDetectAlpha);
    const str& directory = mData.mDirectory;
    const str& image = mData.mImage;
    const str& mask = mData.mMask;
    if (mask.length() == 0) {
        // With directory "anims/" and image "hero.png" this tries "anims/hero.png" and, only if
        // that fails, "hero.png".
        return (directory.length() > 0 && surface->LoadFile((directory + image).c_str(), nullptr)) ||
               surface->LoadFile(image.c_str(), nullptr);
    }
    return (directory.length() > 0 &&
            surface->LoadFile((directory + image).c_str(), (directory + mask).c_str())) ||
           surface->LoadFile(image.c_str(), mask.c_str());
}

void TAnimatedTexture::SetCurrentFrame(int frame) {
    // With 3 frames the values -1 to 2 are accepted; anything else leaves the current frame as it
    // was.
    if (frame >= -1 && frame < GetNumFrames()) {
        mCurrentFrame = frame;
    }
}

unsigned int TAnimatedTexture::GetWidth() {
    if (!mData.IsFrame(mCurrentFrame)) {
        return 0;
    }
    // The width comes from a file and may be negative; without the test below, the cast would turn
    // -1 into a huge unsigned size.
    const int width = mData.mFrames[mCurrentFrame].width;
    return width > 0 ? static_cast<unsigned int>(width) : 0;
}

unsigned int TAnimatedTexture::GetHeight() {
    if (!mData.IsFrame(mCurrentFrame)) {
        return 0;
    }
    const int height = mData.mFrames[mCurrentFrame].height;
    return height > 0 ? static_cast<unsigned int>(height) : 0;
}

void TAnimatedTexture::DrawSprite(const TDrawSpec& spec) {
    if (!mData.IsFrame(mCurrentFrame)) {
        return;
    }
    const TAnimationData::TFrame& frame = mData.mFrames[mCurrentFrame];
    TDrawSpec adjusted = spec;
    if (!(adjusted.mFlags & TDrawSpec::kUseCentre)) {
        adjusted.mFlags |= TDrawSpec::kUseCentre;
        adjusted.mCentre = TVec2(static_cast<float>(frame.regX), static_cast<float>(frame.regY));
        // Mirroring moves the pivot to the other side of the frame: width 32 with regX 10 gives
        // 22.
        if (adjusted.mFlags & TDrawSpec::kMirrorHorizontal) {
            adjusted.mCentre.x = static_cast<float>(frame.width - frame.regX);
        }
        if (adjusted.mFlags & TDrawSpec::kMirrorVertical) {
            adjusted.mCentre.y = static_cast<float>(frame.height - frame.regY);
        }
    }
    if (frame.HasTransform()) {
        const float* t = frame.transform;
        // The translation sits in the bottom row, so points multiply from the left and own *
        // spec.mMatrix applies the frame's transform first.
        const TMat3 own(t[0], t[1], 0, t[2], t[3], 0, t[4], t[5], 1);
        adjusted.mMatrix = own * spec.mMatrix;
    }
    if (frame.width == 0) {
        return;
    }
    const TRect area(frame.x, frame.y, frame.x + frame.width, frame.y + frame.height);
    if (adjusted.mFlags & TDrawSpec::kUseSourceRect) {
        const TRect& s = spec.mSourceRect;
        // For a frame at (100, 40) of size 32 x 32, a source rectangle (2, 2, 50, 50) moves to
        // (102, 42, 150, 90) and is cut to (102, 42, 132, 72).
        const TRect moved(s.left + frame.x, s.top + frame.y, s.right + frame.x, s.bottom + frame.y);
        adjusted.mSourceRect.Intersect(moved, area);
        // A rectangle outside the frame draws nothing (the intersection
        // comes out inverted).
        if (adjusted.mSourceRect.right <= adjusted.mSourceRect.left ||
            adjusted.mSourceRect.bottom <= adjusted.mSourceRect.top) {
            return;
        }
    } else {
        adjusted.mFlags |= TDrawSpec::kUseSourceRect;
        adjusted.mSourceRect = area;
    }
    // The frame's alpha scales the caller's: 0.5 on both sides draws at 0.25.
    adjusted.mAlpha *= frame.alpha;
    TTexture::DrawSprite(adjusted);
}
