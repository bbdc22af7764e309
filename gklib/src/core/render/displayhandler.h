// TDisplayHandler: the drawing back end as the renderer sees it.
//
// TRenderer and TTexture reach the device that draws only through this
// interface; they never name the back end. The platform layer installs a
// factory (SetFactory) before the renderer is first used: the SDL window
// installs the OpenGL handler (gklib/src/gl). The renderer makes its handler
// with that factory and owns it. With no factory installed the program
// cannot draw at all: the renderer writes one line and the program stops
// (see TRenderer::GetInstance). TNullDisplayHandler is the template of a
// back end: it keeps the state every caller can read back and draws nothing.
//
// The contract every back end keeps:
// - Coordinates are integer pixels, origin top-left, y down. "Surface" is
//   what is drawn into: the display, or the texture of the current render
//   target.
// - SetDisplay sizes the display; each call pushes one base entry onto the
//   viewport stack (PushViewport of the whole display).
// - The viewport stack never pops its last entry; GetViewport gives the top.
//   PushViewport, PopViewport and SetViewport take edges in surface pixels.
// - Drawing state (blend mode, cull mode, texture, clip) stays as set until
//   it is set again; callers set what they need before each draw.
// - Nothing drawn may appear out of order: a back end that gathers draws
//   sends them on before anything that could observe them (pixel reads,
//   render-target ends, frame ends, texture changes).
// - NewTextureData never returns null; every TTexture takes its surface
//   from here.
// Main thread only.
#ifndef GK_CORE_RENDER_DISPLAYHANDLER_H
#define GK_CORE_RENDER_DISPLAYHANDLER_H

#include <boost/shared_ptr.hpp>

#include "core/base/color.h"
#include "core/base/point.h"
#include "core/base/rect.h"
#include "core/base/str.h"
#include "core/render/renderer.h"

class TTexture;
class TTextureData;
class TVertexSet;

class TDisplayHandler {
public:
    typedef TDisplayHandler* (*Factory)();

    // The factory the renderer makes its handler with; null until the
    // platform layer installs one. Installing again replaces it; the
    // renderer's current handler stays until the renderer is shut down.
    static void SetFactory(Factory factory);
    static Factory GetFactory();
    // A new handler from the installed factory; null without one.
    static TDisplayHandler* Create();

    virtual ~TDisplayHandler();

    // Display set-up, called by the platform layer whenever the display is
    // set. The four flags are not used.
    virtual void SetDisplay(unsigned width, unsigned height, bool, bool, bool, bool) = 0;
    // The display's surfaces must be made again (a lost context). Every
    // back end counts it (SurfacesRebuilt), so that whoever keeps pictures
    // in textures of its own (the glyph rasteriser) makes them again.
    virtual void RebuildDisplay() = 0;
    // Changes whenever textures made before may have lost their pixels: at
    // each RebuildDisplay and each new back end. Process-wide.
    static unsigned GetSurfaceGeneration();
    // Any of the three may be null.
    virtual void GetDisplay(unsigned* width, unsigned* height, bool* fullscreen) = 0;
    // Both come from the display host (TDisplayHost), which owns the
    // window: not full screen and (0, 0) while there is none.
    virtual bool IsFullscreen();
    // The mouse position in game coordinates.
    virtual TPoint GetMouse();

    // A new, empty surface.
    virtual TTextureData* NewTextureData() = 0;
    // True when surfaces must be square.
    virtual bool GetTextureSquareFlag() const = 0;
    // "texture_rectangle" "0": surfaces must be square. Keys a back end does
    // not know are ignored.
    virtual void SetOption(str key, str value) = 0;

    // The frame, opened and closed by the display host. BeginDraw: false
    // when the frame cannot be drawn; with preserve the frame starts from
    // the last presented one. EndDraw with present draws the game's cursor.
    virtual bool BeginDraw(bool preserve) = 0;
    virtual void EndDraw(bool present) = 0;
    // Called by the renderer after its own end of frame.
    virtual void PostEndDraw(bool present) = 0;
    // 2-D drawing: the blend mode becomes kBlendNormal, filtering linear,
    // wrapping clamped, culling and depth off.
    virtual bool Begin2d() = 0;
    virtual void End2d() = 0;

    virtual void PushViewport(int left, int top, int right, int bottom) = 0;
    virtual void PopViewport() = 0;
    virtual void SetViewport(int left, int top, int right, int bottom) = 0;
    virtual void GetViewport(int* left, int* top, int* right, int* bottom) = 0;
    // The scissor rectangle, in surface pixels.
    virtual void SetClipRectangle(const TURect& r) = 0;
    virtual const TURect& GetClipRectangle() const = 0;

    virtual void SetBlendMode(TRenderer::EBlendMode mode) = 0;
    virtual TRenderer::EBlendMode GetBlendMode() const = 0;
    virtual void SetCullMode(TRenderer::ECullMode mode) = 0;
    // The texture later draws use; null: untextured.
    virtual void SetTexture(const boost::shared_ptr<TTexture>& texture) = 0;
    // The game's own cursor: pure magenta of the image becomes transparent,
    // and the image is drawn at the mouse in every presented frame (while
    // the display host says the cursor is to be drawn). The flag is not
    // used.
    virtual void SetCursor(boost::shared_ptr<TTexture> texture, TPoint hotSpot, bool) = 0;

    // Fills a rectangle in absolute pixels of the surface (or of the target
    // texture) without blending; only the clip rectangle cuts it.
    virtual void FillRect(int left, int top, int right, int bottom, const TColor& colour,
                          boost::shared_ptr<TTexture> target) = 0;
    virtual void DrawVertices(TRenderer::EDrawType type, const TVertexSet& vertices) = 0;
    virtual void DrawIndexedVertices(TRenderer::EDrawType type, const TVertexSet& vertices,
                                     unsigned short* indices, int count) = 0;

    // Drawing goes into the target texture until EndRenderTarget, as the
    // mode says (TRenderer::ERenderTargetMode). False: nothing changed.
    virtual bool BeginRenderTarget(boost::shared_ptr<TTexture> target, TRenderer::ERenderTargetMode mode) = 0;
    virtual void EndRenderTarget() = 0;

    // Reads a rectangle of the surface into `out`, top row first, width
    // pixels a row. False when the rectangle does not lie inside the surface
    // or nothing can be read.
    virtual bool ReadPixels(int left, int top, int width, int height, TColor32* out) = 0;

protected:
    // Called by RebuildDisplay.
    static void SurfacesRebuilt();
    // GetDisplay's answer for a display of w x h pixels.
    void ReportDisplay(unsigned w, unsigned h, unsigned* width, unsigned* height, bool* fullscreen);

    TDisplayHandler();
    TDisplayHandler(const TDisplayHandler&) = delete;
    TDisplayHandler& operator=(const TDisplayHandler&) = delete;
};

#endif  // GK_CORE_RENDER_DISPLAYHANDLER_H
