// The game with the special stations: chocshop's own start-up, event loop
// and teardown on the production data, except that the player owns the
// upgrades of the display case (both places), the conveyor belt, the
// disposal and the zeppelin delivery, as a player who bought them would.
// Every other question about upgrades goes to the game's upgrade manager.
#include <string>

#include "core/asset/assetmap.h"
#include "core/base/event.h"
#include "core/platform/greenkeepexec.h"
#include "core/platform/platform.h"
#include "game/app/gamemain.h"
#include "game/app/stagecraftinit.h"
#include "game/progress/vupgradeshopservices.h"

namespace {

class OwnedStations : public VUpgradeShopServices {
public:
    bool IsUpgradeActive(str name, str category) override {
        str lower = name;
        lower.downcase();
        for (const char* owned : {"kdisplay1", "kdisplay2", "kconveyor1", "kdisposal", "kdelivery1"}) {
            if (lower == str(owned)) {
                return true;
            }
        }
        return VUpgradeShopServices::IsUpgradeActive(name, category);
    }
};

void StationsMain(TPlatform* platform, const char* arguments) {
    TAssetMap textures;
    GameStartUp(&textures, arguments);
    VShopServices::Install(boost::shared_ptr<VShopServices>(new OwnedStations()));
    TEvent event;
    do {
        platform->GetEvent(&event);
    } while (GameHandleEvent(&event));
    GameTeardown();
}

}  // namespace

int main(int argc, char** argv) {
    StagecraftInit();
    GreenkeepExec(argc, argv, StationsMain, false);
    return 0;
}
