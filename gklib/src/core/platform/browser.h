// The user's web browser. The opener is a service of the platform layer
// (gklib/src/sdl/posix/browser.cpp).
#ifndef GK_CORE_PLATFORM_BROWSER_H
#define GK_CORE_PLATFORM_BROWSER_H

// Whether an address may be handed to the browser: it begins "http://",
// "https://" or "mailto:" (scheme letters in any case) and holds no control
// character.
bool gkIsBrowsableAddress(const char* url);

// Starts the system's address opener (xdg-open) with the address as its one
// argument, never through a command shell, and does not wait for it; the
// finished child is reaped. False when it could not be started.
bool gkOpenBrowser(const char* url);

#endif  // GK_CORE_PLATFORM_BROWSER_H
