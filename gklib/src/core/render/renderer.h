// TRenderer: the one drawing interface of everything above the platform
// layer.
//
// It brackets each frame, switches into 2-D drawing, keeps the clip stack,
// fronts the viewport stack, selects the blend mode and the current texture,
// fills rectangles, draws vertex sets, redirects drawing into a texture
// (render targets), holds the screen-capture texture and draws the
// statistics display (HUD). Nearly everything is forwarded to the display
// back end (TDisplayHandler), which the renderer makes with the factory the
// platform layer installed, and owns.
//
// Drawing state (blend mode, texture, clip, viewport) is global: callers set
// what they need before each draw and do not expect it restored. Misuse of
// the frame and 2-D brackets is refused with a WriteDbg line.
//
// Coordinates are integer pixels, origin top-left, y down, relative to the
// current viewport unless said otherwise. Main thread only.
#ifndef GK_CORE_RENDER_RENDERER_H
#define GK_CORE_RENDER_RENDERER_H

#include <cstdint>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "core/base/color.h"
#include "core/base/rect.h"
#include "core/base/str.h"

class TTexture;
class TVertexSet;
class TDisplayHandler;
class TTextGraphic;

// Called first by EndDraw when set; null by default.
extern void (*gPostDrawFunc)();

class TRenderer {
public:
    enum EBlendMode {
        kBlendNormal = 0,       // source x source alpha + destination x (1 - source alpha)
        kBlendOpaque = 1,       // blending off
        kBlendAdditive = 2,     // source x source alpha + destination
        kBlendSubtractive = 3,  // destination x (1 - source colour)
        kBlendMultiply = 4      // destination x source colour
    };
    enum EDrawType {
        kDrawPoints = 1,
        kDrawLines = 2,
        kDrawLineStrip = 3,
        kDrawTriangles = 4,
        kDrawTriStrip = 5,
        kDrawTriFan = 6  // 0 and values above 6 draw points
    };
    enum ECullMode {
        kCullNone = 1,
        kCullCW = 2,  // 2 and 3 keep opposite windings
        kCullCCW = 3
    };
    enum ERenderTargetMode {
        kRenderTargetOpaque = 0,        // drawn on what the area holds; made opaque
        kRenderTargetAlpha = 1,         // as 0, alpha kept as drawn
        kRenderTargetCopyOpaque = 2,    // area first filled with the texture's image; opaque
        kRenderTargetCopyAlpha = 3,     // as 2, alpha kept
        kRenderTargetAlphaPainting = 4  // only the texture's alpha channel changes
    };

    // The singleton, made (with its back end) on first use. With no display
    // back end installed (TDisplayHandler::SetFactory) nothing can be drawn:
    // it writes "No display back end is installed; the program stops" and
    // ends the program with exit status 1.
    static TRenderer* GetInstance();
    // Destroys the singleton: back end first, then the state.
    static void ShutDown();

    // Frame bracket, through the platform layer's display host. BeginDraw's
    // result becomes the in-draw flag. The back buffer is never cleared.
    bool BeginDraw(bool preserve);
    void EndDraw(bool present);
    bool InDraw() const { return mInDraw || mInRenderTarget; }
    bool In2d() const { return mIn2d; }
    bool In3d() const { return mIn3d; }

    bool Begin2d();
    void End2d();

    // Viewports in screen pixels (left, top, right, bottom).
    void PushViewport(const TRect& r);
    void PopViewport();
    void GetViewport(TRect* out);

    // The clip stack, in screen pixels. Pushed rectangles are applied as
    // given; the bottom entry is never popped.
    void PushClippingRectangle(const TURect& r);
    void PopClippingRectangle();
    void SetClippingRectangle(const TURect& r);
    TURect GetClippingRectangle() const;

    void SetBlendMode(EBlendMode mode);
    void SetCullMode(ECullMode mode);
    // A simple texture is never current: it is replaced by null.
    void SetTexture(const boost::shared_ptr<TTexture>& texture);
    boost::shared_ptr<TTexture> GetTexture() const { return mTexture; }
    // Whether vertex drawing uses this texture now (no reference is taken).
    bool IsCurrentTexture(const TTexture* texture) const { return mTexture.get() == texture; }
    bool GetTextureSquareFlag() const;
    // "fps" sets the fps option; every key then goes to the back end.
    void SetOption(str key, str value);
    bool GetFpsOption() const { return mFpsOption; }

    // Without a target: r is viewport-relative, moved by the viewport's
    // left-top and cut to it. With a target: texture pixels. No blending
    // (except inside an alpha-painting render target); no Begin2d needed.
    void FillRect(const TURect& r, const TColor& colour,
                  boost::shared_ptr<TTexture> target = boost::shared_ptr<TTexture>());
    void DrawVertices(EDrawType type, const TVertexSet& vertices);
    void DrawIndexedVertices(EDrawType type, const TVertexSet& vertices, unsigned short* indices,
                             unsigned int count);

    // Refused (false, silently) for a simple texture, inside a frame or
    // inside another render target.
    bool BeginRenderTarget(boost::shared_ptr<TTexture> target, ERenderTargetMode mode);
    void EndRenderTarget();
    bool InRenderTarget() const { return mInRenderTarget; }

    // Accepted only at the root screen's size (or null, which clears it).
    void SetCaptureTexture(boost::shared_ptr<TTexture> texture);
    boost::shared_ptr<TTexture> GetCaptureTexture() const { return mCaptureTexture; }

    // Flips the HUD and returns the state it had before.
    bool ToggleHUD();
    bool IsHUDVisible() const { return mHUDVisible; }
    // Frames per second over the last 15 frames (0 until first computed).
    float GetFrameRate() const { return mFrameRate; }
    // The text the HUD shows at the moment.
    str GetHUDText() const;

    TDisplayHandler* GetDisplayHandler() const { return mDisplay; }

private:
    explicit TRenderer(TDisplayHandler* display);
    ~TRenderer();
    TRenderer(const TRenderer&) = delete;
    TRenderer& operator=(const TRenderer&) = delete;

    void DrawHUD();

    static TRenderer* mInstance;

    TDisplayHandler* mDisplay = nullptr;  // owned
    uint32_t mFrameIndex = 0;
    float mFrameRate = 0.0f;
    uint32_t mFrameTimes[15] = {};
    bool mHUDVisible = false;
    TTextGraphic* mHUDText = nullptr;  // owned; made on first use
    boost::shared_ptr<TTexture> mTexture;
    boost::shared_ptr<TTexture> mCaptureTexture;
    std::vector<TURect> mClipStack;
    bool mIn2d = false;
    bool mIn3d = false;
    bool mInDraw = false;
    bool mInRenderTarget = false;
    bool mFpsOption = true;
};

// Enters 2-D drawing for a scope; Done() leaves it only when the constructor
// entered it, and only once.
class TBegin2d {
public:
    TBegin2d() : mEntered(TRenderer::GetInstance()->Begin2d()) {}
    ~TBegin2d() { Done(); }
    TBegin2d(const TBegin2d&) = delete;
    TBegin2d& operator=(const TBegin2d&) = delete;
    void Done() {
        if (mEntered) {
            mEntered = false;
            TRenderer::GetInstance()->End2d();
        }
    }
    bool Entered() const { return mEntered; }

private:
    bool mEntered;
};

#endif  // GK_CORE_RENDER_RENDERER_H
