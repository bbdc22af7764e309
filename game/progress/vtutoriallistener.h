// VTutorialListener: the sprite listener a running tutorial attaches to its
// trigger objects. Shop objects tell it when the player arrives at a station
// and when a hold of theirs ends; the tutorial decides whether its running
// step advances. The base hears both and does nothing.
#ifndef GK_GAME_PROGRESS_VTUTORIALLISTENER_H
#define GK_GAME_PROGRESS_VTUTORIALLISTENER_H

#include <boost/shared_ptr.hpp>

#include "game/scene/vspritelistener.h"

class VSprite;

class VTutorialListener : public VSpriteListener {
public:
    VTutorialListener() = default;
    ~VTutorialListener() override;

    // The player has arrived at the station `sprite`.
    virtual void OnArrival(boost::shared_ptr<VSprite> sprite);
    // A hold of `sprite` ended or was reset; `stillSuspended` when the object
    // went straight into its next hold.
    virtual void OnResume(bool stillSuspended, boost::shared_ptr<VSprite> sprite);
};

#endif  // GK_GAME_PROGRESS_VTUTORIALLISTENER_H
