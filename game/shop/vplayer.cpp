/*
 * Moves the shopkeeper and keeps what it carries in step with its pose. TravelTo stores the
 * destination and starts the walk, UpdatePosition rescales the figure and its load along the way,
 * and AtDestination hands over to the station there. Attaching or detaching an object goes through
 * RefreshPose to SetFacing, which chooses the looks of body and arms and re-hangs the load. Both
 * hand fields holding the same object mean a two-handed one.
 */
#include "game/shop/vplayer.h"

#include "game/app/vvaluemanager.h"
#include "game/machines/vchocolate.h"
#include "game/machines/vstation.h"
#include "game/scene/vluastyle.h"
#include "game/shop/shopwindow.h"
#include "game/shop/zonecontroller.h"

namespace {

float Tuning(const char* name, float defaultValue) {
    return VValueManager::GetInstance()->GetReal(str(name), defaultValue);
}

bool Named(const str& name, const char* what) { return name == str(what); }

}  // namespace

boost::shared_ptr<VPlayer> VPlayer::Create(boost::shared_ptr<ZoneController> graph) {
    return boost::static_pointer_cast<VPlayer>((new VPlayer(graph))->GetRef());
}

VPlayer::VPlayer(boost::shared_ptr<ZoneController> graph) : VCharacter(graph) {
    SetType(str("player_character"));
}

VPlayer::~VPlayer() = default;

void VPlayer::LoadFromTable(boost::shared_ptr<VLuaStyle> style) {
    DetachObject(kHand2);
    DetachObject(kHand1);
    if (style) {
        mBaseY = style->GetNumber<float>("baseY", 0.0f, 0);
        mRangeY = style->GetNumber<float>("rangeY", 1.0f, 0);
        mScaleRange = style->GetNumber<float>("scaleRange", 0.0f, 0);
    }
    // The size is a share of this distance: none at all would divide by 0.
    if (mRangeY == 0.0f) {
        mRangeY = 1.0f;
    }
    mSpeed = Tuning("walkspeed", 5.0f);
    VCharacter::LoadFromTable(style);
    SetDelay(30, true);
}

void VPlayer::Init() {
    VCharacter::Init();
    Preload(str("all"), str("all"), false);
}

int VPlayer::NumHandsFree() const { return (mHand1 ? 0 : 1) + (mHand2 ? 0 : 1); }

bool VPlayer::AttachObject(boost::shared_ptr<VCarriable> object) {
    if (!object || object->GetHands() > NumHandsFree()) {
        return false;
    }
    // A two-handed object is stored in both fields; that equality is how DetachObject and
    // PositionCarriables recognise it, and it makes NumHandsFree 0.
    if (object->GetHands() >= 2) {
        mHand2 = object;
        mHand1 = object;
        object->AttachToAnchor(str("bucket"));
    } else if (!mHand2) {
        mHand2 = object;
    } else if (!mHand1) {
        mHand1 = object;
    }
    // The arms now have to switch to their carrying look, which depends on the hand fields set
    // just above.
    RefreshPose();
    return true;
}

// Which arm holds the object depends on the facing, so both are tried; the scale goes back to 1
// because PositionCarriables may have changed it.
void VPlayer::TakeOutOfArms(const boost::shared_ptr<VCarriable>& object) {
    for (const char* arm : {"left_arm", "right_arm"}) {
        if (boost::shared_ptr<VObject> container = GetChildObject(str(arm))) {
            container->RemoveChild(object);
        }
    }
    object->SetScale(1.0f, 1.0f);
}

boost::shared_ptr<VCarriable> VPlayer::DetachObject(eHand hand) {
    // An empty preferred hand switches the preference as it returns null, so the same call again
    // tries the other hand. With 2 preferred and only hand 1 filled, the first call sets the
    // preference to 1 and the second returns hand 1's object. With both empty it switches twice
    // and ends as it began.
    if (hand == kEitherHand) {
        boost::shared_ptr<VCarriable> object = DetachObject(static_cast<eHand>(mPreferredHand));
        return object ? object : DetachObject(static_cast<eHand>(mPreferredHand));
    }
    if ((hand == kHand2 || hand == kBothHands) && mHand2) {
        boost::shared_ptr<VCarriable> object = mHand2;
        mPreferredHand = 1;
        TakeOutOfArms(object);
        mHand2.reset();
        if (mHand1 == object) mHand1.reset();
        RefreshPose();
        return object;
    }
    if (hand == kHand1 && mHand1) {
        boost::shared_ptr<VCarriable> object = mHand1;
        mPreferredHand = 2;
        TakeOutOfArms(object);
        mHand1.reset();
        if (mHand2 == object) mHand2.reset();
        RefreshPose();
        return object;
    }
    SwitchPreferredHand();
    return boost::shared_ptr<VCarriable>();
}

// Works like DetachObject but leaves the object in place; GetObject relies on the same switch on
// an empty hand to reach the other one, and usedHand stays untouched when nothing is found.
boost::shared_ptr<VCarriable> VPlayer::LookIn(eHand hand, int* usedHand) {
    boost::shared_ptr<VCarriable> object;
    int used = 0;
    if (hand == kHand2 || hand == kBothHands) {
        object = mHand2;
        used = 2;
    } else if (hand == kHand1) {
        object = mHand1;
        used = 1;
    }
    if (!object) {
        SwitchPreferredHand();
        return object;
    }
    if (usedHand) {
        *usedHand = used;
    }
    return object;
}

// SetFacing skips the assets when the facing is unchanged, so it is first set to kFacingNone to
// force the arms and load to be worked out again.
void VPlayer::RefreshPose() {
    const eFacing previous = mFacing;
    mFacing = kFacingNone;
    SetFacing(previous);
}

void VPlayer::TravelTo(boost::shared_ptr<ZonePoint> point) {
    if (!mWalkGraph) {
        return;
    }
    mDestination = point;
    ShopWindow* shop = ShopWindow::GetInstance();
    // The walk graph needs a node to start from, so without a last node the player heads straight
    // for the point.
    if (shop && shop->HasCenterTable() && mLastNode) {
        mWalkGraph->AddPath(mLastNode, point);
        SetDestination(mWalkGraph->GetNextPoint());
    } else {
        SetDestination(point);
    }
}

void VPlayer::AtDestination() {
    ShopWindow* shop = ShopWindow::GetInstance();
    // A copy of its own keeps the point valid even if OnArrival sends the player elsewhere.
    const boost::shared_ptr<ZonePoint> point = mDestination;
    if (shop && point) {
        if (boost::shared_ptr<VStation> station = shop->GetStationByZonePoint(point)) {
            const boost::shared_ptr<VPlayer> self = boost::dynamic_pointer_cast<VPlayer>(GetRef());
            if (self) {
                station->OnArrival(self, point);
            }
        }
    }
    VCharacter::AtDestination();
}

// The cast selects the const overload; without it this method would call itself without end.
int VPlayer::NumHandsFree() { return static_cast<const VPlayer*>(this)->NumHandsFree(); }

// A hand outside 0-3 is an empty hand: the preferred hand switches.
boost::shared_ptr<VCarriable> VPlayer::DetachObject(int hand) {
    if (hand < kEitherHand || hand > kBothHands) {
        SwitchPreferredHand();
        return boost::shared_ptr<VCarriable>();
    }
    return DetachObject(static_cast<eHand>(hand));
}

boost::shared_ptr<VCarriable> VPlayer::GetCarried(int hand, int* usedHand) {
    if (hand < kEitherHand || hand > kBothHands) {
        SwitchPreferredHand();
        return boost::shared_ptr<VCarriable>();
    }
    return GetObject<VCarriable>(static_cast<eHand>(hand), usedHand);
}

bool VPlayer::IsPathEmpty() { return VCharacter::IsPathEmpty(); }

void VPlayer::SetDirection(::eFacing facing) {
    // The number is carried over as it is, so both eFacing enums have to agree on their values.
    VCharacter::SetDirection(static_cast<VCharacter::eFacing>(facing));
}

void VPlayer::QueueMovePoint(boost::shared_ptr<ZonePoint> point) { VCharacter::QueueMovePoint(point); }

TVec2 VPlayer::GetFloorPosition() { return GetPosition(); }

void VPlayer::UpdatePosition() {
    mSpeed = Tuning("walkspeed", 5.0f);
    VCharacter::UpdatePosition();
    // With mBaseY 200, mRangeY 400 and mScaleRange 0.5, y 400 gives 200 / 400 * 0.5 + 1 = 1.25. It
    // has to be set before PositionCarriables, which reads mScale.
    mScale = (GetPosition().y - mBaseY) / mRangeY * mScaleRange + 1.0f;
    SetScale(mScale, mScale);
    PositionCarriables();
}

void VPlayer::PositionCarriables() {
    // With mScale up to date the height cancels out and 1 - mScaleRange remains: for base 200,
    // range 400, scale range 0.5 and y 400 it is 2 - 1.25 - 200 / 400 * 0.5 = 0.5.
    const float itemScale = 2.0f - mScale - (mBaseY + mRangeY - GetPosition().y) / mRangeY * mScaleRange;
    if (mHand2 && mHand2 == mHand1) {
        return;
    }
    const bool leftOrBack = mFacing == kFacingLeft || mFacing == kFacingBack;
    boost::shared_ptr<VObject> leftArm = GetChildObject(str("left_arm"));
    boost::shared_ptr<VObject> rightArm = GetChildObject(str("right_arm"));
    auto hang = [&](const boost::shared_ptr<VCarriable>& object, boost::shared_ptr<VSprite> container,
                    const char* anchor) {
        if (boost::shared_ptr<VSprite> parent = object->GetParent()) {
            parent->RemoveChild(object);
        }
        container->AddChild(object);
        object->AttachToAnchor(str(anchor));
        object->SetScale(itemScale, itemScale);
    };
    // Hand 2 goes to the right arm, or to the left one when the figure is mirrored, and hand 1 the
    // other way round; this must match the carry states chosen in SetFacing.
    if (mHand2) {
        if (leftOrBack && leftArm) {
            hang(mHand2, leftArm, "lefthand");
        } else if (rightArm) {
            hang(mHand2, rightArm, "righthand");
        } else {
            hang(mHand2, GetRef(), "righthand");
        }
    }
    if (mHand1) {
        if (leftOrBack && rightArm) {
            hang(mHand1, rightArm, "righthand");
        } else if (leftArm) {
            hang(mHand1, leftArm, "lefthand");
        } else {
            hang(mHand1, GetRef(), "lefthand");
        }
    }
}

void VPlayer::SetFacing(eFacing facing) {
    // Looks change on a new facing alone; the playing, timer and idle steps below run on each
    // call.
    if (facing != mFacing) {
        mFacing = facing;
        const char* asset = "walkfront";
        if (facing == kFacingLeft || facing == kFacingRight) {
            asset = "walkright";
        } else if (facing == kFacingBack) {
            asset = "walkback";
        }
        // The asset walkright serves both sides, flipped for left; the flip also swaps which arm a
        // hand belongs to. Facing left with hand 2 filled alone, leftCarries is true and
        // rightCarries false.
        const bool mirrored = facing == kFacingLeft || facing == kFacingBack;
        SwitchAsset(str(asset), str("default"), str("default"));
        SetFlip(mirrored, false);
        const bool leftCarries = (mHand1 && !mirrored) || (mHand2 && mirrored);
        const bool rightCarries = (mHand2 && !mirrored) || (mHand1 && mirrored);
        for (const auto& entry : GetChildObjects()) {
            if (IsIdleName(entry.first)) {
                continue;
            }
            const str& name = entry.first;
            str state("default");
            if ((Named(name, "left_arm") || Named(name, "left_arm_upper")) && leftCarries) {
                state = str("carry");
            } else if ((Named(name, "right_arm") || Named(name, "right_arm_upper")) && rightCarries) {
                state = str("carry");
            }
            entry.second->SwitchAsset(str(asset), state, str("default"));
        }
        PositionCarriables();
    }
    if (mMoving) {
        Play(str(), true, false, 0);
        for (const auto& entry : GetChildObjects()) {
            if (!IsIdleName(entry.first)) {
                entry.second->Play(str(), true, false, 0);
            }
        }
    } else {
        Stop(true);
    }
    if (mFacing != kFacingFront) {
        // Each call with a facing other than front starts the wait again, so Update turns the
        // player once it has run out.
        mTurnaroundTimer = static_cast<int32_t>(Tuning("player_turnaround_cooldown", 1000.0f));
    } else {
        mTurnaroundTimer = 0;
    }
    if (mCurrentIdle) {
        StopCurrentIdle();
    }
}

void VPlayer::PlayRandomIdleAnim() {
    if (NumHandsFree() == 2) {
        VCharacter::PlayRandomIdleAnim();
        // The body parts are hidden only if an idle really began, or the figure would be left
        // without them.
        if (mCurrentIdle) {
            for (const auto& entry : GetChildObjects()) {
                if (!IsIdleName(entry.first)) {
                    entry.second->SetVisible(false);
                }
            }
        }
    } else {
        SetDirection(kFacingFront);
    }
}

void VPlayer::StopCurrentIdle() {
    VCharacter::StopCurrentIdle();
    for (const auto& entry : GetChildObjects()) {
        if (!IsIdleName(entry.first)) {
            entry.second->SetVisible(true);
        }
    }
}

void VPlayer::Update(bool paused) {
    if (mTurnaroundTimer > 0) {
        // The timer is signed so that it can pass zero: 20 left minus 33 elapsed is -13, which the
        // test below sees as run out.
        mTurnaroundTimer -= static_cast<int32_t>(GetElapsed());
        if (mTurnaroundTimer <= 0 && !IsBusy()) {
            SetDirection(kFacingFront);
        }
    }
    if (boost::shared_ptr<VChocolate> chocolate = boost::dynamic_pointer_cast<VChocolate>(mHand2)) {
        if (chocolate->HasDecayed()) {
            DetachObject(kHand2);
        }
    }
    if (boost::shared_ptr<VChocolate> chocolate = boost::dynamic_pointer_cast<VChocolate>(mHand1)) {
        if (chocolate->HasDecayed()) {
            DetachObject(kHand1);
        }
    }
    VCharacter::Update(paused);
}
