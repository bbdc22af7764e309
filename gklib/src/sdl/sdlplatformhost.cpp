#include "sdl/sdlplatformhost.h"

#include <SDL.h>

#include "core/audio/soundmanager.h"
#include "core/base/debug.h"
#include "core/platform/platform.h"
#include "core/platform/platformdata.h"
#include "core/render/displayhandler.h"
#include "core/render/renderer.h"
#include "core/ui/flashhost.h"
#include "core/ui/windowmanager.h"
#include "gl/gldisplayhandler.h"
#include "sdl/glwindow.h"

TSDLPlatformHost::TSDLPlatformHost() {
    // The close box raises one quit request by itself; SDL's own quit event
    // for the last window closed would only repeat it.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    mEventsStarted = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
    if (!mEventsStarted) WriteDbg("Cannot start the event system: %s", SDL_GetError());
    mKeyState = static_cast<uint16_t>(SDL_GetModState());
}

TSDLPlatformHost::~TSDLPlatformHost() {
    delete mWindow;
    mWindow = nullptr;
    if (mEventsStarted) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TSDLEventTranslator::TInput TSDLPlatformHost::MakeInput(TPlatformData* data) {
    TSDLEventTranslator::TInput input;
    input.modifiers = GetModifiers();
    input.harlwynUnicode = data->mHarlwynUnicode;
    input.gkUnicode = data->mGkUnicode;
    input.fullscreen = data->IsFullscreen();
    // Set by the movie window while a movie plays over the game.
    input.moviePlaying = gbFlashPlaying;
    if (!mWindow) return input;
    input.windowId = mWindow->GetWindowId();
    mWindow->GetMouse(&input.mouseX, &input.mouseY);
    SDL_GetWindowSize(mWindow->GetSDLWindow(), &input.windowWidth, &input.windowHeight);
    if (TGLDisplayHandler* handler = TGLDisplayHandler::GetInstance()) {
        unsigned width = 0, height = 0;
        bool fullscreen = false;
        handler->GetDisplay(&width, &height, &fullscreen);
        input.gameWidth = static_cast<int>(width);
        input.gameHeight = static_cast<int>(height);
        input.scaled = handler->IsOffscreenScreen();
    }
    return input;
}

bool TSDLPlatformHost::WaitEvent(TPlatformData* data, unsigned timeout) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(timeout)) == 0) {
        // Nothing waits in SDL's queue: its state is that of the last event
        // taken (and of anything that changed it without an event).
        mKeyState = static_cast<uint16_t>(SDL_GetModState());
        return false;
    }
    // SDL's own modifier state runs ahead of its queue: it already holds
    // every key event read from the window system, also those still
    // waiting. A key event carries the state as of that key, so the
    // modifiers of each event are those of the last key event before it
    // (Alt released before the poll reached Alt+Return still toggles).
    if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) mKeyState = event.key.keysym.mod;
    const TSDLEventTranslator::TOutput out = mTranslator.Translate(event, MakeInput(data));
    Apply(out.actions, data);
    for (const TEvent& record : out.records) data->QueueEvent(record);
    return true;
}

void TSDLPlatformHost::Apply(uint32_t actions, TPlatformData* data) {
    typedef TSDLEventTranslator T;
    TSoundManager* sounds = data->mSoundManager;
    if (actions & T::kToggleFullscreen) data->SetFullscreen(!data->IsFullscreen());
    if (actions & T::kToggleHUD) TRenderer::GetInstance()->ToggleHUD();
    if (actions & T::kQuitRequest) data->mQuitRequested = true;
    if (data->mWindowManager && (actions & T::kInvalidateScreen)) data->mWindowManager->InvalidateScreen();
    if (actions & T::kForeground) data->SetForeground(true);
    if (actions & T::kBackground) data->SetForeground(false);
    if (sounds && (actions & T::kAppActivate)) sounds->AppActivate(true);
    if (sounds && (actions & T::kAppDeactivate)) sounds->AppActivate(false);
    if (sounds && (actions & T::kPauseSounds)) sounds->PauseAllSounds(true, -1);
    if (actions & T::kSwapDisplayMode) data->SwapDisplayMode();
    if (sounds && (actions & T::kResumeSounds)) sounds->PauseAllSounds(false, -1);
    if (actions & T::kHideCursorInContent) data->HideSystemCursorIfInContent();
    if (actions & T::kArrowCursor) SDL_SetCursor(SDL_GetDefaultCursor());
    if (actions & T::kShowCursorOutside) data->ShowSystemCursorIfOutside();
    if (actions & T::kHideApplication) HideApplication();
}

void TSDLPlatformHost::Sleep(unsigned ms) { SDL_Delay(ms); }

uint32_t TSDLPlatformHost::GetModifiers() { return TSDLEventTranslator::Modifiers(mKeyState); }

bool TSDLPlatformHost::OpenWindow(unsigned width, unsigned height, const str& title) {
    if (mWindow) return true;
    TGLWindow::TSettings settings;
    settings.width = width;
    settings.height = height;
    settings.title = title;
    mWindow = TGLWindow::Create(settings);
    if (!mWindow) return false;
    mWindow->SetCursorShown(mGameCursorShown);
    mWindow->SetForeground(mForeground);
    return true;
}

bool TSDLPlatformHost::SetFullscreenPresentation(bool fullscreen) {
    return mWindow && mWindow->SetFullscreen(fullscreen);
}

bool TSDLPlatformHost::IsFullscreenPresentation() const { return mWindow && mWindow->IsFullscreen(); }

void TSDLPlatformHost::ShowWindow(bool show) {
    if (!mWindow) return;
    if (show) {
        SDL_ShowWindow(mWindow->GetSDLWindow());
    } else {
        SDL_HideWindow(mWindow->GetSDLWindow());
    }
}

void TSDLPlatformHost::RaiseWindow() {
    if (!mWindow) return;
    // The idle poll asks for this on every turn in full screen; the window
    // system is asked at most once a second, and only while another window
    // has the focus.
    const uint32_t now = SDL_GetTicks();
    if (SDL_GetWindowFlags(mWindow->GetSDLWindow()) & SDL_WINDOW_INPUT_FOCUS) return;
    if (mLastRaise != 0 && now - mLastRaise < 1000u) return;
    mLastRaise = now ? now : 1;
    SDL_RaiseWindow(mWindow->GetSDLWindow());
}

void TSDLPlatformHost::CentrePointer() {
    if (!mWindow) return;
    int width = 0, height = 0;
    SDL_GetWindowSize(mWindow->GetSDLWindow(), &width, &height);
    SDL_WarpMouseInWindow(mWindow->GetSDLWindow(), width / 2, height / 2);
}

void TSDLPlatformHost::HideApplication() {
    if (mWindow) SDL_MinimizeWindow(mWindow->GetSDLWindow());
}

void TSDLPlatformHost::SetWindowTitle(const str& latin1) {
    if (mWindow) mWindow->SetTitle(latin1);
}

bool TSDLPlatformHost::IsSystemCursorVisible() { return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE; }

void TSDLPlatformHost::SetSystemCursorVisible(bool visible) {
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

bool TSDLPlatformHost::IsMouseInContent() { return mWindow && mWindow->IsMouseInContent(); }

void TSDLPlatformHost::SetGameCursorShown(bool shown) {
    mGameCursorShown = shown;
    if (mWindow) mWindow->SetCursorShown(shown);
}

void TSDLPlatformHost::SetForeground(bool foreground) {
    mForeground = foreground;
    if (mWindow) mWindow->SetForeground(foreground);
}
