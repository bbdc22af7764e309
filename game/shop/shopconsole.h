// ShopConsole: the gameplay screen's development aids. The console window
// (Control+C runs "scripts/console.lua", which ships in cheat builds only)
// sends its lines to DoCommand; DoCheat ends the level with a chosen
// result, adds money or jumps between levels. Both work on the running
// screen (ShopWindow::GetInstance) and find sprites by name in its scene.
#ifndef GK_GAME_SHOP_SHOPCONSOLE_H
#define GK_GAME_SHOP_SHOPCONSOLE_H

#include <vector>

#include "core/base/str.h"

class TWindow;

class ShopConsole {
public:
    // Control (modifier bit 2) with c or C: "scripts/console.lua" is run
    // into a temporary window, and its child "console_window" moves into
    // the modal window that encloses `shop`; true. Other keys: false.
    static bool OnKeyDown(TWindow* shop, char key, unsigned modifiers);

    // One console line (Lua "DoCommand"): the command word, lower-cased,
    // then its arguments; runs of spaces count as one. Unknown commands and
    // commands with fewer arguments than they need do nothing; so does a
    // sprite name that the scene lacks.
    static void DoCommand(str line);

    // One cheat (Lua "DoCheatGame"); its answer for the console, "" for
    // none. 0 fails, 1 passes and 2 masters the level (ending it at once);
    // 3 adds money; 4 jumps to a level; 5 sets the highest completed level.
    static str DoCheat(int code, str argument);

    // The command word and the arguments of a line.
    static std::vector<str> Split(str line);
};

#endif  // GK_GAME_SHOP_SHOPCONSOLE_H
