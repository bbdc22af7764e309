// TGLScreenBuffers: the off-screen buffers of the OpenGL back end's display.
//
// - Full screen: the game's display is drawn into an off-screen buffer of
//   its own size, so captures, render targets and pixel reads see game
//   pixels only; Present puts it into the window scaled to fit, its aspect
//   kept, with black bars.
// - Preserved frames: once one has been asked for, each presented frame is
//   kept off screen (Keep), so that the next preserved frame starts from it
//   (Restore) even where the front buffer cannot be read.
//
// The display handler calls these only while drawing goes to the display
// (no render target), and binds its drawing surface again after each call
// that may change the framebuffer binding (all but Restore and the
// queries). Main thread only, with the OpenGL context current.
#ifndef GK_GL_GLSCREENBUFFERS_H
#define GK_GL_GLSCREENBUFFERS_H

#include "gl/glframebuffer.h"

// Not copyable: it holds framebuffers.
class TGLScreenBuffers {
public:
    // Deletes both buffers (the context must be current).
    void Release();

    bool IsOffscreen() const { return mOffscreen; }
    // Where the display is drawn: its framebuffer (0: the window) and the
    // buffer to draw into and read from.
    unsigned DisplayFramebuffer() const { return mOffscreen ? mScreen.Name() : 0; }
    unsigned DisplayBuffer() const;

    // Switches full-screen drawing on or off for a display of the size;
    // false (nothing changed) when the off-screen buffer cannot be made.
    bool SetOffscreen(bool offscreen, int width, int height);
    // The display was set to this size: the off-screen buffer follows it,
    // or drawing goes back to the window when it cannot.
    void Resize(int width, int height);
    // Draws the off-screen display into the window's back buffer.
    void Present(int width, int height, int windowWidth, int windowHeight);

    // Starts the window's back buffer from the last presented frame (the
    // display's area at x, y); drawing goes to the back buffer afterwards.
    void Restore(int x, int y, int width, int height);
    // Keeps the back buffer's frame, once Restore has been asked for.
    void Keep(int width, int height);

private:
    // True when the off-screen buffer has the size (made when needed).
    bool MakeScreen(int width, int height);

    bool mOffscreen = false;
    TGLFramebuffer mScreen;  // the off-screen display of full screen
    bool mKeepPresented = false;
    bool mPresentedValid = false;
    TGLFramebuffer mPresented;  // the last presented frame, for preserved frames
};

#endif  // GK_GL_GLSCREENBUFFERS_H
