// Keeps a surface's pixels either in a GL texture or, for slow surfaces, in a plain memory array,
// and offers the same operations on both. A non-null mSoftwarePixels selects the memory path;
// otherwise the texture name is used. Before a texture is uploaded or read back, the display
// handler's pending batch is flushed, so that queued shapes are drawn with the picture they were
// queued with. Fills and texture-to-texture copies draw through DrawIntoSurface, while CopyPixels
// chooses among four copies by where source and target live.
#define GL_GLEXT_PROTOTYPES 1
#include "gl/gltexturedata.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>

#include <algorithm>
#include <cstring>

#include "core/render/renderer.h"
#include "core/render/texture.h"
#include "core/render/vertexset.h"
#include "gl/gldisplayhandler.h"

namespace {

// Sides of created surfaces are limited so that w x h never overflows.
const unsigned int kMaxCreateSide = 16384;

TGLDisplayHandler* Handler() { return TGLDisplayHandler::GetInstance(); }

void FlushPending() {
    if (TGLDisplayHandler* handler = Handler()) {
        handler->Flush();
    }
}

// Runs draw with the surface's texture as the drawing surface (a y-up
// projection of surface pixels, no scissor, blending and texturing off).
template <typename Draw>
void DrawIntoSurface(const TGLTextureData& surface, Draw draw) {
    TGLDisplayHandler* handler = Handler();
    // When the drawing surface cannot be entered, draw is skipped without a report, and
    // EndSurfaceDraw is skipped too, so begin and end stay paired.
    if (!handler || surface.GetTextureName() == TGLTextureData::kNoTexture ||
        !handler->BeginSurfaceDraw(surface.GetTextureName(), surface.mSurfaceWidth, surface.mSurfaceHeight)) {
        return;
    }
    draw();
    handler->EndSurfaceDraw();
}

}  // namespace

TGLTextureData::TGLTextureData() {}

TGLTextureData::~TGLTextureData() {
    if (TGLDisplayHandler* handler = Handler()) {
        // The pending batch and the handler hold plain pointers to surfaces. Drawing the batch and
        // clearing the current surface keeps them from pointing at a deleted object, and the batch
        // still needs the texture.
        handler->Flush();
        if (handler->GetCurrentSurface() == this) {
            handler->SetCurrentSurface(nullptr);
        }
    }
    if (mSoftwarePixels) {
        delete[] mSoftwarePixels;
        mSoftwarePixels = nullptr;
    } else if (mTextureName != kNoTexture) {
        const GLuint name = mTextureName;
        glDeleteTextures(1, &name);
    }
    delete[] mLockBuffer;
    mLockBuffer = nullptr;
}

// Chooses the storage and sets both sizes: mWidth x mHeight is the picture, mSurfaceWidth x
// mSurfaceHeight the memory behind it. In software the two are equal; a texture may be larger,
// with the picture in its top-left corner.
bool TGLTextureData::CreateSurface(unsigned int w, unsigned int h, bool clear) {
    TGLDisplayHandler* handler = Handler();
    mMipLevel = 0;
    if (w > kMaxCreateSide || h > kMaxCreateSide) {
        return false;
    }
    // A simple surface wider than the display moves to memory. The flag stays set, so a later
    // CreateSurface takes the same path.
    if (handler && w > static_cast<unsigned>(handler->GetDisplayRect().width) && HasFlag(kSimple)) {
        mFlags |= kSlow;
    }
    if (HasFlag(kSlow)) {
        mWidth = mSurfaceWidth = w;
        mHeight = mSurfaceHeight = h;
        mHalfMarginX = mHalfMarginY = 0;
        delete[] mSoftwarePixels;
        // A zero side counts as 1 here, and Clear rounds up in the same way, so its memset matches
        // the allocation.
        mSoftwarePixels = new TColor32[static_cast<size_t>(std::max(w, 1u)) * std::max(h, 1u)];
        if (clear) {
            Clear();
        }
        return true;
    }
    mWidth = w;
    mHeight = h;
    // A square-only display takes the larger of the two rounded sides for both. Without a handler
    // the same choice is made, as square textures suit either case.
    if (!handler || handler->IsSquareOnly()) {
        if (w == h && gkNextPowerOfTwo(w) == w) {
            mSurfaceWidth = mSurfaceHeight = w;
        } else {
            const unsigned s = std::max(gkNextPowerOfTwo(w), gkNextPowerOfTwo(h));
            mSurfaceWidth = mSurfaceHeight = s;
        }
    } else {
        mSurfaceWidth = gkNextPowerOfTwo(w);
        mSurfaceHeight = gkNextPowerOfTwo(h);
    }
    // For a 300 x 200 picture on a 512 x 256 surface the half margins are 106 and 28.
    mHalfMarginX = (mSurfaceWidth - mWidth) / 2;
    mHalfMarginY = (mSurfaceHeight - mHeight) / 2;

    FlushPending();
    GLuint name = 0;
    glGenTextures(1, &name);
    mTextureName = name;
    glBindTexture(GL_TEXTURE_2D, name);
    // GL's default minifying filter expects mipmaps. With level 0 alone the texture would be
    // incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, HasFlag(kHasAlpha) ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Empties old errors out of the queue, so that the check below answers for glTexImage2D alone.
    while (glGetError() != GL_NO_ERROR) {
    }
    glTexImage2D(GL_TEXTURE_2D, mMipLevel, GL_RGBA, static_cast<GLsizei>(mSurfaceWidth),
                 static_cast<GLsizei>(mSurfaceHeight), 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
    // The name stays in mTextureName after a failure, so the destructor still deletes it.
    if (glGetError() != GL_NO_ERROR) {
        return false;
    }
    // Storage made from a null pointer has undefined contents, so without clear the caller must
    // fill the surface before showing it.
    if (clear) {
        Clear();
    }
    glBindTexture(GL_TEXTURE_2D, name);
    return true;
}

// Here w is also the row step of pixels, counted in pixels. The memory path copies the overlap of
// the two sizes: a 100 x 50 source on an 80 x 60 surface fills 80 x 50 and leaves the last ten
// rows as they were.
bool TGLTextureData::FillSurface(unsigned int w, unsigned int h, TColor32* pixels) {
    if (mSoftwarePixels) {
        for (unsigned y = 0; y < mHeight && y < h; ++y) {
            std::memcpy(mSoftwarePixels + static_cast<size_t>(y) * mSurfaceWidth,
                        pixels + static_cast<size_t>(y) * w, sizeof(TColor32) * std::min(mWidth, w));
        }
        return true;
    }
    if (mTextureName == kNoTexture) {
        return false;
    }
    FlushPending();
    glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(w));
    // The texture is made anew, so its name can change; fetch it again after a fill instead of
    // keeping an old one.
    if (HasFlag(kMipMapped)) {
        GLuint name = mTextureName;
        glDeleteTextures(1, &name);
        glGenTextures(1, &name);
        mTextureName = name;
        glBindTexture(GL_TEXTURE_2D, name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGBA, static_cast<GLint>(w), static_cast<GLint>(h), GL_BGRA,
                          GL_UNSIGNED_INT_8_8_8_8_REV, pixels);
        glBindTexture(GL_TEXTURE_2D, 0);
    } else {
        glBindTexture(GL_TEXTURE_2D, mTextureName);
        // Uploads the whole surface, not w x h: pixels must cover mSurfaceWidth x mSurfaceHeight
        // at a row step of w.
        glTexImage2D(GL_TEXTURE_2D, mMipLevel, GL_RGBA, static_cast<GLsizei>(mSurfaceWidth),
                     static_cast<GLsizei>(mSurfaceHeight), 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels);
    }
    // Pixel store settings are global to the context. Unlock uploads a tightly packed buffer and
    // relies on a row length of 0.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    return true;
}

// Hands out the surface's own memory, or a copy of the texture that reaches GL again through
// Unlock. The pointer stays owned by this object, and the pitch is in pixels, not bytes: row r
// starts at pixels + r * pitch.
bool TGLTextureData::Lock(TColor32** pixels, unsigned int* pitch) {
    if (!pixels || !pitch) {
        return false;
    }
    *pitch = mSurfaceWidth;
    if (mSoftwarePixels) {
        *pixels = mSoftwarePixels;
        return true;
    }
    if (mTextureName == kNoTexture) {
        return false;
    }
    // Made at the first lock of a texture, then reused by later ones until the destructor deletes
    // it.
    if (!mLockBuffer) {
        mLockBuffer = new TColor32[static_cast<size_t>(mSurfaceWidth) * mSurfaceHeight];
    }
    FlushPending();
    glFinish();
    glBindTexture(GL_TEXTURE_2D, mTextureName);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, mLockBuffer);
    glFinish();
    *pixels = mLockBuffer;
    return true;
}

// Covers the picture and leaves the margins' alpha alone.
void TGLTextureData::ForceOpaque(TColor32* pixels) {
    for (unsigned y = 0; y < mHeight && y < mSurfaceHeight; ++y) {
        TColor32* row = pixels + static_cast<size_t>(y) * mSurfaceWidth;
        for (unsigned x = 0; x < mWidth && x < mSurfaceWidth; ++x) {
            row[x].SetAlpha(255);
        }
    }
}

// Sends the locked pixels back. On the texture path the whole surface is uploaded, even if little
// or nothing was changed. Call it once after each Lock: the buffer outlives this call, and
// uploading it again later would bring back the old picture.
void TGLTextureData::Unlock() {
    if (mSoftwarePixels) {
        // Writers may leave any alpha in a surface without kHasAlpha, so it is set to 255 before
        // the pixels are used.
        if (!HasFlag(kHasAlpha)) {
            ForceOpaque(mSoftwarePixels);
        }
        return;
    }
    if (!mLockBuffer || mTextureName == kNoTexture) {
        return;
    }
    if (!HasFlag(kHasAlpha)) {
        ForceOpaque(mLockBuffer);
    }
    FlushPending();
    glFinish();
    glBindTexture(GL_TEXTURE_2D, mTextureName);
    glTexImage2D(GL_TEXTURE_2D, mMipLevel, GL_RGBA, static_cast<GLsizei>(mSurfaceWidth),
                 static_cast<GLsizei>(mSurfaceHeight), 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, mLockBuffer);
    if (HasFlag(kMipMapped)) {
        // Keep the smaller levels in step with the new picture.
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    glFinish();
}

// Here pixels points at the first pixel of the rectangle itself, and pitch is its row step in
// pixels. A rectangle that leaves the surface is refused whole, not clipped: x = 100 with w = 200
// on a surface 256 wide gives 300 and returns false. Alpha is stored as given, unlike in Unlock.
bool TGLTextureData::UpdateRect(int x, int y, int w, int h, const TColor32* pixels, unsigned int pitch) {
    if (!pixels || x < 0 || y < 0 || w <= 0 || h <= 0 || unsigned(x + w) > mSurfaceWidth ||
        unsigned(y + h) > mSurfaceHeight) {
        return false;
    }
    if (mSoftwarePixels) {
        for (int row = 0; row < h; ++row) {
            std::memcpy(mSoftwarePixels + size_t(y + row) * mSurfaceWidth + size_t(x),
                        pixels + size_t(row) * pitch, sizeof(TColor32) * size_t(w));
        }
        return true;
    }
    if (mTextureName == kNoTexture) {
        return false;
    }
    FlushPending();
    glBindTexture(GL_TEXTURE_2D, mTextureName);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(pitch));
    glTexSubImage2D(GL_TEXTURE_2D, mMipLevel, x, y, w, h, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // The upload changes one level; the smaller ones would still show the old picture from a
    // distance.
    if (HasFlag(kMipMapped)) {
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    return true;
}

// Turns the key colour into transparent pixels, once per object. It works on the whole surface,
// margins included, through one Lock and Unlock pair.
void TGLTextureData::ProcessColor() {
    if (mColorKeyApplied) {
        return;
    }
    mColorKeyApplied = true;
    // Must be set before Unlock, which would otherwise put the alpha of the cleared pixels back to
    // 255.
    mFlags |= kHasAlpha;
    TColor32* pixels = nullptr;
    unsigned pitch = 0;
    if (!Lock(&pixels, &pitch)) {
        return;
    }
    const size_t count = static_cast<size_t>(mSurfaceWidth) * mSurfaceHeight;
    for (size_t i = 0; i < count; ++i) {
        // The mask drops alpha from the comparison: 0x80FF00FF matches and becomes 0, while
        // 0x80FF00FE does not and becomes 0xFFFF00FE.
        if ((pixels[i].value & 0x00FFFFFFu) == 0x00FF00FFu) {
            pixels[i].value = 0;
        } else {
            pixels[i].SetAlpha(255);
        }
    }
    Unlock();
}

bool TGLTextureData::FillRectIsBuggy() {
    // The original platform worked around one driver of one system version
    // here; no driver of this platform matches it.
    return false;
}

// Overwrites the rectangle, without blending. Right and bottom are exclusive, and the limits are
// those of the surface, margins included: left = -5 and right = 10 fill columns 0 to 9.
void TGLTextureData::FillRect(int left, int top, int right, int bottom, const TColor& colour) {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, static_cast<int>(mSurfaceWidth));
    bottom = std::min(bottom, static_cast<int>(mSurfaceHeight));
    if (right <= left || bottom <= top) {
        return;
    }
    TColor c = colour;
    // A surface without kHasAlpha has to stay opaque, whatever alpha the caller passes.
    if (!HasFlag(kHasAlpha)) {
        c.a = 1.0f;
    }
    if (mSoftwarePixels) {
        const TColor32 packed(c);
        for (int y = top; y < bottom; ++y) {
            std::fill(mSoftwarePixels + static_cast<size_t>(y) * mSurfaceWidth + left,
                      mSoftwarePixels + static_cast<size_t>(y) * mSurfaceWidth + right, packed);
        }
        return;
    }
    // The lambda runs before DrawIntoSurface returns, so capturing locals by reference is enough.
    DrawIntoSurface(*this, [&]() {
        glColor4f(c.r, c.g, c.b, c.a);
        glRecti(left, top, right, bottom);
    });
}

// Sets alpha to 0 as well, even without kHasAlpha, where FillRect would write 255. The margins are
// cleared too.
void TGLTextureData::Clear() {
    if (mSoftwarePixels) {
        std::memset(static_cast<void*>(mSoftwarePixels), 0,
                    sizeof(TColor32) * std::max(mSurfaceWidth, 1u) * std::max(mSurfaceHeight, 1u));
        return;
    }
    DrawIntoSurface(*this, []() {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    });
}

// A null source means the whole picture, and a null target means what the handler is drawing to.
// An empty area returns before any blend state is touched.
void TGLTextureData::CopyPixels(int x, int y, const TRect* source, boost::shared_ptr<TTexture> target) {
    TGLDisplayHandler* handler = Handler();
    if (!handler) {
        return;
    }
    // Shapes queued earlier must be drawn before the blend state is changed below, or they would
    // be drawn opaque.
    handler->Flush();
    const TRect area = source ? *source : TRect(0, 0, static_cast<int>(mWidth), static_cast<int>(mHeight));
    if (area.right <= area.left || area.bottom <= area.top) {
        return;
    }
    // The cast relies on textures of this back end holding a TGLTextureData.
    TGLTextureData* destination = target ? static_cast<TGLTextureData*>(target->GetTextureData()) : nullptr;
    if (destination && destination->IsSoftware()) {
        return;  // nothing is copied into a software surface
    }
    const TRenderer::EBlendMode previous = handler->GetBlendMode();
    handler->SetBlendMode(TRenderer::kBlendOpaque);
    glDisable(GL_BLEND);
    if (mSoftwarePixels) {
        if (destination) {
            DrawSV(x, y, area, destination);
        } else {
            DrawSFB(x, y, area);
        }
    } else if (mTextureName != kNoTexture) {
        if (destination) {
            DrawVV(x, y, area, destination);
        } else {
            Draw(x, y, &area, true);
        }
    }
    // What the copy queued must be drawn while blending is still opaque, hence before the old mode
    // returns.
    handler->Flush();
    handler->SetBlendMode(previous);
    // Drawing into a surface works without scissoring, so it is switched on again here.
    glEnable(GL_SCISSOR_TEST);
}

void TGLTextureData::Draw(int x, int y, const TRect* source, bool direct) {
    TGLDisplayHandler* handler = Handler();
    TRenderer* renderer = TRenderer::GetInstance();
    if (!handler || mTextureName == kNoTexture) {
        return;
    }
    const TRect area = source ? *source : TRect(0, 0, static_cast<int>(mWidth), static_cast<int>(mHeight));
    bool entered = false;
    // Enters 2-D drawing when the caller has not, and leaves it at the end. The blend mode is read
    // first and set again, so the caller's mode holds whatever Begin2d selects.
    if (!renderer->In2d()) {
        const TRenderer::EBlendMode blend = handler->GetBlendMode();
        handler->Begin2d();
        handler->SetBlendMode(blend);
        entered = true;
    }
    const float w = static_cast<float>(area.right - area.left);
    const float h = static_cast<float>(area.bottom - area.top);
    const TGLViewport& display = handler->GetDisplayRect();
    const float H = static_cast<float>(display.height);
    TVec2 corners[4];
    if (direct) {
        // The source's top-left lands on (x, y), upright, on the screen and
        // in a render target alike.
        corners[0] = TVec2(0, 0);
        corners[1] = TVec2(w, 0);
        corners[2] = TVec2(w, h);
        corners[3] = TVec2(0, h);
    } else {
        // Here y runs the other way: with a display 600 high and an area 100 high, the corners go
        // from 600 to 500 instead of from 0 to 100.
        corners[0] = TVec2(0, H);
        corners[1] = TVec2(w, H);
        corners[2] = TVec2(w, H - h);
        corners[3] = TVec2(0, H - h);
    }
    const float sw = static_cast<float>(mSurfaceWidth);
    const float sh = static_cast<float>(mSurfaceHeight);
    // Divided by the surface size, not the picture size: the right edge of a 300-pixel picture on
    // a 512-pixel surface is at about 0.586, and beyond it lies the margin.
    const TVec2 uv[2] = {TVec2(static_cast<float>(area.left) / sw, static_cast<float>(area.top) / sh),
                         TVec2(static_cast<float>(area.right) / sw, static_cast<float>(area.bottom) / sh)};
    TTransformedLitVert vertices[4];
    CreateVertsFromRect(TVec2(static_cast<float>(x), static_cast<float>(y)), vertices, corners, uv, TMat3(),
                        1.0f, TColor(1, 1, 1, 1));
    // Opens viewport and clipping to the whole display, so a narrower area set by the caller does
    // not cut or shift the picture. Both are popped below in reverse order.
    handler->PushViewport(display.x, display.y, display.x + display.width, display.y + display.height);
    renderer->PushClippingRectangle(
        TURect(0, 0, static_cast<unsigned>(display.width), static_cast<unsigned>(display.height)));
    TGLTextureData* previous = handler->GetCurrentSurface();
    handler->SetCurrentSurface(this);
    TVertexSet set(vertices, 4);
    handler->DrawVertices(TRenderer::kDrawTriFan, set);
    // The four vertices may only have been queued, so they are drawn while this surface, viewport
    // and clipping still apply.
    handler->Flush();
    handler->SetCurrentSurface(previous);
    renderer->PopClippingRectangle();
    handler->PopViewport();
    if (entered) {
        handler->End2d();
    }
}

void TGLTextureData::DrawVV(int x, int y, const TRect& source, TGLTextureData* target) {
    const float sw = static_cast<float>(mSurfaceWidth);
    const float sh = static_cast<float>(mSurfaceHeight);
    const float u0 = static_cast<float>(source.left) / sw, v0 = static_cast<float>(source.top) / sh;
    const float u1 = static_cast<float>(source.right) / sw, v1 = static_cast<float>(source.bottom) / sh;
    const int w = source.right - source.left;
    const int h = source.bottom - source.top;
    DrawIntoSurface(*target, [&]() {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, mTextureName);
        // One texel goes to one pixel, so nearest sampling copies the colours unmixed.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glColor4f(1, 1, 1, 1);
        // The y-up projection of the surface puts texture row r at GL row
        // r, so the picture is copied as it stands.
        glBegin(GL_QUADS);
        glTexCoord2f(u0, v0);
        glVertex2i(x, y);
        glTexCoord2f(u1, v0);
        glVertex2i(x + w, y);
        glTexCoord2f(u1, v1);
        glVertex2i(x + w, y + h);
        glTexCoord2f(u0, v1);
        glVertex2i(x, y + h);
        glEnd();
        glDisable(GL_TEXTURE_2D);
    });
}

// Uploads straight from memory into the target's texture. The area is clipped to the target's
// picture, because glTexSubImage2D rejects a rectangle outside the texture as a whole. The source
// is not clipped, so it must lie inside this surface.
void TGLTextureData::DrawSV(int x, int y, const TRect& source, TGLTextureData* target) {
    if (target->mTextureName == kNoTexture) {
        return;
    }
    const int w = source.right - source.left;
    const int h = source.bottom - source.top;
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    const int right = std::min(x + w, static_cast<int>(target->mWidth));
    const int bottom = std::min(y + h, static_cast<int>(target->mHeight));
    if (right <= left || bottom <= top) {
        return;
    }
    glBindTexture(GL_TEXTURE_2D, target->mTextureName);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(mSurfaceWidth));
    // Skips what clipping cut off: with x = -10, source.left = 5 and a width of 50, the upload
    // starts at source column 15 and writes 40 columns from target column 0.
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, source.left + (left - x));
    glPixelStorei(GL_UNPACK_SKIP_ROWS, source.top + (top - y));
    glPixelStorei(GL_UNPACK_SKIP_IMAGES, 0);
    glTexSubImage2D(GL_TEXTURE_2D, 0, left, top, right - left, bottom - top, GL_BGRA,
                    GL_UNSIGNED_INT_8_8_8_8_REV, mSoftwarePixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
}

void TGLTextureData::DrawSFB(int x, int y, const TRect& source) {
    TGLDisplayHandler* handler = Handler();
    int left = 0, top = 0, right = 0, bottom = 0;
    handler->GetViewport(&left, &top, &right, &bottom);
    int windowX = 0, windowY = 0;
    bool flipRows = false;
    // The viewport offset makes x and y display coordinates, but glWindowPos2i needs window pixels
    // counted from the bottom; flipRows tells which way the rows must run there.
    handler->WindowPosOf(left + x, top + y, &windowX, &windowY, &flipRows);
    glPushAttrib(GL_ENABLE_BIT | GL_PIXEL_MODE_BIT);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    // glDrawPixels stacks rows upwards from the raster position. With a zoom of -1 they run down:
    // from window y 500, row 0 lands on pixel row 499 and row 1 on 498.
    glPixelZoom(1.0f, flipRows ? -1.0f : 1.0f);
    // Unlike glRasterPos, this position stays valid outside the window, so a picture that starts
    // left of it still shows its visible part.
    glWindowPos2i(windowX, windowY);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(mSurfaceWidth));
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, source.left);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, source.top);
    glDrawPixels(source.right - source.left, source.bottom - source.top, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                 mSoftwarePixels);
    // Pixel store settings are client state, which glPopAttrib does not bring back, so they are
    // reset by hand.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPopAttrib();
}
