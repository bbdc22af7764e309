/*
 * Opens a game window, sets the renderer up on it, and lets a test draw a frame and read its
 * pixels back. The constructor makes the asset manager, window, renderer set-up and glyph
 * rasteriser in that order, and the destructor takes them down in reverse. Drawing goes between
 * BeginFrame and EndFrame. Those two and the pixel readers go through the renderer pointer, which
 * stays null when no window opened, so Ready() must be checked first.
 */
#include "gklib/support/glenv.h"

#include <cstdio>
#include <cstdlib>

#include <GL/gl.h>
#include <SDL.h>

#include "core/asset/assetmanager.h"
#include "core/render/displayhandler.h"
#include "core/render/renderer.h"
#include "core/text/minivecdraw.h"
#include "sdl/glwindow.h"

GLTestEnv::GLTestEnv(unsigned width, unsigned height) {
    // One reference to the video system is held for the whole test program,
    // so the OpenGL driver stays loaded between tests; drivers keep
    // allocations of their own that the leak checker would otherwise report
    // once the driver is unloaded.
    static const bool videoHeld = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    (void)videoHeld;
    mAssets = new TAssetManager();
    TGLWindow::TSettings settings;
    settings.width = width;
    settings.height = height;
    settings.vsync = false;
    mWindow = TGLWindow::Create(settings);
    // Leaves mRenderer and mGlyphs null; the destructor still works, since it tests mGlyphs and
    // deleting a null window does nothing.
    if (!mWindow) {
        return;
    }
    mRenderer = TRenderer::GetInstance();
    mRenderer->GetDisplayHandler()->SetDisplay(width, height, false, false, false, false);
    mRenderer->SetClippingRectangle(TURect(0, 0, width, height));
    // The glyph rasteriser, as the display set-up makes it.
    mGlyphs = new TGkMiniVecDraw();
    mGlyphs->Calibrate();
    TGkMiniVecDraw::SetInstance(mGlyphs);
}

GLTestEnv::~GLTestEnv() {
    if (mGlyphs) {
        // Unset the shared instance first, or it would point at a deleted object.
        TGkMiniVecDraw::SetInstance(nullptr);
        delete mGlyphs;
    }
    // The renderer is shut down while the window still exists.
    TRenderer::ShutDown();
    delete mWindow;
    delete mAssets;
}

void GLTestEnv::BeginFrame(uint32_t rgb) {
    mRenderer->BeginDraw(false);
    unsigned width = 0, height = 0;
    bool fullscreen = false;
    mRenderer->GetDisplayHandler()->GetDisplay(&width, &height, &fullscreen);
    // Each 8-bit channel is scaled to 0..1: 0xFF8000 gives red 1, green 128/255 (about 0.5) and
    // blue 0.
    mRenderer->FillRect(
        TURect(0, 0, width, height),
        TColor(((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, 1));
}

void GLTestEnv::EndFrame() { mRenderer->EndDraw(false); }

uint32_t GLTestEnv::Pixel(int x, int y) const { return Pixels(x, y, 1, 1)[0]; }

std::vector<uint32_t> GLTestEnv::Pixels(int left, int top, int width, int height) const {
    std::vector<TColor32> read(static_cast<size_t>(width) * height);
    // A failed read returns this marker in every pixel, at full size, so Pixel() can still take
    // element 0 and a comparison shows an unlikely colour.
    std::vector<uint32_t> out(read.size(), 0xDEADBEEFu);
    if (mRenderer->GetDisplayHandler()->ReadPixels(left, top, width, height, read.data())) {
        for (size_t i = 0; i < read.size(); ++i) {
            out[i] = read[i].value;
        }
    }
    return out;
}

bool Near(uint32_t actual, uint32_t expected, int tolerance) {
    // Alpha is compared too. 0xFF102030 and 0xFF122030 are 2 apart in red: near with tolerance 2,
    // not with 1.
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = static_cast<int>((actual >> shift) & 0xFF);
        const int e = static_cast<int>((expected >> shift) & 0xFF);
        if (std::abs(a - e) > tolerance) {
            return false;
        }
    }
    return true;
}

std::string Hex(uint32_t p) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", p);
    return text;
}

unsigned GLTestEnv::GLError() const {
    unsigned first = 0;
    // OpenGL can hold several error flags and each call clears one, so the loop drains them all; a
    // leftover would be blamed on the next check.
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
        if (!first) {
            first = e;
        }
    }
    return first;
}
