// ShopLevelEnd: the end of a level on the running gameplay screen, and the
// difficulty progression of endless mode.
//
// DoEndLevel judges the level once: in story mode it asks the level manager
// for the result, books the money, advances the player, saves the tuning
// values, logs the score and queues the end-of-level dialog, then writes the
// play metrics; in endless mode it records the playing time, logs the purse
// and queues the endless dialog. After it the level counts as ended until
// the next level set-up re-arms it (Rearm): the screen's animation stops,
// and further calls (a cheat after the end, say) judge nothing again.
#ifndef GK_GAME_SHOP_SHOPLEVELEND_H
#define GK_GAME_SHOP_SHOPLEVELEND_H

#include "core/base/str.h"

class ShopLevelEnd {
public:
    // The end of the level on the running screen; nothing without one, and
    // nothing when this level has ended already.
    static void DoEndLevel();
    // Whether DoEndLevel has ended the running screen's level.
    static bool HasEnded();
    // A new level begins on the running screen (level set-up).
    static void Rearm();

    // One score for the hiscore manager of the game settings (nothing
    // without either): onePerUser, the extra number as its game data.
    static void LogScore(int score, int extra);

    // The end-of-level dialog's text (Lua "GetEndlevelText").
    static str GetEndlevelText(int passed);

    // Endless mode, once per level tick: more than 250 ms of level time
    // after the last check, the level number advances by one when the
    // played minutes reach the threshold of its last digit
    // ("endless_threshold_1".."_9"); a number ending in 0 never advances.
    // `lastCheckMs` is the screen's time of the last check.
    static void UpdateEndlessMode(unsigned& lastCheckMs);
};

#endif  // GK_GAME_SHOP_SHOPLEVELEND_H
