/*
 * Forwards upgrade and tutorial questions to the one installed implementation and answers false
 * when there is none. The local pointer in each question also keeps that implementation alive
 * until its answer is back.
 */
#include "game/machines/vshopservices.h"

boost::shared_ptr<VShopServices> VShopServices::mInstance;

VShopServices::~VShopServices() = default;

boost::shared_ptr<VShopServices> VShopServices::Get() { return mInstance; }

void VShopServices::Install(boost::shared_ptr<VShopServices> services) { mInstance = services; }

bool VShopServices::UpgradeActive(str name, str category) {
    // A copy: the answer may install other services meanwhile.
    const boost::shared_ptr<VShopServices> services = mInstance;
    return services && services->IsUpgradeActive(name, category);
}

bool VShopServices::TutorialRunning() {
    const boost::shared_ptr<VShopServices> services = mInstance;
    return services && services->TutorialInEffect();
}
