// TGLDisplayHandler: the OpenGL back end of the renderer (TDisplayHandler).
//
// It turns the renderer's requests into OpenGL 1.x calls: the display size,
// the viewport stack, the clip rectangle (scissor), the projection, blending,
// filtering, wrap and cull state, the current texture surface, the game's
// own cursor and the redirection of drawing into a texture (render targets).
// Together with TGLTextureData it is the only code that talks to OpenGL.
//
// Coordinates are pixels with the origin top-left and y down. A render
// target is drawn into an off-screen framebuffer (the area of the target's
// size at its top-left, with a vertically flipped projection) and copied
// into its texture when it ends. Surface copies, fills and clears draw
// straight into the surface's texture through a second framebuffer object.
//
// Consecutive screen-space quads that share texture, blend mode and state
// are gathered and drawn with one call; every operation that could observe
// or change what they draw first sends them on (Flush), so batching never
// changes the picture or the order of drawing.
//
// Main thread only, with the OpenGL context current.
#ifndef GK_GL_GLDISPLAYHANDLER_H
#define GK_GL_GLDISPLAYHANDLER_H

#include <vector>

#include <boost/shared_ptr.hpp>

#include "core/base/color.h"
#include "core/base/mat4.h"
#include "core/base/point.h"
#include "core/base/rect.h"
#include "core/base/str.h"
#include "core/render/displayhandler.h"
#include "core/render/renderer.h"
#include "gl/glframebuffer.h"
#include "gl/glquadbatch.h"
#include "gl/glscreenbuffers.h"

class TTexture;
class TTextureData;
class TGLTextureData;
class TVertexSet;

struct TGLViewport {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class TGLDisplayHandler final : public TDisplayHandler {
public:
    // The factory (TDisplayHandler::SetFactory) the SDL window installs; the
    // new handler registers itself as the instance.
    static TDisplayHandler* CreateInstance();
    static TGLDisplayHandler* GetInstance() { return mInstance; }
    ~TGLDisplayHandler() override;

    // Display set-up, called by the platform layer whenever the display is
    // set; every call adds one base entry to the viewport stack. The four
    // flags are not used.
    void SetDisplay(unsigned width, unsigned height, bool, bool, bool, bool) override;
    void RebuildDisplay() override { SurfacesRebuilt(); }
    void PostEndDraw(bool) override {}
    void GetDisplay(unsigned* width, unsigned* height, bool* fullscreen) override;

    // A new, empty surface; every TTexture gets its surface from here.
    TTextureData* NewTextureData() override;
    bool GetTextureSquareFlag() const override { return mSquareOnly; }
    bool IsSquareOnly() const { return mSquareOnly; }
    bool RenderTargetIsScreen() const { return !mRenderTarget; }
    // "x", "y" (stored, unused) and "texture_rectangle" ("0": surfaces must
    // be square); other keys are ignored.
    void SetOption(str key, str value) override;

    // Frame: BeginDraw always returns true; with preserve the back buffer
    // starts as a copy of the screen. EndDraw draws the cursor when
    // presenting, else flushes.
    bool BeginDraw(bool preserve) override;
    void EndDraw(bool present) override;
    // Called by the platform layer right before a buffer swap. Once a
    // preserved frame has been asked for, each presented frame is kept off
    // screen, so that the next preserved frame starts from it even where the
    // front buffer cannot be read.
    void KeepPresentedFrame();
    bool Begin2d() override;
    void End2d() override;

    // Viewports: edges in pixels of the drawing surface.
    void PushViewport(int left, int top, int right, int bottom) override;
    void PopViewport() override;
    void SetViewport(int left, int top, int right, int bottom) override;
    void GetViewport(int* left, int* top, int* right, int* bottom) override;
    void SetClipRectangle(const TURect& r) override;
    const TURect& GetClipRectangle() const override { return mClip; }

    void SetBlendMode(TRenderer::EBlendMode mode) override { mBlendMode = mode; }
    TRenderer::EBlendMode GetBlendMode() const override { return TRenderer::EBlendMode(mBlendMode); }
    void SetCullMode(TRenderer::ECullMode mode) override;
    void SetTexture(const boost::shared_ptr<TTexture>& texture) override;
    // Applies the colour key to the image and draws it at the mouse position
    // in every presented frame. The flag is not used.
    void SetCursor(boost::shared_ptr<TTexture> texture, TPoint hotSpot, bool) override;

    // Fills a rectangle in absolute pixels of the drawing surface (or of
    // the target texture) without blending; only the scissor clips it.
    void FillRect(int left, int top, int right, int bottom, const TColor& colour,
                  boost::shared_ptr<TTexture> target) override;
    void DrawVertices(TRenderer::EDrawType type, const TVertexSet& vertices) override;
    void DrawIndexedVertices(TRenderer::EDrawType type, const TVertexSet& vertices, unsigned short* indices,
                             int count) override;

    bool BeginRenderTarget(boost::shared_ptr<TTexture> target, TRenderer::ERenderTargetMode mode) override;
    void EndRenderTarget() override;

    // Reads a rectangle of the current drawing surface (the back buffer, or
    // the render target's area) into `out`, top row first, w pixels a row.
    // False when the rectangle does not lie inside the surface.
    bool ReadPixels(int left, int top, int width, int height, TColor32* out) override;

    // Full screen: the game's display is drawn into an off-screen buffer of
    // its own size (so captures, render targets and pixel reads see game
    // pixels only), and PresentScaled puts it into the window scaled to fit
    // with its aspect kept and black bars, right before the buffer swap.
    // False when the buffer cannot be made (drawing stays on the window).
    bool SetOffscreenScreen(bool offscreen);
    bool IsOffscreenScreen() const { return mScreens.IsOffscreen(); }
    void PresentScaled(int windowWidth, int windowHeight);

    // Copies the finished frame (the back buffer's top-left area of the
    // texture's size) into the texture, opaque and upright.
    void CaptureScreen(boost::shared_ptr<TTexture> texture);

    // Draws what the batch holds. Surfaces call it before they touch
    // OpenGL state or texture contents.
    void Flush();

    // For the texture surfaces.
    const TGLViewport& GetDisplayRect() const { return mDisplay; }
    TGLTextureData* GetCurrentSurface() const { return mCurrentSurface; }
    void SetCurrentSurface(TGLTextureData* surface) { mCurrentSurface = surface; }
    bool IsNvidiaRenderer() const { return mNvidia; }
    // Redirects drawing into a surface's texture (a framebuffer object with
    // the texture attached, a y-up projection of the surface size, no
    // scissor, blending and texturing off); EndSurfaceDraw returns to the
    // screen or the render target with the state as it was.
    bool BeginSurfaceDraw(unsigned textureName, unsigned surfaceWidth, unsigned surfaceHeight);
    void EndSurfaceDraw();
    // Applies the stored blend mode (with the render-target variant).
    void ApplyBlend();
    // The window position (GL, origin bottom-left) of a pixel of the drawing
    // surface, and whether rows run downwards from it.
    void WindowPosOf(int x, int y, int* windowX, int* windowY, bool* flipRows) const;

private:
    TGLDisplayHandler();

    // The height of the drawing surface in GL rows: the display, or the
    // render-target framebuffer.
    int SurfaceHeight() const;
    // The drawing surface's size: the display, or the target image.
    int SurfaceWidthLimit() const;
    int SurfaceHeightLimit() const;
    void ApplyGLViewport();
    void ApplyScissor(const TURect& r);
    void ApplyOrtho();
    void ApplyFiltering(bool mipmapped);
    void BindCurrentFramebuffer();
    // (Re)allocates a framebuffer at the size; true when it is complete.
    // The current drawing surface is bound again afterwards.
    bool SizeFramebuffer(TGLFramebuffer* framebuffer, int width, int height, bool withDepth);
    bool EnsureTargetFramebuffer(int width, int height);
    void DrawCursor();
    void CopyBackAlpha(boost::shared_ptr<TTexture> texture);
    void DrawDirect(TRenderer::EDrawType type, const TVertexSet& vertices, unsigned short* indices, int count,
                    bool indexed);
    bool Batchable(TRenderer::EDrawType type, const TVertexSet& vertices) const;
    bool AlphaTarget() const;
    bool BindForDraw(TGLTextureData* surface);
    void EndUntexturedAlpha(bool wasSet);
    const void* ColorPointer(const unsigned char* base, unsigned count, int* stride);
    void SetArrays(const unsigned char* base, unsigned count);
    void ClearArrays();
    void PushScreenProjection();
    void PopProjection();

    static TGLDisplayHandler* mInstance;

    int mOptionX = 0;
    int mOptionY = 0;
    std::vector<TGLViewport> mViewportStack;
    TGLViewport mViewport{0, 0, 320, 240};
    TGLViewport mDisplay{0, 0, 320, 240};
    TGLTextureData* mCurrentSurface = nullptr;
    boost::shared_ptr<TTexture> mCursor;
    TPoint mCursorHotSpot;
    float mNear = -1.0f;
    float mFar = 1.0f;
    int mCullMode = 1;
    TMat4 mWorld;
    TMat4 mView;
    TMat4 mProjection;
    TMat4 mWorldView;
    bool mSquareOnly = true;
    int mBlendMode = 0;
    int mFilterMode = 1;
    int mWrapU = 0;
    int mWrapV = 0;
    bool mNvidia = false;
    TURect mClip;
    boost::shared_ptr<TTexture> mRenderTarget;
    int mRenderTargetMode = 0;
    bool mProjectionDirty = true;
    bool mIn3d = true;

    // Framebuffer objects in place of the auxiliary buffer and of drawing
    // render targets into the back buffer.
    bool mGLReady = false;
    bool mBgraColors = false;
    TGLFramebuffer mTarget;   // render targets, in its top-left area
    TGLFramebuffer mSurface;  // a texture surface drawn into
    bool mInSurfaceDraw = false;
    int mSavedViewport[4] = {0, 0, 0, 0};
    int mSavedEnvMode = 0;
    unsigned mWhiteTexture = 0;
    TGLScreenBuffers mScreens;  // full screen's display and the kept last frame

    TGLQuadBatch mBatch;
    std::vector<unsigned char> mColorScratch;
};

#endif  // GK_GL_GLDISPLAYHANDLER_H
