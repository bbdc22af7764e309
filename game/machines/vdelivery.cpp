/*
 * Carries one order at a time through the states held in mState. Update runs the countdown, has
 * GenerateOrder choose a chocolate and AttachThought show it, then wears down the order's
 * patience. OnArrival takes a matching chocolate and calls Activate, which starts the box
 * animation and calls the zeppelin; OnResume follows with the finished box. Reset drops the order
 * and starts the next countdown. Init prepares the zeppelin and bubble that LoadFromTable makes,
 * so loading comes first.
 */
#include "game/machines/vdelivery.h"

#include <algorithm>

#include "core/platform/platform.h"
#include "game/app/vvaluemanager.h"
#include "game/machines/bzeppelin.h"
#include "game/machines/vchocolate.h"
#include "game/machines/vchocolatevendor.h"
#include "game/machines/vshopbubble.h"
#include "game/machines/vshopfloor.h"
#include "game/machines/vshopplayer.h"
#include "game/machines/vshopservices.h"
#include "game/scene/valphaeffect.h"
#include "game/scene/vluastyle.h"

const char* const VDelivery::kBoxSound = "audio/sfx/box_station.ogg";
const char* const VDelivery::kTutorial = "tutorial_zepplin";
const TVec2 VDelivery::kPaymentPoint(622.0f, 246.0f);

namespace {

const unsigned kFadeMs = 300;

// A mood from patience: above 80 happy, 60 content, 40 neutral, 20
// annoyed, else angry.
int MoodFor(float patience) {
    // The bounds are exclusive: a patience of exactly 80 gives 2, and exactly 20 gives 5.
    if (patience > 80.0f) return 1;
    if (patience > 60.0f) return 2;
    if (patience > 40.0f) return 3;
    if (patience > 20.0f) return 4;
    return 5;
}

}  // namespace

boost::shared_ptr<VMachine> VDelivery::Create() { return (new VDelivery())->GetCast<VMachine>(); }

// The level number starts at -1 so that even level 0 counts as new in Init. A countdown of 0
// counts as due in Update, until Reset sets a real one.
VDelivery::VDelivery()
    : mNextOrderTime(0), mFadingIn(false), mMood(1), mPatience(100.0f), mLevelNumber(-1), mState(kIdle) {}

VDelivery::~VDelivery() {}

// Gives null when there is no bubble or it is of another type, so callers test the result.
VShopBubble* VDelivery::Bubble() const { return dynamic_cast<VShopBubble*>(mBubble.get()); }

void VDelivery::LoadFromTable(boost::shared_ptr<VLuaStyle> style) {
    boost::shared_ptr<VShopFloor> floor = VShopFloor::Get();
    if (!mZeppelin) {
        mZeppelin = BZeppelin::Create(str("zeppelin"));
    }
    // Once: a definition read again does not put the zeppelin in twice.
    if (floor && !mZeppelin->GetManager()) {
        floor->AddSceneObject(mZeppelin);
    }
    // Only the floor can make the bubble. While there is none, Update drops each order instead of
    // showing it.
    if (!mBubble && floor) {
        boost::shared_ptr<VLuaStyle> definition =
            style ? style->GetStyle("bubble", -1) : boost::shared_ptr<VLuaStyle>();
        mBubble = floor->CreateThoughtBubble();
        if (mBubble) {
            mBubble->LoadFromTable(definition);
            // A click on the order is one on the machine.
            mBubble->SetLeaf(true);
            AddChild(mBubble);
        }
    }
    VMachine::LoadFromTable(style);
}

void VDelivery::Init() {
    mUnlocked = VShopServices::UpgradeActive(str("kDelivery1"), str("station"));
    const bool endless = VShopFloor::EndlessMode();
    // Endless mode goes on with the preparation even without the upgrade, but the machine then
    // stays hidden and Update skips its order logic.
    if (!mUnlocked && !endless) {
        SetVisible(false);
        return;
    }
    if (!mInitDone) {
        mOrders.clear();
        mOrder.reset();
        if (mBubbleFade) {
            mBubbleFade->Destroy();
            mBubbleFade.reset();
        }
        if (mZeppelin) {
            mZeppelin->Init();
        }
        if (mBubble) {
            mBubble->Init();
        }
        boost::shared_ptr<VShopFloor> floor = VShopFloor::Get();
        if (floor && !endless) {
            const int level = floor->GetLevelNumber();
            // The orders are copied only when the level number is 0 or more and differs from the
            // one last taken. Endless mode skips this, which leaves the random orders.
            if (level >= 0 && level != mLevelNumber) {
                mLevelNumber = level;
                const std::list<VOrderInfo> orders = floor->GetZeppelinOrders();
                mOrders.insert(mOrders.end(), orders.begin(), orders.end());
            }
        }
    }
    VMachine::Init();
    SetVisible(mUnlocked);
}

void VDelivery::Reset() {
    VMachine::Reset();
    SetCurrentFrame(1);
    // A bubble in the middle of a fade is left alone here; when a fade out ends, Update hides and
    // empties it.
    if (mBubble && !(mBubbleFade && mBubbleFade->InProgress())) {
        mBubble->SetVisible(false);
        if (VShopBubble* bubble = Bubble()) {
            bubble->Clear();
        }
    }
    mOrder.reset();
    mPatience = 100.0f;
    SetMood(1);
    mState = kIdle;

    // A spread of v gives an offset from -(v / 2) up to v - 1 - (v / 2); a
    // spread of 0 or less, none.
    boost::shared_ptr<VValueManager> values = VValueManager::GetInstance();
    const int variance = values->GetInt(str("delivery_variance"), 2);
    int offset = 0;
    TPlatform* platform = TPlatform::GetInstance();
    if (variance > 0 && platform) {
        // With a spread of 5 the remainder is 0 to 4 and the offset -2 to 2; with the default of 2
        // it is -1 or 0. The remainder is cast to int before the addition so that the sum can be
        // negative.
        offset = -(variance / 2) + static_cast<int>(platform->Rand() % static_cast<uint32_t>(variance));
    }
    mNextOrderTime =
        static_cast<int>(values->GetSum(str("delivery_interval"), static_cast<float>(offset), true));
}

void VDelivery::SetMood(int mood) {
    mMood = mood;
    if (VShopBubble* bubble = Bubble()) {
        bubble->SetMood(mood);
    }
}

void VDelivery::GenerateOrder() {
    boost::shared_ptr<VChocolateVendor> vendor = VShopFloor::Vendor();
    // An order already held is kept, so a second call does not use up another entry of the level's
    // list.
    if (mOrder || !vendor) {
        return;
    }
    if (!mOrders.empty()) {
        mOrder = vendor->GetChocolate(mOrders.front(), false);
        mOrders.pop_front();
    } else {
        mOrder = vendor->GetChocolate(VOrderInfo(kChocolateOrder), true);
    }
}

void VDelivery::AttachThought(bool show) {
    if (!mBubble) {
        return;
    }
    // A fade that interrupts another starts from the alpha reached so far, so the bubble does not
    // jump: turned round at 0.4, it goes on from 0.4 and not from 0 or 1.
    float start = show ? 0.0f : 1.0f;
    if (mBubbleFade && mBubbleFade->InProgress()) {
        start = mBubbleFade->GetAlpha();
    }
    boost::shared_ptr<VAlphaEffect> fade = VAlphaEffect::Create(show, 1.0f, kFadeMs, start, 0);
    if (show) {
        mBubble->SetVisible(true);
        VShopBubble* bubble = Bubble();
        if (bubble) {
            bubble->Clear();
            if (mOrder) {
                mOrder->SetFlip(true, false);
                bubble->AddOrder(mOrder, str("chocolate"), true);
            }
        }
        if (boost::shared_ptr<VShopFloor> floor = VShopFloor::Get()) {
            floor->CheckTutorial(str(kTutorial));
        }
    }
    mBubble->CancelEffects();
    mBubble->AddEffect(fade);
    mBubbleFade = fade;
    // Update reads this when the fade ends, to tell whether the bubble must be hidden.
    mFadingIn = show;
}

void VDelivery::Update(bool paused) {
    // Keeps the machine alive to the end of the update, even if a call made here drops the last
    // other reference.
    const boost::shared_ptr<VSprite> keep = GetRef();
    if (mUnlocked) {
        const int elapsed = static_cast<int>(GetElapsed());

        // The chocolate has gone into the box.
        if (mStep == 1 && mChocolate && mChocolate->IsVisible()) {
            boost::shared_ptr<VObject> back = Part("anim_boxing_back");
            // Frame 58 is the first to hide the chocolate. The test is "greater than", so it still
            // works when an update skips frames.
            if (back && back->GetCurrentFrame() > kLidFrame) {
                mChocolate->SetVisible(false);
            }
        }

        // A countdown of 0 or less is due at once (a zero interval orders
        // at every chance).
        if (!paused && mState == kIdle) {
            if (mNextOrderTime > 0) {
                mNextOrderTime -= elapsed;
            }
            if (mNextOrderTime <= 0) {
                // An overshoot is not carried over: 10 ms left and 16 ms elapsed end at 0, not -6.
                mNextOrderTime = 0;
                boost::shared_ptr<VShopFloor> floor = VShopFloor::Get();
                if (floor && floor->LevelIsComplete()) {
                    // A completed level gets no new order, only another countdown.
                    Reset();
                } else {
                    GenerateOrder();
                    // Without a chocolate or a bubble there is nothing to show, so Reset drops the
                    // attempt and tries again after a new countdown.
                    if (mOrder && mBubble) {
                        AttachThought(true);
                        SetMood(1);
                        mState = kOrderShown;
                    } else {
                        Reset();
                    }
                }
            }
        }

        if (mBubbleFade && !mBubbleFade->InProgress()) {
            if (!mFadingIn && mBubble) {
                mBubble->SetVisible(false);
                if (VShopBubble* bubble = Bubble()) {
                    bubble->Clear();
                }
            }
            mBubbleFade.reset();
        }

        // An order shown earlier in this same update already pays for its elapsed time: after 50
        // ms its patience is 99.95.
        if (mState == kOrderShown) {
            if (mPatience > 0.0f) {
                mPatience = std::max(0.0f, mPatience - 0.001f * static_cast<float>(elapsed));
            }
            if (mPatience <= 0.0f) {
                // The fade has to start before Reset, which hides the bubble at once when no fade
                // is in progress.
                AttachThought(false);
                Reset();
            } else {
                const int mood = MoodFor(mPatience);
                if (mood != mMood) {
                    SetMood(mood);
                }
            }
        }

        if (boost::shared_ptr<VShopFloor> floor = VShopFloor::Get()) {
            // The zeppelin is checked as well as the state, because it may still be in flight
            // after the machine has gone back to idle.
            const bool flying = mZeppelin && mZeppelin->GetState() != BZeppelin::kIdle;
            floor->WaitOnZeppelin(flying || mState != kIdle);
        }
    }
    VMachine::Update(paused);
}

void VDelivery::OnArrival(boost::shared_ptr<VShopPlayer> player) {
    // Only a shown order can be served. Once boxing starts the state has changed, so a second
    // arrival gives nothing.
    if (!player || mSuspended || mChocolate || mState != kOrderShown || !mOrder) {
        return;
    }
    boost::shared_ptr<VChocolate> served;
    const int hands[] = {kHandSecond, kHandFirst};
    for (int hand : hands) {
        boost::shared_ptr<VChocolate> carried = player->GetObject<VChocolate>(hand, nullptr);
        // The chocolate is compared while still in the hand and detached only on a match, so a
        // wrong one stays with the player.
        if (carried && mOrder->Compare(carried)) {
            served = boost::dynamic_pointer_cast<VChocolate>(player->DetachObject(hand));
            break;
        }
    }
    if (!served) {
        return;
    }
    VValueManager::GetInstance()->AddToValue(str("zeppelin_served_this_level"), 1.0f, 0.0f, false);
    if (served->GetShape() == kBar || served->GetShape() == kNovelty) {
        served->SetScale(0.8f, 0.8f);
    }
    AttachChocolate(served, 1, true);
    mState = kBoxing;
    AttachThought(false);
    Activate();
    if (boost::shared_ptr<VShopFloor> floor = VShopFloor::Get()) {
        // The payment is made when the chocolate is taken, without waiting for the boxing or the
        // zeppelin.
        floor->OrderComplete(served->GetCost(), kPaymentPoint);
    }
}

void VDelivery::Activate() {
    VMachine::Activate();
    boost::shared_ptr<VObject> front = RequiredPart(str("anim_boxing_front"));
    boost::shared_ptr<VObject> back = RequiredPart(str("anim_boxing_back"));
    if (front) {
        front->SetVisible(true);
        front->Play(str("DoFront"), false, false, 0);
    }
    if (back) {
        back->SetVisible(true);
        back->Play(str("DoAnim"), false, false, 0);
    }
    WaitFor(back);
    if (mZeppelin) {
        // The zeppelin is called while the box is still being closed; OnResume later tells it that
        // the box is ready and passes it this machine.
        mZeppelin->Pickup();
    }
    PlaySound(str(kBoxSound), false);
}

bool VDelivery::OnResume() {
    // Below step 1 no boxing is under way, so there is no box to hand over.
    if (mStep < 1) {
        return true;
    }
    SetCurrentFrame(2);
    for (const char* name : {"anim_boxing_front", "anim_boxing_back"}) {
        if (boost::shared_ptr<VObject> part = Part(name)) {
            part->SetVisible(false);
        }
    }
    DetachChocolate(true);
    if (mZeppelin) {
        mZeppelin->ReadyForPickup(GetCast<VMachine>());
        mState = kBoxed;
        VValueManager::GetInstance()->AddToValue(str("num_deliveries"), 1.0f, 0.0f, true);
    } else {
        // With no zeppelin to fetch the box and reset the machine, it resets itself.
        Reset();
    }
    return true;
}
