/*
 * Moves a character through queued trips and picks the picture that fits. A trip goes from the
 * queue through TravelTo to the walk graph, which hands out one node at a time; SetDestination
 * aims at it, UpdatePosition steps toward it, and AtNode either takes the next node or ends the
 * trip and starts the next. Movement only sets mDirection; UpdateFacing turns mAngle after it and
 * chooses the walking look. Idle and special animations replace that look and give it back by
 * asking for the front direction.
 */
#include "game/shop/vcharacter.h"

#include <cfloat>
#include <cmath>

#include "core/platform/platform.h"
#include "game/app/vvaluemanager.h"
#include "game/machines/vshopservices.h"
#include "game/scene/vluastyle.h"
#include "game/shop/zonecontroller.h"
#include "game/shop/zonepoint.h"

namespace {

const float kPi = 3.1415927f;
const float kTwoPi = 6.2831855f;
// The facing bounds: 60, -45, 120 and -135 degrees.
const float kFrontFrom = 1.0471976f;
const float kRightFrom = -0.7853982f;
const float kFrontTo = 2.0943952f;
const float kBackFrom = -2.3561945f;

float Tuning(const char* name, float defaultValue) {
    return VValueManager::GetInstance()->GetReal(str(name), defaultValue);
}

TVec2 PointPosition(const boost::shared_ptr<ZonePoint>& point) {
    return TVec2(static_cast<float>(point->mX), static_cast<float>(point->mY));
}

}  // namespace

// The length test comes first so that substr is only asked for characters that exist. A bare
// "idle_" counts too.
bool VCharacter::IsIdleName(const str& name) {
    return name.length() >= 5 && name.substr(0, 5) == str("idle_");
}

// The extreme last facing angle makes the first UpdateFacing choose a look whatever the angle is.
// The starting angle of a quarter turn points down the screen, which is the front.
VCharacter::VCharacter(boost::shared_ptr<ZoneController> graph)
    : VSuspendable(str(), str()),
      mLastFacingAngle(-FLT_MAX),
      mAngle(1.5707964f),
      mPrevAngle(1.5707964f),
      mWalkGraph(graph) {}

VCharacter::~VCharacter() = default;

void VCharacter::LoadFromTable(boost::shared_ptr<VLuaStyle> style) {
    VObject::LoadFromTable(style);
    mIdleAnims.clear();
    for (const auto& entry : GetChildObjects()) {
        if (IsIdleName(entry.first)) {
            entry.second->SetVisible(false);
            mIdleAnims.push_back(entry.second);
        }
    }
    if (style && style->Exists() && mWalkGraph) {
        const str zone = style->GetString("startZone", str(), 1);
        const str point = style->GetString("startPoint", str(), 1);
        mStartPoint = mWalkGraph->FindPointByName(zone, point);
    }
}

// Target, last node and destination all become the start point, so the first trip is routed from
// there. Without a start point the position is left alone and TravelTo walks straight to its goal.
void VCharacter::Init() {
    VObject::Init();
    mIdleTimer = 0;
    mMoving = false;
    mSuspended = false;
    // mMoving is already false here, so SetFacing stops the walking animation instead of playing
    // it.
    SetFacing(kFacingFront);
    SetDirection(kFacingFront);
    mTarget = mStartPoint;
    mLastNode = mStartPoint;
    mDestination = mStartPoint;
    if (mStartPoint) {
        SetPosition(PointPosition(mStartPoint));
    }
}

bool VCharacter::IsBusy() { return mMoving || IsSuspended(); }

void VCharacter::QueueMovePoint(boost::shared_ptr<ZonePoint> point) {
    if (!point) {
        return;
    }
    if (VShopServices::TutorialRunning()) {
        if (!mMoveQueue.empty() && mMoveQueue.back() == point) {
            return;
        }
        // The last node equals the destination once a trip has ended, so a difference means the
        // character is still on its way to this very point.
        if (mMoveQueue.empty() && mLastNode != mDestination && mDestination == point) {
            return;
        }
    }
    mMoveQueue.push_back(point);
}

bool VCharacter::GotoNextPoint() {
    if (IsBusy() || mMoveQueue.empty()) {
        return false;
    }
    boost::shared_ptr<ZonePoint> next = mMoveQueue.front();
    // Removed before travelling, because a trip to the point already stood on can end at once and
    // call back into this method through AtDestination.
    mMoveQueue.pop_front();
    TravelTo(next);
    return true;
}

void VCharacter::TravelTo(boost::shared_ptr<ZonePoint> point) {
    if (!mWalkGraph) {
        return;
    }
    mDestination = point;
    if (!mLastNode) {
        // Nowhere on the graph yet (no start point): the path would start
        // from nothing, so walk straight to the point.
        SetDestination(point);
        return;
    }
    mWalkGraph->AddPath(mLastNode, point);
    SetDestination(mWalkGraph->GetNextPoint());
}

void VCharacter::SetDestination(boost::shared_ptr<ZonePoint> point) {
    mTarget = point;
    // Busy without walking means on hold: the target is noted but no movement starts.
    if (IsBusy() && !mMoving) {
        return;
    }
    if (!point) {
        // Nothing to walk to.
        mMoving = false;
        return;
    }
    const TVec2 at = GetPosition();
    const TVec2 there = PointPosition(point);
    // Already standing there counts as an arrival at once, without a walking frame.
    if (at.x == there.x && at.y == there.y) {
        AtNode();
    } else {
        mMoving = true;
    }
}

void VCharacter::UpdatePosition() {
    if (!mTarget) {
        mMoving = false;
        return;
    }
    const TVec2 there = PointPosition(mTarget);
    TVec2 position = GetPosition();
    const TVec2 delta(there.x - position.x, there.y - position.y);
    SetDirection(delta);
    // Walking straight down at the default speed gives 5 - 0.25 = 4.75, so a 20 ms frame moves
    // 4.75 * 20 / 10 = 9.5 pixels; walking sideways gives 10.
    const float speed = static_cast<float>(static_cast<double>(mSpeed) + std::fabs(mDirection.y) * -0.25);
    const float scale = static_cast<float>(speed * GetElapsed() / 10.0);
    TVec2 step(mDirection.x * scale, mDirection.y * scale);
    // Shortens the last step to the remaining distance. With 6 pixels left, a step of 9.5 becomes
    // 6, so the character lands on the point instead of swinging back and forth across it.
    if (step.Length() > delta.Length()) {
        step = delta;
    }
    position.x += step.x;
    position.y += step.y;
    SetPosition(position);
    if (position.x == there.x && position.y == there.y) {
        AtNode();
    }
}

void VCharacter::AtNode() {
    if (mWalkGraph && !mWalkGraph->IsPathEmpty()) {
        // Remembers the node just reached, so a new trip ordered midway is routed from here.
        mLastNode = mTarget;
        SetDestination(mWalkGraph->GetNextPoint());
        return;
    }
    // Must be cleared before AtDestination, since GotoNextPoint refuses to start a trip while the
    // character is busy.
    mMoving = false;
    mLastNode = mDestination;
    AtDestination();
}

// The point's arrival handling runs before the next trip starts, so a character put on hold by it
// stays where it is.
void VCharacter::AtDestination() {
    if (mDestination) {
        mDestination->OnArrival();
    }
    GotoNextPoint();
}

// Concerns the queued trips, not the nodes left in the walk graph's current path.
bool VCharacter::IsPathEmpty() { return mMoveQueue.empty(); }

void VCharacter::SetDirection(const TVec2& v) {
    const float length = v.Length();
    // Written as a negation so that a NaN length is turned away as well.
    if (!(length > 0.0f)) {
        // No way to point: keep the direction (a unit vector of nothing
        // would be NaN).
        return;
    }
    mDirection = TVec2(v.x / length, v.y / length);
}

void VCharacter::SetDirection(eFacing facing) {
    switch (facing) {
        case kFacingLeft:
            SetDirection(TVec2(-1.0f, 0.0f));
            break;
        case kFacingRight:
            SetDirection(TVec2(1.0f, 0.0f));
            break;
        case kFacingFront:
            SetDirection(TVec2(0.0f, 1.0f));
            break;
        case kFacingBack:
            SetDirection(TVec2(0.0f, -1.0f));
            break;
        default:
            break;
    }
    // Makes UpdateFacing choose a look even if the angle has not moved, which brings the walking
    // picture back after an idle or special animation.
    mFacingDirty = true;
}

// Turns by at most one tuning step per update, the short way round. From -3.0 toward 3.0 the
// difference is 6.0, more than half a turn, so the angle drops to -3.2 and wraps to about 3.08;
// the next update closes the remaining 0.08 exactly.
void VCharacter::UpdateFacing() {
    const float target = static_cast<float>(std::atan2(mDirection.y, mDirection.x));
    const float diff = target - mAngle;
    const float turn = Tuning("player_turn_speed", 0.2f);
    const float before = mAngle;
    if (diff > kPi) {
        mAngle -= turn;
        if (mAngle < -kPi) mAngle += kTwoPi;
    } else if (diff > 0.0f && diff < kPi) {
        mAngle += std::min(turn, diff);
    } else if (diff < -kPi) {
        mAngle += turn;
        if (mAngle > kPi) mAngle -= kTwoPi;
    } else if (diff < 0.0f && diff > -kPi) {
        mAngle += std::max(diff, -turn);
    } else if (diff == kPi || diff == -kPi) {
        // At exactly half a turn both ways are equally long, so the last change decides: an angle
        // that rose now falls, otherwise it rises.
        if (mAngle > mPrevAngle) {
            mAngle -= turn;
        } else {
            mAngle += turn;
        }
    }
    // Updated only on a real change, so the half-turn case can still tell which way the last turn
    // went.
    if (mAngle != before) {
        mPrevAngle = before;
    }
    // The small threshold keeps the asset and animation from being set again on every update.
    if (std::fabs(mLastFacingAngle - mAngle) > 0.02f || mFacingDirty) {
        // Left is whatever the tests below do not claim: from 120 degrees up, across the wrap at
        // 180, to -135, both ends included.
        eFacing facing = kFacingLeft;
        if (mAngle >= kRightFrom && mAngle <= kFrontFrom) {
            facing = kFacingRight;
        } else if (mAngle > kFrontFrom && mAngle < kFrontTo) {
            facing = kFacingFront;
        } else if (mAngle > kBackFrom && mAngle < kRightFrom) {
            facing = kFacingBack;
        }
        SetFacing(facing);
        mLastFacingAngle = mAngle;
        mFacingDirty = false;
    }
}

void VCharacter::SetFacing(eFacing facing) {
    mFacing = facing;
    const char* asset = nullptr;
    bool mirrored = false;
    switch (facing) {
        case kFacingRight:
            asset = "walkright";
            break;
        case kFacingLeft:
            asset = "walkright";
            mirrored = true;
            break;
        case kFacingFront:
            asset = "walkfront";
            break;
        case kFacingBack:
            asset = "walkback";
            break;
        default:
            break;
    }
    // A facing of none keeps the current picture but still starts or stops the animation.
    if (asset) {
        SwitchAsset(str(asset), str("default"), str("default"));
        SetFlip(mirrored, false);
    }
    if (mMoving) {
        Play(str("DoAnim"), true, false, 0);
    } else {
        Stop(true);
    }
}

// Being busy keeps resetting the timer to the first cooldown; afterwards it counts down, starts an
// animation when it runs out, and reloads with the regular cooldown. With both cooldowns at 0 the
// timer never gets above 0, so no idle animation starts.
void VCharacter::UpdateIdle() {
    if (IsBusy()) {
        mIdleTimer = static_cast<int32_t>(Tuning("player_idle_first_cooldown", 0.0f));
    }
    const int32_t before = mIdleTimer;
    if (mIdleTimer > 0) {
        mIdleTimer -= static_cast<int32_t>(GetElapsed());
        if (mIdleTimer <= 0) {
            PlayRandomIdleAnim();
        }
    }
    if (before <= 0 || mIdleTimer <= 0) {
        mIdleTimer = static_cast<int32_t>(Tuning("player_idle_cooldown", 0.0f));
    }
    if (mCurrentIdle) {
        // Lets a running idle animation finish, but cuts it short as soon as the character becomes
        // busy.
        if (!IsBusy() && mCurrentIdle->IsPlaying(-1) && !mCurrentIdle->IsDone(-1)) {
            return;
        }
        StopCurrentIdle();
        SetDirection(kFacingFront);
    }
}

void VCharacter::PlayRandomIdleAnim() {
    if (IsBusy() || mCurrentIdle || mIdleAnims.empty()) {
        return;
    }
    size_t index = 0;
    if (mIdleAnims.size() > 1) {
        TPlatform* platform = TPlatform::GetInstance();
        const uint32_t roll = platform ? platform->Rand() : 0;
        // The remainder keeps the index in range: a roll of 7 with 3 animations picks index 1.
        // Without a platform the first one plays.
        index = roll % static_cast<uint32_t>(mIdleAnims.size());
    }
    mCurrentIdle = mIdleAnims[index];
    mCurrentIdle->SetVisible(true);
    // The idle animation is a child object that stands in for the character, whose own picture is
    // hidden until StopCurrentIdle.
    SetSelfVisible(false);
    mCurrentIdle->Play(str(), false, true, 0);
}

void VCharacter::StopCurrentIdle() {
    SetSelfVisible(true);
    if (mCurrentIdle) {
        mCurrentIdle->Stop(true);
        mCurrentIdle->SetVisible(false);
        mCurrentIdle.reset();
    }
}

void VCharacter::PlaySpecialAnim(str name, bool loop) {
    if (!HasAsset(name)) {
        return;
    }
    // Tells Update to watch for the end of the animation and then return to the front look.
    mSpecialAnimPlaying = true;
    SwitchAsset(name, str("default"), str("default"));
    Play(str(), loop, false, 0);
}

void VCharacter::Update(bool paused) {
    if (mMoving) {
        // At most one of these three happens per update: a step, the next node of a path left
        // unfinished, or the next queued trip.
        UpdatePosition();
    } else if (!IsBusy() && mWalkGraph && !mWalkGraph->IsPathEmpty()) {
        SetDestination(mWalkGraph->GetNextPoint());
    } else if (!IsBusy() && !mMoveQueue.empty()) {
        GotoNextPoint();
    }
    UpdateFacing();
    UpdateIdle();
    if (mSpecialAnimPlaying && (!IsPlaying(-1) || IsDone(-1))) {
        mSpecialAnimPlaying = false;
        // UpdateFacing has already run in this update, so the walking look returns in the next
        // one.
        SetDirection(kFacingFront);
    }
    VSuspendable::Update(paused);
}
