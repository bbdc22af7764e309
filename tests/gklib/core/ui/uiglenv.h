// What the window-system gl tests run on: an 800 x 600 OpenGL window with
// the renderer, a data tree for the pictures the tests write, and the
// window-system environment (platform, window manager and root screen) on
// top of that renderer.
#ifndef GK_TESTS_GKLIB_CORE_UI_UIGLENV_H
#define GK_TESTS_GKLIB_CORE_UI_UIGLENV_H

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "core/render/renderer.h"
#include "core/render/texture.h"
#include "core/ui/image.h"
#include "core/ui/screen.h"
#include "gklib/core/ui/probewindow.h"
#include "gklib/support/datatree.h"
#include "gklib/support/glenv.h"
#include "gklib/support/imagewriter.h"

class TUiGlEnv {
public:
    TUiGlEnv() { ui.Manager()->SetScreen(new TScreen); }
    TUiGlEnv(const TUiGlEnv&) = delete;
    TUiGlEnv& operator=(const TUiGlEnv&) = delete;

    // A new image window (not adopted) showing a w x h picture of one
    // colour (0xRRGGBB), at (x, y) of its parent-to-be.
    TImage* Solid(int x, int y, int w, int h, uint32_t rgb, bool cacheable = true) {
        const std::string file = "solid" + std::to_string(mPictures++) + ".png";
        tree.Write("assets/" + file, MakeSolidPng(w, h, rgb));
        tree.Scan();
        TImage* image = new TImage(cacheable);
        image->SetTexture(TTexture::Get(file.c_str()), 1.0f);
        image->SetWindowPos(x, y);
        return image;
    }

    // Opens a frame on a background colour, draws the window's tree in that
    // mode and leaves the frame open so its pixels can be read (EndFrame).
    void Draw(TWindow* root, TWindow::EDrawMode mode = TWindow::kDrawNormal, uint32_t background = 0x000000) {
        gl.BeginFrame(background);
        root->DoDraw(mode);
    }
    void EndFrame() { gl.EndFrame(); }
    uint32_t Rgb(int x, int y) { return gl.Pixel(x, y) & 0xFFFFFFu; }

    GLTestEnv gl;
    TestDataTree tree;
    TUiEnv ui;

private:
    int mPictures = 0;
};

#endif  // GK_TESTS_GKLIB_CORE_UI_UIGLENV_H
