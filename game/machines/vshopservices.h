// VShopServices: what the machines and chocolates ask of the shop floor and
// of progression (upgrades, tutorials) without depending on those
// subsystems. The gameplay screen or the progression code installs an
// implementation; until then every question has its neutral answer (no
// upgrade active, no tutorial running). Tests install a fixture shop.
// Main thread only.
#ifndef GK_GAME_MACHINES_VSHOPSERVICES_H
#define GK_GAME_MACHINES_VSHOPSERVICES_H

#include <boost/shared_ptr.hpp>

#include "core/base/str.h"

class VShopServices {
public:
    virtual ~VShopServices();

    // Whether the upgrade of that name and category is bought or previewed
    // (both compared lower-cased by the upgrade manager).
    virtual bool IsUpgradeActive(str name, str category) = 0;
    // Whether a tutorial is running and not complete.
    virtual bool TutorialInEffect() = 0;

    // The installed services; empty when none. Install(empty) removes them.
    static boost::shared_ptr<VShopServices> Get();
    static void Install(boost::shared_ptr<VShopServices> services);

    // The questions with their neutral answers when nothing is installed.
    static bool UpgradeActive(str name, str category);
    static bool TutorialRunning();

private:
    static boost::shared_ptr<VShopServices> mInstance;
};

#endif  // GK_GAME_MACHINES_VSHOPSERVICES_H
