// TGameStateData: the class-wide state of the game-state store: the one
// store and its handlers, in list order. The store owns the handlers and
// deletes them with itself; the framework adds none.
#ifndef GK_CORE_PLATFORM_GAMESTATEDATA_H
#define GK_CORE_PLATFORM_GAMESTATEDATA_H

#include <list>

class TGameState;
class TGameStateHandler;

struct TGameStateData {
    static TGameState* mGameState;
    static std::list<TGameStateHandler*> mHandlers;
};

#endif  // GK_CORE_PLATFORM_GAMESTATEDATA_H
