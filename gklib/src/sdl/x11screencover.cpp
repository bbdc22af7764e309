/*
 * Stretches an SDL window over its whole display with direct Xlib calls, once the root window
 * shows no sign of a window manager. Each answer of false is given before the window is touched,
 * and a build without SDL's X11 driver gives only that answer.
 */
#include "sdl/x11screencover.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

bool gkCoverScreenWithoutWindowManager(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL checks this version to learn the caller's struct layout, so it must be filled in before
    // the query.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    Display* display = info.info.x11.display;
    const ::Window root = DefaultRootWindow(display);
    // A window manager that follows the desktop conventions announces
    // itself on the root window.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check != 0) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, left = 0;
        unsigned char* data = nullptr;
        const int status = XGetWindowProperty(display, root, check, 0, 1, False, XA_WINDOW, &type, &format,
                                              &count, &left, &data);
        if (data) XFree(data);
        // A missing property also reports Success, so only a count above zero proves a manager.
        if (status == Success && count > 0) return false;
    }
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &bounds) != 0) return false;
    XMoveResizeWindow(display, info.info.x11.window, bounds.x, bounds.y, static_cast<unsigned>(bounds.w),
                      static_cast<unsigned>(bounds.h));
    XRaiseWindow(display, info.info.x11.window);
    XFlush(display);
    return true;
#else
    (void)window;
    return false;
#endif
}
