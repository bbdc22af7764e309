// VDisplay: the display case, where the player sets finished chocolates
// down and takes them up again. It holds one item, two with the upgrade
// "kDisplay2", on the anchors "chocolate1" and "chocolate2"; it is shown only
// with "kDisplay1". Chocolates in it enter the vendor's display lists, so
// that orders lean toward them; a decayed one leaves the case. Clicking an
// item (or a one-place case) picks it: the next arrival hands it over when
// the player has the hands for it, else puts the carried item in when there
// is room. Main thread only.
#ifndef GK_GAME_MACHINES_VDISPLAY_H
#define GK_GAME_MACHINES_VDISPLAY_H

#include <vector>

#include <boost/shared_ptr.hpp>

#include "game/machines/vstation.h"

class VCarriable;
class VDisplayListener;

class VDisplay : public VStation {
public:
    static boost::shared_ptr<VStation> Create(int number);
    explicit VDisplay(int number);

    void Init() override;
    void OnClick() override;
    void Update(bool paused) override;
    void LoadFromTable(boost::shared_ptr<VLuaStyle> style) override;
    void Reset() override;
    void OnArrival(boost::shared_ptr<VShopPlayer> player, boost::shared_ptr<ZonePoint> point) override;

    // Into the lowest free place; nothing when empty or full.
    void AttachCarriable(boost::shared_ptr<VCarriable> item);
    // Out of its place and out of the vendor's display lists.
    void DetachCarriable(boost::shared_ptr<VCarriable> item);
    // Picks the item and raises the station's own click.
    void PickupCarriable(boost::shared_ptr<VCarriable> item);

    const std::vector<boost::shared_ptr<VCarriable>>& GetSlots() const { return mSlots; }
    int GetCount() const { return mCount; }
    int GetCapacity() const { return mCapacity; }
    boost::shared_ptr<VCarriable> GetPicked() const { return mPicked; }

private:
    std::vector<boost::shared_ptr<VCarriable>> mSlots;
    int mCount;
    int mCapacity;
    boost::shared_ptr<VCarriable> mPicked;
    boost::shared_ptr<VDisplayListener> mListener;
};

#endif  // GK_GAME_MACHINES_VDISPLAY_H
