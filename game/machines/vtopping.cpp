/*
 * Runs the topping cycle of one machine as a chain of holds. ProcessChocolate adds the layer and
 * calls Activate, which starts the animations and waits for the particles. OnResume then fades the
 * particles out under a second hold and, when that ends, marks the work processed and resets the
 * machine.
 */
#include "game/machines/vtopping.h"

#include "game/machines/vchocolate.h"
#include "game/machines/vchocolatelayer.h"
#include "game/machines/vingredient.h"
#include "game/machines/voptionscan.h"
#include "game/scene/valphaeffect.h"

const char* const VTopping::kMachineSound = "audio/sfx/topping_machine.ogg";
const char* const VTopping::kToppingSound = "audio/sfx/topping.ogg";

boost::shared_ptr<VTopping> VTopping::Create() { return (new VTopping())->GetCast<VTopping>(); }

VTopping::VTopping() {}

VTopping::~VTopping() {}

void VTopping::Init() { ScanOptions(VOptionScan::kTopping); }

void VTopping::Reset() {
    if (boost::shared_ptr<VObject> particles = Part("anim_particles")) {
        particles->CancelEffects();
    }
    mWorkIcon.reset();
    VMachine::Reset();
}

void VTopping::OnArrival(boost::shared_ptr<VShopPlayer> player) {
    // When the exchange answers true the option is cleared, and ProcessChocolate refuses until a
    // new one is chosen.
    if (VIngredient::ArrivalExchange(*this, player, kToppingLayer)) {
        mOption = -1;
    }
}

bool VTopping::ProcessChocolate() {
    if (!mChocolate || !mChocolate->CanAddLayer(kToppingLayer) || mOption < 0) {
        return false;
    }
    // The layer must exist before Activate, which fades in the icon returned here.
    mWorkIcon = mChocolate->AddLayer(mChocolate->GetShape(), kToppingLayer, mOption);
    Activate();
    return true;
}

void VTopping::Activate() {
    VMachine::Activate();
    if (boost::shared_ptr<VObject> funnel = RequiredPart(str("anim_funnel"))) {
        funnel->SetVisible(true);
        funnel->Play(mPlayAnim, false, false, 0);
    }
    boost::shared_ptr<VObject> particles = RequiredPart(str("anim_particles"));
    if (particles) {
        particles->SetVisible(true);
        particles->Play(str("DoParticles"), false, false, 0);
        // The last cycle faded the particles out, so without this they would play unseen.
        particles->SetAlpha(1.0f);
    }
    WaitFor(particles);
    PlaySound(str(kMachineSound), false);
    PlaySound(str(kToppingSound), false);
    if (mWorkIcon) {
        mWorkIcon->AddEffect(VAlphaEffect::Create(true, 1.0f, kFadeInMs, -1.0f, 0));
    }
}

bool VTopping::OnResume() {
    if (mStep <= 0) {
        return true;
    }
    if (mStep == 1) {
        mStep = 2;
        if (boost::shared_ptr<VObject> particles = Part("anim_particles")) {
            particles->AddEffect(VAlphaEffect::Create(false, 1.0f, kFadeOutMs, -1.0f, 0));
        }
        Suspend(kFadeOutMs);
        // False keeps the object on the 300 ms hold just begun; true would drop it at once.
        return false;
    }
    mProcessed = true;
    Reset();
    return true;
}
