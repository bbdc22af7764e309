/*
 * Makes, shares and draws textures, leaving pixel storage and file reading to the TTextureData
 * each one owns. The loaders follow one path: build a handle from the name and options, return the
 * living texture if the registry has it, otherwise register a new one, set its flags and load.
 * Drawing turns a picture into four transformed corners and hands them to the renderer as a
 * triangle fan. Sprites need an open 2-D bracket, while CopyPixels works only outside a frame or
 * render target.
 */
#include "core/render/texture.h"

#include <cinttypes>
#include <cmath>
#include <utility>

#include "core/asset/assetmanager.h"
#include "core/render/displayhandler.h"
#include "core/render/drawspec.h"
#include "core/render/renderer.h"
#include "core/render/texturedata.h"
#include "core/render/vertexset.h"

namespace {

// The registry: the platform's, while one exists.
TAssetManager* Registry() { return TAssetManager::GetInstance(); }

}  // namespace

// The surface object comes from the renderer's back end, so making a texture also makes the
// renderer if none exists yet.
TTexture::TTexture() : mData(TRenderer::GetInstance()->GetDisplayHandler()->NewTextureData()) {}

TTexture::~TTexture() {
    // A texture whose data has no name is removed under its address handle. The text must be built
    // exactly as in InternalNew, or the entry would not be found.
    if (mData && mData->mName.length() == 0) {
        if (TAssetManager* registry = Registry()) {
            registry->RemoveAsset(str::getFormatted("%" PRIxPTR ":tex:r", reinterpret_cast<uintptr_t>(this)));
        }
    }
    delete mData;
    mData = nullptr;
}

TAssetClassId TTexture::ClassId() { return gkClassIdOf(&TTexture::ClassId); }

const char* TTexture::GetTypeName() { return "TTexture"; }

bool TTexture::IsKindOf(TAssetClassId classId) { return classId == ClassId() || TAsset::IsKindOf(classId); }

void TTexture::Release() {
    if (mData) {
        mData->Release();
    }
}

void TTexture::Restore() {
    if (mData) {
        mData->Restore();
    }
}

// Without a registry each lookup misses, so the loaders then make a separate texture on every
// call.
boost::shared_ptr<TTexture> TTexture::InternalGet(str handle) {
    TAssetManager* registry = Registry();
    if (!registry) {
        return boost::shared_ptr<TTexture>();
    }
    return gkAssetCast<TTexture>(registry->GetAsset(handle));
}

// An object at address 0x1a2b40 with an empty handle is registered as "1a2b40:tex:r". The texture
// is usable even when there is no registry to hold it.
boost::shared_ptr<TTexture> TTexture::InternalNew(str handle) {
    boost::shared_ptr<TTexture> texture(new TTexture());
    if (handle.length() == 0) {
        // The whole address, so two live textures never share a handle.
        handle = str::getFormatted("%" PRIxPTR ":tex:r", reinterpret_cast<uintptr_t>(texture.get()));
    }
    if (TAssetManager* registry = Registry()) {
        registry->AddAsset(handle, texture);
    }
    return texture;
}

// The flags shape only a newly loaded texture; one found by its handle keeps those it was made
// with.
boost::shared_ptr<TTexture> TTexture::Get(str name, unsigned int flags) {
    const str handle =
        TTextureData::TextureHandle(name, (flags & kForceAlpha) != 0, (flags & kMipMap) != 0, false);
    if (boost::shared_ptr<TTexture> living = InternalGet(handle)) {
        return living;
    }
    boost::shared_ptr<TTexture> texture = InternalNew(handle);
    TTextureData* data = texture->mData;
    // kForceAlpha wins if both force flags are given, and with neither the alpha is to be
    // detected. All flags are set before LoadFile so that they are in place while the picture is
    // read.
    if (flags & kForceAlpha) {
        data->mFlags |= TTextureData::kHasAlpha;
    } else if (flags & kForceOpaque) {
        data->mFlags &= static_cast<uint8_t>(~TTextureData::kHasAlpha);
    } else {
        data->mFlags |= TTextureData::kDetectAlpha;
    }
    if (flags & kMipMap) {
        data->mFlags |= TTextureData::kMipMapped;
    }
    if (!data->LoadFile(name.c_str(), nullptr)) {
        return boost::shared_ptr<TTexture>();
    }
    return texture;
}

boost::shared_ptr<TTexture> TTexture::GetSimple(str name) {
    // The last argument gives simple textures their own handle, so the same file can live once as
    // a simple texture and once as a drawable one.
    const str handle = TTextureData::TextureHandle(name, false, false, true);
    if (boost::shared_ptr<TTexture> living = InternalGet(handle)) {
        return living;
    }
    boost::shared_ptr<TTexture> texture = InternalNew(handle);
    texture->mData->mFlags |= TTextureData::kSimple | TTextureData::kDetectAlpha;
    if (!texture->mData->LoadFile(name.c_str(), nullptr)) {
        return boost::shared_ptr<TTexture>();
    }
    return texture;
}

boost::shared_ptr<TTexture> TTexture::GetMerged(str image, str mask, unsigned int flags) {
    const bool mipmap = (flags & kMergedMipMap) != 0;
    const str handle = TTextureData::TextureHandle(image, mask, mipmap, false);
    if (boost::shared_ptr<TTexture> living = InternalGet(handle)) {
        return living;
    }
    boost::shared_ptr<TTexture> texture = InternalNew(handle);
    // Alpha is set outright rather than detected, because the mask is there to supply it.
    texture->mData->mFlags |= TTextureData::kHasAlpha;
    if (mipmap) {
        texture->mData->mFlags |= TTextureData::kMipMapped;
    }
    if (!texture->mData->LoadFile(image.c_str(), mask.c_str())) {
        return boost::shared_ptr<TTexture>();
    }
    return texture;
}

boost::shared_ptr<TTexture> TTexture::Create(unsigned int width, unsigned int height, bool alpha) {
    // The empty handle becomes one made from the address, so each call yields a distinct texture
    // that is not shared by name.
    boost::shared_ptr<TTexture> texture = InternalNew(str());
    if (alpha) {
        texture->mData->mFlags |= TTextureData::kHasAlpha;
    }
    if (!texture->mData->CreateSurface(width, height, true)) {
        return boost::shared_ptr<TTexture>();
    }
    return texture;
}

unsigned int TTexture::GetWidth() { return mData ? mData->mWidth : 0; }

unsigned int TTexture::GetHeight() { return mData ? mData->mHeight : 0; }

std::pair<unsigned int, unsigned int> TTexture::GetInternalSize() {
    if (!mData) {
        return std::make_pair(0u, 0u);
    }
    // Adds the margin on both sides and rounds up to an even number, which recovers the pixel lost
    // when an odd margin was halved. A width of 101 with a half margin of 13 gives 101 + 26 + 1 =
    // 128; a width of 100 with 14 gives 129, cut to 128.
    return std::make_pair((mData->mWidth + 2 * mData->mHalfMarginX + 1) & ~1u,
                          (mData->mHeight + 2 * mData->mHalfMarginY + 1) & ~1u);
}

bool TTexture::IsSimple() const { return mData && mData->HasFlag(TTextureData::kSimple); }

bool TTexture::HasAlpha() const { return mData && mData->HasFlag(TTextureData::kHasAlpha); }

bool TTexture::Lock(TColor32** pixels, unsigned int* pitch) { return mData && mData->Lock(pixels, pitch); }

bool TTexture::UpdateRect(int x, int y, int w, int h, const TColor32* pixels, unsigned int pitch) {
    return mData && mData->UpdateRect(x, y, w, h, pixels, pitch);
}

void TTexture::Unlock() {
    if (mData) {
        mData->Unlock();
    }
}

void TTexture::DrawSprite(float x, float y, float alpha, float scale, float rotation, unsigned int flags) {
    if (!mData || !TRenderer::GetInstance()->In2d()) {
        return;
    }
    TDrawSpec spec;
    // The matrix of Scale(scale), the translation, then Rotate(rotation),
    // written out with the same products and sums (so the same floats):
    // the general calls cost as much as the rest of the sprite.
    const float s = scale != 1.0f ? scale : 1.0f;
    // m[0] and m[1] hold the turned and scaled x and y axes, m[2] the position. Scale 2 with a
    // quarter turn gives about (0, 2, 0) and (-2, 0, 0).
    const float c = std::cos(rotation), n = std::sin(rotation);
    spec.mMatrix.m[0] = TVec3(s * c + 0.0f * -n, s * n + 0.0f * c, 0.0f);
    spec.mMatrix.m[1] = TVec3(0.0f * c + s * -n, 0.0f * n + s * c, 0.0f);
    spec.mMatrix.m[2] = TVec3(x, y, 1.0f);
    spec.mAlpha = alpha;
    spec.mFlags = flags;
    // This call is virtual, so a subclass that overrides the spec form changes this form as well.
    DrawSprite(spec);
}

void TTexture::DrawSprite(const TDrawSpec& spec) {
    TRenderer* renderer = TRenderer::GetInstance();
    if (!mData || !renderer->In2d() || IsSimple()) {
        return;
    }
    float left = 0, top = 0, right = static_cast<float>(mData->mWidth),
          bottom = static_cast<float>(mData->mHeight);
    if (spec.mFlags & TDrawSpec::kUseSourceRect) {
        left = static_cast<float>(spec.mSourceRect.left);
        top = static_cast<float>(spec.mSourceRect.top);
        right = static_cast<float>(spec.mSourceRect.right);
        bottom = static_cast<float>(spec.mSourceRect.bottom);
    }
    const float w = right - left;
    const float h = bottom - top;
    // The offset is the quad's top-left corner relative to the drawing position. A 64 x 32 picture
    // gets (-32, -16) and is centred; with a centre of (10, 5) it gets (-10, -5), and the opposite
    // corner falls at (54, 27).
    TVec2 offset;
    if (spec.mFlags & TDrawSpec::kUseCentre) {
        offset = TVec2(-spec.mCentre.x, -spec.mCentre.y);
    } else {
        offset = TVec2((left - right) / 2, (top - bottom) / 2);
    }
    // The corners run round the quad from top-left to top-right, bottom-right and bottom-left, the
    // order the triangle fan needs. The mirror swaps below rely on it too.
    TVec2 corners[4] = {offset, offset + TVec2(w, 0), offset + TVec2(w, h), offset + TVec2(0, h)};
    // Mirroring swaps corner positions while the texture coordinates stay put, so the image flips
    // within the same area even with a custom centre. One mirror reverses the winding, which
    // matters when culling is on; both together restore it.
    if (spec.mFlags & TDrawSpec::kMirrorVertical) {
        std::swap(corners[0].y, corners[2].y);
        std::swap(corners[1].y, corners[3].y);
    }
    if (spec.mFlags & TDrawSpec::kMirrorHorizontal) {
        std::swap(corners[0].x, corners[1].x);
        std::swap(corners[2].x, corners[3].x);
    }
    const float sw = static_cast<float>(mData->mSurfaceWidth);
    const float sh = static_cast<float>(mData->mSurfaceHeight);
    // Coordinates are fractions of the surface, not of the picture: a picture 100 wide in a
    // surface 128 wide ends at 100 / 128 = 0.78125. Dividing by the picture's width would draw the
    // padding as well.
    const TVec2 uv[2] = {TVec2(left / sw, top / sh), TVec2(right / sw, bottom / sh)};
    TTransformedLitVert vertices[4];
    CreateVertsFromRect(TVec2(0, 0), vertices, corners, uv, spec.mMatrix, spec.mAlpha, spec.mTint);
    // Throws boost::bad_weak_ptr when no shared pointer owns the texture.
    if (!renderer->IsCurrentTexture(this)) {
        renderer->SetTexture(boost::static_pointer_cast<TTexture>(shared_from_this()));
    }
    // -1 keeps whatever blend mode is current; any other value stays in force after this sprite.
    if (spec.mBlendMode != -1) {
        renderer->SetBlendMode(static_cast<TRenderer::EBlendMode>(spec.mBlendMode));
    }
    TVertexSet set(vertices, 4);
    renderer->DrawVertices(TRenderer::kDrawTriFan, set);
}

void TTexture::CopyPixels(int x, int y, const TRect* source, boost::shared_ptr<TTexture> target) {
    if (!mData || TRenderer::GetInstance()->InDraw()) {
        return;
    }
    if (source) {
        // The cut is made on a copy, so the caller's rectangle is unchanged. The limit is the
        // picture, not the larger surface: for a 100 x 50 picture, (-10, 20, 300, 80) becomes (0,
        // 20, 100, 50).
        TRect clipped = *source;
        if (clipped.left < 0) {
            clipped.left = 0;
        }
        if (clipped.top < 0) {
            clipped.top = 0;
        }
        // The size is cast to signed before comparing; against an unsigned width, a negative right
        // edge would count as a huge number and be raised to the full width.
        if (clipped.right > static_cast<int32_t>(mData->mWidth)) {
            clipped.right = static_cast<int32_t>(mData->mWidth);
        }
        if (clipped.bottom > static_cast<int32_t>(mData->mHeight)) {
            clipped.bottom = static_cast<int32_t>(mData->mHeight);
        }
        mData->CopyPixels(x, y, &clipped, target);
        return;
    }
    mData->CopyPixels(x, y, nullptr, target);
}
