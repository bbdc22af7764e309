// TGLWindow: the game window and its OpenGL context, over SDL2.
//
// One window with an OpenGL compatibility context (RGBA, double buffered, a
// depth buffer of 32 bits when the driver has one, else 24). While it lives
// it is the display host of the renderer: it opens and closes frames, swaps
// the buffers and reports the mouse. Opening it installs the OpenGL back end
// (TGLDisplayHandler) as the renderer's display handler factory. The platform entry builds on it; tests
// and benchmarks open one directly.
#ifndef GK_SDL_GLWINDOW_H
#define GK_SDL_GLWINDOW_H

#include "core/base/str.h"
#include "core/render/displayhost.h"

struct SDL_Window;

class TGLWindow : public TDisplayHost {
public:
    struct TSettings {
        unsigned int width = 800;
        unsigned int height = 600;
        bool hidden = false;
        // Buffer swaps wait for the vertical retrace (swap interval 1).
        bool vsync = true;
        // Latin-1 bytes.
        str title;
    };

    // Opens the window centred on the screen, makes its context current and
    // installs it as the display host. Null, with a WriteDbg line, when SDL's
    // video system, the window or the context cannot be had.
    static TGLWindow* Create(const TSettings& settings);
    ~TGLWindow() override;
    TGLWindow(const TGLWindow&) = delete;
    TGLWindow& operator=(const TGLWindow&) = delete;

    bool MakeCurrent();
    void Swap();
    // 1: swaps wait for the retrace; 0: they do not. False when the driver
    // refuses.
    bool SetSwapInterval(int interval);
    // Desktop full screen (the screen resolution is never changed): the
    // game's display is drawn off screen and scaled into the window to fit,
    // aspect kept, with black bars; mouse positions are mapped back to game
    // pixels. False when the switch fails (the mode stays as it was).
    bool SetFullscreen(bool fullscreen);
    // The window's drawable size in pixels.
    void GetDrawableSize(int* width, int* height) const;
    // The title is taken as Latin-1.
    void SetTitle(const str& latin1);
    // Whether the game's own cursor is to be drawn (the platform's
    // cursor-shown flag) and whether the application is in front.
    void SetCursorShown(bool shown) { mCursorShown = shown; }
    void SetForeground(bool foreground) { mForeground = foreground; }

    unsigned int GetWidth() const { return mWidth; }
    unsigned int GetHeight() const { return mHeight; }
    SDL_Window* GetSDLWindow() const { return mWindow; }
    unsigned int GetWindowId() const;

    // TDisplayHost
    bool BeginDraw(bool preserve) override;
    void EndDraw(bool present) override;
    void GetMouse(int* x, int* y) override;
    bool IsMouseInContent() override;
    bool IsFullscreen() override { return mFullscreen; }
    bool IsCursorDrawn() override { return mCursorShown && mForeground; }

private:
    TGLWindow() = default;

    SDL_Window* mWindow = nullptr;
    void* mContext = nullptr;
    unsigned int mWidth = 0;
    unsigned int mHeight = 0;
    bool mCursorShown = true;
    bool mForeground = true;
    bool mVideoStarted = false;
    bool mFullscreen = false;
};

#endif  // GK_SDL_GLWINDOW_H
