/*
 * Draws one texture as nine slices that fill a box of the object's own width and height. The
 * margins and size come from the definition, from SetSize or from CopyTo, and UpdateDrawData turns
 * them with the texture's size into cached source rectangles, stretch factors and a middle point.
 * Draw reads those caches and computes none of them, so code that changes a margin directly must
 * call UpdateDrawData afterwards. At the end Draw also marks the current asset as used.
 */
#include "game/scene/vtiledobject.h"

#include <algorithm>
#include <cmath>

#include "core/render/texture.h"
#include "game/scene/vasset.h"
#include "game/scene/vluastyle.h"

namespace {

const char* const kBackground = "background";
const char* const kDefault = "default";

int Width(const TRect& r) { return r.right - r.left; }
int Height(const TRect& r) { return r.bottom - r.top; }

}  // namespace

boost::shared_ptr<VTiledObject> VTiledObject::Create() {
    return boost::static_pointer_cast<VTiledObject>((new VTiledObject())->GetRef());
}

VTiledObject::VTiledObject() : VObject(str(), str(), 0) {}

VTiledObject::~VTiledObject() {}

void VTiledObject::LoadFromTable(boost::shared_ptr<VLuaStyle> definition) {
    if (definition && definition->Exists()) {
        // These assignments recompute nothing themselves; the cached slices follow at the next
        // SetTexture, SetSize or UpdateDrawData. A null or missing definition leaves the previous
        // numbers in place.
        mX1 = definition->GetNumber<int>("x1", 0, 0);
        mX2 = definition->GetNumber<int>("x2", 0, 0);
        mY1 = definition->GetNumber<int>("y1", 0, 0);
        mY2 = definition->GetNumber<int>("y2", 0, 0);
        mWidth = definition->GetNumber<int>("w", 0, 0);
        mHeight = definition->GetNumber<int>("h", 0, 0);
    }
    VObject::LoadFromTable(definition);
}

void VTiledObject::Init() {
    SwitchAsset(kBackground, kDefault, kDefault);
    VObject::Init();
}

void VTiledObject::SetTexture(boost::shared_ptr<TTexture> texture) {
    VSprite::SetTexture(texture);
    // Runs after the base call because it reads mTexture. A size set while there was no texture
    // takes effect here.
    UpdateDrawData();
}

void VTiledObject::SetSize(int width, int height) {
    mWidth = width;
    mHeight = height;
    UpdateDrawData();
}

void VTiledObject::GetRect(TRect* out) {
    if (!out) {
        return;
    }
    const TVec2 position = GetPosition();
    // The cast truncates toward zero, so a position of -3.7 gives -3. Right and bottom are built
    // from the truncated corner, which keeps the box exactly mWidth by mHeight.
    out->left = static_cast<int>(position.x);
    out->top = static_cast<int>(position.y);
    out->right = out->left + mWidth;
    out->bottom = out->top + mHeight;
}

void VTiledObject::CopyTo(boost::shared_ptr<VTiledObject> target) {
    VObject::CopyTo(boost::shared_ptr<VObject>(target));
    if (target) {
        target->mX1 = mX1;
        target->mX2 = mX2;
        target->mY1 = mY1;
        target->mY2 = mY2;
        // The margins must be copied first: SetSize recomputes the target's slices from them.
        target->SetSize(mWidth, mHeight);
    }
}

void VTiledObject::UpdateDrawData() {
    // With no texture the previous values stay; SetTexture calls this again once there is one.
    if (!mTexture) {
        return;
    }
    const int tw = static_cast<int>(mTexture->GetWidth()), th = static_cast<int>(mTexture->GetHeight());
    // Cuts are held inside the texture: with a width of 64, an x1 of 80 gives left = 64, and an x2
    // of 80 gives right = 0 rather than -16.
    const int left = std::min(mX1, tw), top = std::min(mY1, th);
    const int right = std::max(tw - mX2, 0), bottom = std::max(th - mY2, 0);
    mTopLeft = TRect(0, 0, left, top);
    mTopRight = TRect(right, 0, tw, top);
    mBottomLeft = TRect(0, bottom, left, th);
    mBottomRight = TRect(right, bottom, tw, th);
    // An empty middle column or row would give a stretch without a finite
    // value; the slices that use it have empty sources and are skipped, and
    // the factor is kept at 0 so nothing non-finite is ever composed.
    const int middleW = right - left, middleH = bottom - top;
    // With a 64 pixel texture, x1 = x2 = 16 and a box width of 200, the middle column is 32 pixels
    // wide and has to cover 168, so the stretch is 5.25. The middle point is then 16 + 168 / 2 =
    // 100.
    mHStretch = middleW != 0 ? float(mWidth - mX1 - mX2) / float(middleW) : 0.0f;
    mVStretch = middleH != 0 ? float(mHeight - mY1 - mY2) / float(middleH) : 0.0f;
    mMiddle = TVec2(mX1 + (mWidth - mX2 - mX1) * 0.5f, mY1 + (mHeight - mY2 - mY1) * 0.5f);
}

void VTiledObject::Draw(const TDrawSpec& spec, int) {
    // Leaves before the asset is marked as used, too.
    if (mWidth < 1 || mHeight < 1) {
        return;
    }
    if (mTexture) {
        const float w = float(mWidth), h = float(mHeight);
        const float x1 = float(mX1), x2 = float(mX2), y1 = float(mY1), y2 = float(mY2);
        const TRect& tl = mTopLeft;
        const TRect& tr = mTopRight;
        const TRect& bl = mBottomLeft;
        const TRect& br = mBottomRight;
        struct Slice {
            TRect source;
            TVec2 centre;
            float sx, sy;
        };
        // Each entry holds a source rectangle, the slice's centre in box coordinates and its two
        // scale factors. The edges and the centre take their sources from the corners' borders, so
        // neighbouring slices share a cut without gap or overlap. For a box 200 wide with x2 = 16,
        // the right column is centred at 192.
        const Slice slices[9] = {
            {tl, TVec2(x1 / 2, y1 / 2), 1, 1},
            {tr, TVec2(w - x2 / 2, y1 / 2), 1, 1},
            {br, TVec2(w - x2 / 2, h - y2 / 2), 1, 1},
            {bl, TVec2(x1 / 2, h - y2 / 2), 1, 1},
            {TRect(tl.right, tl.top, tr.left, tl.bottom), TVec2(mMiddle.x, y1 / 2), mHStretch, 1},
            {TRect(tr.left, tr.bottom, tr.right, br.top), TVec2(w - x2 / 2, mMiddle.y), 1, mVStretch},
            {TRect(bl.right, bl.top, br.left, bl.bottom), TVec2(mMiddle.x, h - y2 / 2), mHStretch, 1},
            {TRect(tl.left, tl.bottom, tl.right, bl.top), TVec2(x1 / 2, mMiddle.y), 1, mVStretch},
            {TRect(tl.right, tl.bottom, br.left, br.top), mMiddle, mHStretch, mVStretch},
        };
        const TDrawSpec object = mDrawSpec.GetRelative(spec);
        const boost::shared_ptr<TTexture> texture = mTexture;  // a hook may change it
        for (const Slice& slice : slices) {
            if (Width(slice.source) < 1 || Height(slice.source) < 1 || !std::isfinite(slice.sx) ||
                !std::isfinite(slice.sy)) {
                continue;
            }
            TDrawSpec own(TVec2(0, 0), 1, 1, TDrawSpec::kUseSourceRect);
            own.mSourceRect = slice.source;
            // The diagonal carries the stretch and the third row the slice's centre. Composing
            // this with the object's spec moves and scales the nine slices together as one frame.
            own.mMatrix.m[0].x = slice.sx;
            own.mMatrix.m[1].y = slice.sy;
            own.mMatrix.m[2].x = slice.centre.x;
            own.mMatrix.m[2].y = slice.centre.y;
            texture->DrawSprite(own.GetRelative(object));
        }
    }
    // Done without a texture as well, as long as the box is not empty.
    if (mCurrentAsset) {
        mCurrentAsset->SetUsed(mCurrentState, true);
    }
}
