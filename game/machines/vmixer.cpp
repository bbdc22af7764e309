/*
 * Fills a bucket with the chosen mix in a cycle of timed steps. OnArrival first lets the base
 * class deal with a finished bucket, then ProcessChocolate fetches an empty one, remembers its
 * icon and calls Activate. From there each OnResume call reads mStep, advances it and starts the
 * next animation or delay, until the default case resets the mixer. mWorkIcon links the steps: it
 * is set before Activate, which hides it, and is shown again when the spray runs.
 */
#include "game/machines/vmixer.h"

#include "game/machines/vchocolate.h"
#include "game/machines/vchocolatelayer.h"
#include "game/machines/vchocolatevendor.h"
#include "game/machines/voptionscan.h"
#include "game/machines/vshopfloor.h"
#include "game/scene/vwipeeffect.h"

const char* const VMixer::kArmSound = "audio/sfx/robot_arm.ogg";
const char* const VMixer::kSpraySound = "audio/sfx/spray.ogg";
const char* const VMixer::kArmBackSound = "audio/sfx/robot_arm_2.ogg";

namespace {

// Tube and spray show the mix; mix 0 is greyed.
void ShowMix(const boost::shared_ptr<VObject>& part, int option) {
    if (!part) {
        return;
    }
    part->SwitchState(str::getFormatted("option_%i", option), str("default"));
    // The tint is written in both cases because the part keeps it between cycles: after a grey mix
    // 0, mix 3 needs the white tint back as well as its state "option_3".
    part->mDrawSpec.mTint = option == 0 ? TColor(0.5f, 0.5f, 0.5f, 1.0f) : TColor(1.0f, 1.0f, 1.0f, 1.0f);
}

}  // namespace

boost::shared_ptr<VMixer> VMixer::Create() { return (new VMixer())->GetCast<VMixer>(); }

VMixer::VMixer() { mFrameDelay = 20.0f; }

VMixer::~VMixer() {}

void VMixer::Init() { ScanOptions(VOptionScan::kMixer); }

void VMixer::Reset() {
    // The icon belongs to the bucket, not to the mixer; holding on to it would keep the picture of
    // a bucket that has already left alive.
    mWorkIcon.reset();
    VMachine::Reset();
}

void VMixer::OnArrival(boost::shared_ptr<VShopPlayer> player) {
    if (mChocolate && mProcessed) {
        VMachine::OnArrival(player);
    }
    if (player && !mLocked && !mSuspended) {
        ProcessChocolate();
    }
}

bool VMixer::ProcessChocolate() {
    // Mix 0 is a valid choice; only a negative option means that none is chosen.
    if (mOption < 0 || mChocolate) {
        return false;
    }
    boost::shared_ptr<VChocolateVendor> vendor = VShopFloor::Vendor();
    if (!vendor) {
        return false;
    }
    boost::shared_ptr<VChocolate> bucket = vendor->GetEmptyChocolate(mOption, true);
    if (!AttachChocolate(bucket, 2, true)) {
        return false;
    }
    bucket->AttachToAnchor(str("chocolate"));
    // Cleared first, so that a bucket without a bucket layer cannot leave the previous bucket's
    // icon here for Activate to hide.
    mWorkIcon.reset();
    if (boost::shared_ptr<VChocolateLayer> layer = bucket->GetLayer(kBucketLayer)) {
        mWorkIcon = layer->GetChildObject(str("icon"));
    }
    Activate();
    return true;
}

void VMixer::Activate() {
    ShowMix(Part("anim_tube"), mOption);
    ShowMix(Part("anim_spray"), mOption);
    VMachine::Activate();
    boost::shared_ptr<VObject> arm = Part("anim_arm");
    if (arm) {
        arm->SetVisible(true);
        arm->Play(mPlayAnim, false, false, 0);
        PlaySound(str(kArmSound), false);
    }
    WaitFor(arm);
    if (mWorkIcon) {
        mWorkIcon->SetVisible(false);
    }
}

bool VMixer::OnResume() {
    boost::shared_ptr<VObject> arm = Part("anim_arm");
    boost::shared_ptr<VObject> tube = Part("anim_tube");
    boost::shared_ptr<VObject> spray = Part("anim_spray");
    switch (mStep) {
        case 1:
            mStep = 2;
            PlaySound(str(kSpraySound), false);
            if (tube) {
                tube->SetVisible(true);
                tube->Play(str("DoAnim"), false, false, 0);
            }
            WaitFor(tube);
            break;
        case 2:
            mStep = 3;
            if (spray) {
                spray->SetVisible(true);
                spray->Play(str("DoAnim"), true, false, 0);
            }
            if (mWorkIcon) {
                mWorkIcon->SetVisible(true);
                mWorkIcon->AddEffect(VWipeEffect::Create(VWipeEffect::kWipeUp, true, kFillMs));
            }
            // The spray loops and has no end to wait for, so the step is timed by the same 800 ms
            // as the wipe.
            Suspend(kFillMs);
            break;
        case 3:
            mStep = 4;
            // The bucket may leave from here on: the remaining animation steps touch only the
            // tube, spray and arm.
            Unlock();
            if (spray) {
                spray->Stop(true);
                spray->SetVisible(false);
            }
            if (tube) {
                tube->Play(str("Reverse"), false, false, 0);
            }
            WaitFor(tube);
            break;
        case 4:
            mStep = 5;
            PlaySound(str(kArmBackSound), false);
            if (tube) {
                tube->SetVisible(false);
            }
            if (arm) {
                arm->Play(mReverseAnim, false, false, 0);
            }
            WaitFor(arm);
            break;
        default:
            Reset();
            break;
    }
    return false;
}
