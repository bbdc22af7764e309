// The game's spine: Main, which the framework calls once from inside its
// event loop, and its three phases: the start-up (the game's singletons,
// the window title and cursor, the window types, the screen flow of
// "scripts/mainloop.lua", the dialog textures kept loaded), the event loop,
// and the teardown. Main thread only.
#ifndef GK_GAME_APP_GAMEMAIN_H
#define GK_GAME_APP_GAMEMAIN_H

class TAssetMap;
class TPlatform;
struct TEvent;

// The game. `arguments` (the joined command line) is read for one switch:
// "--windowed" shows this run in an 800 x 600 window whatever the stored
// "fullscreen" preference says, and leaves the preference as it is.
// Returns when the quit event has been handled.
void Main(TPlatform* platform, const char* arguments);

// The play-statistics declaration, written into the game-state store.
void InitializeGameState();

// Start-up steps 1 to 10; the dialog textures go into `textures`.
void GameStartUp(TAssetMap* textures, const char* arguments);
// One event of the loop: the quit event answers false and goes nowhere;
// a close request runs "scripts/quitverify.lua" unless the game is
// quitting; a deactivation, or Escape, during a level clears inside-game and
// queues the pause dialog; a full-screen change is stored; then the event
// goes to the transition manager and, unless it swallows it, to the window
// manager. True for every other event.
bool GameHandleEvent(TEvent* event);
// Deletes the settings, the transition manager and the sound layer and
// destroys the value manager, in this order.
void GameTeardown();

// Whether the joined command line holds the argument "--windowed".
bool HasWindowedSwitch(const char* arguments);

#endif  // GK_GAME_APP_GAMEMAIN_H
