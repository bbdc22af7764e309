// The SDL event translation, driven by hand-made SDL events. Records are
// checked in hand-out order (the queue gives its last record first).
#include "sdl/sdleventtranslator.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "core/platform/platform.h"

namespace {

typedef TSDLEventTranslator T;

const uint32_t kWindow = 7;

T::TInput Input(uint32_t modifiers = 0) {
    T::TInput in;
    in.modifiers = modifiers;
    in.windowId = kWindow;
    in.mouseX = 40;
    in.mouseY = 50;
    return in;
}

SDL_Event Key(Uint32 type, SDL_Keycode sym) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

SDL_Event Text(const char* utf8) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    return e;
}

SDL_Event Button(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.windowID = kWindow;
    return e;
}

SDL_Event Window(Uint8 kind, uint32_t id = kWindow) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_WINDOWEVENT;
    e.window.event = kind;
    e.window.windowID = id;
    return e;
}

SDL_Event Wheel(int x, int y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_MOUSEWHEEL;
    e.wheel.x = x;
    e.wheel.y = y;
    e.wheel.direction = direction;
    return e;
}

// The records as "type:code@x,y/modifiers", in hand-out order.
std::string HandOut(const T::TOutput& out) {
    std::string text;
    for (auto it = out.records.rbegin(); it != out.records.rend(); ++it) {
        if (!text.empty()) text += " ";
        text += std::to_string(it->type) + ":" + std::to_string(it->code) + "@" + std::to_string(it->x) +
                "," + std::to_string(it->y) + "/" + std::to_string(it->modifiers);
    }
    return text;
}

TEST(SDLEventTranslator, KeysInByteMode) {
    const struct {
        Uint32 type;
        SDL_Keycode sym;
        uint32_t modifiers;
        const char* records;
    } cases[] = {
        // The key down first; the typed character comes with SDL's text.
        {SDL_KEYDOWN, SDLK_a, 0, "11:65@40,50/0"},
        {SDL_KEYUP, SDLK_a, 0, "12:65@40,50/0"},
        {SDL_KEYDOWN, SDLK_a, TEvent::kShift, "11:65@40,50/1"},
        {SDL_KEYDOWN, SDLK_5, 0, "11:53@40,50/0"},
        // Keys SDL sends no text for carry their character themselves.
        {SDL_KEYDOWN, SDLK_RETURN, 0, "11:13@40,50/0 13:13@40,50/0"},
        {SDL_KEYDOWN, SDLK_ESCAPE, 0, "11:27@40,50/0 13:27@40,50/0"},
        {SDL_KEYDOWN, SDLK_BACKSPACE, 0, "11:8@40,50/0 13:8@40,50/0"},
        {SDL_KEYDOWN, SDLK_TAB, 0, "11:9@40,50/0 13:9@40,50/0"},
        {SDL_KEYDOWN, SDLK_DELETE, 0, "11:127@40,50/0 13:127@40,50/0"},
        {SDL_KEYDOWN, SDLK_LEFT, 0, "11:28@40,50/0 13:28@40,50/0"},
        {SDL_KEYDOWN, SDLK_RIGHT, 0, "11:29@40,50/0 13:29@40,50/0"},
        {SDL_KEYDOWN, SDLK_UP, 0, "11:30@40,50/0 13:30@40,50/0"},
        {SDL_KEYDOWN, SDLK_DOWN, 0, "11:31@40,50/0 13:31@40,50/0"},
        {SDL_KEYUP, SDLK_RETURN, 0, "12:13@40,50/0"},
        // Function keys: F1-F4 are 'p'-'s', the others 0; no character.
        {SDL_KEYDOWN, SDLK_F1, 0, "11:112@40,50/0"},
        {SDL_KEYDOWN, SDLK_F2, 0, "11:113@40,50/0"},
        {SDL_KEYDOWN, SDLK_F4, 0, "11:115@40,50/0"},
        {SDL_KEYDOWN, SDLK_F5, 0, "11:0@40,50/0"},
        {SDL_KEYUP, SDLK_F2, 0, "12:16@40,50/0"},
        // option+Return switches the display mode; option+F1 the statistics.
        {SDL_KEYDOWN, SDLK_RETURN, TEvent::kOption, "19:0@0,0/4"},
        {SDL_KEYDOWN, SDLK_F1, TEvent::kOption, "1:0@0,0/4"},
        // A modifier key alone is nothing to the game.
        {SDL_KEYDOWN, SDLK_LSHIFT, TEvent::kShift, "1:0@0,0/1"},
        {SDL_KEYUP, SDLK_LCTRL, 0, "1:0@0,0/0"},
    };
    for (const auto& c : cases) {
        T translator;
        const T::TOutput out = translator.Translate(Key(c.type, c.sym), Input(c.modifiers));
        EXPECT_EQ(HandOut(out), c.records) << "key " << c.sym;
        const uint32_t want = c.sym == SDLK_RETURN && c.modifiers ? T::kToggleFullscreen
                              : c.sym == SDLK_F1 && c.modifiers   ? T::kToggleHUD
                                                                  : 0u;
        EXPECT_EQ(out.actions, want) << "key " << c.sym;
    }
}

TEST(SDLEventTranslator, OptionReturnWhileAMovieIsPlayingIsIdle) {
    T translator;
    T::TInput in = Input(TEvent::kOption);
    in.moviePlaying = true;
    const T::TOutput out = translator.Translate(Key(SDL_KEYDOWN, SDLK_RETURN), in);
    EXPECT_EQ(HandOut(out), "1:0@0,0/4");
    EXPECT_EQ(out.actions, 0u);
}

TEST(SDLEventTranslator, TypedTextInEachInputMode) {
    const struct {
        bool harlwyn, gk;
        const char* text;
        const char* records;
    } cases[] = {
        // Byte mode: one signed byte per character; above U+00FF '?'.
        {false, false, "a", "13:97@40,50/0"},
        {false, false, "\xC3\xA9", "13:-23@40,50/0"},     // é, U+00E9
        {false, false, "\xE2\x82\xAC", "13:63@40,50/0"},  // €
        {false, false, "ab", "13:97@40,50/0 13:98@40,50/0"},
        // Bytes 0-255 mode: the character then a key down, handed out key first.
        {true, false, "a", "11:65@0,0/0 13:97@0,0/0"},
        {true, false, "\xC3\xA9", "11:-23@0,0/0 13:233@0,0/0"},
        {true, false, "\xE2\x82\xAC", "11:63@0,0/0 13:63@0,0/0"},
        // Unicode mode: code points; a key down only up to 127.
        {false, true, "a", "11:65@0,0/0 14:97@0,0/0"},
        {true, true, "a", "11:65@0,0/0 14:97@0,0/0"},
        {false, true, "\xE2\x82\xAC", "14:8364@0,0/0"},
        // Beyond U+FFFF: one record with the whole code point.
        {false, true, "\xF0\x9F\x98\x80", "14:128512@0,0/0"},
        // A lone low surrogate stands for itself.
        {false, true, "\xED\xB0\x80", "14:56320@0,0/0"},
        // Several characters come out in the order typed.
        {false, true, "ab", "11:65@0,0/0 14:97@0,0/0 11:66@0,0/0 14:98@0,0/0"},
    };
    for (const auto& c : cases) {
        T translator;
        T::TInput in = Input();
        in.harlwynUnicode = c.harlwyn;
        in.gkUnicode = c.gk;
        EXPECT_EQ(HandOut(translator.Translate(Text(c.text), in)), c.records) << c.text;
    }
}

TEST(SDLEventTranslator, AHighSurrogateWaitsForItsPartnerAcrossEvents) {
    T translator;
    T::TInput in = Input();
    in.gkUnicode = true;
    // CESU-style halves in two events: nothing, then the combined point.
    EXPECT_EQ(HandOut(translator.Translate(Text("\xED\xA0\xBD"), in)), "1:0@0,0/0");        // D83D
    EXPECT_EQ(HandOut(translator.Translate(Text("\xED\xB8\x80"), in)), "14:128512@0,0/0");  // DE00
}

TEST(SDLEventTranslator, UnicodeModeKeys) {
    const struct {
        bool harlwyn, gk;
        SDL_Keycode sym;
        const char* records;
    } cases[] = {
        // A key with text waits for the text.
        {false, true, SDLK_a, "1:0@0,0/0"},
        {true, false, SDLK_a, "1:0@0,0/0"},
        // Keys SDL has no text for get the records the text path makes.
        {false, true, SDLK_BACKSPACE, "11:8@0,0/0 14:8@0,0/0"},
        {false, true, SDLK_RETURN, "11:13@0,0/0 14:13@0,0/0"},
        {false, true, SDLK_ESCAPE, "11:27@0,0/0 14:27@0,0/0"},
        {false, true, SDLK_TAB, "11:9@0,0/0 14:9@0,0/0"},
        {false, true, SDLK_DELETE, "11:127@0,0/0 14:127@0,0/0"},
        {false, true, SDLK_UP, "11:30@0,0/0 14:30@0,0/0"},
        {true, false, SDLK_LEFT, "11:28@0,0/0 13:28@0,0/0"},
        {false, true, SDLK_F2, "1:0@0,0/0"},
    };
    for (const auto& c : cases) {
        T translator;
        T::TInput in = Input();
        in.harlwynUnicode = c.harlwyn;
        in.gkUnicode = c.gk;
        EXPECT_EQ(HandOut(translator.Translate(Key(SDL_KEYDOWN, c.sym), in)), c.records) << c.sym;
    }
    // Key ups are the same in every mode.
    T translator;
    T::TInput in = Input();
    in.gkUnicode = true;
    EXPECT_EQ(HandOut(translator.Translate(Key(SDL_KEYUP, SDLK_a), in)), "12:65@40,50/0");
}

TEST(SDLEventTranslator, MouseButtonsAndModifiers) {
    const struct {
        Uint32 type;
        Uint8 button;
        uint32_t modifiers;
        const char* records;
    } cases[] = {
        {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, "5:0@10,20/0"},
        // The up first, then a move at the release point.
        {SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 0, "7:0@10,20/0 8:0@10,20/0"},
        {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 0, "6:1@10,20/0"},
        {SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 0, "6:0@10,20/0 8:0@10,20/0"},
        {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 0, "6:3@10,20/0"},
        {SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 0, "6:2@10,20/0 8:0@10,20/0"},
        // control makes any button the secondary one, option the middle one.
        {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, TEvent::kControl, "6:1@10,20/2"},
        {SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, TEvent::kControl, "6:0@10,20/2 8:0@10,20/2"},
        {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, TEvent::kOption, "6:3@10,20/4"},
        {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, TEvent::kControl | TEvent::kOption, "6:1@10,20/6"},
        // Other buttons: idle on the down, only the move on the up.
        {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 0, "1:0@0,0/0"},
        {SDL_MOUSEBUTTONUP, SDL_BUTTON_X2, 0, "8:0@10,20/0"},
    };
    for (const auto& c : cases) {
        T translator;
        EXPECT_EQ(HandOut(translator.Translate(Button(c.type, c.button, 10, 20), Input(c.modifiers))),
                  c.records)
            << int(c.button) << " " << c.modifiers;
    }
}

TEST(SDLEventTranslator, MotionAndWheel) {
    T translator;
    SDL_Event motion;
    std::memset(&motion, 0, sizeof motion);
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 5;
    motion.motion.y = 6;
    const T::TOutput moved = translator.Translate(motion, Input());
    EXPECT_EQ(HandOut(moved), "8:0@5,6/0");
    EXPECT_EQ(moved.actions, static_cast<uint32_t>(T::kInvalidateScreen));

    EXPECT_EQ(HandOut(translator.Translate(Wheel(0, 1), Input())), "6:6@40,50/0");
    EXPECT_EQ(HandOut(translator.Translate(Wheel(0, -2), Input())), "6:7@40,50/0");
    EXPECT_EQ(HandOut(translator.Translate(Wheel(0, 1, SDL_MOUSEWHEEL_FLIPPED), Input())), "6:7@40,50/0");
    EXPECT_EQ(HandOut(translator.Translate(Wheel(3, 0), Input())), "6:4@40,50/0");
    EXPECT_EQ(HandOut(translator.Translate(Wheel(-1, 0), Input())), "6:5@40,50/0");
    EXPECT_EQ(HandOut(translator.Translate(Wheel(1, -1), Input())), "6:7@40,50/0 6:4@40,50/0");
}

TEST(SDLEventTranslator, FullScreenPointsMapBackToGamePixels) {
    // 800 x 600 scaled into 1920 x 1080: 1440 x 1080 with bars of 240 at the
    // sides.
    T::TInput in = Input();
    in.scaled = true;
    in.windowWidth = 1920;
    in.windowHeight = 1080;
    const struct {
        int x, y, gameX, gameY;
    } cases[] = {
        {240, 0, 0, 0}, {960, 540, 400, 300}, {1679, 1079, 799, 599}, {239, 10, -1, 5}, {1680, 10, 800, 5},
    };
    for (const auto& c : cases) {
        int x = 0, y = 0;
        T::MapToGame(in, c.x, c.y, &x, &y);
        EXPECT_EQ(x, c.gameX) << c.x;
        EXPECT_EQ(y, c.gameY) << c.y;
    }
    T translator;
    EXPECT_EQ(HandOut(translator.Translate(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 960, 540), in)),
              "5:0@400,300/0");
    // Windowed, points are taken as they are.
    int x = 0, y = 0;
    T::MapToGame(Input(), 960, 540, &x, &y);
    EXPECT_EQ(x, 960);
    EXPECT_EQ(y, 540);
}

TEST(SDLEventTranslator, PointsFarOutsideASmallWindowClampToTheIntRange) {
    // 800 x 600 shown in 100 x 60: 80 x 60 with bars of 10, ten game pixels
    // per window pixel, so the ends of the int range map past it.
    T::TInput in = Input();
    in.scaled = true;
    in.windowWidth = 100;
    in.windowHeight = 60;
    const struct {
        int x, y, gameX, gameY;
    } cases[] = {
        {10, 0, 0, 0},
        {89, 59, 790, 590},
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {INT_MIN, INT_MIN, INT_MIN, INT_MIN},
        {300000000, -300000000, INT_MAX, INT_MIN},
    };
    for (const auto& c : cases) {
        int x = 0, y = 0;
        T::MapToGame(in, c.x, c.y, &x, &y);
        EXPECT_EQ(x, c.gameX) << c.x;
        EXPECT_EQ(y, c.gameY) << c.y;
    }
}

TEST(SDLEventTranslator, OneClickOnTheCloseBoxIsOneQuitRequest) {
    T translator;
    // SDL reports the close box, then its own quit for the last window.
    T::TOutput close = translator.Translate(Window(SDL_WINDOWEVENT_CLOSE), Input());
    EXPECT_EQ(close.actions, static_cast<uint32_t>(T::kQuitRequest));
    EXPECT_EQ(HandOut(close), "1:0@0,0/0");
    SDL_Event quit;
    std::memset(&quit, 0, sizeof quit);
    quit.type = SDL_QUIT;
    EXPECT_EQ(translator.Translate(quit, Input()).actions, 0u);
    // A quit of its own (a signal) is a request; so is a later close.
    EXPECT_EQ(translator.Translate(quit, Input()).actions, static_cast<uint32_t>(T::kQuitRequest));
    EXPECT_EQ(translator.Translate(Window(SDL_WINDOWEVENT_CLOSE), Input()).actions,
              static_cast<uint32_t>(T::kQuitRequest));
    // Another window's close box is not the game's.
    EXPECT_EQ(translator.Translate(Window(SDL_WINDOWEVENT_CLOSE, kWindow + 1), Input()).actions, 0u);
}

TEST(SDLEventTranslator, WindowAndApplicationEvents) {
    const uint32_t none = 0;
    const struct {
        Uint8 kind;
        bool fullscreen;
        const char* records;
        uint32_t actions;
    } cases[] = {
        {SDL_WINDOWEVENT_FOCUS_GAINED, false, "18:1@0,0/0", T::kForeground | T::kAppActivate},
        {SDL_WINDOWEVENT_FOCUS_GAINED, true, "18:1@0,0/0",
         T::kForeground | T::kAppActivate | T::kHideCursorInContent},
        {SDL_WINDOWEVENT_FOCUS_LOST, false, "18:0@0,0/0", T::kBackground | T::kAppDeactivate},
        {SDL_WINDOWEVENT_FOCUS_LOST, true, "18:0@0,0/0",
         T::kBackground | T::kAppDeactivate | T::kHideApplication},
        {SDL_WINDOWEVENT_MINIMIZED, false, "18:0@0,0/0",
         T::kBackground | T::kPauseSounds | T::kShowCursorOutside},
        {SDL_WINDOWEVENT_ENTER, false, "1:0@0,0/0", T::kHideCursorInContent},
        {SDL_WINDOWEVENT_LEAVE, false, "9:0@40,50/0", T::kArrowCursor | T::kShowCursorOutside},
        {SDL_WINDOWEVENT_MOVED, false, "1:0@0,0/0", none},
        {SDL_WINDOWEVENT_SIZE_CHANGED, false, "1:0@0,0/0", none},
        {SDL_WINDOWEVENT_EXPOSED, false, "1:0@0,0/0", T::kInvalidateScreen},
        // Hidden and shown count only in full screen.
        {SDL_WINDOWEVENT_HIDDEN, false, "1:0@0,0/0", none},
        {SDL_WINDOWEVENT_SHOWN, true, "1:0@0,0/0", none},
        // A restore that is not the way back from minimised is nothing.
        {SDL_WINDOWEVENT_RESTORED, false, "1:0@0,0/0", none},
    };
    for (const auto& c : cases) {
        T translator;
        T::TInput in = Input();
        in.fullscreen = c.fullscreen;
        const T::TOutput out = translator.Translate(Window(c.kind), in);
        EXPECT_EQ(HandOut(out), c.records) << int(c.kind);
        EXPECT_EQ(out.actions, c.actions) << int(c.kind);
        // Events of another window are idle.
        const T::TOutput other = translator.Translate(Window(c.kind, kWindow + 1), in);
        EXPECT_EQ(HandOut(other), "1:0@0,0/0");
        EXPECT_EQ(other.actions, 0u);
    }
}

TEST(SDLEventTranslator, MinimisedAndRestored) {
    T translator;
    translator.Translate(Window(SDL_WINDOWEVENT_MINIMIZED), Input());
    const T::TOutput back = translator.Translate(Window(SDL_WINDOWEVENT_RESTORED), Input());
    EXPECT_EQ(HandOut(back), "18:1@0,0/0");
    EXPECT_EQ(back.actions, static_cast<uint32_t>(T::kForeground | T::kResumeSounds));
    EXPECT_EQ(translator.Translate(Window(SDL_WINDOWEVENT_RESTORED), Input()).actions, 0u);
}

TEST(SDLEventTranslator, HidingInFullScreenSwapsTheDisplayOnceEachWay) {
    T translator;
    T::TInput in = Input();
    in.fullscreen = true;
    EXPECT_EQ(translator.Translate(Window(SDL_WINDOWEVENT_HIDDEN), in).actions,
              static_cast<uint32_t>(T::kPauseSounds | T::kSwapDisplayMode));
    EXPECT_TRUE(translator.IsApplicationHidden());
    // The swap hides the window itself: that echo does not swap back.
    EXPECT_EQ(translator.Translate(Window(SDL_WINDOWEVENT_HIDDEN), in).actions, 0u);
    EXPECT_EQ(translator.Translate(Window(SDL_WINDOWEVENT_SHOWN), in).actions,
              static_cast<uint32_t>(T::kSwapDisplayMode | T::kResumeSounds));
    EXPECT_FALSE(translator.IsApplicationHidden());
    EXPECT_EQ(translator.Translate(Window(SDL_WINDOWEVENT_SHOWN), in).actions, 0u);
}

TEST(SDLEventTranslator, EveryOtherEventIsOneIdleRecord) {
    T translator;
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_KEYMAPCHANGED;
    const T::TOutput out = translator.Translate(e, Input(TEvent::kControl));
    EXPECT_EQ(HandOut(out), "1:0@0,0/2");
    EXPECT_EQ(out.actions, 0u);
}

TEST(SDLEventTranslator, ModifierBits) {
    EXPECT_EQ(T::Modifiers(KMOD_NONE), 0u);
    EXPECT_EQ(T::Modifiers(KMOD_LSHIFT), 1u);
    EXPECT_EQ(T::Modifiers(KMOD_RCTRL), 2u);
    EXPECT_EQ(T::Modifiers(KMOD_LALT), 4u);
    EXPECT_EQ(T::Modifiers(KMOD_RSHIFT | KMOD_LCTRL | KMOD_RALT | KMOD_GUI | KMOD_NUM), 7u);
}

}  // namespace
