// VDrink: the drink dispenser, VSauce's twin (see vsauce.h): unlocked by
// "kDrink1", cooldown "drink_cooldown", top frames 28 and 29, spray
// "DoDrinkFill" and steam "anim_fill_steam" ("DoDrinkSteam", looping)
// while the drink is filled. Main thread only.
#ifndef GK_GAME_MACHINES_VDRINK_H
#define GK_GAME_MACHINES_VDRINK_H

#include <boost/shared_ptr.hpp>

#include "game/machines/vsauce.h"

class VDrink : public VSauce {
public:
    // A drink dispenser with its hover glow.
    static boost::shared_ptr<VDrink> Create();

    VDrink();
    ~VDrink() override;

protected:
    bool IsUnlockedByUpgrades() override;
};

#endif  // GK_GAME_MACHINES_VDRINK_H
