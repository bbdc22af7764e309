/*
 * Works an ingredient into a bucket in three timed steps: open, pump and close. OnArrival lets
 * ArrivalExchange move chocolates between player and machine, and ProcessChocolate adds the
 * ingredient and calls Activate for step 1. Each OnResume call then advances mStep and sets the
 * next hold, until the last one resets the machine. The overlay found in ProcessChocolate is kept
 * in mWorkIcon, hidden while the machine opens and faded in while it pumps.
 */
#include "game/machines/vingredient.h"

#include "game/machines/vchocolate.h"
#include "game/machines/vchocolatelayer.h"
#include "game/machines/voptionscan.h"
#include "game/machines/vshopplayer.h"
#include "game/scene/valphaeffect.h"

const char* const VIngredient::kOpenSound = "audio/sfx/machine_noise.ogg";
const char* const VIngredient::kPumpSound = "audio/sfx/glug_machine.ogg";

boost::shared_ptr<VIngredient> VIngredient::Create() { return (new VIngredient())->GetCast<VIngredient>(); }

VIngredient::VIngredient() {}

VIngredient::~VIngredient() {}

void VIngredient::Init() { ScanOptions(VOptionScan::kIngredient); }

void VIngredient::Reset() {
    // Released first, because VMachine::Reset may begin a waiting cycle that stores its own icon
    // here.
    mWorkIcon.reset();
    VMachine::Reset();
}

bool VIngredient::ArrivalExchange(VMachine& machine, boost::shared_ptr<VShopPlayer> player,
                                  eChocolateLayer layer) {
    if (!player || machine.IsLocked()) {
        return true;
    }
    // A chocolate already on the machine is tried first. If it takes the chosen option, work
    // starts on the spot and the player's hands are left alone.
    if (machine.ProcessChocolate()) {
        return false;
    }
    if (machine.GetOption() < 0) {
        if (machine.GetChocolate()) {
            if (player->NumHandsFree() >= 1) {
                player->AttachObject(machine.DetachChocolate(true));
            }
        } else {
            const int hand = machine.GetWhichHand(player, layer);
            if (hand != -1) {
                boost::shared_ptr<VChocolate> chocolate =
                    boost::dynamic_pointer_cast<VChocolate>(player->DetachObject(hand));
                if (chocolate) {
                    machine.AttachChocolate(chocolate, 1, true);
                }
            }
        }
        return true;
    }
    const int hand = machine.GetWhichHand(player, layer);
    if (hand == -1) {
        return true;
    }
    // AttachChocolate refuses while another chocolate stands on the machine, so the former one
    // comes off first. It reaches the player after the hand has been emptied.
    boost::shared_ptr<VChocolate> former = machine.DetachChocolate(true);
    boost::shared_ptr<VChocolate> chocolate =
        boost::dynamic_pointer_cast<VChocolate>(player->DetachObject(hand));
    if (chocolate) {
        machine.AttachChocolate(chocolate, 0, true);
    }
    if (former) {
        player->AttachObject(former);
    }
    // This call fails while the machine is still closing, as it is unlocked but suspended then.
    // Returning false keeps the option, and the Reset that ends the closing processes the new
    // chocolate. When the work does start here, Activate has already cleared the option.
    machine.ProcessChocolate();
    return false;
}

void VIngredient::OnArrival(boost::shared_ptr<VShopPlayer> player) {
    if (ArrivalExchange(*this, player, kIngredientLayer)) {
        mOption = -1;
    }
}

bool VIngredient::ProcessChocolate() {
    if (mSuspended || !mChocolate || !mChocolate->CanAddLayer(kIngredientLayer) || mOption < 0) {
        return false;
    }
    mChocolate->AddIngredient(mOption);
    // The overlay is looked up after AddIngredient, so it is the one that call left on the bucket.
    // A missing layer or icon leaves mWorkIcon empty, and the cycle runs without the fade.
    mWorkIcon.reset();
    if (boost::shared_ptr<VChocolateLayer> bucket = mChocolate->GetLayer(kBucketLayer)) {
        if (boost::shared_ptr<VObject> icon = bucket->GetChildObject(str("icon"))) {
            mWorkIcon = icon->GetChildObject(str("overlay"));
        }
    }
    Activate();
    return true;
}

void VIngredient::Activate() {
    VMachine::Activate();
    boost::shared_ptr<VObject> intro = RequiredPart(str("anim_intro"));
    for (const char* name : {"anim_intro", "anim_top1", "anim_top2"}) {
        if (boost::shared_ptr<VObject> part = RequiredPart(str(name))) {
            part->SetVisible(true);
            part->Play(mPlayAnim, false, false, 0);
        }
    }
    if (mWorkIcon) {
        mWorkIcon->SetVisible(false);
    }
    // The intro alone times the opening; the two tops are not waited for.
    WaitFor(intro);
    PlaySound(str(kOpenSound), false);
}

bool VIngredient::OnResume() {
    // Part, not RequiredPart: Activate has already reported a missing intro.
    boost::shared_ptr<VObject> intro = Part("anim_intro");
    boost::shared_ptr<VObject> pump = Part("anim_pump");
    if (mStep <= 0) {
        return true;
    }
    if (mStep == 1) {
        mStep = 2;
        if (mWorkIcon) {
            mWorkIcon->SetVisible(true);
            mWorkIcon->AddEffect(VAlphaEffect::Create(true, 1.0f, kPumpMs, -1.0f, 0));
        }
        if (intro) {
            intro->SetVisible(false);
        }
        if (pump) {
            pump->SetVisible(true);
            pump->Play(mPlayAnim, true, false, 0);
        }
        PlaySound(str(kPumpSound), false);
        // The same time as the fade above, so the overlay is fully in when the pump stops.
        Suspend(kPumpMs);
        return false;
    }
    if (mStep == 2) {
        mStep = 3;
        if (intro) {
            intro->SetVisible(true);
        }
        if (pump) {
            pump->SetVisible(false);
        }
        for (const char* name : {"anim_intro", "anim_top1", "anim_top2"}) {
            if (boost::shared_ptr<VObject> part = Part(name)) {
                part->Play(mReverseAnim, false, false, 0);
            }
        }
        // Unlocking before the closing animation lets the player take the bucket or bring the next
        // one while the machine is still held by WaitFor.
        Unlock();
        WaitFor(intro);
        return false;
    }
    // Step 3 is over. If an option was waiting, Reset starts a new cycle at step 1 and the machine
    // is suspended again on return.
    Reset();
    return !mSuspended;
}
