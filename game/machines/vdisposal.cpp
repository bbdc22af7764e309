/*
 * Empties both of the player's hands on arrival, counts what was thrown away and adds it to a
 * comma-separated record in the game state. OnArrival does this work and then calls Activate for
 * the animation and sound, which also run when the hands were empty. The base class handles the
 * arrival last, even without a player.
 */
#include "game/machines/vdisposal.h"

#include "core/platform/gamestate.h"
#include "game/app/vvaluemanager.h"
#include "game/machines/vcarriable.h"
#include "game/machines/vchocolate.h"
#include "game/machines/vshopservices.h"
#include "game/scene/vhoverglow.h"

const char* const VDisposal::kSound = "audio/sfx/disposal.ogg";

boost::shared_ptr<VStation> VDisposal::Create(int number) {
    boost::shared_ptr<VStation> station = (new VDisposal(number))->GetCast<VStation>();
    station->AddEffect(VHoverGlow::Create(0.18f, true, true, false));
    return station;
}

VDisposal::VDisposal(int number) : VStation(number, kStationDisposal) {}

void VDisposal::Init() {
    const bool active = VShopServices::UpgradeActive(str("kDisposal"), str("station"));
    if (active) {
        SwitchAsset(str("base"), str("default"), str("default"));
        VObject::Init();
    }
    SetVisible(active);
}

void VDisposal::OnClick() { VStation::OnClick(); }

void VDisposal::Reset() { VStation::Reset(); }

void VDisposal::Activate() {
    // The animation is optional: without an "active" child the sound still plays.
    if (boost::shared_ptr<VObject> active = GetChildObject(str("active"))) {
        active->Play(str(), false, false, 0);
    }
    PlaySound(str(kSound), false);
}

void VDisposal::OnArrival(boost::shared_ptr<VShopPlayer> player, boost::shared_ptr<ZonePoint> point) {
    const boost::shared_ptr<VSprite> keep = GetRef();
    if (player) {
        TGameState* state = TGameState::GetInstance();
        str list = state->GetState(str("TrashUsedItemID"));
        // "-1" stands for no record yet; kept as text, it would become the first entry of the
        // list.
        if (list == str("-1")) {
            list = str();
        }
        boost::shared_ptr<VValueManager> values = VValueManager::GetInstance();
        const int hands[] = {kHandSecond, kHandFirst};
        for (int hand : hands) {
            boost::shared_ptr<VCarriable> object = player->DetachObject(hand);
            if (!object) {
                continue;
            }
            // Throwing things away in the tutorial leaves "num_disposed" alone but still counts
            // for the level.
            if (!VShopServices::TutorialRunning()) {
                values->AddToValue(str("num_disposed"), 1.0f, 0.0f, true);
            }
            values->AddToValue(str("disposed_this_level"), 1.0f, 0.0f, false);
            // The comma goes before each entry except the first, so types A and B give "A,B". A
            // chocolate's own text follows its type with no separator.
            if (list.length() != 0) {
                list += ",";
            }
            list += object->GetType();
            if (boost::shared_ptr<VChocolate> chocolate = boost::dynamic_pointer_cast<VChocolate>(object)) {
                list += chocolate->ToString();
            }
            if (boost::shared_ptr<VSprite> parent = object->GetParent()) {
                parent->RemoveChild(object);
            }
        }
        Activate();
        state->SetState(str("++TrashUsed"), 0);
        state->SetState(str("TrashUsedItemID"), list);
    }
    VStation::OnArrival(player, point);
}
