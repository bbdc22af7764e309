// VDisposal: the shop's trash can ("station15"). Arriving at it throws away
// everything the player carries (hand 2 first), plays its "active" child and
// its sound, and counts the items in the tuning values "num_disposed"
// (saved, not during tutorials) and "disposed_this_level", and in the
// game-state keys "++TrashUsed" and "TrashUsedItemID" (comma-separated item
// descriptions; "-1" reads as none). The conveyor belt makes it play when an
// item falls off the belt's end. Shown only with the upgrade "kDisposal".
// Main thread only.
#ifndef GK_GAME_MACHINES_VDISPOSAL_H
#define GK_GAME_MACHINES_VDISPOSAL_H

#include <boost/shared_ptr.hpp>

#include "game/machines/vstation.h"

class VDisposal : public VStation {
public:
    static const char* const kSound;

    static boost::shared_ptr<VStation> Create(int number);
    explicit VDisposal(int number);

    void Init() override;
    void OnClick() override;
    void Reset() override;
    void OnArrival(boost::shared_ptr<VShopPlayer> player, boost::shared_ptr<ZonePoint> point) override;

    // Plays the child "active" (when there is one) and the disposal sound.
    void Activate();
};

#endif  // GK_GAME_MACHINES_VDISPOSAL_H
