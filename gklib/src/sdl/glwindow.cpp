/*
 * Opens an SDL window with an OpenGL context and serves the renderer as its display host. Create
 * tries pixel formats from rich to plain and registers the window as host once its context is
 * current. Each frame then runs from BeginDraw to EndDraw, which hands the work to the current
 * TGLDisplayHandler and swaps the buffers if the frame is to be shown. In full screen the handler
 * draws off screen, so EndDraw scales the picture into the window and GetMouse applies the reverse
 * mapping.
 */
#include "sdl/glwindow.h"

#include <SDL.h>

#include <cmath>
#include <string>

#include "core/base/debug.h"
#include "core/platform/frameratelog.h"
#include "core/render/displayhandler.h"
#include "core/render/renderer.h"
#include "core/render/texture.h"
#include "gl/gldisplayhandler.h"
#include "sdl/x11screencover.h"

namespace {

// Latin-1 bytes as UTF-8, for SDL's window title.
std::string Latin1ToUtf8(const str& text) {
    std::string out;
    const char* p = text.c_str();
    for (; *p; ++p) {
        // Without the cast, a byte from 0x80 up would be negative where char is signed and would
        // pass as ASCII.
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            // Two bytes hold the upper two and the lower six bits: 0xE9 gives 0xC3 (0xC0 | 3) and
            // 0xA9 (0x80 | 0x29).
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

SDL_GLContext MakeContext(SDL_Window* window) { return SDL_GL_CreateContext(window); }

}  // namespace

TGLWindow* TGLWindow::Create(const TSettings& settings) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        WriteDbg("Cannot start the video system: %s", SDL_GetError());
        return nullptr;
    }
    TGLWindow* window = new TGLWindow();
    // Noted at once, so that deleting the window on a later failure also balances
    // SDL_InitSubSystem.
    window->mVideoStarted = true;
    window->mWidth = settings.width;
    window->mHeight = settings.height;

    // SDL reads these attributes when it creates the window and context, so they are set
    // beforehand, starting from the defaults.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    const Uint32 flags = SDL_WINDOW_OPENGL | (settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    const std::string title = Latin1ToUtf8(settings.title);
    // The richest pixel format first: alpha and a 32-bit depth buffer.
    const int tries[3][2] = {{8, 32}, {8, 24}, {0, 24}};
    for (const auto& attempt : tries) {
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attempt[0]);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attempt[1]);
        window->mWindow =
            SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             static_cast<int>(settings.width), static_cast<int>(settings.height), flags);
        if (!window->mWindow) {
            continue;
        }
        window->mContext = MakeContext(window->mWindow);
        if (window->mContext) {
            break;
        }
        // The pixel format belongs to the window, so the next attempt needs a new one. Clearing
        // the pointer keeps the destructor from destroying this one again.
        SDL_DestroyWindow(window->mWindow);
        window->mWindow = nullptr;
    }
    if (!window->mWindow || !window->mContext) {
        WriteDbg("Cannot open the game window with an OpenGL context: %s", SDL_GetError());
        // The destructor copes with a half-built window: it skips whatever is still null. The
        // error text is read before it runs, as its SDL calls could replace it.
        delete window;
        return nullptr;
    }
    if (!window->MakeCurrent()) {
        WriteDbg("Cannot make the OpenGL context current: %s", SDL_GetError());
        delete window;
        return nullptr;
    }
    // The interval applies to the current context, hence after MakeCurrent. A refusal is not
    // fatal; the window opens all the same.
    window->SetSwapInterval(settings.vsync ? 1 : 0);
    TDisplayHost::SetInstance(window);
    // The renderer draws through OpenGL in this window.
    TDisplayHandler::SetFactory(&TGLDisplayHandler::CreateInstance);
    return window;
}

TGLWindow::~TGLWindow() {
    // Another window may have been installed since; its registration must stay.
    if (TDisplayHost::GetInstance() == this) {
        TDisplayHost::SetInstance(nullptr);
    }
    // Torn down in reverse order of creation: the context, its window, then the video system.
    if (mContext) {
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(mContext));
    }
    if (mWindow) {
        SDL_DestroyWindow(mWindow);
    }
    if (mVideoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

bool TGLWindow::MakeCurrent() {
    return SDL_GL_MakeCurrent(mWindow, static_cast<SDL_GLContext>(mContext)) == 0;
}

void TGLWindow::Swap() { SDL_GL_SwapWindow(mWindow); }

bool TGLWindow::SetSwapInterval(int interval) { return SDL_GL_SetSwapInterval(interval) == 0; }

void TGLWindow::SetTitle(const str& latin1) { SDL_SetWindowTitle(mWindow, Latin1ToUtf8(latin1).c_str()); }

unsigned int TGLWindow::GetWindowId() const { return SDL_GetWindowID(mWindow); }

// False means that no frame was opened, either because the context could not be made current or
// because there is no display handler yet.
bool TGLWindow::BeginDraw(bool preserve) {
    if (!MakeCurrent()) {
        return false;
    }
    TGLDisplayHandler* handler = TGLDisplayHandler::GetInstance();
    return handler && handler->BeginDraw(preserve);
}

void TGLWindow::EndDraw(bool present) {
    TGLDisplayHandler* handler = TGLDisplayHandler::GetInstance();
    if (!handler) {
        return;
    }
    // The one-frame capture request: the finished frame goes into the
    // capture texture.
    TRenderer* renderer = TRenderer::GetInstance();
    if (boost::shared_ptr<TTexture> capture = renderer->GetCaptureTexture()) {
        handler->CaptureScreen(capture);
        renderer->SetCaptureTexture(boost::shared_ptr<TTexture>());
    }
    handler->EndDraw(present);
    if (present) {
        handler->KeepPresentedFrame();
        // The scaled copy has to be drawn before Swap, which shows the back buffer and leaves its
        // content undefined. The drawable size is in pixels, which can differ from the window size
        // on a high-density screen.
        if (handler->IsOffscreenScreen()) {
            int width = 0, height = 0;
            GetDrawableSize(&width, &height);
            handler->PresentScaled(width, height);
        }
        Swap();
        TFrameRateLog::Instance().Frame();
    }
}

bool TGLWindow::SetFullscreen(bool fullscreen) {
    // mFullscreen changes only at the end, after SDL has accepted the switch, so a failed call can
    // simply be made again.
    if (fullscreen == mFullscreen) {
        return true;
    }
    if (SDL_SetWindowFullscreen(mWindow, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        WriteDbg("Cannot switch the game window %s: %s", fullscreen ? "to full screen" : "back to a window",
                 SDL_GetError());
        return false;
    }
    if (fullscreen) {
        gkCoverScreenWithoutWindowManager(mWindow);
    } else {
        // Without a window manager to restore it, the window keeps the
        // screen's size; windowed is always the game's size, centred.
        SDL_SetWindowSize(mWindow, static_cast<int>(mWidth), static_cast<int>(mHeight));
        SDL_SetWindowPosition(mWindow, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    TGLDisplayHandler* handler = TGLDisplayHandler::GetInstance();
    if (handler) {
        // Any OpenGL call the handler makes for the change has to reach this window's context.
        MakeCurrent();
        handler->SetOffscreenScreen(fullscreen);
    }
    mFullscreen = fullscreen;
    return true;
}

void TGLWindow::GetDrawableSize(int* width, int* height) const {
    SDL_GL_GetDrawableSize(mWindow, width, height);
}

void TGLWindow::GetMouse(int* x, int* y) {
    SDL_GetMouseState(x, y);
    TGLDisplayHandler* handler = TGLDisplayHandler::GetInstance();
    // In a window the SDL position is used unchanged as game pixels.
    if (!handler || !handler->IsOffscreenScreen()) {
        return;
    }
    // Window points to game pixels through the scaled area.
    int windowWidth = 0, windowHeight = 0;
    // The window size, not the drawable size, because SDL reports the mouse in window points.
    SDL_GetWindowSize(mWindow, &windowWidth, &windowHeight);
    unsigned gameWidth = 0, gameHeight = 0;
    bool fullscreen = false;
    handler->GetDisplay(&gameWidth, &gameHeight, &fullscreen);
    int left = 0, top = 0, width = 0, height = 0;
    gkFitDisplay(static_cast<int>(gameWidth), static_cast<int>(gameHeight), windowWidth, windowHeight, &left,
                 &top, &width, &height);
    // With a game 800 wide shown 1440 wide from left 240, x = 960 gives 720 * 800 / 1440 = 400,
    // and x = 239 gives -0.56, rounded to -1. An empty area would divide by zero, so the position
    // then stays in window points.
    if (width > 0 && height > 0) {
        // Rounded down, so points on the bars map outside the game's area.
        *x = static_cast<int>(std::floor(static_cast<double>(*x - left) * gameWidth / width));
        *y = static_cast<int>(std::floor(static_cast<double>(*y - top) * gameHeight / height));
    }
}

bool TGLWindow::IsMouseInContent() {
    if (SDL_GetMouseFocus() != mWindow) {
        return false;
    }
    int x = 0, y = 0;
    GetMouse(&x, &y);
    // Without a handler both sizes stay 0 and the test below fails for any position.
    unsigned width = 0, height = 0;
    bool fullscreen = false;
    if (TGLDisplayHandler* handler = TGLDisplayHandler::GetInstance()) {
        handler->GetDisplay(&width, &height, &fullscreen);
    }
    return x >= 0 && y >= 0 && x < static_cast<int>(width) && y < static_cast<int>(height);
}
