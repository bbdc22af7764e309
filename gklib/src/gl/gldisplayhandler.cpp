// Draws the renderer's vertices, fills and render targets with fixed-function OpenGL. DrawVertices
// gathers suitable vertices in mBatch and sends the rest to DrawDirect; the entry points that
// change GL state or read pixels call Flush first, so queued vertices are drawn under the state
// they were queued for. Callers count pixel rows from the top: on the display each y is flipped to
// GL's bottom-up rows, while a render target is drawn unflipped into a shared framebuffer and
// copied to its texture. SetDisplay must come before any drawing, as it creates the GL objects and
// the base viewport.
#define GL_GLEXT_PROTOTYPES 1
#include "gl/gldisplayhandler.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/base/debug.h"
#include "core/render/displayhost.h"
#include "core/render/drawspec.h"
#include "core/render/texture.h"
#include "core/render/vertexset.h"
#include "gl/gltexturedata.h"

// The handler built last. The destructor clears it only when it still names the object going away,
// so a newer handler stays registered.
TGLDisplayHandler* TGLDisplayHandler::mInstance = nullptr;

namespace {

// Indexed by TRenderer::EDrawType 0..6; above 6 draws points.
const GLenum kPrimitives[7] = {GL_POINTS,    GL_POINTS,         GL_LINES,       GL_LINE_STRIP,
                               GL_TRIANGLES, GL_TRIANGLE_STRIP, GL_TRIANGLE_FAN};

GLenum PrimitiveOf(int type) { return (type >= 0 && type <= 6) ? kPrimitives[type] : GL_POINTS; }

const GLenum kWrapModes[3] = {GL_CLAMP_TO_EDGE, GL_REPEAT, GL_MIRRORED_REPEAT};

// Byte layout that SetArrays and ColorPointer rely on: three position floats from 0, four colour
// bytes from 16, two texture coordinates from 24. A change to the vertex records has to be
// repeated here, since GL reads them by offset without any type check.
const size_t kStride = 32;
const size_t kColourOffset = 16;
const size_t kUVOffset = 24;

// The vertex records share one layout; kind 2 stands for all.
const unsigned char* Base(const TVertexSet& set) {
    return static_cast<const unsigned char*>(set.GetVertices());
}

// Half-open pixel edges: right and bottom lie one past the last pixel. Intersect does not clamp,
// so {0, 0, 10, 10} and {20, 0, 30, 10} give left 20 and right 10, a width of -10; Empty has to be
// asked before the sizes are used.
struct TEdges {
    int left, top, right, bottom;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool Empty() const { return right <= left || bottom <= top; }
};

TEdges Intersect(const TEdges& a, const TEdges& b) {
    return TEdges{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                  std::min(a.bottom, b.bottom)};
}

// Looks for the name as a whole word in the space-separated list. A plain strstr would find
// "GL_EXT_texture" inside "GL_EXT_texture3D"; here the character after the match is '3', so the
// search moves on. A null list gives false.
bool HasExtension(const char* name) {
    const char* all = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (all) {
        const size_t n = std::strlen(name);
        for (const char* p = std::strstr(all, name); p; p = std::strstr(p + 1, name)) {
            if ((p == all || p[-1] == ' ') && (p[n] == ' ' || p[n] == 0)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

TDisplayHandler* TGLDisplayHandler::CreateInstance() { return new TGLDisplayHandler(); }

TGLDisplayHandler::TGLDisplayHandler() { mInstance = this; }

TGLDisplayHandler::~TGLDisplayHandler() {
    // Surfaces released from here on find no back end to flush into.
    if (mInstance == this) {
        mInstance = nullptr;
    }
    mBatch.Clear();
    mRenderTarget.reset();
    mCursor.reset();
    // The GL objects exist only after the first SetDisplay; a handler destroyed before that skips
    // these calls.
    if (mGLReady) {
        mSurface.Release();
        mTarget.Release();
        glDeleteTextures(1, &mWhiteTexture);
        mScreens.Release();
    }
}

// ---------------------------------------------------------------------------
// Display

void TGLDisplayHandler::SetDisplay(unsigned width, unsigned height, bool, bool, bool, bool) {
    Flush();
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    mNvidia =
        renderer && (renderer[0] == 'N' || renderer[0] == 'n') && (renderer[1] == 'V' || renderer[1] == 'v');
    if (!mGLReady) {
        // A white texel for untextured drawing inside an alpha-painting
        // target, where the texture stage must be live.
        const GLuint white = 0xFFFFFFFFu;
        glGenTextures(1, &mWhiteTexture);
        glBindTexture(GL_TEXTURE_2D, mWhiteTexture);
        // Under GL's default filter, which wants mipmaps, this one-level texture would be
        // incomplete and would not be sampled.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        // Format and type used for the pixel transfers throughout: one 32-bit word per pixel with
        // alpha in the top byte, then red, green and blue, whatever the machine's byte order.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, &white);
        glBindTexture(GL_TEXTURE_2D, 0);
        const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        int major = 0, minor = 0;
        if (version) {
            major = std::atoi(version);
            const char* dot = std::strchr(version, '.');
            minor = dot ? std::atoi(dot + 1) : 0;
        }
        mBgraColors = major > 3 || (major == 3 && minor >= 2) || HasExtension("GL_ARB_vertex_array_bgra") ||
                      HasExtension("GL_EXT_vertex_array_bgra");
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        mGLReady = true;
    }
    // glOrtho is given mFar and mNear in that order, so near is 1 and far is -1. Its z scale, -2 /
    // (far - near), is then 1 and a vertex keeps its z instead of having it negated.
    mNear = -1.0f;
    mFar = 1.0f;
    mDisplay = TGLViewport{0, 0, static_cast<int>(width), static_cast<int>(height)};
    PushViewport(0, 0, static_cast<int>(width), static_cast<int>(height));
    if (mScreens.IsOffscreen()) {
        mScreens.Resize(mDisplay.width, mDisplay.height);
        BindCurrentFramebuffer();
    }

    mWorld = TMat4();
    mView = TMat4();
    mWorldView = mWorld * mView;
    const float aspect = height ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    mProjection.OffsetPerspective(0.1f, 1000.0f, static_cast<float>(M_PI / 4), aspect, TVec2(0, 0));
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(&mProjection.m[0].x);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(&mWorldView.m[0].x);
    const GLfloat ambient[4] = {1, 1, 1, 1};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, 1);
    const GLfloat diffuse[4] = {1, 1, 1, 1};
    const GLfloat materialAmbient[4] = {0.5f, 0.5f, 0.5f, 1};
    const GLfloat specular[4] = {1, 1, 1, 1};
    const GLfloat emissive[4] = {0, 0, 0, 1};
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, materialAmbient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, emissive);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 1.0f);
    glPolygonMode(GL_FRONT, GL_FILL);
    glEnable(GL_SCISSOR_TEST);
    glDepthFunc(GL_LEQUAL);
    mProjectionDirty = true;
}

void TGLDisplayHandler::GetDisplay(unsigned* width, unsigned* height, bool* fullscreen) {
    ReportDisplay(static_cast<unsigned>(mDisplay.width), static_cast<unsigned>(mDisplay.height), width,
                  height, fullscreen);
}

TTextureData* TGLDisplayHandler::NewTextureData() { return new TGLTextureData(); }

void TGLDisplayHandler::SetOption(str key, str value) {
    if (key == str("x")) {
        mOptionX = value.to_int();
    } else if (key == str("y")) {
        mOptionY = value.to_int();
    } else if (key == str("texture_rectangle")) {
        mSquareOnly = value.to_int() == 0;
    }
}

// ---------------------------------------------------------------------------
// Frame

bool TGLDisplayHandler::BeginDraw(bool preserve) {
    Flush();
    if (preserve && !mRenderTarget) {
        mScreens.Restore(mDisplay.x, mDisplay.y, mDisplay.width, mDisplay.height);
    }
    // glClear leaves the depth buffer alone while depth writes are masked, so they are switched on
    // just for the clear.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDepthMask(GL_FALSE);
    return true;
}

void TGLDisplayHandler::KeepPresentedFrame() {
    Flush();
    if (mRenderTarget) {
        return;
    }
    mScreens.Keep(mDisplay.width, mDisplay.height);
    BindCurrentFramebuffer();
}

void TGLDisplayHandler::EndDraw(bool present) {
    Flush();
    if (present) {
        DrawCursor();
        Flush();
    } else {
        glFlush();
    }
}

bool TGLDisplayHandler::Begin2d() {
    Flush();
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    // These members are only recorded here; the next draw hands them to GL through ApplyBlend and
    // ApplyFiltering. The result is normal blending, linear filtering and clamped edges at the
    // start of each 2-D pass.
    mBlendMode = TRenderer::kBlendNormal;
    mFilterMode = 1;
    mWrapU = 0;
    mWrapV = 0;
    mIn3d = false;
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    mProjectionDirty = true;
    return true;
}

void TGLDisplayHandler::End2d() {
    Flush();
    mIn3d = false;
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// ---------------------------------------------------------------------------
// Viewports and clipping

int TGLDisplayHandler::SurfaceWidthLimit() const {
    return mRenderTarget ? static_cast<int>(mRenderTarget->GetWidth()) : mDisplay.width;
}

int TGLDisplayHandler::SurfaceHeightLimit() const {
    return mRenderTarget ? static_cast<int>(mRenderTarget->GetHeight()) : mDisplay.height;
}

// Height of the framebuffer, where SurfaceHeightLimit is the height in use. They differ in a
// render target smaller than the shared framebuffer: 64 rows in one of 256 occupy GL rows 192 to
// 255, and 256 - 64 = 192 is the offset added to y there.
int TGLDisplayHandler::SurfaceHeight() const { return mRenderTarget ? mTarget.Height() : mDisplay.height; }

void TGLDisplayHandler::PushViewport(int left, int top, int right, int bottom) {
    Flush();
    mViewportStack.push_back(TGLViewport{left, top, right - left, bottom - top});
    SetViewport(left, top, right, bottom);
}

void TGLDisplayHandler::PopViewport() {
    Flush();
    // The last entry stays, so there is a viewport to return to however often this is called.
    if (mViewportStack.size() <= 1) {
        return;
    }
    mViewportStack.pop_back();
    const TGLViewport& v = mViewportStack.back();
    SetViewport(v.x, v.y, v.x + v.width, v.y + v.height);
}

void TGLDisplayHandler::SetViewport(int left, int top, int right, int bottom) {
    Flush();
    mViewport = TGLViewport{left, top, right - left, bottom - top};
    // The top entry follows the change, so a later push and pop comes back to this viewport and
    // not to the one first pushed.
    if (!mViewportStack.empty()) {
        mViewportStack.back() = mViewport;
    }
    ApplyGLViewport();
    mProjectionDirty = true;
}

void TGLDisplayHandler::ApplyGLViewport() {
    const int right = std::min(mViewport.x + mViewport.width, SurfaceWidthLimit());
    const int bottom = std::min(mViewport.y + mViewport.height, SurfaceHeightLimit());
    const int left = std::max(mViewport.x, 0);
    const int top = std::max(mViewport.y, 0);
    const int w = right - left;
    const int h = bottom - top;
    if (w < 1 || h < 1) {
        return;
    }
    if (mRenderTarget) {
        glViewport(left, SurfaceHeight() - SurfaceHeightLimit() + top, w, h);
    } else {
        // On a 600-row display a viewport from 100 to 200 starts at GL row 600 - 200 = 400.
        glViewport(left, mDisplay.height - bottom, w, h);
    }
}

void TGLDisplayHandler::GetViewport(int* left, int* top, int* right, int* bottom) {
    *left = mViewport.x;
    *top = mViewport.y;
    *right = mViewport.x + mViewport.width;
    *bottom = mViewport.y + mViewport.height;
}

void TGLDisplayHandler::SetClipRectangle(const TURect& r) {
    Flush();
    mClip = r;
    mProjectionDirty = true;
    ApplyScissor(r);
}

void TGLDisplayHandler::ApplyScissor(const TURect& r) {
    const int left = static_cast<int>(r.left);
    const int top = static_cast<int>(r.top);
    const int w = static_cast<int>(r.right) - left;
    const int h = static_cast<int>(r.bottom) - top;
    if (mRenderTarget) {
        // A negative size would be a GL error and leave the old scissor in force; 0 lets nothing
        // through.
        glScissor(left, SurfaceHeight() - SurfaceHeightLimit() + top, std::max(w, 0), std::max(h, 0));
    } else {
        glScissor(left, mDisplay.height - static_cast<int>(r.bottom), std::max(w, 0), std::max(h, 0));
    }
}

// The 2-D projection of the viewport, cut to the drawing surface but not to
// the clip rectangle: the viewport is not cut by it, so cutting the
// projection would scale the picture; the scissor clips anyway.
void TGLDisplayHandler::ApplyOrtho() {
    // The part of the viewport cut off at the left and top. With x = -20 and a width of 100, the
    // GL viewport covers pixels 0 to 80 and the projection runs from 20 to 100, so one unit stays
    // one pixel and the picture loses its first 20 columns.
    const int offX = mViewport.x < 0 ? -mViewport.x : 0;
    const int offY = mViewport.y < 0 ? -mViewport.y : 0;
    const TEdges viewport{mViewport.x, mViewport.y, mViewport.x + mViewport.width,
                          mViewport.y + mViewport.height};
    const TEdges surface{0, 0, SurfaceWidthLimit(), SurfaceHeightLimit()};
    const TEdges r = Intersect(viewport, surface);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    if (!r.Empty()) {
        if (mRenderTarget) {
            glOrtho(offX, offX + r.Width(), offY, offY + r.Height(), mFar, mNear);
        } else {
            glOrtho(offX, offX + r.Width(), offY + r.Height(), offY, mFar, mNear);
        }
    }
    glMatrixMode(GL_MODELVIEW);
}

// ---------------------------------------------------------------------------
// State

void TGLDisplayHandler::SetCullMode(TRenderer::ECullMode mode) {
    Flush();
    mCullMode = mode;
    const bool target = mRenderTarget != nullptr;
    if (mode == TRenderer::kCullNone) {
        glDisable(GL_CULL_FACE);
    } else if (mode == TRenderer::kCullCW) {
        glEnable(GL_CULL_FACE);
        // GL culls back faces by default, so kCullCW makes counter-clockwise the front. A render
        // target is drawn with y the other way up, which reverses each triangle's winding, so the
        // two values swap there.
        glFrontFace(target ? GL_CW : GL_CCW);
    } else if (mode == TRenderer::kCullCCW) {
        glEnable(GL_CULL_FACE);
        glFrontFace(target ? GL_CCW : GL_CW);
    }
}

// No flush is needed: the batch remembers the surface it was begun with, and DrawVertices compares
// it with this one through CanJoin. A plain pointer is stored, which adds no reference to the
// texture.
void TGLDisplayHandler::SetTexture(const boost::shared_ptr<TTexture>& texture) {
    mCurrentSurface = texture ? static_cast<TGLTextureData*>(texture->GetTextureData()) : nullptr;
}

void TGLDisplayHandler::SetCursor(boost::shared_ptr<TTexture> texture, TPoint hotSpot, bool) {
    Flush();
    if (texture) {
        static_cast<TGLTextureData*>(texture->GetTextureData())->ProcessColor();
    }
    mCursor = texture;
    mCursorHotSpot = hotSpot;
}

bool TGLDisplayHandler::AlphaTarget() const {
    return mRenderTarget && mRenderTargetMode == TRenderer::kRenderTargetAlphaPainting;
}

void TGLDisplayHandler::ApplyBlend() {
    const bool alphaTarget = AlphaTarget();
    switch (mBlendMode) {
        case TRenderer::kBlendNormal:
            glEnable(GL_BLEND);
            // In an alpha-painting target the source alpha is the constant 1, so this factor pair
            // adds: two layers of coverage 0.25 give 0.5.
            glBlendFunc(GL_SRC_ALPHA, alphaTarget ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
            break;
        case TRenderer::kBlendOpaque:
            glDisable(GL_BLEND);
            break;
        case TRenderer::kBlendAdditive:
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            break;
        case TRenderer::kBlendSubtractive:
            glEnable(GL_BLEND);
            if (alphaTarget) {
                glBlendFunc(GL_ONE, GL_ONE);
            } else {
                glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_COLOR);
            }
            break;
        case TRenderer::kBlendMultiply:
            glEnable(GL_BLEND);
            glBlendFunc(GL_ZERO, GL_SRC_COLOR);
            break;
        default:
            break;
    }
}

// Acts on the texture bound at the moment, so the bind comes first. The settings live in the
// texture object and are written at each draw, since one texture may be drawn with different
// modes. Mipmap filters are asked for only when the surface is flagged as having the levels;
// without them GL would treat the texture as incomplete.
void TGLDisplayHandler::ApplyFiltering(bool mipmapped) {
    if (mFilterMode == 0) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        mipmapped ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    } else if (mFilterMode == 1) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }
    if (mWrapU >= 0 && mWrapU <= 2) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, kWrapModes[mWrapU]);
    }
    if (mWrapV >= 0 && mWrapV <= 2) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, kWrapModes[mWrapV]);
    }
}

// Binds the surface for textured drawing, or sets up untextured drawing.
// Returns true when the untextured alpha-painting set-up was made (it is
// undone with EndUntexturedAlpha).
bool TGLDisplayHandler::BindForDraw(TGLTextureData* surface) {
    if (surface && surface->GetTextureName() != TGLTextureData::kNoTexture) {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, surface->GetTextureName());
        if (surface->HasFlag(TTextureData::kTexelExact)) {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        } else {
            ApplyFiltering(surface->HasFlag(TTextureData::kMipMapped));
        }
        return false;
    }
    if (AlphaTarget()) {
        // Replace passes the first source, the vertex alpha, straight to the colour channels. The
        // combiner belongs to the texture stage, so with texturing off the plain vertex colour
        // would come out instead.
        glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_REPLACE);
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, mWhiteTexture);
        return true;
    }
    glDisable(GL_TEXTURE_2D);
    return false;
}

void TGLDisplayHandler::EndUntexturedAlpha(bool wasSet) {
    if (wasSet) {
        glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_MODULATE);
    }
}

// ---------------------------------------------------------------------------
// Vertex drawing

const void* TGLDisplayHandler::ColorPointer(const unsigned char* base, unsigned count, int* stride) {
    // Gives GL the colour bytes in an order it can read. Where BGRA arrays are supported that is a
    // pointer into the records; otherwise red and blue are swapped into mColorScratch, with a
    // stride of 0 for tightly packed. The scratch is reused by the next call, so the pointer holds
    // for one draw.
    if (mBgraColors) {
        *stride = kStride;
        return base + kColourOffset;
    }
    mColorScratch.resize(static_cast<size_t>(count) * 4);
    for (unsigned i = 0; i < count; ++i) {
        const unsigned char* c = base + i * kStride + kColourOffset;  // blue, green, red, alpha
        mColorScratch[4 * i + 0] = c[2];
        mColorScratch[4 * i + 1] = c[1];
        mColorScratch[4 * i + 2] = c[0];
        mColorScratch[4 * i + 3] = c[3];
    }
    *stride = 0;
    return mColorScratch.data();
}

void TGLDisplayHandler::SetArrays(const unsigned char* base, unsigned count) {
    int colourStride = 0;
    const void* colours = ColorPointer(base, count, &colourStride);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    // GL stores the addresses and reads the memory at the draw call, so the vertices must stay in
    // place until then.
    glVertexPointer(3, GL_FLOAT, kStride, base);
    glTexCoordPointer(2, GL_FLOAT, kStride, base + kUVOffset);
    glColorPointer(mBgraColors ? GL_BGRA : 4, GL_UNSIGNED_BYTE, colourStride, colours);
}

void TGLDisplayHandler::ClearArrays() {
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}

// Loads the projection of screen-space (kind 2) vertices: viewport pixels,
// y down (up inside a render target), cut to the drawing surface.
void TGLDisplayHandler::PushScreenProjection() {
    const int offX = mViewport.x < 0 ? -mViewport.x : 0;
    const int offY = mViewport.y < 0 ? -mViewport.y : 0;
    const TEdges viewport{mViewport.x, mViewport.y, mViewport.x + mViewport.width,
                          mViewport.y + mViewport.height};
    const TEdges r = Intersect(viewport, TEdges{0, 0, SurfaceWidthLimit(), SurfaceHeightLimit()});
    glMatrixMode(GL_PROJECTION);
    // Saves the projection, so a caller has to pair this with PopProjection. mProjectionDirty is
    // left alone, because the matrix that ApplyOrtho loaded returns with the pop. For an empty
    // area the pushed copy of the old matrix stays in use.
    glPushMatrix();
    if (!r.Empty()) {
        glLoadIdentity();
        if (mRenderTarget) {
            glOrtho(offX, offX + r.Width(), offY, offY + r.Height(), mFar, mNear);
        } else {
            glOrtho(offX, offX + r.Width(), offY + r.Height(), offY, mFar, mNear);
        }
    }
}

void TGLDisplayHandler::PopProjection() {
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

// Alpha-painting draws stay out because an untextured one changes the texture combiner and has to
// undo it, which Flush does not do. A blend mode outside 0 to 4 goes the direct way.
bool TGLDisplayHandler::Batchable(TRenderer::EDrawType type, const TVertexSet& vertices) const {
    return TGLQuadBatch::Takes(type, vertices) && !AlphaTarget() && mBlendMode >= 0 && mBlendMode <= 4;
}

void TGLDisplayHandler::DrawVertices(TRenderer::EDrawType type, const TVertexSet& vertices) {
    if (Batchable(type, vertices)) {
        // When the new vertices cannot join, the old batch is drawn and a new one begun, which
        // keeps the drawing order.
        if (!mBatch.CanJoin(mCurrentSurface, mBlendMode, vertices.GetCount())) {
            Flush();
        }
        mBatch.Add(type, vertices, mCurrentSurface, mBlendMode);
        return;
    }
    Flush();
    DrawDirect(type, vertices, nullptr, 0, false);
}

void TGLDisplayHandler::DrawIndexedVertices(TRenderer::EDrawType type, const TVertexSet& vertices,
                                            unsigned short* indices, int count) {
    Flush();
    DrawDirect(type, vertices, indices, count, true);
}

void TGLDisplayHandler::Flush() {
    // The batch counts as filled until Clear at the end, so nothing called from here may flush:
    // PushViewport, for one, would come back in without end.
    if (mBatch.IsEmpty()) {
        return;
    }
    // ApplyBlend reads mBlendMode, which may have changed since the batch was filled, so the
    // batch's mode is put in for the call and the current one put back.
    const int blend = mBlendMode;
    mBlendMode = mBatch.GetBlend();
    ApplyBlend();
    mBlendMode = blend;
    BindForDraw(mBatch.GetSurface());
    glDisable(GL_LIGHTING);
    SetArrays(mBatch.GetVertices(), mBatch.GetCount());
    PushScreenProjection();
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mBatch.GetIndexCount()), GL_UNSIGNED_SHORT,
                   mBatch.GetIndices());
    PopProjection();
    ClearArrays();
    mBatch.Clear();
}

// Draws at once from the caller's memory, in one of three ways by vertex kind: with the matrices
// in force, with the viewport's pixel projection, or with that of the whole surface. Both callers
// flush first, so the Flush inside PushViewport finds nothing to draw while the arrays are set up.
void TGLDisplayHandler::DrawDirect(TRenderer::EDrawType type, const TVertexSet& vertices,
                                   unsigned short* indices, int count, bool indexed) {
    const unsigned kind = vertices.GetKind();
    if (kind < TVertexSet::kLitVerts || kind > TVertexSet::kPreScaledTransformedLitVerts) {
        return;  // vertices with normals are not drawn by this back end
    }
    const GLenum primitive = PrimitiveOf(type);
    ApplyBlend();
    // Draw types 1 to 3, points and lines, ignore the current surface.
    const bool textured = (type < 1 || type > 3) && mCurrentSurface;
    const bool untexturedAlpha = BindForDraw(textured ? mCurrentSurface : nullptr);
    const TRenderer* renderer = TRenderer::GetInstance();
    // The 2-D projection is loaded as late as the first draw that needs it, so several viewport or
    // clip changes cost one load. Pre-scaled vertices bring their own, and outside 2-D the flag
    // stays set until a 2-D draw comes.
    if (mProjectionDirty && kind != TVertexSet::kPreScaledTransformedLitVerts && renderer->In2d()) {
        ApplyOrtho();
        mProjectionDirty = false;
    }
    const unsigned char* base = Base(vertices);
    unsigned arrayCount = vertices.GetCount();
    if (indexed) {
        for (int i = 0; i < count; ++i) {
            // The colour copy in ColorPointer has to cover each vertex the indices name: with a
            // count of 4 and a highest index of 9, ten are converted.
            arrayCount = std::max(arrayCount, static_cast<unsigned>(indices[i]) + 1);
        }
    }
    glDisable(GL_LIGHTING);
    SetArrays(base, arrayCount);
    auto draw = [&]() {
        if (indexed) {
            glDrawElements(primitive, count, GL_UNSIGNED_SHORT, indices);
        } else {
            glDrawArrays(primitive, 0, static_cast<GLsizei>(vertices.GetCount()));
        }
    };
    if (kind == TVertexSet::kLitVerts) {
        draw();
    } else if (kind == TVertexSet::kTransformedLitVerts) {
        PushScreenProjection();
        draw();
        PopProjection();
    } else {
        // Absolute pixels of the whole surface, clipped to viewport and clip.
        const TEdges viewport{mViewport.x, mViewport.y, mViewport.x + mViewport.width,
                              mViewport.y + mViewport.height};
        const TEdges clip{static_cast<int>(mClip.left), static_cast<int>(mClip.top),
                          static_cast<int>(mClip.right), static_cast<int>(mClip.bottom)};
        TEdges s = Intersect(viewport, clip);
        if (s.Empty()) {
            s = TEdges{s.left, s.top, s.left, s.top};
        }
        // The casts to unsigned come after the maximum with 0, since a viewport may start at a
        // negative pixel and -5 would turn into a huge edge.
        ApplyScissor(TURect(
            static_cast<unsigned>(std::max(s.left, 0)), static_cast<unsigned>(std::max(s.top, 0)),
            static_cast<unsigned>(std::max(s.right, 0)), static_cast<unsigned>(std::max(s.bottom, 0))));
        const int fw = SurfaceWidthLimit();
        const int fh = SurfaceHeightLimit();
        PushViewport(0, 0, fw, fh);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        if (mRenderTarget) {
            glOrtho(0, fw, 0, fh, mFar, mNear);
        } else {
            glOrtho(0, fw, fh, 0, mFar, mNear);
        }
        draw();
        PopProjection();
        PopViewport();
        ApplyScissor(mClip);
    }
    ClearArrays();
    EndUntexturedAlpha(untexturedAlpha);
}

// ---------------------------------------------------------------------------
// Filling

void TGLDisplayHandler::FillRect(int left, int top, int right, int bottom, const TColor& colour,
                                 boost::shared_ptr<TTexture> target) {
    Flush();
    if (target) {
        static_cast<TGLTextureData*>(target->GetTextureData())->FillRect(left, top, right, bottom, colour);
        return;
    }
    const bool alphaTarget = AlphaTarget();
    if (!alphaTarget) {
        // A fill replaces the pixels of the rectangle that the scissor lets
        // through: that is a clear of the rectangle cut to the clip, which
        // the software renderer does without rasterising anything.
        const int l = std::max({left, static_cast<int>(mClip.left), 0});
        const int t = std::max({top, static_cast<int>(mClip.top), 0});
        const int r = std::min({right, static_cast<int>(mClip.right), SurfaceWidthLimit()});
        const int b = std::min({bottom, static_cast<int>(mClip.bottom), SurfaceHeightLimit()});
        if (r > l && b > t) {
            // glClear obeys the scissor, not the viewport: a fill from 10 to 50 under a clip
            // ending at 30 clears columns 10 to 29. The colour's alpha is written as it is,
            // without blending.
            ApplyScissor(TURect(static_cast<unsigned>(l), static_cast<unsigned>(t), static_cast<unsigned>(r),
                                static_cast<unsigned>(b)));
            glClearColor(colour.r, colour.g, colour.b, colour.a);
            glClear(GL_COLOR_BUFFER_BIT);
            ApplyScissor(mClip);
        }
        return;
    }
    // Reached for alpha-painting targets, where the fill has to add its alpha as coverage, so it
    // is blended as a rectangle and not cleared.
    const int previousBlend = mBlendMode;
    if (alphaTarget) {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, mWhiteTexture);
        mBlendMode = TRenderer::kBlendNormal;
        ApplyBlend();
        glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_REPLACE);
    } else {
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_BLEND);
    }
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    if (mRenderTarget) {
        const int tw = static_cast<int>(mRenderTarget->GetWidth());
        const int th = static_cast<int>(mRenderTarget->GetHeight());
        // This projection has y running down and the rectangle is mirrored too, so the flips
        // cancel. With a height of 64, top 10 and bottom 20, the rectangle spans 44 to 54 and
        // lands on target rows 10 to 20.
        glOrtho(mDisplay.x, mDisplay.x + tw, mDisplay.y + th, mDisplay.y, mFar, mNear);
        PushViewport(0, 0, tw, th);
        glColor4f(colour.r, colour.g, colour.b, colour.a);
        glRecti(left, th - bottom, right, th - top);
    } else {
        glOrtho(mDisplay.x, mDisplay.x + mDisplay.width, mDisplay.y, mDisplay.y + mDisplay.height, mFar,
                mNear);
        PushViewport(mDisplay.x, mDisplay.y, mDisplay.x + mDisplay.width, mDisplay.y + mDisplay.height);
        glColor4f(colour.r, colour.g, colour.b, colour.a);
        glRecti(left, mDisplay.height - top, right, mDisplay.height - bottom);
    }
    PopViewport();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    if (alphaTarget) {
        mBlendMode = previousBlend;
        glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_MODULATE);
    }
}

// ---------------------------------------------------------------------------
// Render targets

bool TGLDisplayHandler::SizeFramebuffer(TGLFramebuffer* framebuffer, int width, int height, bool withDepth) {
    const bool complete = framebuffer->Allocate(width, height, withDepth);
    BindCurrentFramebuffer();
    return complete;
}

// The render-target framebuffer only grows, so targets of many sizes share
// one.
bool TGLDisplayHandler::EnsureTargetFramebuffer(int width, int height) {
    if (mTarget.Name() && width <= mTarget.Width() && height <= mTarget.Height()) {
        return true;
    }
    const int w = std::max(width, mTarget.Width());
    const int h = std::max(height, mTarget.Height());
    if (!SizeFramebuffer(&mTarget, w, h, true)) {
        WriteDbg("Render target framebuffer of %dx%d pixels is not complete", w, h);
        return false;
    }
    return true;
}

// Chooses by mRenderTarget, so that member has to be right before the call. The draw and read
// buffers are set for the display alone, because a framebuffer object keeps its own and starts
// with its first colour attachment.
void TGLDisplayHandler::BindCurrentFramebuffer() {
    glBindFramebuffer(GL_FRAMEBUFFER, mRenderTarget ? mTarget.Name() : mScreens.DisplayFramebuffer());
    if (!mRenderTarget) {
        const GLenum buffer = mScreens.DisplayBuffer();
        glDrawBuffer(buffer);
        glReadBuffer(buffer);
    }
}

bool TGLDisplayHandler::SetOffscreenScreen(bool offscreen) {
    Flush();
    if (offscreen == mScreens.IsOffscreen()) {
        return true;
    }
    const bool switched = mScreens.SetOffscreen(offscreen, mDisplay.width, mDisplay.height);
    BindCurrentFramebuffer();
    return switched;
}

void TGLDisplayHandler::PresentScaled(int windowWidth, int windowHeight) {
    Flush();
    if (!mScreens.IsOffscreen() || mRenderTarget || windowWidth <= 0 || windowHeight <= 0) {
        return;
    }
    mScreens.Present(mDisplay.width, mDisplay.height, windowWidth, windowHeight);
    BindCurrentFramebuffer();
}

bool TGLDisplayHandler::BeginRenderTarget(boost::shared_ptr<TTexture> target,
                                          TRenderer::ERenderTargetMode mode) {
    Flush();
    const int tw = static_cast<int>(target->GetWidth());
    const int th = static_cast<int>(target->GetHeight());
    // An empty texture still asks for a framebuffer of one pixel. On failure the previous target
    // and viewport members are as they were.
    if (!EnsureTargetFramebuffer(std::max(tw, 1), std::max(th, 1))) {
        return false;
    }
    // Stored before the calls below, which look at it: the framebuffer, the viewport offset and
    // the scissor depend on whether a target is set.
    mRenderTarget = target;
    mRenderTargetMode = mode;
    BindCurrentFramebuffer();
    PushViewport(0, 0, tw, th);
    ApplyScissor(mClip);
    // The stage is set so that red, green and blue each come out as vertex alpha times texture
    // alpha, and alpha as the constant 1. Vertex alpha 0.5 on a texel of alpha 0.5 writes 0.25 to
    // all three, which is the coverage CopyBackAlpha reads back.
    if (mode == TRenderer::kRenderTargetAlphaPainting) {
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
        glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_MODULATE);
        glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB, GL_PRIMARY_COLOR);
        glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB, GL_SRC_ALPHA);
        glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_RGB, GL_TEXTURE);
        glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_RGB, GL_SRC_ALPHA);
        const GLfloat white[4] = {1, 1, 1, 1};
        glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, white);
        glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_REPLACE);
        glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_ALPHA, GL_CONSTANT);
        glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA, GL_SRC_ALPHA);
        glClearColor(0, 0, 0, 0);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDepthMask(GL_FALSE);
    } else {
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        glDepthMask(GL_FALSE);
        if (mode == TRenderer::kRenderTargetCopyOpaque || mode == TRenderer::kRenderTargetCopyAlpha) {
            target->GetTextureData()->CopyPixels(0, 0, nullptr, boost::shared_ptr<TTexture>());
        }
    }
    ApplyScissor(mClip);
    return true;
}

void TGLDisplayHandler::EndRenderTarget() {
    Flush();
    if (!mRenderTarget) {
        return;
    }
    boost::shared_ptr<TTexture> target = mRenderTarget;
    TGLTextureData* surface = static_cast<TGLTextureData*>(target->GetTextureData());
    const int tw = static_cast<int>(target->GetWidth());
    const int th = static_cast<int>(target->GetHeight());
    const int row = mTarget.Height() - th;
    if (mRenderTargetMode != TRenderer::kRenderTargetAlphaPainting) {
        if (mRenderTargetMode == TRenderer::kRenderTargetOpaque ||
            mRenderTargetMode == TRenderer::kRenderTargetCopyOpaque) {
            // Opaque result: alpha 1 over the target area, on the card
            // rather than through a lock of the texture.
            glPushAttrib(GL_SCISSOR_BIT | GL_COLOR_BUFFER_BIT);
            glScissor(0, row, tw, th);
            // Colour writes are masked, so the clear touches alpha alone; glPopAttrib then gives
            // back the mask, the scissor box and the clear colour.
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            glPopAttrib();
        }
        if (surface->GetTextureName() != TGLTextureData::kNoTexture) {
            glReadBuffer(GL_COLOR_ATTACHMENT0);
            glBindTexture(GL_TEXTURE_2D, surface->GetTextureName());
            glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, row, tw, th);
        }
    } else {
        CopyBackAlpha(target);
    }
    // Reset before the calls below so that they work out framebuffer, scissor and viewport for the
    // display. mRenderTargetMode keeps its value, which the next test still needs.
    mRenderTarget.reset();
    if (mRenderTargetMode == TRenderer::kRenderTargetAlphaPainting) {
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    }
    BindCurrentFramebuffer();
    ApplyScissor(mClip);
    PopViewport();
}

// Carries the painted coverage into the alpha of the texture and leaves its colours as they are. A
// texture without alpha, or one that cannot be locked, is not changed.
void TGLDisplayHandler::CopyBackAlpha(boost::shared_ptr<TTexture> texture) {
    if (!texture->HasAlpha()) {
        return;
    }
    const int tw = static_cast<int>(texture->GetWidth());
    const int th = static_cast<int>(texture->GetHeight());
    std::vector<TColor32> read(static_cast<size_t>(tw) * th);
    glFinish();
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glReadPixels(0, mTarget.Height() - th, tw, th, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, read.data());
    TColor32* pixels = nullptr;
    unsigned pitch = 0;
    if (!texture->Lock(&pixels, &pitch)) {
        return;
    }
    for (int r = 0; r < th; ++r) {
        for (int c = 0; c < tw; ++c) {
            // Blue stands for the three equal colour channels. The pitch is counted in pixels, not
            // bytes, and may differ from the width, while the read buffer has rows of tw.
            pixels[static_cast<size_t>(r) * pitch + c].SetAlpha(read[static_cast<size_t>(r) * tw + c].Blue());
        }
    }
    texture->Unlock();
}

// Copies a rectangle of the current surface to out, which must hold width times height pixels, top
// row first. One that is empty or reaches past the surface is refused whole; nothing is cut.
bool TGLDisplayHandler::ReadPixels(int left, int top, int width, int height, TColor32* out) {
    Flush();
    if (left < 0 || top < 0 || width <= 0 || height <= 0 || left + width > SurfaceWidthLimit() ||
        top + height > SurfaceHeightLimit()) {
        return false;
    }
    glFinish();
    if (mRenderTarget) {
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        glReadPixels(left, mTarget.Height() - SurfaceHeightLimit() + top, width, height, GL_BGRA,
                     GL_UNSIGNED_INT_8_8_8_8_REV, out);
        return true;
    }
    glReadBuffer(mScreens.DisplayBuffer());
    glReadPixels(left, mDisplay.height - top - height, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                 out);
    // GL rows run bottom-up; callers get the top row first.
    for (int r = 0; r < height / 2; ++r) {
        // Rows are exchanged in pairs from outside in; of five rows, 0 and 4 and then 1 and 3
        // change places and row 2 stays.
        std::swap_ranges(out + static_cast<size_t>(r) * width, out + static_cast<size_t>(r + 1) * width,
                         out + static_cast<size_t>(height - 1 - r) * width);
    }
    return true;
}

void TGLDisplayHandler::CaptureScreen(boost::shared_ptr<TTexture> texture) {
    TGLTextureData* surface = static_cast<TGLTextureData*>(texture->GetTextureData());
    if (mRenderTarget || surface->IsSoftware() || surface->GetTextureName() == TGLTextureData::kNoTexture) {
        return;
    }
    const int w = static_cast<int>(texture->GetWidth());
    const int h = static_cast<int>(texture->GetHeight());
    std::vector<TColor32> pixels(static_cast<size_t>(w) * h);
    if (!ReadPixels(0, 0, w, h, pixels.data())) {
        return;
    }
    for (TColor32& p : pixels) {
        // The display's alpha is whatever blending left there, so the copy is made opaque.
        p.SetAlpha(255);
    }
    glBindTexture(GL_TEXTURE_2D, surface->GetTextureName());
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels.data());
}

// ---------------------------------------------------------------------------
// Surfaces drawn into through a framebuffer object

bool TGLDisplayHandler::BeginSurfaceDraw(unsigned textureName, unsigned surfaceWidth,
                                         unsigned surfaceHeight) {
    Flush();
    if (!mSurface.AttachTexture(textureName)) {
        BindCurrentFramebuffer();
        return false;
    }
    // One set of values is saved, so surface draws cannot nest. GL's own viewport is read because
    // this path goes round the viewport stack.
    glGetIntegerv(GL_VIEWPORT, mSavedViewport);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mSavedEnvMode);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glViewport(0, 0, static_cast<GLsizei>(surfaceWidth), static_cast<GLsizei>(surfaceHeight));
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, surfaceWidth, 0, surfaceHeight, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    mInSurfaceDraw = true;
    return true;
}

void TGLDisplayHandler::EndSurfaceDraw() {
    // A begin that failed leaves the flag unset, so ending it does not pop matrices that were not
    // pushed.
    if (!mInSurfaceDraw) {
        return;
    }
    mInSurfaceDraw = false;
    mSurface.DetachTexture();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    BindCurrentFramebuffer();
    glViewport(mSavedViewport[0], mSavedViewport[1], mSavedViewport[2], mSavedViewport[3]);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, mSavedEnvMode);
    // Blending and texturing are not put back, since each vertex draw sets both through ApplyBlend
    // and BindForDraw; the scissor test has no such step and stays on between draws.
    glEnable(GL_SCISSOR_TEST);
}

// Gives the GL window position from which the rows of a picture at (x, y) start. On a 600-row
// display y = 10 gives 590, the upper edge of that row, and the caller has to lay rows downward;
// in a target they run upward from the offset position.
void TGLDisplayHandler::WindowPosOf(int x, int y, int* windowX, int* windowY, bool* flipRows) const {
    *windowX = x;
    if (mRenderTarget) {
        *windowY = mTarget.Height() - SurfaceHeightLimit() + y;
        *flipRows = false;
    } else {
        *windowY = mDisplay.height - y;
        *flipRows = true;
    }
}

// ---------------------------------------------------------------------------
// Cursor

void TGLDisplayHandler::DrawCursor() {
    TDisplayHost* host = TDisplayHost::GetInstance();
    if (!mCursor || !host || !host->IsCursorDrawn() || !host->IsMouseInContent()) {
        return;
    }
    const TPoint mouse = GetMouse();
    TBegin2d begin;
    TDrawSpec spec;
    // The third matrix row is the translation; with the mouse at 100 and a hot spot of 4 it is 97.
    spec.mMatrix.m[2] = TVec3(static_cast<float>(mouse.x - mCursorHotSpot.x + 1),
                              static_cast<float>(mouse.y - mCursorHotSpot.y + 1), 1.0f);
    spec.mFlags = TDrawSpec::kUseCentre;
    TTextureData* data = mCursor->GetTextureData();
    const uint8_t flags = data->mFlags;
    // Masked off for this draw alone. Flush comes before the old flags return, because BindForDraw
    // reads a surface's flags when the batch goes out and not when it is queued.
    data->mFlags &= static_cast<uint8_t>(~TTextureData::kSimple);
    mCursor->DrawSprite(spec);
    Flush();
    data->mFlags = flags;
    begin.Done();
}
