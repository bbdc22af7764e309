/*
 * Places two sprites, a track and a cursor, from one position value. PostChildrenInit loads the
 * pictures and sizes the window around them, SetPos stores the position, and Draw turns it into
 * sprite coordinates on each call. The picture order matters, because the cursor's sizing reads
 * the background's texture.
 */
#include "kit/gauge/rcursor.h"

#include "core/render/drawspec.h"
#include "core/render/renderer.h"
#include "core/render/texture.h"
#include "core/sprite/sprite.h"
#include "core/ui/windowstyle.h"

TWindow* RCursorDynamicCreate() { return new RCursor; }

RCursor::RCursor() : mBackground(TSprite::Create(0)), mCursor(TSprite::Create(0)) {}

RCursor::~RCursor() {
    mBackground.reset();
    mCursor.reset();
}

TWindowClassId RCursor::ClassId() { return FactoryId(&RCursorDynamicCreate); }

const char* RCursor::GetTypeName() { return "RCursor"; }

bool RCursor::IsKindOf(TWindowClassId id) { return id == ClassId() || KGauge::IsKindOf(id); }

namespace {

// Overwrites just the translation part of the sprite's matrix; the other two vectors stay as they
// are.
void PlaceSprite(TSprite* sprite, float x, float y) { sprite->mDrawSpec.mMatrix.m[2] = TVec3(x, y, 1.0f); }

}  // namespace

void RCursor::PostChildrenInit(TWindowStyle& style) {
    TWindow::PostChildrenInit(style);
    // The background goes first: SetCursor finds its width through mBackground->mTexture.
    SetBackground(StyleTexture(style, "background"));
    SetCursor(StyleTexture(style, "cursor"));
}

void RCursor::SetPos(float position) { mPosition = Clamp01(position); }

void RCursor::SetBackground(boost::shared_ptr<TTexture> texture) {
    mBackground->SetTexture(texture);
    if (!texture) {
        return;
    }
    if (texture->GetWidth() > GetWindowWidth()) {
        SetWindowSize(texture->GetWidth(), GetWindowHeight());
    }
    if (texture->GetHeight() > GetWindowHeight()) {
        SetWindowSize(GetWindowWidth(), texture->GetHeight());
    }
}

void RCursor::SetCursor(boost::shared_ptr<TTexture> texture) {
    mCursor->SetTexture(texture);
    if (!texture) {
        return;
    }
    if (texture->GetWidth() > GetWindowWidth()) {
        SetWindowSize(texture->GetWidth(), GetWindowHeight());
    } else if (mBackground->mTexture) {
        // Leaves one cursor width on each side of the track: a 200 wide background with a 20 wide
        // cursor gives 240, so the track covers 20 to 220 and Draw moves the cursor's x over the
        // same range.
        SetWindowSize(mBackground->mTexture->GetWidth() + 2 * texture->GetWidth(), GetWindowHeight());
    }
    if (texture->GetHeight() > GetWindowHeight()) {
        SetWindowSize(GetWindowWidth(), texture->GetHeight());
    }
}

void RCursor::Draw() {
    if (!mBackground->mTexture || !mCursor->mTexture) {
        return;
    }
    const unsigned w = GetWindowWidth();
    const unsigned h = GetWindowHeight();
    PlaceSprite(mBackground.get(), static_cast<float>(w / 2), static_cast<float>(h / 2));
    PlaceSprite(mCursor.get(),
                static_cast<float>(mCursor->mTexture->GetWidth()) +
                    static_cast<float>(mBackground->mTexture->GetWidth()) * mPosition,
                static_cast<float>(h / 2));
    TBegin2d twoD;
    const TDrawSpec neutral(TVec2(0.0f, 0.0f), 1.0f, 1.0f, 0);
    // The background is drawn first so that the cursor lies on top.
    mBackground->Draw(neutral);
    mCursor->Draw(neutral);
}
