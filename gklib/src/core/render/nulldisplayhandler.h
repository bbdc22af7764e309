// TNullDisplayHandler: the display back end that draws nothing, and the
// template of a back end (see TDisplayHandler for the contract). It keeps
// every piece of state a caller can read back (display size, viewport
// stack, clip rectangle, blend mode, options), opens every frame and
// render target it is asked for, makes surfaces that hold no pixels
// (TNullTextureData) and can read no pixels.
//
// The platform layer never installs it: a program without a display stops.
// Tests install it to run the renderer without one.
#ifndef GK_CORE_RENDER_NULLDISPLAYHANDLER_H
#define GK_CORE_RENDER_NULLDISPLAYHANDLER_H

#include <vector>

#include "core/render/displayhandler.h"

class TNullDisplayHandler : public TDisplayHandler {
public:
    // A factory for TDisplayHandler::SetFactory.
    static TDisplayHandler* Create();

    void SetDisplay(unsigned width, unsigned height, bool, bool, bool, bool) override;
    void RebuildDisplay() override { SurfacesRebuilt(); }
    void GetDisplay(unsigned* width, unsigned* height, bool* fullscreen) override {
        ReportDisplay(mWidth, mHeight, width, height, fullscreen);
    }

    TTextureData* NewTextureData() override;
    bool GetTextureSquareFlag() const override { return mSquareOnly; }
    void SetOption(str key, str value) override;

    bool BeginDraw(bool) override { return true; }
    void EndDraw(bool) override {}
    void PostEndDraw(bool) override {}
    bool Begin2d() override;
    void End2d() override {}

    void PushViewport(int left, int top, int right, int bottom) override;
    void PopViewport() override;
    void SetViewport(int left, int top, int right, int bottom) override;
    void GetViewport(int* left, int* top, int* right, int* bottom) override;
    void SetClipRectangle(const TURect& r) override { mClip = r; }
    const TURect& GetClipRectangle() const override { return mClip; }

    void SetBlendMode(TRenderer::EBlendMode mode) override { mBlendMode = mode; }
    TRenderer::EBlendMode GetBlendMode() const override { return mBlendMode; }
    void SetCullMode(TRenderer::ECullMode) override {}
    void SetTexture(const boost::shared_ptr<TTexture>&) override {}
    void SetCursor(boost::shared_ptr<TTexture>, TPoint, bool) override {}

    void FillRect(int, int, int, int, const TColor&, boost::shared_ptr<TTexture>) override {}
    void DrawVertices(TRenderer::EDrawType, const TVertexSet&) override {}
    void DrawIndexedVertices(TRenderer::EDrawType, const TVertexSet&, unsigned short*, int) override {}

    bool BeginRenderTarget(boost::shared_ptr<TTexture> target, TRenderer::ERenderTargetMode mode) override;
    void EndRenderTarget() override;

    bool ReadPixels(int, int, int, int, TColor32*) override { return false; }

private:
    unsigned mWidth = 0;
    unsigned mHeight = 0;
    // Edges (left, top, right, bottom). The stack's last entry is never
    // popped; the current viewport is its top once anything was pushed.
    std::vector<TRect> mViewports;
    TRect mViewport;
    TURect mClip;
    TRenderer::EBlendMode mBlendMode = TRenderer::kBlendNormal;
    bool mSquareOnly = true;
};

#endif  // GK_CORE_RENDER_NULLDISPLAYHANDLER_H
