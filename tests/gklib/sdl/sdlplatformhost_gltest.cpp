// The platform over the SDL host with a real window: the first SetDisplay,
// full screen and back, the title, and events pushed into SDL's queue coming
// out of the platform's poll.
#include "sdl/sdlplatformhost.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "core/files/file.h"
#include "core/platform/platform.h"
#include "core/platform/platformdata.h"
#include "core/render/displayhandler.h"
#include "core/render/renderer.h"
#include "core/text/minivecdraw.h"
#include "core/ui/flashhost.h"
#include "gl/gldisplayhandler.h"
#include "sdl/glwindow.h"

namespace {

class SDLPlatform : public ::testing::Test {
protected:
    SDLPlatform() : host(new TSDLPlatformHost) {
        TDisplayHandler::SetFactory(&TGLDisplayHandler::CreateInstance);
        platform.GetPlatformData()->SetHost(host);
    }
    // Polls until a record that is not idle comes (at most `polls` polls).
    TEvent Next(int polls = 200) {
        TEvent e;
        for (int i = 0; i < polls; ++i) {
            platform.GetEvent(&e);
            if (e.type != TEvent::kIdle) break;
        }
        return e;
    }
    void Push(SDL_Event e) {
        e.window.windowID = host->GetWindow()->GetWindowId();
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    static SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint16 mod) {
        SDL_Event e;
        std::memset(&e, 0, sizeof e);
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;  // as SDL fills it: the state with this key
        return e;
    }
    void Drain() {
        TEvent e;
        for (int i = 0; i < 50; ++i) platform.GetEvent(&e);
    }

    TPlatform platform;
    TSDLPlatformHost* host;  // owned by the platform data
};

TEST_F(SDLPlatform, TheFirstDisplayOpensAClearedWindowWithTheBuiltInCursor) {
    platform.SetWindowTitle("Caf\xE9");  // Latin-1, before the window exists
    platform.SetDisplay(800, 600, false);
    ASSERT_NE(host->GetWindow(), nullptr);
    SDL_Window* window = host->GetWindow()->GetSDLWindow();
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    EXPECT_STREQ(SDL_GetWindowTitle(window), "Caf\xC3\xA9");
    unsigned width = 0, height = 0;
    bool fullscreen = true;
    platform.GetDisplay(&width, &height, &fullscreen);
    EXPECT_EQ(width, 800u);
    EXPECT_EQ(height, 600u);
    EXPECT_FALSE(fullscreen);
    EXPECT_FALSE(platform.IsFullscreen());
    EXPECT_TRUE(TFile::Exists("__systemcursor__.png"));
    EXPECT_NE(TGkMiniVecDraw::GetInstance(), nullptr);
    TURect clip = TRenderer::GetInstance()->GetClippingRectangle();
    EXPECT_EQ(clip.right, 800u);
    EXPECT_EQ(clip.bottom, 600u);
    // A second call opens no second window and keeps the first one's size.
    platform.SetDisplay(640, 480, false);
    EXPECT_EQ(host->GetWindow()->GetSDLWindow(), window);
    platform.SetWindowTitle("Chocolate Shop");
    EXPECT_STREQ(SDL_GetWindowTitle(window), "Chocolate Shop");
}

TEST_F(SDLPlatform, FullScreenKeepsTheGamesSizeAndComesBack) {
    platform.SetDisplay(800, 600, false);
    EXPECT_TRUE(platform.SetFullscreen(true));
    EXPECT_TRUE(platform.IsFullscreen());
    EXPECT_TRUE(host->IsFullscreenPresentation());
    unsigned width = 0, height = 0;
    bool fullscreen = false;
    platform.GetDisplay(&width, &height, &fullscreen);
    EXPECT_EQ(width, 800u);
    EXPECT_EQ(height, 600u);
    EXPECT_TRUE(fullscreen);
    EXPECT_TRUE(TGLDisplayHandler::GetInstance()->IsOffscreenScreen());
    EXPECT_TRUE(platform.SetFullscreen(true));  // already: nothing to do
    EXPECT_TRUE(platform.SetFullscreen(false));
    EXPECT_FALSE(platform.IsFullscreen());
    EXPECT_FALSE(TGLDisplayHandler::GetInstance()->IsOffscreenScreen());
    int w = 0, h = 0;
    SDL_GetWindowSize(host->GetWindow()->GetSDLWindow(), &w, &h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
}

TEST_F(SDLPlatform, KeysFromSDLsQueueAndOptionReturn) {
    platform.SetDisplay(800, 600, false);
    Drain();
    Push(Key(SDL_KEYDOWN, SDLK_RETURN, KMOD_NONE));
    TEvent key = Next();
    EXPECT_EQ(key.type, TEvent::kKeyDown);
    EXPECT_EQ(key.code, TEvent::kEnter);
    TEvent typed = Next(1);
    EXPECT_EQ(typed.type, TEvent::kChar);
    EXPECT_EQ(typed.code, TEvent::kEnter);

    Push(Key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT));
    TEvent toggled = Next();
    EXPECT_EQ(toggled.type, TEvent::kFullscreenChanged);
    EXPECT_EQ(toggled.modifiers, static_cast<uint32_t>(TEvent::kOption));
    EXPECT_TRUE(platform.IsFullscreen());
    EXPECT_TRUE(host->IsFullscreenPresentation());
    Push(Key(SDL_KEYDOWN, SDLK_RETURN, KMOD_RALT));
    EXPECT_EQ(Next().type, TEvent::kFullscreenChanged);
    EXPECT_FALSE(platform.IsFullscreen());

    // While a movie plays over the game (the movie window's flag) the
    // display mode stays.
    gbFlashPlaying = true;
    Push(Key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT));
    TEvent e;
    bool changed = false;
    for (int i = 0; i < 50; ++i) {
        platform.GetEvent(&e);
        changed = changed || e.type == TEvent::kFullscreenChanged || e.type == TEvent::kKeyDown;
    }
    gbFlashPlaying = false;
    EXPECT_FALSE(changed);
    EXPECT_FALSE(platform.IsFullscreen());
    Push(Key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT));
    EXPECT_EQ(Next().type, TEvent::kFullscreenChanged);
    EXPECT_TRUE(platform.SetFullscreen(false));
}

// SDL's modifier state already counts every key read from the window
// system, also those still queued: a player who lets go of Alt before the
// game polls has still pressed Alt+Return. The modifiers are those of the
// key events as they come out of the queue.
TEST_F(SDLPlatform, ModifiersAreThoseOfTheQueuedKeysNotOfSDLsStateNow) {
    platform.SetDisplay(800, 600, false);
    Drain();
    Push(Key(SDL_KEYDOWN, SDLK_LALT, KMOD_LALT));
    Push(Key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT));
    Push(Key(SDL_KEYUP, SDLK_RETURN, KMOD_LALT));
    Push(Key(SDL_KEYUP, SDLK_LALT, KMOD_NONE));
    SDL_SetModState(KMOD_NONE);  // all released by now
    EXPECT_EQ(Next().type, TEvent::kFullscreenChanged);
    EXPECT_TRUE(platform.IsFullscreen());
    TEvent up = Next();
    EXPECT_EQ(up.type, TEvent::kKeyUp);
    EXPECT_EQ(up.code, TEvent::kEnter);
    EXPECT_EQ(up.modifiers, static_cast<uint32_t>(TEvent::kOption));
    // Once the queue is empty the state is SDL's again.
    Drain();
    EXPECT_EQ(host->GetModifiers(), 0u);
    SDL_SetModState(KMOD_LSHIFT);
    Drain();
    EXPECT_EQ(host->GetModifiers(), static_cast<uint32_t>(TEvent::kShift));
    SDL_SetModState(KMOD_NONE);
    EXPECT_TRUE(platform.SetFullscreen(false));
}

TEST_F(SDLPlatform, TheCloseBoxGivesOneQuitRequest) {
    platform.SetDisplay(800, 600, false);
    Drain();
    SDL_Event close;
    std::memset(&close, 0, sizeof close);
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    Push(close);
    SDL_Event quit;
    std::memset(&quit, 0, sizeof quit);
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    int requests = 0;
    TEvent event;
    for (int i = 0; i < 100; ++i) {
        platform.GetEvent(&event);
        requests += event.type == TEvent::kQuitRequest;
    }
    EXPECT_EQ(requests, 1);
}

}  // namespace
