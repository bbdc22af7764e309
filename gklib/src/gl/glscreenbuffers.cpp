// Copies whole frames between the window and two off-screen framebuffers. mScreen replaces the
// window as the drawing surface while mOffscreen is set, and Present scales it into the back
// buffer. mPresented holds a copy of the last window frame: Restore asks for such copies through
// mKeepPresented, Keep makes them, and the next Restore blits one back while mPresentedValid
// holds. The two uses exclude each other, as Restore and Keep return at once while off screen.
#define GL_GLEXT_PROTOTYPES 1
#include "gl/glscreenbuffers.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include "core/base/debug.h"
#include "core/render/displayhost.h"

void TGLScreenBuffers::Release() {
    mPresented.Release();
    mScreen.Release();
}

unsigned TGLScreenBuffers::DisplayBuffer() const { return mOffscreen ? GL_COLOR_ATTACHMENT0 : GL_BACK; }

bool TGLScreenBuffers::MakeScreen(int width, int height) {
    if (mScreen.HasSize(width, height)) {
        return true;
    }
    if (!mScreen.Allocate(width, height, true)) {
        WriteDbg("Off-screen display of %dx%d pixels is not complete", width, height);
        return false;
    }
    return true;
}

bool TGLScreenBuffers::SetOffscreen(bool offscreen, int width, int height) {
    if (offscreen == mOffscreen) {
        return true;
    }
    if (offscreen && !MakeScreen(width, height)) {
        return false;
    }
    mOffscreen = offscreen;
    // Keep does nothing while off screen, so a frame kept before the switch would be out of date
    // after it.
    mPresentedValid = false;
    return true;
}

void TGLScreenBuffers::Resize(int width, int height) {
    if (mOffscreen && !MakeScreen(width, height)) {
        mOffscreen = false;
    }
}

void TGLScreenBuffers::Present(int width, int height, int windowWidth, int windowHeight) {
    if (!mOffscreen || windowWidth <= 0 || windowHeight <= 0) {
        return;
    }
    int x = 0, y = 0, w = 0, h = 0;
    gkFitDisplay(width, height, windowWidth, windowHeight, &x, &y, &w, &h);
    glPushAttrib(GL_ENABLE_BIT | GL_SCISSOR_BIT | GL_VIEWPORT_BIT);
    // Scissoring would cut both the clear and the blit.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDrawBuffer(GL_BACK);
    glViewport(0, 0, windowWidth, windowHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, mScreen.Name());
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    // GL counts rows from the bottom: y = 10 and h = 700 in a window 768 high fill rows 58 to 758.
    glBlitFramebuffer(0, 0, width, height, x, windowHeight - (y + h), x + w, windowHeight - y,
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glPopAttrib();
}

void TGLScreenBuffers::Restore(int x, int y, int width, int height) {
    // An off-screen display keeps its last frame by itself.
    if (mOffscreen) {
        return;
    }
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_PIXEL_MODE_BIT);
    glDisable(GL_SCISSOR_TEST);
    if (mPresentedValid) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, mPresented.Name());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    } else {
        // Software drivers may not let the front buffer be read; from now on
        // every presented frame is kept for the next request.
        glDisable(GL_BLEND);
        // Copied pixels pass through texturing and blending like other fragments, so both are off.
        glDisable(GL_TEXTURE_2D);
        glReadBuffer(GL_FRONT);
        glDrawBuffer(GL_BACK);
        glWindowPos2i(x, y);
        glCopyPixels(x, y, width, height, GL_COLOR);
    }
    mKeepPresented = true;
    glPopAttrib();
    // Set after the pop, which brings back the earlier draw and read buffers.
    glReadBuffer(GL_BACK);
    glDrawBuffer(GL_BACK);
}

void TGLScreenBuffers::Keep(int width, int height) {
    if (!mKeepPresented || mOffscreen) {
        return;
    }
    if (mPresented.Width() != width || mPresented.Height() != height) {
        // New storage loses the old frame. If it fails, keeping stops until the next Restore asks
        // again.
        mPresentedValid = false;
        if (!mPresented.Allocate(width, height, false)) {
            mKeepPresented = false;
            return;
        }
    }
    glPushAttrib(GL_ENABLE_BIT);
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, mPresented.Name());
    // Has to run before the buffer swap, which leaves the back buffer undefined.
    glReadBuffer(GL_BACK);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glPopAttrib();
    mPresentedValid = true;
}
