// The configuration the framework needs before it starts (StagecraftInit,
// called by main before the framework entry), with the game's handle, its
// four game-mode names (also the hiscore score types, by game mode) and its
// seven medal names.
#ifndef GK_GAME_APP_STAGECRAFTINIT_H
#define GK_GAME_APP_STAGECRAFTINIT_H

#include <cstddef>

extern const char* const GKGAMEHANDLE;
extern const char* const GKGAMEMODENAMES[4];
extern const char* const GKGAMEMEDALNAMES[7];

// "publisher", "gamename", "encryptionkey" (the build's key text, never
// logged), "gkgamehandle", "gkgamemodename1".."4" and
// "gkgamemedalname1".."7", in this order.
void StagecraftInit();

#endif  // GK_GAME_APP_STAGECRAFTINIT_H
