// VDisplayListener: put on every item in a display case; a click on the item
// asks its case to hand that item to the player. Main thread only.
#ifndef GK_GAME_MACHINES_VDISPLAYLISTENER_H
#define GK_GAME_MACHINES_VDISPLAYLISTENER_H

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include "game/scene/vspritelistener.h"

class VDisplay;

class VDisplayListener : public VSpriteListener {
public:
    static boost::shared_ptr<VDisplayListener> Create(boost::shared_ptr<VDisplay> display);

    void OnClick(boost::shared_ptr<VSprite> sprite) override;

private:
    explicit VDisplayListener(boost::shared_ptr<VDisplay> display);

    boost::weak_ptr<VDisplay> mDisplay;
};

#endif  // GK_GAME_MACHINES_VDISPLAYLISTENER_H
