/*
 * Turns one SDL event into event records and action bits. Translate passes the event to the key,
 * text, mouse or window method, which fills the shared TOutput; an event that leaves no record
 * gets an idle one at the end. The queue hands out the last record first, so the methods either
 * push in reverse or collect in hand-out order and reverse the list when done. The members carry
 * state from one event to the next, so one translator must see the events in the order SDL
 * delivers them.
 */
#include "sdl/sdleventtranslator.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/base/saturate.h"
#include "core/platform/platform.h"
#include "core/render/displayhost.h"

namespace {

// The function-key character of the original platform, which its key-up
// records carry unreplaced.
const int32_t kFunctionKey = 16;

// A game coordinate: a pointer far outside a window smaller than the game
// maps beyond int, which is held at its ends.
int32_t Upper(int32_t c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

// Keys that type a character SDL sends no text for.
int32_t SpecialCharacter(SDL_Keycode key) {
    switch (key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_RETURN2:
            return TEvent::kEnter;
        case SDLK_ESCAPE:
            return TEvent::kEscape;
        case SDLK_BACKSPACE:
            return 8;
        case SDLK_TAB:
            return 9;
        case SDLK_DELETE:
            return TEvent::kDelete;
        case SDLK_LEFT:
            return TEvent::kLeft;
        case SDLK_RIGHT:
            return TEvent::kRight;
        case SDLK_UP:
            return TEvent::kUp;
        case SDLK_DOWN:
            return TEvent::kDown;
        default:
            return 0;
    }
}

// Two ranges are needed because SDL's codes for F13 to F24 do not follow F12; the arrows and the
// keypad lie between them.
bool IsFunctionKey(SDL_Keycode key) {
    return (key >= SDLK_F1 && key <= SDLK_F12) || (key >= SDLK_F13 && key <= SDLK_F24);
}

// The key's character (before upper-casing); false for keys that have none
// (modifiers alone, lock keys, media keys).
bool KeyCharacter(SDL_Keycode key, int32_t* c) {
    // Asked first, so Delete (127), Return and the like never reach the plain character range at
    // the end.
    if (int32_t special = SpecialCharacter(key)) {
        *c = special;
        return true;
    }
    switch (key) {
        case SDLK_HOME:
            *c = 1;
            return true;
        case SDLK_END:
            *c = 4;
            return true;
        case SDLK_INSERT:
        case SDLK_HELP:
            *c = 5;
            return true;
        case SDLK_PAGEUP:
            *c = 11;
            return true;
        case SDLK_PAGEDOWN:
            *c = 12;
            return true;
        case SDLK_KP_DIVIDE:
            *c = '/';
            return true;
        case SDLK_KP_MULTIPLY:
            *c = '*';
            return true;
        case SDLK_KP_MINUS:
            *c = '-';
            return true;
        case SDLK_KP_PLUS:
            *c = '+';
            return true;
        case SDLK_KP_PERIOD:
            *c = '.';
            return true;
        case SDLK_KP_EQUALS:
            *c = '=';
            return true;
        case SDLK_KP_0:
            *c = '0';
            return true;
        default:
            break;
    }
    // SDL numbers the keypad 1 to 9 and then 0, so the digits up to 9 are computed from their
    // distance to SDLK_KP_1, while 0 has a case of its own above.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) {
        *c = '1' + static_cast<int32_t>(key - SDLK_KP_1);
        return true;
    }
    // SDL's codes for printable keys are their Latin-1 characters. As a signed byte, 0xE9 becomes
    // -23, which Upper leaves alone.
    if (key >= 32 && key < 256 && key != 127) {
        // Characters above 127 are taken as signed bytes.
        *c = static_cast<int8_t>(static_cast<uint8_t>(key));
        return true;
    }
    return false;
}

// The next code point of UTF-8 text; surrogates encoded in three bytes are
// let through, anything malformed gives U+FFFD and one byte.
unsigned NextCodePoint(const unsigned char** text) {
    const unsigned char* p = *text;
    unsigned c = *p++;
    int extra = 0;
    if (c < 0x80) {
        extra = 0;
    } else if ((c & 0xE0) == 0xC0) {
        extra = 1;
        c &= 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        c &= 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        c &= 0x07;
    } else {
        *text = p;
        return 0xFFFD;
    }
    // The terminating NUL is no continuation byte, so a sequence cut short by the end of the text
    // fails here before anything behind the NUL is read. Example: C3 A9 starts with c = 3 and
    // gives (3 << 6) | 0x29 = 0xE9.
    for (int i = 0; i < extra; ++i) {
        if ((p[i] & 0xC0) != 0x80) {
            *text = *text + 1;
            return 0xFFFD;
        }
        c = (c << 6) | (p[i] & 0x3F);
    }
    *text = p + extra;
    // Four bytes can hold values up to 0x1FFFFF, beyond the last Unicode code point; those are
    // replaced too, but the whole sequence is consumed.
    return c > 0x10FFFF ? 0xFFFD : c;
}

}  // namespace

// Each KMOD mask covers the left and the right key, so either one sets the bit. Left shift with
// right Alt gives 1 | 4 = 5; lock keys add nothing.
uint32_t TSDLEventTranslator::Modifiers(uint16_t sdlState) {
    uint32_t bits = 0;
    if (sdlState & KMOD_SHIFT) bits |= TEvent::kShift;
    if (sdlState & KMOD_CTRL) bits |= TEvent::kControl;
    if (sdlState & KMOD_ALT) bits |= TEvent::kOption;
    return bits;
}

void TSDLEventTranslator::MapToGame(const TInput& input, int x, int y, int* gameX, int* gameY) {
    *gameX = x;
    *gameY = y;
    // Unscaled, window points already are game pixels and pass through unchanged.
    if (!input.scaled) return;
    int left = 0, top = 0, width = 0, height = 0;
    gkFitDisplay(input.gameWidth, input.gameHeight, input.windowWidth, input.windowHeight, &left, &top,
                 &width, &height);
    // An empty area would mean a division by zero below; the point is then left as it came.
    if (width <= 0 || height <= 0) return;
    // Rounded down, so points on the bars map outside the game's area.
    *gameX = gkSaturateToInt(std::floor((static_cast<double>(x) - left) * input.gameWidth / width));
    *gameY = gkSaturateToInt(std::floor((static_cast<double>(y) - top) * input.gameHeight / height));
}

TSDLEventTranslator::TOutput TSDLEventTranslator::Translate(const SDL_Event& event, const TInput& input) {
    TOutput out;
    // The flag is taken and cleared on every event, so a close click swallows an SDL_QUIT only if
    // that is the very next event translated. A later quit raises its own request.
    const bool closeJustClicked = mClosePending;
    mClosePending = false;
    switch (event.type) {
        case SDL_KEYDOWN:
            KeyDown(event.key, input, &out);
            break;
        case SDL_KEYUP: {
            int32_t c = 0;
            // Tested first because KeyCharacter knows no function keys. They all share one code
            // here, so a key up does not tell F1 from F9, unlike the key down.
            if (IsFunctionKey(event.key.keysym.sym)) {
                c = kFunctionKey;
            } else if (!KeyCharacter(event.key.keysym.sym, &c)) {
                break;
            }
            out.records.push_back(
                TEvent(TEvent::kKeyUp, Upper(c), input.mouseX, input.mouseY, input.modifiers));
            break;
        }
        case SDL_TEXTINPUT:
            Text(event.text.text, input, &out);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
            Mouse(event, input, &out);
            break;
        case SDL_WINDOWEVENT:
            Window(event.window, input, &out);
            break;
        case SDL_QUIT:
            // The close box has already raised the request SDL's quit
            // repeats.
            if (!closeJustClicked) out.actions |= kQuitRequest;
            break;
        default:
            break;
    }
    // Runs after the actions are set: an event may ask for something, such as the statistics
    // display, and still hand out just an idle record.
    if (out.records.empty()) out.records.push_back(TEvent(TEvent::kIdle, 0, 0, 0, input.modifiers));
    return out;
}

void TSDLEventTranslator::KeyDown(const SDL_KeyboardEvent& key, const TInput& input, TOutput* out) {
    const SDL_Keycode sym = key.keysym.sym;
    int32_t c = 0;
    int32_t typed = 0;
    if (IsFunctionKey(sym)) {
        const int32_t replacements[] = {'p', 'q', 'r', 's'};
        // Indexing by distance works because SDL numbers F1 to F4 in sequence. typed stays 0, so a
        // function key never makes a character record.
        c = sym >= SDLK_F1 && sym <= SDLK_F4 ? replacements[sym - SDLK_F1] : 0;
    } else if (KeyCharacter(sym, &c)) {
        c = Upper(c);
        typed = SpecialCharacter(sym);
    } else {
        return;
    }
    const bool option = (input.modifiers & TEvent::kOption) != 0;
    // The keypad's Enter and SDLK_RETURN2 map to the same character, so they toggle full screen as
    // well. The return keeps the key itself from reaching the game.
    if (c == TEvent::kEnter && option) {
        if (input.moviePlaying) return;
        out->actions |= kToggleFullscreen;
        out->records.push_back(TEvent(TEvent::kFullscreenChanged, 0, 0, 0, input.modifiers));
        return;
    }
    // Letters have been upper-cased by now, so a lower-case 'p' can only be the replacement for
    // F1; option+P comes as 'P' and passes on.
    if (c == 'p' && option) {
        out->actions |= kToggleHUD;
        return;
    }
    if (input.harlwynUnicode || input.gkUnicode) {
        // The text path delivers keys; SDL has no text for these, so their
        // records are made here as the text path makes them.
        if (typed != 0) {
            std::vector<TEvent> handOut;
            TextUnit(static_cast<unsigned>(typed), input, &handOut);
            out->records.assign(handOut.rbegin(), handOut.rend());
        }
        return;
    }
    // Pushed before the key down so that it is handed out after it.
    if (typed != 0)
        out->records.push_back(TEvent(TEvent::kChar, typed, input.mouseX, input.mouseY, input.modifiers));
    out->records.push_back(TEvent(TEvent::kKeyDown, c, input.mouseX, input.mouseY, input.modifiers));
}

void TSDLEventTranslator::Text(const char* utf8, const TInput& input, TOutput* out) {
    std::vector<TEvent> handOut;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8);
    while (*p) {
        const unsigned cp = NextCodePoint(&p);
        // Tested before the other mode, as in TextUnit, so this one wins if both are set.
        if (input.gkUnicode) {
            // Split into UTF-16 halves, which TextUnit joins again. U+1F600 leaves 0xF600 after
            // the subtraction, giving 0xD83D and 0xDE00. Thus a pair that arrives as two
            // separately encoded surrogates takes the same path.
            if (cp > 0xFFFF) {
                TextUnit(0xD800 + ((cp - 0x10000) >> 10), input, &handOut);
                TextUnit(0xDC00 + ((cp - 0x10000) & 0x3FF), input, &handOut);
            } else {
                TextUnit(cp, input, &handOut);
            }
        } else if (input.harlwynUnicode) {
            TextUnit(cp, input, &handOut);
        } else {
            // A signed byte as in KeyCharacter: U+00E9 is sent as -23, U+20AC as '?'. No key down
            // is made, since KeyDown has already sent one in this mode.
            const unsigned byte = cp < 256 ? cp : '?';
            handOut.push_back(TEvent(TEvent::kChar, static_cast<int8_t>(static_cast<uint8_t>(byte)),
                                     input.mouseX, input.mouseY, input.modifiers));
        }
    }
    // Collected in hand-out order, but the queue takes the last record first, hence the reversal.
    out->records.assign(handOut.rbegin(), handOut.rend());
}

// Appends in hand-out order, so the caller must reverse the list. The records carry position 0, 0
// instead of the pointer's.
void TSDLEventTranslator::TextUnit(unsigned u, const TInput& input, std::vector<TEvent>* handOut) {
    const uint32_t mods = input.modifiers;
    if (!input.gkUnicode) {
        const unsigned b = u < 256 ? u : '?';
        // The two records differ in sign for bytes above 127: 0xE9 gives a key down of -23 but a
        // character of 233.
        handOut->push_back(
            TEvent(TEvent::kKeyDown, Upper(static_cast<int8_t>(static_cast<uint8_t>(b))), 0, 0, mods));
        handOut->push_back(TEvent(TEvent::kChar, static_cast<int32_t>(b), 0, 0, mods));
        return;
    }
    // A high half makes no record; it waits in a member because its partner comes with another
    // call, perhaps in another event. A second high half replaces it.
    if (u >= 0xD800 && u <= 0xDBFF) {
        mHighSurrogate = u;
        return;
    }
    unsigned cp = u;
    if (u >= 0xDC00 && u <= 0xDFFF && mHighSurrogate != 0) {
        // Undoes the split: 0xD83D and 0xDE00 give 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600.
        cp = 0x10000 + (mHighSurrogate - 0xD800) * 0x400 + (u - 0xDC00);
        mHighSurrogate = 0;
        handOut->push_back(TEvent(TEvent::kUnicodeChar, static_cast<int32_t>(cp), 0, 0, mods));
        return;
    }
    if (u >= 0xDC00 && u <= 0xDFFF) {
        handOut->push_back(TEvent(TEvent::kUnicodeChar, static_cast<int32_t>(cp), 0, 0, mods));
        return;
    }
    // Above 127 there is only the character record. The key code is upper-cased and the character
    // is not: 'a' gives key 'A', then 'a'.
    if (u <= 127) handOut->push_back(TEvent(TEvent::kKeyDown, Upper(static_cast<int32_t>(u)), 0, 0, mods));
    handOut->push_back(TEvent(TEvent::kUnicodeChar, static_cast<int32_t>(cp), 0, 0, mods));
}

void TSDLEventTranslator::Mouse(const SDL_Event& event, const TInput& input, TOutput* out) {
    const uint32_t mods = input.modifiers;
    // Already in game pixels, so the wheel uses them as they are; motion and button events
    // overwrite them with their own mapped point.
    int x = input.mouseX, y = input.mouseY;
    switch (event.type) {
        case SDL_MOUSEMOTION:
            MapToGame(input, event.motion.x, event.motion.y, &x, &y);
            out->records.push_back(TEvent(TEvent::kMouseMove, 0, x, y, mods));
            out->actions |= kInvalidateScreen;
            return;
        case SDL_MOUSEWHEEL: {
            int dx = event.wheel.x, dy = event.wheel.y;
            // SDL reports a flipped wheel with its signs reversed; negating them gives the usual
            // direction. Only the sign counts below, so a turn of three steps in one event still
            // makes one record.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
                dx = -dx;
                dy = -dy;
            }
            // Handed out vertical first when one event moves both axes.
            if (dx != 0) {
                out->records.push_back(TEvent(
                    TEvent::kExtendedMouse,
                    dx >= 0 ? TPlatform::kHorizontalWheelPositive : TPlatform::kHorizontalWheelNegative, x, y,
                    mods));
            }
            if (dy != 0) {
                out->records.push_back(
                    TEvent(TEvent::kExtendedMouse,
                           dy >= 0 ? TPlatform::kVerticalWheelPositive : TPlatform::kVerticalWheelNegative, x,
                           y, mods));
            }
            return;
        }
        default:
            break;
    }
    // Only button events get here; motion and wheel have returned above.
    MapToGame(input, event.button.x, event.button.y, &x, &y);
    int button = 0;
    switch (event.button.button) {
        case SDL_BUTTON_LEFT:
            button = 1;
            break;
        case SDL_BUTTON_RIGHT:
            button = 2;
            break;
        case SDL_BUTTON_MIDDLE:
            button = 3;
            break;
        default:
            button = 4;
            break;
    }
    // Control is tested first and so wins when both are held. The side buttons are replaced as
    // well: with control, button 4 becomes 2 and does make a record.
    if (mods & TEvent::kControl) {
        button = 2;
    } else if (mods & TEvent::kOption) {
        button = 3;
    }
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    // Pushed first so that it is handed out after the button's own record. A side button's up
    // leaves this move alone.
    if (!down) out->records.push_back(TEvent(TEvent::kMouseMove, 0, x, y, mods));
    switch (button) {
        case 1:
            out->records.push_back(TEvent(down ? TEvent::kMouseDown : TEvent::kMouseUp, 0, x, y, mods));
            break;
        case 2:
            out->records.push_back(
                TEvent(TEvent::kExtendedMouse,
                       down ? TPlatform::kSecondaryButtonDown : TPlatform::kSecondaryButtonUp, x, y, mods));
            break;
        case 3:
            out->records.push_back(TEvent(TEvent::kExtendedMouse,
                                          down ? TPlatform::kMiddleButtonDown : TPlatform::kMiddleButtonUp, x,
                                          y, mods));
            break;
        default:
            // Other buttons give no record beyond the move of their up.
            break;
    }
}

void TSDLEventTranslator::Window(const SDL_WindowEvent& window, const TInput& input, TOutput* out) {
    if (window.windowID != input.windowId) return;
    const uint32_t mods = input.modifiers;
    switch (window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            out->actions |= kQuitRequest;
            // Remembered for the next event, where Translate drops the SDL_QUIT that repeats this
            // request.
            mClosePending = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            mMinimized = true;
            out->actions |= kBackground | kPauseSounds | kShowCursorOutside;
            out->records.push_back(TEvent(TEvent::kActivate, 0, 0, 0, mods));
            break;
        case SDL_WINDOWEVENT_RESTORED:
            // Also sent when a maximised window goes back to its size; only
            // the way back from the minimised state counts.
            if (!mMinimized) break;
            mMinimized = false;
            out->actions |= kForeground | kResumeSounds;
            out->records.push_back(TEvent(TEvent::kActivate, 1, 0, 0, mods));
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            out->actions |= kForeground | kAppActivate;
            if (input.fullscreen) out->actions |= kHideCursorInContent;
            out->records.push_back(TEvent(TEvent::kActivate, 1, 0, 0, mods));
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            out->actions |= kBackground | kAppDeactivate;
            // The host hides the application by minimising the window, so SDL can send a minimised
            // event next, and a restored one when the player returns.
            if (input.fullscreen) out->actions |= kHideApplication;
            out->records.push_back(TEvent(TEvent::kActivate, 0, 0, 0, mods));
            break;
        case SDL_WINDOWEVENT_HIDDEN:
            // Hiding the window for the swap sends this again: it counts once.
            if (input.fullscreen && !mApplicationHidden) {
                // The bits carry no order of their own; the host pauses the sounds before it swaps
                // the display mode, and on the way back swaps before it resumes them.
                out->actions |= kPauseSounds | kSwapDisplayMode;
                mApplicationHidden = true;
            }
            break;
        case SDL_WINDOWEVENT_SHOWN:
            // Counts only after a hide that was counted, so the window's first appearance swaps
            // nothing.
            if (input.fullscreen && mApplicationHidden) {
                out->actions |= kSwapDisplayMode | kResumeSounds;
                mApplicationHidden = false;
            }
            break;
        case SDL_WINDOWEVENT_ENTER:
            out->actions |= kHideCursorInContent;
            break;
        case SDL_WINDOWEVENT_LEAVE:
            out->actions |= kArrowCursor | kShowCursorOutside;
            // The event has no position of its own, so the record takes the pointer's from the
            // input.
            out->records.push_back(TEvent(TEvent::kMouseLeave, 0, input.mouseX, input.mouseY, mods));
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            out->actions |= kInvalidateScreen;
            break;
        default:
            break;
    }
}
