// Full screen on an X server without a window manager (a bare server such
// as the test's Xvfb): nobody honours SDL's full-screen request there, so
// the window is moved and sized over its whole screen directly.
#ifndef GK_SDL_X11SCREENCOVER_H
#define GK_SDL_X11SCREENCOVER_H

struct SDL_Window;

// When the window is on X11 and no window manager runs, covers the screen
// with it and answers true; otherwise does nothing and answers false.
bool gkCoverScreenWithoutWindowManager(SDL_Window* window);

#endif  // GK_SDL_X11SCREENCOVER_H
