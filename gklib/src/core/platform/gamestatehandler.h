// TGameStateHandler: a handler of the game-state store (TGameState). It may
// consume what is stored, rewrite what is read and answer three queries.
// The store owns its handlers.
#ifndef GK_CORE_PLATFORM_GAMESTATEHANDLER_H
#define GK_CORE_PLATFORM_GAMESTATEHANDLER_H

class TGameStateHandler {
public:
    virtual ~TGameStateHandler();
    // True: the handler consumed the pair and nothing further happens.
    virtual bool OnSetState(const char* key, const char* value) = 0;
    // The value to report instead of `value` (returning `value` keeps it).
    virtual const char* GetState(const char* key, const char* value) = 0;
    virtual bool QueryRestartMode() = 0;
    virtual bool QueryJumpToMenu() = 0;
    virtual bool QueryMuteGame() = 0;
};

#endif  // GK_CORE_PLATFORM_GAMESTATEHANDLER_H
