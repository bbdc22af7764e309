/*
 * Runs the infusion cycle on top of the machine's step counter. ProcessChocolate adds the infusion
 * layer, moves the hidden chocolate onto the working top and calls Activate, which drains a copy
 * of the bucket layer. OnResume then starts the animations as step 2, and when the base has played
 * it brings the chocolate home and resets. In between, script calls from the door and the top
 * reach Drop and Unlock through the two guard functions, which compare the step so that stray
 * calls change nothing.
 */
#include "game/machines/vinfuse.h"

#include "game/app/vvaluemanager.h"
#include "game/machines/vchocolate.h"
#include "game/machines/vchocolatelayer.h"
#include "game/machines/voptionscan.h"
#include "game/machines/vpress.h"
#include "game/machines/vshopplayer.h"
#include "game/scene/vwipeeffect.h"

const char* const VInfuse::kWorkSound = "audio/sfx/infusion_machine.ogg";

namespace {

// A second call in the same cycle, or one outside a cycle, does nothing.
void InfuseDrop(VMachine& machine) {
    VInfuse& infuser = static_cast<VInfuse&>(machine);
    if (infuser.GetStep() == 2 && !infuser.HasDropped()) {
        infuser.Drop();
    }
}

void InfuseUnlock(VMachine& machine) {
    if (machine.IsLocked() && machine.GetStep() == 2) {
        // The cast matters: VMachine::Unlock is not virtual, so a call through the base reference
        // would unlock the machine without showing the chocolate.
        static_cast<VInfuse&>(machine).Unlock();
    }
}

void Show(const boost::shared_ptr<VObject>& part, bool visible) {
    if (part) {
        part->SetVisible(visible);
    }
}

}  // namespace

boost::shared_ptr<VInfuse> VInfuse::Create() { return (new VInfuse())->GetCast<VInfuse>(); }

VInfuse::VInfuse() : mDropped(false) {}

VInfuse::~VInfuse() {}

void VInfuse::BindScript() {
    // The parts are children of the infuser, so a strong pointer kept by their scripts would form
    // a cycle and keep the infuser alive.
    boost::weak_ptr<VMachine> self = GetCast<VMachine>();
    VPress::BindScriptCall(Part("anim_top_working"), "unlock", self, &InfuseUnlock);
    VPress::BindScriptCall(Part("anim_door"), "drop", self, &InfuseDrop);
}

void VInfuse::Init() {
    ScanOptions(VOptionScan::kInfuser);
    BindScript();
}

void VInfuse::Update(bool paused) { VMachine::Update(paused); }

void VInfuse::NewScript() { VMachine::NewScript(); }

void VInfuse::Reset() {
    // The old copy must go before VMachine::Reset, which may start the next infusion and store a
    // new copy in mBucketLayer.
    if (mBucketLayer) {
        RemoveChild(mBucketLayer);
        mBucketLayer.reset();
    }
    mBucketIcon.reset();
    SetSelfVisible(true);
    VMachine::Reset();
}

boost::shared_ptr<VChocolate> VInfuse::DetachChocolate(bool playSound) {
    // During the work the chocolate rides the working top; taken from there
    // too, or it would stay behind on the top, hidden or decaying.
    if (mChocolate) {
        boost::shared_ptr<VSprite> parent = mChocolate->GetParent();
        if (parent && parent.get() != this) {
            parent->RemoveChild(mChocolate);
        }
    }
    return VMachine::DetachChocolate(playSound);
}

bool VInfuse::ProcessChocolate() {
    if (mSuspended || !mChocolate || !mChocolate->CanAddLayer(kInfusionLayer) || mOption < 0) {
        return false;
    }
    // A chocolate without a bucket layer stays here for the player to take.
    if (!mChocolate->GetLayer(kBucketLayer)) {
        return false;
    }
    // The copy is taken before AddLayer, while the bucket layer found above is still sure to be
    // there.
    mBucketLayer = VPress::CopyBucketLayer(*this, mChocolate, 2);
    mBucketIcon = mBucketLayer ? mBucketLayer->GetChildObject(str("icon")) : boost::shared_ptr<VSprite>();
    mChocolate->AddLayer(kInfusion, kInfusionLayer, mOption);
    mChocolate->SetVisible(false);
    // Without the working top the chocolate stays a child of the infuser, and OnResume then just
    // anchors it again.
    if (boost::shared_ptr<VObject> top = RequiredPart(str("anim_top_working"))) {
        RemoveChild(mChocolate);
        top->AddChild(mChocolate);
        mChocolate->AttachToAnchor(str("chocolate"));
    }
    // Activate sets mOption back to -1, so it must come after AddLayer has used the option.
    Activate();
    VValueManager::GetInstance()->AddToValue(str("chocolates_made_this_level"), 1, 0, false);
    return true;
}

void VInfuse::Activate() {
    VMachine::Activate();
    mDropped = false;
    // A child whose asset or state changed since Init has a fresh script.
    BindScript();
    // VMachine::Activate has just hidden the static_ children, but the body must stay in view
    // while the bucket drains. OnResume hides these two again at step 2.
    Show(Part("static_base"), true);
    Show(Part("static_top"), true);
    if (mBucketIcon) {
        mBucketIcon->AddEffect(VWipeEffect::Create(VWipeEffect::kWipeDown, false, kDrainMs));
    }
    // The hold lasts as long as the wipe, so step 2 begins when the bucket has drained.
    Suspend(kDrainMs);
    PlaySound(str(kWorkSound), false);
}

bool VInfuse::OnResume() {
    if (mStep <= 0) {
        return true;
    }
    if (mStep == 1) {
        mStep = 2;
        SetSelfVisible(false);
        Show(Part("static_top"), false);
        Show(Part("static_base"), false);
        boost::shared_ptr<VObject> base = RequiredPart(str("anim_base"));
        for (const boost::shared_ptr<VObject>& part : {RequiredPart(str("anim_top_working")), base}) {
            if (part) {
                part->SetVisible(true);
                part->Play(mPlayAnim, false, false, 0);
            }
        }
        if (boost::shared_ptr<VObject> door = RequiredPart(str("anim_door"))) {
            door->SetVisible(true);
            door->Play(str("DoDoor"), false, false, 0);
        }
        // The base sets the length of the cycle; the top and the door just play alongside it.
        WaitFor(base);
        return false;
    }
    // A top whose script never called unlock(): the chocolate still shows.
    if (mLocked) {
        Unlock();
    }
    // Detaching or attaching clears mProcessed. If the player swapped in another chocolate after
    // the unlock, it is therefore left where it was put.
    if (mProcessed && mChocolate) {
        boost::shared_ptr<VSprite> parent = mChocolate->GetParent();
        if (parent.get() != this) {
            if (parent) {
                parent->RemoveChild(mChocolate);
            }
            AddChild(mChocolate);
        }
        mChocolate->AttachToAnchor(str("chocolate"));
    }
    VValueManager::GetInstance()->AddToValue(str("num_infusions"), 1, 0, true);
    Reset();
    // Reset may have started a waiting option, which suspends the infuser again; the result is
    // then false.
    return !mSuspended;
}

void VInfuse::OnArrival(boost::shared_ptr<VShopPlayer> player) {
    if (VPress::BucketExchange(*this, player, kInfusionLayer, 2)) {
        return;
    }
    // With no bucket exchange this visit is a plain hand-over, so the option is dropped and cannot
    // start work at a later Reset.
    mOption = -1;
    VMachine::OnArrival(player);
}

void VInfuse::Drop() {
    mDropped = true;
    VPress::DropBucketLayer(*this, mBucketLayer);
}

void VInfuse::Unlock() {
    VMachine::Unlock();
    if (mChocolate) {
        mChocolate->SetVisible(true);
    }
}
