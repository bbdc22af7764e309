/*
 * Moves a sprite through one delivery run, steered by the arriving and leaving flags together with
 * mState. Pickup starts the flight in, Update carries it on and chooses between hovering and
 * grabbing, and Leave starts the way out, which ends in Init. Each leg is described by mPoints,
 * mStartTime and mDuration, which UpdatePosition turns into a position, so a new leg has to set
 * them before its next update. ReadyForPickup must come after Pickup, which clears the ready flag.
 */
#include "game/machines/bzeppelin.h"

#include "core/audio/soundinstance.h"
#include "core/platform/clock.h"
#include "core/sprite/animatedtexture.h"
#include "game/app/vsoundmanager.h"
#include "game/machines/vmachine.h"
#include "kit/util/rand.h"

const char* const BZeppelin::kEngineSound = "audio/sfx/zepplin_loop.ogg";
const char* const BZeppelin::kPickupSound = "audio/sfx/pickup_zepplin.ogg";
const TVec2 BZeppelin::kDock(633.0f, 145.0f);
const TVec2 BZeppelin::kHover(590.0f, 106.0f);
const float BZeppelin::kEdgeX = -116.0f;

namespace {

float RandIn(float a, float b) { return Rand::Get()->RandInRange(a, b); }

}  // namespace

boost::shared_ptr<BZeppelin> BZeppelin::Create(str name) {
    return (new BZeppelin(name))->GetCast<BZeppelin>();
}

BZeppelin::BZeppelin(str name)
    : VObject(name, str("zeppelin"), 0),
      mPickupAnim(TAnimatedTexture::Get(str("anim/machines/delivery/zepp_pickup"))),
      mWithBoxAnim(TAnimatedTexture::Get(str("anim/machines/delivery/zepp_with_box"))),
      mNoBoxAnim(TAnimatedTexture::Get(str("anim/machines/delivery/zepp_no_box"))),
      mArriving(false),
      mLeaving(false),
      mReady(false),
      mStartTime(0),
      mDuration(kFlightMs),
      mLeaveDuration(kFlightMs),
      mArriveDuration(kFlightMs),
      mState(kIdle) {
    mSpriteLayer = 3;
}

BZeppelin::~BZeppelin() { StopEngine(); }

void BZeppelin::StopEngine() {
    if (mEngineSound) {
        mEngineSound->Kill();
        mEngineSound.reset();
    }
}

uint32_t BZeppelin::BodyNow() const {
    TClock* clock = mBody ? mBody->GetSpriteClock() : mClock;
    return clock ? clock->GetTime() : 0;
}

void BZeppelin::Init() {
    VSprite::Init();
    if (!mBody) {
        mBody = VSprite::Create(str("zeppelin"), 0);
        AddChild(mBody);
    }
    mBody->SetTexture(mNoBoxAnim);
    // Hovering and leaving overwrite mDuration, so the time of the flight in is put back here.
    mDuration = mArriveDuration;
    mPoints[0] = TVec2(kEdgeX - 1.0f, RandIn(0, 300));
    mFlightPosition = mPoints[0];
    mPoints[3] = kDock;
    mBody->SetPosition(mPoints[0]);
    mPoints[1] = TVec2(RandIn(50, 450), RandIn(0, 500));
    mPoints[2] = TVec2(RandIn(550, 650), RandIn(0, 200));
    mArriving = false;
    mLeaving = false;
    mState = kIdle;
    SetVisible(false);
    StopEngine();
}

// Evaluates the cubic Bezier curve: at 2250 of 4500 ms t is 0.5 and the four points weigh 0.125,
// 0.375, 0.375 and 0.125. A zero duration counts as finished. A late update can give more than 1,
// so callers test for >= 1 and then end the leg or start another.
float BZeppelin::UpdatePosition() {
    // Signed: a clock set back gives a negative share, not a huge one.
    const int32_t since = static_cast<int32_t>(BodyNow() - mStartTime);
    const float t = mDuration ? static_cast<float>(since) / static_cast<float>(mDuration) : 1.0f;
    const float u = 1.0f - t;
    mFlightPosition = (u * u * u) * mPoints[0] + (3.0f * t * u * u) * mPoints[1] +
                      (3.0f * t * t * u) * mPoints[2] + (t * t * t) * mPoints[3];
    if (mBody) {
        mBody->SetPosition(mFlightPosition);
    }
    return t;
}

void BZeppelin::WaitForChocolate() {
    mDuration = kHoverMs;
    mStartTime = BodyNow();
    mPoints[0] = mPoints[3] = mFlightPosition = kHover;
    if (mBody) {
        mBody->SetPosition(kHover);
    }
    // P2 keeps the value Init drew. With P1 at (661, 94) and P2 at (600, 100) the body is near
    // (620, 99) halfway through the loop, then returns to the hover point.
    mPoints[1] = TVec2(RandIn(651, 671), RandIn(84, 104));
    mArriving = false;
}

void BZeppelin::ReadyForPickup(boost::shared_ptr<VMachine> machine) {
    mMachine = machine;
    mReady = true;
}

void BZeppelin::Pickup() {
    if (mArriving) {
        return;
    }
    // Init ends a flight out still under way, kills the old engine sound and draws P1 to P3; of
    // the points only P0 is replaced below.
    Init();
    // The box of the boxing that called is not ready yet: a zeppelin that
    // kept the flag of an earlier delivery would grab it half made.
    mReady = false;
    SetVisible(true);
    mArriving = true;
    mPoints[0] = TVec2(kEdgeX, RandIn(0, 300));
    mFlightPosition = mPoints[0];
    mStartTime = BodyNow();
    if (VSoundManager* sounds = VSoundManager::GetInstance()) {
        mEngineSound = sounds->PlaySFX(str(kEngineSound), true);
    }
}

void BZeppelin::GrabBox() {
    if (mBody) {
        // The pickup animation places itself.
        mBody->SetPosition(TVec2(0, 0));
        mBody->SetTexture(mPickupAnim);
        mBody->Play(str(), false, false, 0);
    }
    mState = kPickingUp;
    PlaySound(str(kPickupSound), false);
}

void BZeppelin::Leave() {
    // mState stays kPickingUp during the flight out, so Update can call this again; without the
    // test the flight would restart each time.
    if (mLeaving) {
        return;
    }
    if (mBody) {
        mBody->SetTexture(mWithBoxAnim);
    }
    SetVisible(true);
    mLeaving = true;
    mPoints[0] = mFlightPosition = kDock;
    mPoints[1] = TVec2(RandIn(550, 650), RandIn(0, 200));
    mPoints[2] = TVec2(RandIn(50, 450), RandIn(0, 500));
    mPoints[3] = TVec2(kEdgeX, RandIn(0, 300));
    mStartTime = BodyNow();
    mDuration = mLeaveDuration;
}

void BZeppelin::Update(bool paused) {
    const boost::shared_ptr<VSprite> keep = GetRef();
    VSprite::Update(paused);
    if (mArriving && UpdatePosition() >= 1.0f) {
        mArriving = false;
        // A box that became ready during the flight is taken at once, without a hover loop.
        if (mReady) {
            GrabBox();
        } else {
            mState = kHovering;
            WaitForChocolate();
        }
    }
    if (mState == kHovering && UpdatePosition() >= 1.0f) {
        if (mReady) {
            GrabBox();
        } else {
            WaitForChocolate();
        }
    }
    if (mState == kPickingUp && mBody) {
        if (mBody->GetCurrentFrame() > kGrabFrame) {
            if (boost::shared_ptr<VMachine> machine = mMachine.lock()) {
                machine->Reset();
            }
        }
        if (!mBody->IsPlaying(-1) || mBody->IsDone(-1)) {
            Leave();
        }
    }
    // Also runs in the update that called Leave, so the body goes from (0, 0) to the dock without
    // waiting for the next one.
    if (mLeaving && UpdatePosition() >= 1.0f) {
        mLeaving = false;
        mState = kIdle;
        Init();
    }
}
