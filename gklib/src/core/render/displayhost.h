// TDisplayHost: the platform layer's side of drawing, as the renderer and
// the OpenGL back end see it.
//
// The game window and its OpenGL context belong to the platform layer
// (gklib/src/sdl). The renderer opens and closes each frame through the one
// installed host; the back end asks it where the mouse is and whether the
// game's own cursor is to be drawn. Core code never sees the window itself.
#ifndef GK_CORE_RENDER_DISPLAYHOST_H
#define GK_CORE_RENDER_DISPLAYHOST_H

class TDisplayHost {
public:
    virtual ~TDisplayHost();

    // Makes the drawing context current and opens a frame on the back end
    // (TDisplayHandler::BeginDraw with the same flag). False: the frame is
    // not to be drawn.
    virtual bool BeginDraw(bool preserve) = 0;
    // Ends the frame: the one-frame capture request of the renderer, the
    // back end's end of frame and, when present is set, the buffer swap.
    virtual void EndDraw(bool present) = 0;

    // The mouse position in game coordinates (origin top-left).
    virtual void GetMouse(int* x, int* y) = 0;
    // The mouse lies inside the drawing area.
    virtual bool IsMouseInContent() = 0;
    virtual bool IsFullscreen() = 0;
    // The application is in the foreground and the game's own cursor is to
    // be drawn there.
    virtual bool IsCursorDrawn() = 0;

    // The installed host, or null (then no frame can be opened). The host is
    // not owned; it uninstalls itself when destroyed.
    static TDisplayHost* GetInstance() { return mInstance; }
    static void SetInstance(TDisplayHost* host) { mInstance = host; }

private:
    static TDisplayHost* mInstance;
};

// Where a game-sized picture lands in a window when scaled to fit with its
// aspect kept (black bars at the sides or at top and bottom): the area's
// left-top (origin top-left, y down) and size, in window pixels.
void gkFitDisplay(int gameWidth, int gameHeight, int windowWidth, int windowHeight, int* x, int* y,
                  int* width, int* height);

#endif  // GK_CORE_RENDER_DISPLAYHOST_H
