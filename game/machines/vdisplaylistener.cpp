/*
 * Passes a click on a displayed item to its display, held by a weak pointer because the display
 * owns this listener and a shared one would keep both alive.
 */
#include "game/machines/vdisplaylistener.h"

#include "game/machines/vcarriable.h"
#include "game/machines/vdisplay.h"

boost::shared_ptr<VDisplayListener> VDisplayListener::Create(boost::shared_ptr<VDisplay> display) {
    return (new VDisplayListener(display))->GetCast<VDisplayListener>();
}

VDisplayListener::VDisplayListener(boost::shared_ptr<VDisplay> display) : mDisplay(display) {}

void VDisplayListener::OnClick(boost::shared_ptr<VSprite> sprite) {
    boost::shared_ptr<VCarriable> item = boost::dynamic_pointer_cast<VCarriable>(sprite);
    // Empty once the display is gone; the click is then ignored.
    boost::shared_ptr<VDisplay> display = mDisplay.lock();
    if (item && display) {
        display->PickupCarriable(item);
    }
}
