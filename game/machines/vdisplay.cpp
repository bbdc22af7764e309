/*
 * Moves items between the places of the case, the player's hands and the vendor's display lists. A
 * click on an item comes in through PickupCarriable, a click on the case through OnClick; either
 * may set mPicked, which the next OnArrival uses and clears. AttachCarriable and DetachCarriable
 * change mSlots and mCount together, so that mCount stays the number of filled places.
 */
#include "game/machines/vdisplay.h"

#include "core/platform/gamestate.h"
#include "core/render/drawspec.h"
#include "game/machines/vcarriable.h"
#include "game/machines/vchocolate.h"
#include "game/machines/vchocolatevendor.h"
#include "game/machines/vdisplaylistener.h"
#include "game/machines/vshopfloor.h"
#include "game/machines/vshopservices.h"
#include "game/scene/vhoverglow.h"
#include "game/scene/vspritemanager.h"

boost::shared_ptr<VStation> VDisplay::Create(int number) {
    boost::shared_ptr<VStation> station = (new VDisplay(number))->GetCast<VStation>();
    station->AddEffect(VHoverGlow::Create(0.18f, false, true, true));
    return station;
}

VDisplay::VDisplay(int number) : VStation(number, kStationDisplay), mCount(0), mCapacity(1) {}

void VDisplay::Init() {
    const bool active = VShopServices::UpgradeActive(str("kDisplay1"), str("station"));
    if (active) {
        SwitchAsset(str("base"), str("default"), str("default"));
    }
    SetVisible(active);
    mListener = VDisplayListener::Create(GetCast<VDisplay>());
    mCapacity = VShopServices::UpgradeActive(str("kDisplay2"), str("station")) ? 2 : 1;
    // Growing from one place to two keeps the item already in the first place and adds an empty
    // second one.
    mSlots.resize(static_cast<size_t>(mCapacity));
}

void VDisplay::LoadFromTable(boost::shared_ptr<VLuaStyle> style) {
    RemoveChildren();
    mSlots.clear();
    mSlots.resize(static_cast<size_t>(mCapacity));
    mCount = 0;
    // The items are dropped here without DetachCarriable, so the vendor's lists have to be emptied
    // separately or they would still name them.
    if (boost::shared_ptr<VChocolateVendor> vendor = VShopFloor::Vendor()) {
        vendor->ClearDisplayChocolates();
    }
    VStation::LoadFromTable(style);
}

void VDisplay::Reset() { VStation::Reset(); }

void VDisplay::AttachCarriable(boost::shared_ptr<VCarriable> item) {
    if (!item || mCount >= mCapacity) {
        return;
    }
    size_t i = 0;
    while (i < mSlots.size() && mSlots[i]) {
        ++i;
    }
    // Before Init or LoadFromTable has sized the list there are no places at all, and the search
    // ends here at once.
    if (i == mSlots.size()) {
        return;
    }
    mSlots[i] = item;
    AddChild(item);
    ++mCount;
    // Anchors count from 1 and places from 0, so place 0 uses "chocolate1".
    item->AttachToAnchor(str::getFormatted("chocolate%i", static_cast<int>(i) + 1));
    item->SetClickable(true);
    item->SetLeaf(false);
    item->SetLayer(static_cast<int>(mSlots.size()));
    if (mListener) {
        item->AddListener(mListener);
    }
    item->AddEffect(VHoverGlow::Create(0.25f, true, true, true));
    if (boost::shared_ptr<VChocolateVendor> vendor = VShopFloor::Vendor()) {
        vendor->AddDisplayChocolate(boost::dynamic_pointer_cast<VChocolate>(item));
    }
    TGameState::GetInstance()->SetState(str("++DisplayUsed"), 0);
}

void VDisplay::DetachCarriable(boost::shared_ptr<VCarriable> item) {
    if (item) {
        // Undoes what AttachCarriable set up, so that an item in the player's hands no longer
        // answers clicks or glows for the case.
        item->SetClickable(false);
        item->SetLeaf(true);
        if (mListener) {
            item->RemoveListener(mListener);
        }
        item->CancelEffects();
        if (boost::shared_ptr<VChocolateVendor> vendor = VShopFloor::Vendor()) {
            vendor->RemoveDisplayChocolate(boost::dynamic_pointer_cast<VChocolate>(item));
        }
    }
    for (boost::shared_ptr<VCarriable>& slot : mSlots) {
        // The test of item matters: an empty pointer equals an empty place and would lower mCount
        // with nothing taken out.
        if (item && slot == item) {
            slot.reset();
            --mCount;
            break;
        }
    }
    RemoveChild(item);
}

void VDisplay::Update(bool paused) {
    const boost::shared_ptr<VSprite> keep = GetRef();
    if (!paused) {
        // The loop walks a copy because DetachCarriable empties entries of mSlots on the way.
        // Empty places fail the cast and are passed over.
        const std::vector<boost::shared_ptr<VCarriable>> slots = mSlots;
        for (const boost::shared_ptr<VCarriable>& slot : slots) {
            boost::shared_ptr<VChocolate> chocolate = boost::dynamic_pointer_cast<VChocolate>(slot);
            if (chocolate && chocolate->HasDecayed()) {
                DetachCarriable(slot);
            }
        }
    }
    VStation::Update(paused);
}

void VDisplay::PickupCarriable(boost::shared_ptr<VCarriable> item) {
    // Set before the click is raised, because OnClick leaves a pick that is already there.
    mPicked = item;
    DoEvent(kSpriteClick, TPoint(0, 0), TDrawSpec(TVec2(), 1, 1, 0), -1);
}

void VDisplay::OnClick() {
    // With two places a click on the case itself does not say which item is meant, so it picks
    // none and the arrival can only put something down.
    if (!mPicked && mSlots.size() == 1) {
        mPicked = mSlots[0];
    }
    VStation::OnClick();
}

void VDisplay::OnArrival(boost::shared_ptr<VShopPlayer> player, boost::shared_ptr<ZonePoint> point) {
    const boost::shared_ptr<VSprite> keep = GetRef();
    VStation::OnArrival(player, point);
    if (player) {
        // When the hands are too full for the pick, the carried item is put down instead if there
        // is room. With two places, one filled, it goes into the other; with one filled place
        // nothing moves.
        if (mPicked && player->NumHandsFree() >= mPicked->GetHands()) {
            boost::shared_ptr<VCarriable> item = mPicked;
            // Detached from the case before the player gets it; the other way round, the clean-up
            // would act on an item already in hand.
            DetachCarriable(item);
            player->AttachObject(item);
        } else if (mCount < mCapacity) {
            int hand = -1;
            boost::shared_ptr<VCarriable> item = player->GetObject<VCarriable>(kHandEither, &hand);
            if (item) {
                player->DetachObject(hand);
                AttachCarriable(item);
                if (VShopServices::TutorialRunning()) {
                    if (boost::shared_ptr<VSpriteManager> manager = GetManager()) {
                        manager->AddExclusiveSprite(item);
                    }
                }
            }
        }
    }
    // Cleared whatever happened, so a pick that failed does not carry over to a later arrival.
    mPicked.reset();
}
