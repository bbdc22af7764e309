// TSDLEventTranslator: one SDL event into the platform's event records, as
// a pure function of the event, the live modifier state and the input mode.
// It touches nothing: what the event asks of the platform (switch the
// display mode, pause the sounds, raise the quit request...) comes back as
// action bits for the caller to carry out, and the records come back in the
// order the platform's queue takes them (the last is handed out first).
//
// The translation, per event:
// - Key down: the code is the key's character upper-cased (letters 'A'-'Z';
//   Return 13, Escape 27, arrows 28-31, Backspace 8, forward Delete 127,
//   Tab 9; F1-F4 'p' 'q' 'r' 's', other function keys 0; keys with no
//   character and the modifier keys alone give nothing but idle).
//   option+Return toggles full screen (a kFullscreenChanged record; idle
//   while a movie plays); option+F1 toggles the statistics display (idle).
//   In byte mode the typed character follows as a kChar record from the
//   matching SDL_TEXTINPUT; for Return, Backspace, Tab, Escape, Delete and
//   the arrows, which SDL sends no text for, it is made here. In a Unicode
//   mode a key down gives idle, except for those same keys, whose records
//   are made here as the text path would make them.
// - Key up: kKeyUp with the character upper-cased (function keys: 16).
// - Text input, byte mode: kChar with each character as a signed byte
//   (above U+00FF: '?'). "HarlwynUnicode" mode: kChar (0 to 255, else '?')
//   then kKeyDown. "utf8mode" mode: kUnicodeChar with the code point (a
//   UTF-16 surrogate pair becomes one code point, a lone low surrogate
//   stands for itself), then kKeyDown for code points up to 127. The key
//   down is handed out before its character.
// - Mouse: left button kMouseDown / kMouseUp, right button extended 1 / 0,
//   middle extended 3 / 2; with control held any button counts as the
//   right one, else with option held as the middle one; other buttons give
//   idle. A button up is followed by a kMouseMove at the same point (the up
//   is handed out first). Motion gives kMouseMove and asks for a redraw.
//   The wheel gives extended 6 / 7 (vertical, up / down) and 4 / 5
//   (horizontal). Positions are game pixels: in full screen the window's
//   points are mapped back through the scaled area.
// - Game window: close box -> the quit request (SDL's SDL_QUIT that follows
//   it is folded into the same request); minimised -> background (kActivate
//   0, sounds paused, system cursor shown outside); restored -> foreground
//   (kActivate 1, sounds resumed); focus gained / lost -> the application's
//   activation (kActivate 1 / 0; in full screen the application hides on
//   losing focus); hidden / shown in full screen -> the presentation is
//   swapped out and back; pointer entered / left the window -> cursor rule
//   (left: kMouseLeave). Events of other windows give idle.
// - SDL_QUIT on its own (a signal, the session ending): the quit request.
// - Anything else: idle. Every event gives at least one record.
#ifndef GK_SDL_SDLEVENTTRANSLATOR_H
#define GK_SDL_SDLEVENTTRANSLATOR_H

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "core/base/event.h"

class TSDLEventTranslator {
public:
    // What the caller knows of the moment.
    struct TInput {
        uint32_t modifiers = 0;       // TEvent bits from the live keyboard state
        bool harlwynUnicode = false;  // "HarlwynUnicode" set
        bool gkUnicode = false;       // "utf8mode" non-zero
        bool fullscreen = false;      // the display mode the game asked for
        bool moviePlaying = false;
        uint32_t windowId = 0;  // the game window's SDL id
        // The pointer now, in game pixels (for keys, the wheel and leaving).
        int mouseX = 0;
        int mouseY = 0;
        // Maps window points to game pixels: the game's size and the
        // window's, and whether the display is scaled into the window.
        int gameWidth = 800;
        int gameHeight = 600;
        int windowWidth = 800;
        int windowHeight = 600;
        bool scaled = false;
    };

    // What the event asks of the platform, to be done in this order.
    enum EAction : uint32_t {
        kToggleFullscreen = 1u << 0,
        kToggleHUD = 1u << 1,
        kQuitRequest = 1u << 2,
        kInvalidateScreen = 1u << 3,
        kForeground = 1u << 4,            // the foreground flag becomes true
        kBackground = 1u << 5,            // ... false
        kAppActivate = 1u << 6,           // TSoundManager::AppActivate(true)
        kAppDeactivate = 1u << 7,         // ... (false)
        kPauseSounds = 1u << 8,           // PauseAllSounds(true, -1)
        kResumeSounds = 1u << 9,          // PauseAllSounds(false, -1)
        kHideCursorInContent = 1u << 10,  // system cursor hidden over the drawing area
        kShowCursorOutside = 1u << 11,    // system cursor shown outside it
        kArrowCursor = 1u << 12,          // the system pointer becomes the arrow
        kHideApplication = 1u << 13,
        kSwapDisplayMode = 1u << 14
    };

    struct TOutput {
        std::vector<TEvent> records;  // in queue order: the last goes out first
        uint32_t actions = 0;
    };

    TSDLEventTranslator() = default;

    // Translates one event. Keeps only what spans events: a high surrogate
    // waiting for its partner, whether the application is hidden in full
    // screen, whether the window is minimised and whether the close box was
    // just clicked.
    TOutput Translate(const SDL_Event& event, const TInput& input);

    // The TEvent modifier bits of an SDL key modifier state: shift 1,
    // control 2, Alt 4.
    static uint32_t Modifiers(uint16_t sdlState);
    // A window point as a game pixel (see TInput).
    static void MapToGame(const TInput& input, int x, int y, int* gameX, int* gameY);

    bool IsApplicationHidden() const { return mApplicationHidden; }

private:
    void KeyDown(const SDL_KeyboardEvent& key, const TInput& input, TOutput* out);
    void Text(const char* utf8, const TInput& input, TOutput* out);
    void TextUnit(unsigned unit, const TInput& input, std::vector<TEvent>* handOut);
    void Mouse(const SDL_Event& event, const TInput& input, TOutput* out);
    void Window(const SDL_WindowEvent& window, const TInput& input, TOutput* out);

    unsigned mHighSurrogate = 0;
    bool mApplicationHidden = false;
    bool mClosePending = false;
    bool mMinimized = false;
};

#endif  // GK_SDL_SDLEVENTTRANSLATOR_H
