/*
 * Marks a switched upgrade's sprites with one shared glow. The caller sets the upgrade and the
 * recursive flag first; Process then reads both and adds or removes the glow.
 */
#include "game/progress/vupgradeselect.h"

#include "game/progress/vupgrade.h"
#include "game/scene/vgloweffect.h"
#include "game/scene/vsprite.h"

boost::shared_ptr<VUpgradeSelect> VUpgradeSelect::Create() {
    // The spider base owns itself through GetRef: no second owner here.
    VUpgradeSelect* select = new VUpgradeSelect();
    return boost::static_pointer_cast<VUpgradeSelect>(select->GetRef());
}

VUpgradeSelect::VUpgradeSelect() : mGlow(VGlowEffect::Create(1.0f, 500, -1.0f, 0.0f)) {}

VUpgradeSelect::~VUpgradeSelect() {
    if (mGlow) {
        mGlow->Stop();
    }
}

bool VUpgradeSelect::Process(boost::shared_ptr<VSprite> sprite) {
    boost::shared_ptr<VUpgrade> upgrade = mUpgrade.lock();
    if (!upgrade || !sprite) {
        return true;
    }
    // The flag belongs to the shared glow, so it is rewritten at each visit before the glow is
    // added or removed.
    mGlow->SetRecursive(mRecursive);
    if (upgrade->IsActive()) {
        sprite->AddEffect(mGlow);
    } else {
        sprite->RemoveEffect(mGlow);
    }
    return true;
}
