// What the game's tests run on: the widget environment (fake clock, a bare
// platform with its window manager, root screen and window script, an
// asset registry and a data tree whose "user:" folder holds the real
// preference file), the encryption key the preference store needs, the
// platform's sound manager on the silent output, and the calls that move
// the game's time on.
#ifndef GK_TESTS_GAME_SUPPORT_GAMETESTENV_H
#define GK_TESTS_GAME_SUPPORT_GAMETESTENV_H

#include <string>

#include <lua.hpp>

#include "gklib/core/ui/widgetenv.h"

class GameTestEnv {
public:
    GameTestEnv();
    ~GameTestEnv();
    GameTestEnv(const GameTestEnv&) = delete;
    GameTestEnv& operator=(const GameTestEnv&) = delete;

    lua_State* L() { return env.L(); }
    TestDataTree& Tree() { return env.tree; }
    TPlatform& Platform() { return env.ui.Platform(); }

    // Writes assets/<name> and rescans the virtual files.
    void WriteAsset(const std::string& name, const std::string& bytes);
    // Writes an Ogg Vorbis tone of that length as assets/<name>.
    void WriteTone(const std::string& name, double seconds);

    // Moves the clock on by `ms` in steps of at most 16 ms; after each step
    // the platform's tasks run and the sound manager polls.
    void Tick(unsigned ms);

    // The preference file's path.
    std::string PrefsPath() const;

    // The encryption key the tests' stores use.
    static const char* const kKey;

    TWidgetEnv env;
};

// A ZXML block holding the text (zlib at the default level).
std::string ZxmlBytes(const std::string& text);

#endif  // GK_TESTS_GAME_SUPPORT_GAMETESTENV_H
