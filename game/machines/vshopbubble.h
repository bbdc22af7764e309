// VShopBubble: the thought bubble over the zeppelin delivery as the machine
// sees it: order icons added in a state, removed, and switched to a
// customer mood. The object the shop floor makes for it
// (VShopFloor::CreateThoughtBubble) is a scene object that implements this
// as well. Main thread only.
#ifndef GK_GAME_MACHINES_VSHOPBUBBLE_H
#define GK_GAME_MACHINES_VSHOPBUBBLE_H

#include <boost/shared_ptr.hpp>

#include "core/base/str.h"

class VObject;

class VShopBubble {
public:
    virtual ~VShopBubble();

    // Adds the icon in the state (fading it in); `available`: the shop can
    // make what it shows.
    virtual void AddOrder(boost::shared_ptr<VObject> icon, str state, bool available) = 0;
    // Removes every icon.
    virtual void Clear() = 0;
    // Every icon shows the mood (1 happy, 2 content, 3 neutral, 4 annoyed,
    // 5 angry).
    virtual void SetMood(int mood) = 0;
};

#endif  // GK_GAME_MACHINES_VSHOPBUBBLE_H
