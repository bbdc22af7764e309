#ifndef GK_CORE_BASE_EVENT_H
#define GK_CORE_BASE_EVENT_H

#include <cstdint>

// The one input-event record: the platform poll hands out one per call, the
// window manager routes it and windows receive it.
//
// x and y are the mouse position in game-window coordinates (origin at the
// top-left of the content, y down); records of types kQuitRequest, kQuit,
// kActivate and kFullscreenChanged carry 0 for both. modifiers are the
// keyboard state when the record was made: kShift 1, kControl 2, kOption 4.
struct TEvent {
    enum EEventCode : int32_t {
        kIdle = 1,                  // code 0
        kQuitRequest = 3,           // code 0: quit request or the close box
        kQuit = 4,                  // code 0: once, after TPlatform::Exit
        kMouseDown = 5,             // code 0: primary button
        kExtendedMouse = 6,         // code: TPlatform::ExtendedMouseEvents
        kMouseUp = 7,               // code 0: primary button
        kMouseMove = 8,             // code 0; also before every button-up
        kMouseLeave = 9,            // code 0
        kMouseHover = 10,           // used inside the window system only
        kKeyDown = 11,              // code: the key's character, upper-cased
        kKeyUp = 12,                // code: the key's character, upper-cased
        kChar = 13,                 // code: the typed character as one byte
        kUnicodeChar = 14,          // code: the typed character's code point
        kRedraw = 15,               // handled by the window manager
        kReleaseRenderTarget = 17,  // handled by the window manager
        kActivate = 18,             // code: 1 active, 0 inactive
        kFullscreenChanged = 19     // code 0
    };

    // Key characters, equal to the platform's character codes of the keys.
    enum : int32_t {
        kPaste = 0,
        kEnter = 13,
        kEscape = 27,
        kLeft = 28,
        kRight = 29,
        kUp = 30,
        kDown = 31,
        kDelete = 127
    };

    // Modifier bits. The command key is not reported.
    enum : uint32_t { kShift = 1, kControl = 2, kOption = 4 };

    EEventCode type;
    int32_t code;
    int32_t x, y;
    uint32_t modifiers;

    TEvent() : type(kIdle), code(0), x(0), y(0), modifiers(0) {}
    TEvent(EEventCode type_, int32_t code_, int32_t x_, int32_t y_, uint32_t modifiers_)
        : type(type_), code(code_), x(x_), y(y_), modifiers(modifiers_) {}
};

static_assert(sizeof(TEvent) == 20, "TEvent is five 32-bit fields");

#endif  // GK_CORE_BASE_EVENT_H
