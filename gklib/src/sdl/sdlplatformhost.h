// TSDLPlatformHost: the platform host over SDL2 (TPlatformHost): the game
// window with its OpenGL context (TGLWindow), SDL's event queue translated
// by TSDLEventTranslator, the system pointer and sleeping. It carries out
// what each translated event asks of the platform (display mode, sounds,
// foreground flag, quit request, cursor rule) through the platform data.
#ifndef GK_SDL_SDLPLATFORMHOST_H
#define GK_SDL_SDLPLATFORMHOST_H

#include <cstdint>

#include "core/platform/platformhost.h"
#include "sdl/sdleventtranslator.h"

class TGLWindow;

class TSDLPlatformHost : public TPlatformHost {
public:
    // Starts SDL's event system; the video system starts with the window.
    TSDLPlatformHost();
    ~TSDLPlatformHost() override;

    bool WaitEvent(TPlatformData* data, unsigned timeout) override;
    void Sleep(unsigned ms) override;
    // The modifier keys as of the events handed out so far (not SDL's
    // state, which already counts the events still queued).
    uint32_t GetModifiers() override;

    bool OpenWindow(unsigned width, unsigned height, const str& title) override;
    bool HasWindow() const override { return mWindow != nullptr; }
    bool SetFullscreenPresentation(bool fullscreen) override;
    bool IsFullscreenPresentation() const override;
    void ShowWindow(bool show) override;
    void RaiseWindow() override;
    void CentrePointer() override;
    void HideApplication() override;
    void SetWindowTitle(const str& latin1) override;

    bool IsSystemCursorVisible() override;
    void SetSystemCursorVisible(bool visible) override;
    bool IsMouseInContent() override;
    void SetGameCursorShown(bool shown) override;
    void SetForeground(bool foreground) override;

    TGLWindow* GetWindow() const { return mWindow; }
    // What the translator is told about the moment.
    TSDLEventTranslator::TInput MakeInput(TPlatformData* data);

private:
    void Apply(uint32_t actions, TPlatformData* data);

    TGLWindow* mWindow = nullptr;  // owned
    TSDLEventTranslator mTranslator;
    bool mEventsStarted = false;
    bool mGameCursorShown = true;
    bool mForeground = true;
    uint32_t mLastRaise = 0;
    uint16_t mKeyState = 0;  // SDL modifier bits as of the last event taken
};

#endif  // GK_SDL_SDLPLATFORMHOST_H
