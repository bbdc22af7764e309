/*
 * Walks a sprite tree to draw it, measure it and test points against it. Draw and GetRect combine
 * a sprite's own spec with the one handed down and pass the result to the children, so a change to
 * one transform moves its whole subtree. HitTest builds on both: GetRect rejects far points
 * cheaply, then Draw renders the subtree into the shared gPickTarget and one pixel is read back.
 * The constructor and destructor keep the global sprite count that decides when that texture is
 * released.
 */
#include "core/sprite/sprite.h"

#include <algorithm>
#include <cmath>

#include "core/platform/platform.h"
#include "core/render/renderer.h"
#include "core/render/texture.h"

boost::shared_ptr<TTexture> gPickTarget;

namespace {

int gSpriteCount = 0;

// Called after each change of the count, by the constructor and the destructor, so the
// configuration value follows gSpriteCount.
void PublishSpriteCount() {
    TPlatform::SetConfig("current_sprite_count", str::getFormatted("%d", gSpriteCount));
}

// Truncation toward zero, kept inside the integer range (and NaN at 0), so a
// degenerate transform cannot make the conversion undefined.
int32_t ToPixel(float value) {
    if (!(value == value)) return 0;
    // 2147483520 is the largest float below 2^31; the next one is 2^31 itself, which no int32_t
    // can hold.
    if (value >= 2147483520.0f) return INT32_MAX;
    if (value <= -2147483648.0f) return INT32_MIN;
    return static_cast<int32_t>(value);
}

// Compares the layer alone: equal layers count as equal, and the stable sort then leaves them in
// the order they were added.
bool ByLayer(const boost::shared_ptr<TSprite>& a, const boost::shared_ptr<TSprite>& b) {
    return a->mLayer < b->mLayer;
}

}  // namespace

boost::shared_ptr<TSprite> TSprite::Create(int layer, boost::shared_ptr<TTexture> texture) {
    boost::shared_ptr<TSprite> sprite(new TSprite(layer));
    if (texture) {
        sprite->SetTexture(texture);
    }
    return sprite;
}

TSprite::TSprite(int layer) : mLayer(layer) {
    ++gSpriteCount;
    PublishSpriteCount();
}

TSprite::~TSprite() {
    // Children that others still hold outlive this sprite, so their plain parent pointers are
    // cleared before it goes.
    RemoveChildren();
    --gSpriteCount;
    PublishSpriteCount();
    if (gSpriteCount == 0) {
        gPickTarget.reset();
    }
}

TAssetClassId TSprite::ClassId() { return gkClassIdOf(&TSprite::ClassId); }

const char* TSprite::GetTypeName() { return "TSprite"; }

bool TSprite::IsKindOf(TAssetClassId classId) { return classId == ClassId(); }

int TSprite::GetSpriteCount() { return gSpriteCount; }

void TSprite::SetTexture(boost::shared_ptr<TTexture> texture) { mTexture = texture; }

void TSprite::SetLayer(int layer) {
    if (layer == mLayer) {
        return;
    }
    mLayer = layer;
    if (mParent) {
        mParent->ResortSprites();
    }
}

void TSprite::ResortSprites() { std::stable_sort(mChildren.begin(), mChildren.end(), ByLayer); }

void TSprite::AddChild(boost::shared_ptr<TSprite> child) {
    if (!child || child->mParent == this) {
        return;
    }
    // Leaving the old list first keeps a child in one list at a time. The by-value parameter keeps
    // the child alive while the old parent drops its pointer.
    if (child->mParent) {
        child->mParent->RemoveChild(child);
    }
    mChildren.push_back(child);
    ResortSprites();
    child->mParent = this;
}

bool TSprite::RemoveChild(boost::shared_ptr<TSprite> child) {
    std::vector<boost::shared_ptr<TSprite>>::iterator it =
        std::find(mChildren.begin(), mChildren.end(), child);
    if (it == mChildren.end()) {
        return false;
    }
    child->mParent = nullptr;
    mChildren.erase(it);
    return true;
}

void TSprite::RemoveChildren() {
    for (const boost::shared_ptr<TSprite>& child : mChildren) {
        child->mParent = nullptr;
    }
    mChildren.clear();
}

void TSprite::Draw(const TDrawSpec& parent, int depth) {
    if (!mVisible) {
        return;
    }
    const TDrawSpec composed = mDrawSpec.GetRelative(parent);
    // By index, each child held by a pointer of its own: a child's drawing
    // may change the list without invalidating the walk.
    size_t i = 0;
    // The list is sorted, so this loop stops at the first layer that is not negative and i carries
    // on after the texture: layers -2, -1, 0, 3 draw as -2, -1, texture, 0, 3.
    if (depth != 0) {
        for (; i < mChildren.size() && mChildren[i]->mLayer < 0; ++i) {
            boost::shared_ptr<TSprite> child = mChildren[i];
            child->Draw(composed, depth - 1);
        }
    }
    if (mTexture) {
        mTexture->DrawSprite(composed);
    }
    if (depth != 0) {
        for (; i < mChildren.size(); ++i) {
            boost::shared_ptr<TSprite> child = mChildren[i];
            // Drawing may have changed the list since the first loop, so a negative layer met here
            // is skipped instead of being drawn over the texture.
            if (child->mLayer >= 0) {
                child->Draw(composed, depth - 1);
            }
        }
    }
}

TRect TSprite::GetRect(const TDrawSpec& parent, int depth) {
    const TDrawSpec composed = mDrawSpec.GetRelative(parent);
    // Left starts beyond right and top beyond bottom, so a sprite without a texture adds no area
    // of its own to the union.
    TRect rect(kEmptyRectExtent, kEmptyRectExtent, -kEmptyRectExtent, -kEmptyRectExtent);
    if (mTexture) {
        float width, height;
        if (composed.mFlags & TDrawSpec::kUseSourceRect) {
            width = static_cast<float>(composed.mSourceRect.right - composed.mSourceRect.left);
            height = static_cast<float>(composed.mSourceRect.bottom - composed.mSourceRect.top);
        } else {
            width = static_cast<float>(mTexture->GetWidth());
            height = static_cast<float>(mTexture->GetHeight());
        }
        const TVec2 pivot =
            (composed.mFlags & TDrawSpec::kUseCentre) ? -composed.mCentre : TVec2(-width / 2, -height / 2);
        // The corners are relative to the pivot: a 64 x 32 texture without a centre spans (-32,
        // -16) to (32, 16). All four are transformed, since rotation can make any of them the
        // extreme one.
        const TVec2 corners[4] = {pivot, pivot + TVec2(width, 0), pivot + TVec2(0, height),
                                  pivot + TVec2(width, height)};
        TVec2 low = corners[0] * composed.mMatrix;
        TVec2 high = low;
        for (int c = 1; c < 4; ++c) {
            const TVec2 p = corners[c] * composed.mMatrix;
            low.x = std::min(low.x, p.x);
            low.y = std::min(low.y, p.y);
            high.x = std::max(high.x, p.x);
            high.y = std::max(high.y, p.y);
        }
        rect = TRect(ToPixel(low.x), ToPixel(low.y), ToPixel(high.x), ToPixel(high.y));
    }
    if (depth != 0) {
        for (size_t i = 0; i < mChildren.size(); ++i) {
            boost::shared_ptr<TSprite> child = mChildren[i];
            rect.Union(rect, child->GetRect(composed, depth - 1));
        }
    }
    return rect;
}

bool TSprite::HitTest(const TPoint& point, const TDrawSpec& parent, int alphaThreshold, int depth) {
    if (!mTexture || !mVisible) {
        return false;
    }
    const TRect rect = GetRect(parent, depth);
    if (point.x < rect.left || point.x >= rect.right || point.y < rect.top || point.y >= rect.bottom) {
        return false;
    }
    if (alphaThreshold < 0) {
        return true;
    }
    if (!gPickTarget) {
        gPickTarget = TTexture::Create(4, 4, true);
        if (!gPickTarget) {
            return false;
        }
    }
    // Keeps the pick texture alive even if drawing destroys the last other
    // sprite.
    boost::shared_ptr<TTexture> target = gPickTarget;
    TRenderer* renderer = TRenderer::GetInstance();
    if (!renderer->BeginRenderTarget(target, TRenderer::kRenderTargetAlphaPainting)) {
        return false;
    }
    // Clears pixel (1, 1), the one read back below, of what an earlier test left there.
    renderer->FillRect(TURect(1, 1, 2, 2), TColor(0, 0, 0, 0));
    {
        TBegin2d inside;
        // The point lands on pixel (1, 1).
        TDrawSpec spec = parent;
        // Moves the scene so that the tested point falls on (1, 1): for x = 120 the shift is -119.
        spec.mMatrix.m[2].x -= static_cast<float>(point.x - 1);
        spec.mMatrix.m[2].y -= static_cast<float>(point.y - 1);
        if (inside.Entered()) {
            Draw(spec, depth);
        }
        inside.Done();
    }
    renderer->EndRenderTarget();

    TColor32* pixels = nullptr;
    unsigned int pitch = 0;
    if (!target->Lock(&pixels, &pitch)) {
        return false;
    }
    // The pitch counts pixels, so pitch + 1 is row 1, column 1; alpha is the top byte.
    const int alpha = static_cast<int>((pixels[pitch + 1].value >> 24) & 0xFF);
    target->Unlock();
    return alphaThreshold <= alpha;
}
