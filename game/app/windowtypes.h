// The window types that window scripts create by name: one table of the 47
// Lua type names in registration order, each with its class once that class
// exists in the program (the Lua name is the class name, but
// "HiscoreWindow" for the hiscore table). Entries without a class are the
// windows of parts of the game still to come; RegisterWindowTypes skips
// them.
#ifndef GK_GAME_APP_WINDOWTYPES_H
#define GK_GAME_APP_WINDOWTYPES_H

#include <cstddef>

#include "core/ui/window.h"

class TWindowManager;

struct TWindowTypeEntry {
    const char* luaName;
    // The class's ClassId; null while the class is not part of the program.
    TWindowClassId (*classId)();
};

extern const TWindowTypeEntry kWindowTypes[];
extern const std::size_t kWindowTypeCount;

// TWindowManager::AddWindowType for every entry with a class, in table
// order.
void RegisterWindowTypes(TWindowManager* manager);

#endif  // GK_GAME_APP_WINDOWTYPES_H
