// TPlatformHost: the operating system's side of the platform data, as core
// sees it: the game window, the system's event queue, the system cursor and
// sleeping. The platform data (TPlatformData) owns one host and keeps every
// rule of the facade itself (event poll order, cursor rule, display-mode
// bookkeeping); a host only does what the system is asked.
//
// The SDL layer (gklib/src/sdl) provides the real host and installs it at
// start-up; TNullPlatformHost is the template of a host and the headless
// default: no window, no system events. Tests derive from it to feed events
// and watch sleeps. Main thread only.
#ifndef GK_CORE_PLATFORM_PLATFORMHOST_H
#define GK_CORE_PLATFORM_PLATFORMHOST_H

#include <cstdint>

#include "core/base/str.h"

class TPlatformData;

class TPlatformHost {
public:
    virtual ~TPlatformHost();

    // Waits up to `timeout` ms for one system event. When one arrives it is
    // translated, once, into one or more records appended to the data's
    // queue (TPlatformData::QueueEvent), its side effects are applied
    // through the data, and the answer is true. False: the wait timed out
    // (nothing was queued).
    virtual bool WaitEvent(TPlatformData* data, unsigned timeout) = 0;
    // Sleeps the calling thread for `ms` milliseconds.
    virtual void Sleep(unsigned ms) = 0;
    // The live keyboard state as TEvent modifier bits.
    virtual uint32_t GetModifiers() = 0;

    // Opens the game window at width x height (centred, titled with the
    // Latin-1 bytes given) with its drawing context, unless it is already
    // open. False when no window can be had.
    virtual bool OpenWindow(unsigned width, unsigned height, const str& title) = 0;
    virtual bool HasWindow() const = 0;
    // Presents the display full screen (the screen's resolution is not
    // changed; the game's area is scaled to fit) or in the window. False
    // when the system refuses; the presentation then stays as it was.
    virtual bool SetFullscreenPresentation(bool fullscreen) = 0;
    virtual bool IsFullscreenPresentation() const = 0;
    // Hides or shows the game window.
    virtual void ShowWindow(bool show) = 0;
    // Brings the game window to the front.
    virtual void RaiseWindow() = 0;
    // Moves the pointer to the middle of the game window.
    virtual void CentrePointer() = 0;
    // Puts the application out of sight (the window is minimised).
    virtual void HideApplication() = 0;
    // The title, as Latin-1 bytes.
    virtual void SetWindowTitle(const str& latin1) = 0;

    // The system's own pointer (not the game's drawn cursor).
    virtual bool IsSystemCursorVisible() = 0;
    virtual void SetSystemCursorVisible(bool visible) = 0;
    // The mouse lies inside the game's drawing area.
    virtual bool IsMouseInContent() = 0;
    // Whether the game's own cursor is to be drawn (the data's cursor-shown
    // flag), and whether the application is in the foreground; both decide
    // whether the display draws the game's cursor.
    virtual void SetGameCursorShown(bool shown) = 0;
    virtual void SetForeground(bool foreground) = 0;

protected:
    TPlatformHost() = default;
    TPlatformHost(const TPlatformHost&) = delete;
    TPlatformHost& operator=(const TPlatformHost&) = delete;
};

#endif  // GK_CORE_PLATFORM_PLATFORMHOST_H
