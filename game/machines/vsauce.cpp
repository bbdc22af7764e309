/*
 * Runs a dispenser that hands out one bottle, waits out a cooldown and then stages its own refill.
 * OnArrival gives the bottle away and starts mRefillTime, Update counts it down, CountdownDone
 * raises mRefillPending, and Refill makes a hidden bottle and calls Activate. OnResume then steps
 * through the animations, shows the bottle and ends in Reset. mRefillTime also tells Reset which
 * gauge to show, and mRefillPending remembers a refill that could not start yet.
 */
#include "game/machines/vsauce.h"

#include "game/app/vvaluemanager.h"
#include "game/machines/vcarriable.h"
#include "game/machines/vshopfloor.h"
#include "game/machines/vshopplayer.h"
#include "game/machines/vshopservices.h"
#include "game/scene/vhoverglow.h"

const char* const VSauce::kClinkSound = "audio/sfx/sauce_clink.ogg";
const char* const VSauce::kExtendSound = "audio/sfx/sauce_arm_extend.ogg";
const char* const VSauce::kSpraySound = "audio/sfx/sauce_spray.ogg";
const char* const VSauce::kRetractSound = "audio/sfx/sauce_arm_retract.ogg";

const VSauce::Kind VSauce::kSauce = {"sauce_cooldown", 1, 2, "DoSauceFill", nullptr};
// The kinds differ in steam: OnResume tests the last field for null and skips the steam part for
// kSauce.
const VSauce::Kind VSauce::kDrink = {"drink_cooldown", 28, 29, "DoDrinkFill", "DoDrinkSteam"};

namespace {

const float kDefaultCooldown = 5000.0f;

void Show(const boost::shared_ptr<VObject>& part, bool visible) {
    if (part) {
        part->SetVisible(visible);
    }
}

void ShowFrame(const boost::shared_ptr<VObject>& part, int frame) {
    if (part) {
        part->SetCurrentFrame(frame);
        part->SetVisible(true);
    }
}

}  // namespace

boost::shared_ptr<VSauce> VSauce::Create() {
    boost::shared_ptr<VSauce> sauce = (new VSauce())->GetCast<VSauce>();
    sauce->AddEffect(VHoverGlow::Create(0.15f, true, true, true));
    return sauce;
}

VSauce::VSauce() : VSauce(kSauce) {}

// Keeps the address of the kind, not a copy, so the kind must outlive the dispenser; kSauce and
// kDrink are static and do.
VSauce::VSauce(const Kind& kind)
    : mKind(&kind),
      mRefillTime(0),
      mCooldown(VValueManager::GetInstance()->GetReal(str(kind.cooldownName), kDefaultCooldown)),
      mClinked(false),
      mRefillPending(false) {}

VSauce::~VSauce() {}

bool VSauce::IsUnlockedByUpgrades() {
    const str station("station");
    if (GetName() == str("machine_sauce_2")) {
        return VShopServices::UpgradeActive(str("kSauce3"), station) &&
               !VShopServices::UpgradeActive(str("kDrink1"), station);
    }
    return VShopServices::UpgradeActive(str("kSauce1"), station);
}

void VSauce::Init() {
    mUnlocked = IsUnlockedByUpgrades();
    if (mUnlocked || VShopFloor::EndlessMode()) {
        // A repeated Init must not cancel a running countdown or hand out an extra bottle, so both
        // steps depend on mInitDone.
        if (!mInitDone) {
            mRefillTime = 0;
            if (AttachItem()) {
                mItem->SetVisible(true);
            }
        }
        VMachine::Init();
    }
    SetVisible(mUnlocked);
}

bool VSauce::AttachItem() {
    if (mItem) {
        return false;
    }
    boost::shared_ptr<VObject> bottle = Part("bottle");
    if (!bottle) {
        return false;
    }
    boost::shared_ptr<VCarriable> item = VCarriable::Create(1);
    bottle->CopyTo(boost::static_pointer_cast<VObject>(item));
    item->Init();
    AddChild(item);
    mItem = item;
    return true;
}

void VSauce::OnArrival(boost::shared_ptr<VShopPlayer> player) {
    // A set mItem does not mean the bottle is ready: Refill creates it hidden at the start of the
    // cycle, so mLocked is tested as well.
    if (!player || mLocked || !mItem || player->NumHandsFree() < mItem->GetHands()) {
        return;
    }
    boost::shared_ptr<VCarriable> item = mItem;
    RemoveChild(item);
    mItem.reset();
    player->AttachObject(item);
    const str name(mKind->cooldownName);
    boost::shared_ptr<VValueManager> values = VValueManager::GetInstance();
    mRefillTime = values->GetInt(name, static_cast<int>(kDefaultCooldown));
    mCooldown = values->GetReal(name, kDefaultCooldown);
    Show(Part("static_fill"), false);
    Show(Part("anim_fill"), true);
    // A cooldown under 1 ms would never count down: the bottle is due now.
    if (mRefillTime <= 0 || mCooldown <= 0) {
        CountdownDone();
    }
}

// Zeroes the time first because Update and Reset read zero as no countdown running. The flag goes
// up before Refill, so if Refill turns back on a busy dispenser it stays set and Update tries
// again.
void VSauce::CountdownDone() {
    mRefillTime = 0;
    ShowFrame(Part("static_fill"), kRefillFrame);
    Show(Part("anim_fill"), false);
    mRefillPending = true;
    Refill();
}

void VSauce::Update(bool paused) {
    if (mRefillTime > 0) {
        mRefillTime -= static_cast<int>(GetElapsed());
        if (mRefillTime <= 0) {
            CountdownDone();
        } else {
            const float cooldown =
                VValueManager::GetInstance()->GetReal(str(mKind->cooldownName), kDefaultCooldown);
            // The time left keeps its share of the wait: with 4000 ms left of 5000 and a new
            // cooldown of 2500, the factor is 0.5 and 2000 ms remain.
            if (cooldown != mCooldown) {
                // mCooldown > 0 here: a countdown never starts with less.
                mRefillTime = static_cast<int>(mRefillTime * (cooldown / mCooldown));
                mCooldown = cooldown;
            }
            // Tested again because rescaling can truncate to zero, as 1 ms halved does, and the
            // gauge below divides by cooldown.
            if (mRefillTime <= 0 || cooldown <= 0) {
                CountdownDone();
            } else if (boost::shared_ptr<VObject> fill = Part("anim_fill")) {
                // The frame follows the share already waited: with 12 frames and 1250 of 5000 ms
                // left, 12 * 0.75 gives frame 9.
                fill->SetCurrentFrame(
                    static_cast<int>(fill->GetNumFrames() * (1.0f - mRefillTime / cooldown)));
            }
        }
    } else if (mRefillPending) {
        // Due while the previous cycle still held the dispenser.
        Refill();
    }
    if (!mClinked && mStep == 1) {
        boost::shared_ptr<VObject> arm = Part("anim_dispenser");
        // Greater than, not equal, so the clink still sounds when an update skips past that frame.
        if (arm && arm->GetCurrentFrame() > kClinkAfterFrame) {
            mClinked = true;
            PlaySound(str(kClinkSound), false);
        }
    }
    VMachine::Update(paused);
}

// A suspended or locked dispenser returns with mRefillPending still set. Past that check the
// request is used up, even when AttachItem makes nothing because a bottle is held or the part is
// absent.
void VSauce::Refill() {
    if (mSuspended || mLocked) {
        return;
    }
    mRefillPending = false;
    if (!AttachItem()) {
        return;
    }
    mItem->SetVisible(false);
    Activate();
}

void VSauce::Activate() {
    VMachine::Activate();
    ShowFrame(Part("static_fill"), kRefillFrame);
    boost::shared_ptr<VObject> top = RequiredPart(str("anim_top"));
    for (const boost::shared_ptr<VObject>& part : {RequiredPart(str("anim_dispenser")), top}) {
        if (part) {
            part->SetVisible(true);
            part->Play(mPlayAnim, false, false, 0);
        }
    }
    WaitFor(top);
    PlaySound(str(kExtendSound), false);
}

// Returns false while another animation is being waited for and true when the cycle is over or was
// not running. Step 1 moves on to the spraying, step 2 to the retraction, and the call after that
// resets the dispenser.
bool VSauce::OnResume() {
    if (mStep <= 0) {
        return true;
    }
    boost::shared_ptr<VObject> fill = Part("anim_fill");
    boost::shared_ptr<VObject> spray = Part("anim_spray");
    boost::shared_ptr<VObject> top = Part("anim_top");
    if (mStep == 1) {
        mStep = 2;
        Show(Part("anim_dispenser"), false);
        Show(Part("static_dispenser"), true);
        Show(Part("static_fill"), false);
        if (fill) {
            fill->SetVisible(true);
            fill->Play(mReverseAnim, false, false, 0);
        }
        Show(top, false);
        ShowFrame(Part("static_top"), mKind->fillTopFrame);
        if (spray) {
            spray->SetVisible(true);
            spray->Play(str(mKind->sprayAnim), false, false, 0);
        }
        if (mKind->steamAnim) {
            // Shown too: as an "anim_" part it is hidden by every Reset, so
            // left as it was the steam would never be seen.
            if (boost::shared_ptr<VObject> steam = Part("anim_fill_steam")) {
                steam->SetVisible(true);
                steam->Play(str(mKind->steamAnim), true, false, 0);
            }
        }
        PlaySound(str(kSpraySound), false);
        // The gauge sets the length of this step; spray and steam are simply hidden when step 2
        // begins.
        WaitFor(fill);
        return false;
    }
    if (mStep == 2) {
        mStep = 3;
        ShowFrame(Part("static_fill"), kFullFrame);
        Show(fill, false);
        Show(spray, false);
        if (mKind->steamAnim) {
            Show(Part("anim_fill_steam"), false);
        }
        Show(Part("static_top"), false);
        if (top) {
            top->SetVisible(true);
            top->Play(mReverseAnim, false, false, 0);
        }
        if (mItem) {
            mItem->SetVisible(true);
        }
        // Unlocks as the retraction starts, not when it ends, after the bottle has been made
        // visible.
        Unlock();
        PlaySound(str(kRetractSound), false);
        WaitFor(top);
        return false;
    }
    mProcessed = true;
    Reset();
    return true;
}

// The base Reset goes first because it hides the "anim_" parts, and a running countdown needs
// "anim_fill" shown again. mRefillTime and mRefillPending are left alone, so a reset loses neither
// a countdown nor a refill that is due.
void VSauce::Reset() {
    VMachine::Reset();
    mClinked = false;
    if (boost::shared_ptr<VObject> still = Part("static_fill")) {
        still->SetCurrentFrame(kFullFrame);
        still->SetVisible(mRefillTime == 0);
    }
    if (boost::shared_ptr<VObject> fill = Part("anim_fill")) {
        fill->SetVisible(mRefillTime != 0);
        if (mRefillTime == 0) {
            fill->SetCurrentFrame(0);
        }
    }
    if (boost::shared_ptr<VObject> top = Part("static_top")) {
        top->SetCurrentFrame(mKind->restTopFrame);
    }
}
