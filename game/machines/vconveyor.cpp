/*
 * The conveyor carries items along an arc around a centre point and offers them to customers at
 * the tables they pass. LoadFromTable defines the arc and the station zones, and an invalid arc
 * keeps items from being added. OnArrival moves a chocolate from the player's hand to the belt,
 * and each Update then advances the items. An item leaves the belt when a customer takes it, when
 * it is found decayed on passing a zone, or when it runs past the end, which triggers the disposal
 * station.
 */
#include "game/machines/vconveyor.h"

#include <cmath>
#include <cstdlib>

#include "core/base/debug.h"
#include "game/app/vvaluemanager.h"
#include "game/machines/vchocolate.h"
#include "game/machines/vdisposal.h"
#include "game/machines/vshopcustomer.h"
#include "game/machines/vshopfloor.h"
#include "game/machines/vshopservices.h"
#include "game/scene/vhoverglow.h"
#include "game/scene/vluastyle.h"

// Both constants are angles in radians: the gap below which an item is slowed, and the amount
// taken off its step in one update.
const float VConveyor::kSpacing = 0.08f;
const float VConveyor::kSlowdown = 0.0015f;

namespace {

// Coordinates are read as text and converted with atof, so a missing or non-numeric entry becomes
// 0.
TVec2 Point(const boost::shared_ptr<VLuaStyle>& style) {
    if (!style || !style->Exists()) {
        return TVec2(0.0f, 0.0f);
    }
    return TVec2(static_cast<float>(std::atof(style->GetString(1, str("0")).c_str())),
                 static_cast<float>(std::atof(style->GetString(2, str("0")).c_str())));
}

float Distance(const TVec2& a, const TVec2& b) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

// The y difference is reversed because screen y grows downwards, so positive angles lie above the
// centre. For centre (100, 100) and point (100, 50) the result is atan2(50, 0), about 1.57.
// UpdateBeltItems must use the same convention when it turns angles back into positions.
float Angle(const TVec2& centre, const TVec2& p) { return std::atan2(centre.y - p.y, p.x - centre.x); }

bool Waiting(const boost::shared_ptr<VShopCustomer>& customer) {
    const int state = customer->GetCustomerState();
    return state >= 1 && state <= 3;
}

}  // namespace

boost::shared_ptr<VStation> VConveyor::Create(int number) {
    boost::shared_ptr<VStation> station = (new VConveyor(number))->GetCast<VStation>();
    station->AddEffect(VHoverGlow::Create(0.18f, false, true, true));
    return station;
}

VConveyor::VConveyor(int number)
    : VStation(number, kStationConveyor),
      mStartAngle(0.0f),
      mEndAngle(0.0f),
      mStartRadius(0.0f),
      mEndRadius(0.0f),
      mVelocity(0.0f),
      mValid(false) {}

void VConveyor::LoadFromTable(boost::shared_ptr<VLuaStyle> style) {
    mItems.clear();
    mZones.clear();
    if (style && style->Exists()) {
        mCentre = Point(style->GetStyle("arcCenter", 0));
        const TVec2 start = Point(style->GetStyle("arcStart", 0));
        mStartRadius = Distance(mCentre, start);
        // Absolute differences keep the start angle between 0 and a quarter turn, whereas Angle
        // gives signed values for the end and the stations.
        mStartAngle = std::atan2(std::fabs(mCentre.y - start.y), std::fabs(start.x - mCentre.x));
        const TVec2 end = Point(style->GetStyle("arcEnd", 0));
        mEndRadius = Distance(mCentre, end);
        mEndAngle = Angle(mCentre, end);
        mVelocity = style->GetNumber<float>("arcVelocity", 0.0f, 0);
        boost::shared_ptr<VLuaStyle> stations = style->GetStyle("stations", 0);
        if (stations && stations->Exists()) {
            // The list alternates names and points: index 1 is a name, 2 its point, 3 the next
            // name. The first empty name ends it, and a repeated name overwrites the earlier zone.
            for (int i = 1;; i += 2) {
                const str name = stations->GetString(i, str());
                if (name.length() == 0) {
                    break;
                }
                const TVec2 p = Point(stations->GetStyle(i + 1));
                mZones[name] = std::make_pair(Distance(mCentre, p), Angle(mCentre, p));
            }
        }
    }
    // Items travel towards larger angles, and the step calculation divides by the end angle minus
    // the start angle, so that span has to be positive.
    mValid = mEndAngle > mStartAngle && mStartRadius > 0.0f && mEndRadius > 0.0f;
    if (!mValid) {
        WriteDbg(
            "conveyor \"%s\": definition error: arc from %g rad (radius %g) to %g rad (radius %g) refused\n",
            GetName().c_str(), mStartAngle, mStartRadius, mEndAngle, mEndRadius);
    }
    VStation::LoadFromTable(style);
}

void VConveyor::Init() {
    const bool active = VShopServices::UpgradeActive(str("kConveyor1"), str("station"));
    if (active) {
        SwitchAsset(str("base"), str("default"), str("default"));
        VObject::Init();
    }
    SetVisible(active);
}

void VConveyor::OnClick() { VStation::OnClick(); }

bool VConveyor::OnResume() { return true; }

void VConveyor::OnArrival(boost::shared_ptr<VShopPlayer> player, boost::shared_ptr<ZonePoint> point) {
    // Holding a reference keeps the conveyor alive until the method returns, even if the calls
    // below release the others.
    const boost::shared_ptr<VSprite> keep = GetRef();
    VStation::OnArrival(player, point);
    if (!player || !mValid) {
        return;
    }
    // The second hand is tried first, and one arrival unloads at most one chocolate. Buckets stay
    // in the hand.
    const int hands[] = {kHandSecond, kHandFirst};
    for (int hand : hands) {
        boost::shared_ptr<VChocolate> chocolate = player->GetObject<VChocolate>(hand, nullptr);
        if (chocolate && !chocolate->IsBucket()) {
            player->DetachObject(hand);
            AddItemToBelt(chocolate, 0.0f);
            return;
        }
    }
}

void VConveyor::AddItemToBelt(boost::shared_ptr<VObject> object, float offset) {
    if (!object || !mValid) {
        return;
    }
    // The item starts out marked with station07, so no table is offered it while that is the
    // nearest zone behind it.
    mItems.push_back(VConveyorObject(mStartAngle + offset, str("station07"), object));
    object->SetLayer(1);
    AddChild(object);
    Play(str("DoAnim"), false, false, 0);
    boost::shared_ptr<VValueManager> values = VValueManager::GetInstance();
    const int count = static_cast<int>(mItems.size());
    // The value records the level's peak belt load, so it is only ever raised here.
    if (count > values->GetInt(str("conveyor_max_this_level"), 0)) {
        values->SetValue(str("conveyor_max_this_level"), static_cast<float>(count), false);
    }
}

void VConveyor::Update(bool paused) {
    const boost::shared_ptr<VSprite> keep = GetRef();
    UpdateBeltItems();
    VStation::Update(paused);
}

// Finds the nearest zone on each side of an angle. With zones at 0.5, 1.0 and 2.0 and an angle of
// 1.2, ahead is the zone at 2.0 and behind the one at 1.0. A zone exactly at the angle counts for
// neither side, and a side without zones gives an empty name.
void VConveyor::GetStationZones(float angle, str& ahead, str& behind) const {
    ahead = str();
    behind = str();
    bool haveAhead = false;
    bool haveBehind = false;
    float bestAhead = 0.0f;
    float bestBehind = 0.0f;
    for (const auto& zone : mZones) {
        const float d = zone.second.second - angle;
        if (d > 0.0f && (!haveAhead || d < bestAhead)) {
            haveAhead = true;
            bestAhead = d;
            ahead = zone.first;
        } else if (d < 0.0f && (!haveBehind || d > bestBehind)) {
            haveBehind = true;
            bestBehind = d;
            behind = zone.first;
        }
    }
}

// The radius is interpolated linearly between the two neighbouring zones, with the arc's ends
// standing in for a missing zone or a stored zero. From radius 100 at angle 0.5 to 200 at 1.5, an
// item at 0.75 gets 125.
float VConveyor::CalculateRadius(const VConveyorObject& item, const str& ahead, const str& behind) const {
    float behindRadius = mStartRadius;
    float behindAngle = mStartAngle;
    float aheadRadius = mEndRadius;
    float aheadAngle = mEndAngle;
    ZoneMap::const_iterator b = (behind.length() == 0) ? mZones.end() : mZones.find(behind);
    if (b != mZones.end()) {
        if (b->second.first != 0.0f) {
            behindRadius = b->second.first;
        }
        if (b->second.second != 0.0f) {
            behindAngle = b->second.second;
        }
    }
    ZoneMap::const_iterator a = (ahead.length() == 0) ? mZones.end() : mZones.find(ahead);
    if (a != mZones.end()) {
        if (a->second.first != 0.0f) {
            aheadRadius = a->second.first;
        }
        if (a->second.second != 0.0f) {
            aheadAngle = a->second.second;
        }
    }
    if (aheadAngle == behindAngle) {
        return behindRadius;
    }
    return behindRadius +
           (aheadRadius - behindRadius) * (item.angle - behindAngle) / (aheadAngle - behindAngle);
}

void VConveyor::UpdateBeltItems() {
    if (mItems.empty()) {
        return;
    }
    const float elapsed = static_cast<float>(GetElapsed());
    bool havePrevious = false;
    float previous = 0.0f;
    std::list<VConveyorObject>::iterator it = mItems.begin();
    while (it != mItems.end()) {
        VConveyorObject& item = *it;
        str ahead;
        str behind;
        GetStationZones(item.angle, ahead, behind);
        // The station recorded on the item makes this block run once per zone passed, not on each
        // update. Decay is therefore noticed only at a zone, and a customer who declines is not
        // asked again for that item.
        if (behind != item.station && item.object) {
            boost::shared_ptr<VChocolate> chocolate = boost::dynamic_pointer_cast<VChocolate>(item.object);
            if (chocolate && chocolate->HasDecayed()) {
                RemoveChild(item.object);
                it = mItems.erase(it);
                continue;
            }
            boost::shared_ptr<VStation> table = VShopFloor::StationByName(behind);
            boost::shared_ptr<VShopCustomer> customer =
                table ? table->GetCustomer() : boost::shared_ptr<VShopCustomer>();
            if (customer) {
                bool heldBack = false;
                // A customer is passed over while someone at a lower-numbered table is waiting
                // with less patience. If table 3 has patience 40 and table 1 has 20, the item
                // travels on past table 3.
                for (int number = 1; number < table->GetNumber() && !heldBack; ++number) {
                    boost::shared_ptr<VStation> lower = VShopFloor::StationByNumber(number);
                    boost::shared_ptr<VShopCustomer> other =
                        lower ? lower->GetCustomer() : boost::shared_ptr<VShopCustomer>();
                    heldBack = other && Waiting(other) && other->GetPatience() < customer->GetPatience();
                }
                if (!heldBack && customer->ComplimentaryService(item.object)) {
                    // The child is removed before the erase because the reference to the item dies
                    // with its list node. Erase already returns the next item, so continue must
                    // skip the increment at the end of the loop.
                    RemoveChild(item.object);
                    it = mItems.erase(it);
                    continue;
                }
            }
            item.station = behind;
        }
        const float r = CalculateRadius(item, ahead, behind);
        float step = 0.0f;
        // The angular speed is squared, so the sign of the velocity has no effect on direction.
        // With velocity 10, radius 100, elapsed 20 and a span of 2, the step is 0.1 * 0.1 * 20 / 2
        // = 0.1.
        if (r > 0.0f) {
            const float speed = mVelocity / r;
            step = speed * speed * elapsed / (mEndAngle - mStartAngle);
        }
        // The angle tested is the one reached in the previous update, so an item is positioned
        // once beyond the end before it is removed.
        if (item.angle > mEndAngle) {
            RemoveChild(item.object);
            it = mItems.erase(it);
            ActivateDisposal();
            continue;
        }
        float angle = item.angle + step;
        // The comparison is with the item put on the belt before this one, at its already updated
        // angle, so the first item is never slowed. A step of 0.01 shrinks to 0.0085, and one of
        // 0.001 stops at 0 rather than turning backwards.
        if (havePrevious && std::fabs(angle - previous) < kSpacing) {
            if (step > 0.0f) {
                step = step - kSlowdown > 0.0f ? step - kSlowdown : 0.0f;
            } else if (step < 0.0f) {
                step = step + kSlowdown <= 0.0f ? step + kSlowdown : 0.0f;
            }
            angle = item.angle + step;
        }
        item.angle = angle;
        if (item.object) {
            item.object->SetPosition(TVec2(mCentre.x + r * std::cos(angle), mCentre.y - r * std::sin(angle)));
        }
        previous = angle;
        havePrevious = true;
        ++it;
    }
}

// If station15 is absent or is not a VDisposal, the cast gives an empty pointer and the item
// simply disappears from the belt.
void VConveyor::ActivateDisposal() {
    boost::shared_ptr<VDisposal> disposal =
        boost::dynamic_pointer_cast<VDisposal>(VShopFloor::StationByName(str("station15")));
    if (disposal) {
        disposal->Activate();
    }
}
