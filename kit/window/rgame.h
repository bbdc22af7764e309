// RGame: the root window of a game screen. It becomes the default-focus
// window of the modal window on top when it is made, and Escape opens the
// pause dialog through the window script.
#ifndef GK_KIT_WINDOW_RGAME_H
#define GK_KIT_WINDOW_RGAME_H

#include "kit/window/rwindow.h"

// The factory: a new RGame.
TWindow* RGameDynamicCreate();

class RGame : public RWindow {
public:
    // The text run in the window script when Escape is pressed.
    static constexpr const char* kPauseStatement = "DoModal( 'scripts/pause.lua' );";

    // An RWindow made the default-focus window of the top modal window
    // (which gives it the focus at once when that modal window holds it).
    RGame();
    ~RGame() override;

    static TWindowClassId ClassId();
    // "RGame".
    const char* GetTypeName() override;
    bool IsKindOf(TWindowClassId id) override;

    // Escape (27) runs kPauseStatement in the window script and is handled;
    // every other key is left to the window system (false).
    bool OnKeyDown(char key, unsigned modifiers) override;
};

#endif  // GK_KIT_WINDOW_RGAME_H
