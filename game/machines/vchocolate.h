// A chocolate: here only the reading of shape names as level files write
// them.
#ifndef GK_GAME_MACHINES_VCHOCOLATE_H
#define GK_GAME_MACHINES_VCHOCOLATE_H

#include "core/base/str.h"
#include "game/machines/vchocolatelayer.h"

class VChocolate {
public:
    // The shape a name gives, compared lower-cased: "bar", "truffle",
    // "novelty", "infusion", each also with a leading "k"; -1 for anything
    // else.
    static eChocolateType GetTypeFromString(str name);
};

#endif  // GK_GAME_MACHINES_VCHOCOLATE_H
