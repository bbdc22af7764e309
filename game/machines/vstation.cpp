/*
 * Builds a station from its style table and passes clicks, arrivals and hover on to its machines
 * and seated customer. LoadFromTable fills the machines and walk points, and Init must follow it,
 * since that is where the unlocked machines are counted and the table top is chosen. A click only
 * queues a walk and notes the machine's name; the work happens in OnArrival, once the player gets
 * there. mPrimaryMachine, set when exactly one machine is unlocked, decides whether the noted
 * names matter.
 */
#include "game/machines/vstation.h"

#include <cmath>
#include <cstdlib>

#include "core/platform/gamestate.h"
#include "core/render/drawspec.h"
#include "core/script/luatable.h"
#include "game/machines/vconveyor.h"
#include "game/machines/vdisplay.h"
#include "game/machines/vdisposal.h"
#include "game/machines/vmachine.h"
#include "game/machines/vshopcustomer.h"
#include "game/machines/vshopfloor.h"
#include "game/machines/vshopservices.h"
#include "game/progress/vtutoriallistener.h"
#include "game/scene/vhoverglow.h"
#include "game/scene/vluastyle.h"
#include "game/scene/vstyleentries.h"
#include "game/shop/zonecontroller.h"
#include "game/shop/zonepoint.h"

namespace {

const char* const kTabletop = "tabletop";

bool Active(const char* name) { return VShopServices::UpgradeActive(str(name), str("aesthetic")); }

// The upgrade can be bought before this level.
bool Buyable(const char* name) {
    // False without a floor or in a level without the upgrade screen, as nothing could be bought
    // there.
    boost::shared_ptr<VShopFloor> floor = VShopFloor::Get();
    return floor && floor->NeedPrelevel() && floor->IsUpgradeAvailable(str(name), str("aesthetic"));
}

double Distance(const boost::shared_ptr<ZonePoint>& point, const TVec2& position) {
    const double dx = static_cast<double>(point->mX) - position.x;
    const double dy = static_cast<double>(point->mY) - position.y;
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

// Disposal, display and conveyor stations come from their own classes. Of the types left, a
// customer table gets a hover glow here.
boost::shared_ptr<VStation> VStation::Create(int number, eStationType type) {
    switch (type) {
        case kStationDisposal:
            return VDisposal::Create(number);
        case kStationDisplay:
            return VDisplay::Create(number);
        case kStationConveyor:
            return VConveyor::Create(number);
        default:
            break;
    }
    boost::shared_ptr<VStation> station = (new VStation(number, type))->GetCast<VStation>();
    switch (type) {
        case kStationCustomerTable:
        case kStationDisplay:
        case kStationConveyor:
            station->AddEffect(VHoverGlow::Create(0.18f, false, true, true));
            break;
        case kStationDisposal:
            station->AddEffect(VHoverGlow::Create(0.18f, true, true, false));
            break;
        default:
            break;
    }
    return station;
}

// Number 4 gives the name "station04", the same format VShopFloor::FindStationByNumber searches
// for.
VStation::VStation(int number, eStationType type)
    : VSuspendable(str::getFormatted("station%02i", number), str("station")),
      mNumber(number),
      mNumAvailable(0),
      mType(type) {
    mClickable = true;
}

VStation::~VStation() {}

// Uses find because operator[] would insert an empty machine for an unknown name, and
// UpdateAvailable dereferences each entry.
boost::shared_ptr<VMachine> VStation::GetMachine(const str& name) const {
    MachineMap::const_iterator it = mMachines.find(name);
    return it == mMachines.end() ? boost::shared_ptr<VMachine>() : it->second;
}

// Clears the old contents before reading, so it also works on a station loaded earlier. The
// customer goes first, while its menu and money objects are still children that can be taken out.
void VStation::LoadFromTable(boost::shared_ptr<VLuaStyle> style) {
    DetachCustomer();
    mMachines.clear();
    RemoveChildren();

    if (style && style->Exists()) {
        mNumber = style->GetNumber<int>("stationID", 0, -1);
        mType = static_cast<eStationType>(style->GetNumber<int>("stationType", 0, -1));

        ForEachStyleEntry(
            style->GetStyle("machines", 0), [&](const str& key, boost::shared_ptr<VLuaStyle> entry) {
                // An entry without its own type takes the station's, so mType has to be read
                // before the machines.
                const int kind = entry->GetNumber<int>("stationType", static_cast<int>(mType), -1);
                boost::shared_ptr<VMachine> machine = VMachine::Create(static_cast<eStationType>(kind));
                // Clicks come back by the machine's name: the key, unless the
                // definition names it itself.
                machine->SetName(key);
                machine->LoadFromTable(entry);
                // Runs before the machine is given its station, which happens later in
                // UpdateAvailable.
                machine->Init();
                mMachines[key] = machine;
                AddChild(machine);
            });
    }

    mPlayerPoints.clear();
    boost::shared_ptr<ZoneController> zones = VShopFloor::Zones();
    if (zones && style && style->Exists()) {
        const str avatar("avatar");
        boost::shared_ptr<VLuaStyle> points = style->GetStyle("playerPoint", 0);
        // "playerPoint" may be a table of points with facings or a single name. A single name
        // records no facing, so OnArrival falls back to left for that point.
        if (!points->Exists()) {
            boost::shared_ptr<ZonePoint> point =
                zones->FindPointByName(avatar, style->GetString("playerPoint", str(), 0));
            if (!point) {
                // The name the station is known by: the definition's own
                // when it gives one (a new station still has its number's).
                point = zones->FindPointByName(avatar, style->GetString("name", GetName(), 0));
            }
            if (point) {
                mPlayerPoints.push_back(point);
            }
        } else {
            const int size = points->GetSize();
            // Entries come in pairs of point name and facing. With "a", "1", "b", point a faces
            // right (1), and b has no partner, so it takes the default 2, front.
            for (int i = 1; i <= size; i += 2) {
                boost::shared_ptr<ZonePoint> point =
                    zones->FindPointByName(avatar, points->GetString(i, str()));
                if (!point) {
                    continue;
                }
                bool known = false;
                // A point listed twice is stored once, but the facing of its last entry wins.
                for (const boost::shared_ptr<ZonePoint>& p : mPlayerPoints) {
                    known = known || p == point;
                }
                if (!known) {
                    mPlayerPoints.push_back(point);
                }
                const double facing = std::trunc(std::atof(points->GetString(i + 1, str("2")).c_str()));
                mPointFacing[point->mName] = static_cast<eFacing>(static_cast<int>(facing));
            }
        }
        if (mType == kStationCustomerTable) {
            mCustPoint = zones->FindPointByName(str("customers"), style->GetString("custPoint", str(), 0));
            // Table 3 without a usable "custPoint" looks for "customer03".
            if (!mCustPoint) {
                mCustPoint =
                    zones->FindPointByName(str("customers"), str::getFormatted("customer%02i", mNumber));
            }
        }
    }

    if (mType == kStationCustomerTable && style && style->Exists()) {
        boost::shared_ptr<VLuaStyle> money = style->GetStyle("money", 0);
        mMoneyPoint = TVec2(static_cast<float>(std::atof(money->GetString(1, str("0")).c_str())),
                            static_cast<float>(std::atof(money->GetString(2, str("0")).c_str())));
    }

    VObject::LoadFromTable(style);

    // Preloads the table tops that may be shown: those active now, those that can be bought before
    // the level, and in endless mode both upgrades. With kStation2 active "upgrade2" is enough; in
    // endless mode with neither upgrade all three are loaded.
    if (VShopServices::Get()) {
        const bool endless = VShopFloor::EndlessMode();
        const bool station1 = Active("kStation1");
        const bool station2 = Active("kStation2");
        if (station2 || endless || Buyable("kStation2")) {
            Preload(str(kTabletop), str("upgrade2"), false);
        }
        if (!station2 && (station1 || endless || Buyable("kStation1"))) {
            Preload(str(kTabletop), str("upgrade1"), false);
        }
        if (!station1 && !station2) {
            Preload(str(kTabletop), str("default"), false);
        }
    }
}

void VStation::Init() {
    VObject::Init();
    if (VShopServices::Get()) {
        const char* state = Active("kStation2") ? "upgrade2" : Active("kStation1") ? "upgrade1" : "default";
        SwitchAsset(str(kTabletop), str(state), str("default"));
    }
    // Must come before mMouse is set, which reads the count made here.
    UpdateAvailable();
    mMouse = mNumAvailable > 0 || mCustomer;
}

// The first unlocked machine becomes primary and a second one clears it again, so with two or more
// there is no primary. Locked machines are given their station as well.
void VStation::UpdateAvailable() {
    mPrimaryMachine.reset();
    mNumAvailable = 0;
    for (const auto& machine : mMachines) {
        if (machine.second->IsUnlocked()) {
            ++mNumAvailable;
            if (mNumAvailable == 1) {
                mPrimaryMachine = machine.second;
            } else {
                mPrimaryMachine.reset();
            }
        }
    }
    boost::shared_ptr<VStation> self = GetCast<VStation>();
    for (const auto& machine : mMachines) {
        machine.second->SetStation(self);
    }
}

// Queues the nearest player point. For a player at (0, 0), point (30, 40) is 50 away and beats
// (60, 0) at 60; on a tie the earlier point stays. Without a player or points nobody walks, but
// the click is still counted.
void VStation::OnClick() {
    boost::shared_ptr<VShopPlayer> player = VShopFloor::Player();
    if (player && !mPlayerPoints.empty()) {
        const TVec2 position = player->GetFloorPosition();
        boost::shared_ptr<ZonePoint> target = mPlayerPoints.front();
        double best = Distance(target, position);
        for (size_t i = 1; i < mPlayerPoints.size(); ++i) {
            const double d = Distance(mPlayerPoints[i], position);
            if (d < best) {
                best = d;
                target = mPlayerPoints[i];
            }
        }
        player->QueueMovePoint(target);
    }
    TGameState::GetInstance()->SetState(str("++TotalValidClicks"), 1);
}

// The name is stored before the click event runs and waits for the next OnArrival, which uses and
// clears the list. Clicking a machine twice stores it twice.
void VStation::OnMachineClick(str machineName) {
    mClickedMachines.push_back(machineName);
    DoEvent(kSpriteClick, TPoint(0, 0), TDrawSpec(), -1);
}

void VStation::OnArrival(boost::shared_ptr<VShopPlayer> player, boost::shared_ptr<ZonePoint> point) {
    // Holds the station for the whole call, since machines, customer and tutorials all run their
    // own code below.
    const boost::shared_ptr<VSprite> keep = GetRef();
    if (!mSuspended && player) {
        // A sole unlocked machine gets the arrival whether or not it was clicked. Otherwise the
        // clicked ones get it in click order.
        if (mPrimaryMachine) {
            mPrimaryMachine->OnArrival(player);
        } else if (mMachines.size() > 1) {
            // Works on a copy, so a click arriving from within a machine cannot disturb the loop.
            const std::list<str> clicked = mClickedMachines;
            for (const str& name : clicked) {
                if (boost::shared_ptr<VMachine> machine = GetMachine(name)) {
                    machine->OnArrival(player);
                }
            }
        }
        if (mCustomer) {
            mCustomer->OnArrival(player);
        }
    }
    if (!mSuspended) {
        // Collected first and called afterwards, so a tutorial that adds or removes listeners does
        // not affect this walk through the list.
        std::vector<boost::shared_ptr<VTutorialListener>> tutorials;
        for (const boost::shared_ptr<VSpriteListener>& listener : GetListeners()) {
            if (boost::shared_ptr<VTutorialListener> tutorial =
                    boost::dynamic_pointer_cast<VTutorialListener>(listener)) {
                tutorials.push_back(tutorial);
            }
        }
        for (const boost::shared_ptr<VTutorialListener>& tutorial : tutorials) {
            tutorial->OnArrival(keep);
        }
    }
    // Cleared even when suspended or without a player, so old clicks do not carry over to a later
    // arrival.
    mClickedMachines.clear();
    // Turns the player only at the end of the path; with another destination queued the facing is
    // left alone. No point means front, a point without a recorded facing means left.
    if (player && player->IsPathEmpty()) {
        eFacing facing = kFacingFront;
        if (point) {
            std::map<str, eFacing>::const_iterator it = mPointFacing.find(point->mName);
            facing = it == mPointFacing.end() ? kFacingLeft : it->second;
        }
        player->SetDirection(facing);
    }
}

// Hover reaches a machine only when it is the primary; with several unlocked none is singled out.
void VStation::OnMouseEnter() {
    if (mPrimaryMachine) {
        mPrimaryMachine->DoEvent(kSpriteMouseEnter, TPoint(0, 0), TDrawSpec(), -1);
    }
}

void VStation::OnMouseLeave() {
    if (mPrimaryMachine) {
        mPrimaryMachine->DoEvent(kSpriteMouseLeave, TPoint(0, 0), TDrawSpec(), -1);
    }
}

void VStation::Update(bool paused) { VSprite::Update(paused); }

void VStation::SetManager(boost::shared_ptr<VSpriteManager> manager) { VSprite::SetManager(manager); }

// Refuses an empty customer, an occupied table and stations of other types. Mouse input goes on so
// that a table without unlocked machines can be clicked while someone sits there.
bool VStation::AttachCustomer(boost::shared_ptr<VShopCustomer> customer) {
    if (!customer || mCustomer || mType != kStationCustomerTable) {
        return false;
    }
    mCustomer = customer;
    mMouse = true;
    return true;
}

// Returns the customer that was seated, or empty when there was none. The local pointer keeps it
// alive after mCustomer is cleared, and its menu and money leave the children before it is told it
// has no station.
boost::shared_ptr<VShopCustomer> VStation::DetachCustomer() {
    boost::shared_ptr<VShopCustomer> customer = mCustomer;
    if (!customer) {
        return customer;
    }
    if (boost::shared_ptr<VObject> menu = customer->GetMenuObject()) {
        RemoveChild(menu);
    }
    if (boost::shared_ptr<VObject> money = customer->GetMoneyObject()) {
        RemoveChild(money);
    }
    customer->SetStation(boost::shared_ptr<VStation>());
    mCustomer.reset();
    mMouse = mNumAvailable > 0;
    // Mouse input has just been turned off under the pointer, so the leave event is sent from here
    // to end the hover.
    if (!mMouse && mHover) {
        DoEvent(kSpriteMouseLeave, TPoint(0, 0), TDrawSpec(), -1);
    }
    return customer;
}
