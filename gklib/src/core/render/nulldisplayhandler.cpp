/*
 * Keeps the readable state of a display while drawing nothing. Setting a display and beginning a
 * render target both push a viewport, and ending the target pops it; mViewport follows the top of
 * the stack.
 */
#include "core/render/nulldisplayhandler.h"

#include "core/render/nulltexturedata.h"
#include "core/render/texture.h"

TDisplayHandler* TNullDisplayHandler::Create() { return new TNullDisplayHandler(); }

void TNullDisplayHandler::SetDisplay(unsigned width, unsigned height, bool, bool, bool, bool) {
    mWidth = width;
    mHeight = height;
    PushViewport(0, 0, static_cast<int>(width), static_cast<int>(height));
}

TTextureData* TNullDisplayHandler::NewTextureData() { return new TNullTextureData(); }

void TNullDisplayHandler::SetOption(str key, str value) {
    // The value 0 demands square surfaces; any other number lifts the demand.
    if (key == str("texture_rectangle")) {
        mSquareOnly = value.to_int() == 0;
    }
}

bool TNullDisplayHandler::Begin2d() {
    mBlendMode = TRenderer::kBlendNormal;
    return true;
}

void TNullDisplayHandler::PushViewport(int left, int top, int right, int bottom) {
    mViewports.push_back(TRect(left, top, right, bottom));
    mViewport = mViewports.back();
}

void TNullDisplayHandler::PopViewport() {
    // Keeps the base entry, so an extra pop changes nothing.
    if (mViewports.size() <= 1) {
        return;
    }
    mViewports.pop_back();
    mViewport = mViewports.back();
}

void TNullDisplayHandler::SetViewport(int left, int top, int right, int bottom) {
    mViewport = TRect(left, top, right, bottom);
    // Replaces the top entry, so a later push and pop bring this viewport back. With an empty
    // stack only the current viewport changes.
    if (!mViewports.empty()) {
        mViewports.back() = mViewport;
    }
}

void TNullDisplayHandler::GetViewport(int* left, int* top, int* right, int* bottom) {
    *left = mViewport.left;
    *top = mViewport.top;
    *right = mViewport.right;
    *bottom = mViewport.bottom;
}

bool TNullDisplayHandler::BeginRenderTarget(boost::shared_ptr<TTexture> target,
                                            TRenderer::ERenderTargetMode) {
    // Nothing was pushed, so a failed begin must not be followed by EndRenderTarget.
    if (!target) {
        return false;
    }
    PushViewport(0, 0, static_cast<int>(target->GetWidth()), static_cast<int>(target->GetHeight()));
    return true;
}

// Brings back the viewport beneath the target's, provided SetDisplay pushed a base first.
void TNullDisplayHandler::EndRenderTarget() { PopViewport(); }
