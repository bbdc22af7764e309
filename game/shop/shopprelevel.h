// ShopPrelevel: the window the gameplay screen opens before a story level
// whose level object asks for it. The screen's tick queues the statement
// "DoModal ( 'scripts/prelevel.lua' );" for the window script; the script
// shows the level's title and scores and, when the player starts, calls
// the Lua function "Close", which ends every upgrade preview and tells the
// running screen that the step is over (ShopWindow::UpgradeComplete), so
// its count-down may release the level.
//
// "Close" and "GetLevelTitle" (no arguments: the running screen's level
// title, empty without one) are published when the window is queued and
// stay published: they use nothing but the running screen, and do nothing
// (give nothing) without one. Main thread only.
#ifndef GK_GAME_SHOP_SHOPPRELEVEL_H
#define GK_GAME_SHOP_SHOPPRELEVEL_H

#include "core/base/str.h"

class ShopPrelevel {
public:
    // The statement the tick queues.
    static const char* const kStatement;

    // Publishes the Lua functions and queues the window (nothing without a
    // window script).
    static void Open();
    // Lua "Close": the previews end; the running screen's pre-level step is
    // complete.
    static void Close();
    // Lua "GetLevelTitle".
    static str GetLevelTitle();
};

#endif  // GK_GAME_SHOP_SHOPPRELEVEL_H
