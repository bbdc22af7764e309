/*
 * Fills the platform's configuration store with the game's identity before the framework starts.
 * The name tables are also linked into other code: the settings index the mode names by game mode
 * when they choose a hiscore table.
 */
#include "game/app/stagecraftinit.h"

#include "core/base/str.h"
#include "core/platform/buildconfig.h"
#include "core/platform/platform.h"

const char* const GKGAMEHANDLE = "sugarloafexpedition";

// The order is fixed by the mode numbers: 0 is story mode and 1 to 3 are the endless difficulties,
// easy to hard.
const char* const GKGAMEMODENAMES[4] = {
    "sugarloafexpedition_storymode",
    "sugarloafexpedition_endlesseasy",
    "sugarloafexpedition_endlessmedium",
    "sugarloafexpedition_endlesshard",
};

const char* const GKGAMEMEDALNAMES[7] = {
    "sugarloafexpedition_iquitos",   "sugarloafexpedition_grytviken", "sugarloafexpedition_namche",
    "sugarloafexpedition_krakatoa",  "sugarloafexpedition_kamchatka", "sugarloafexpedition_gaberoun",
    "sugarloafexpedition_endless15",
};

void StagecraftInit() {
    TPlatform::SetConfig(str(TPlatform::kPublisherName), str("Greenkeep"));
    TPlatform::SetConfig(str(TPlatform::kGameName), str("sugarloafexpedition"));
    TPlatform::SetConfig(str(TPlatform::kEncryptionKey), str(GK_ENCRYPTION_KEY));
    TPlatform::SetConfig(str(TPlatform::kGKGameHandle), str(GKGAMEHANDLE));
    for (int i = 0; i < 4; ++i) {
        // Keys count from 1 and the array from 0, so entry 0 is stored under the key ending in
        // "1".
        TPlatform::SetConfig(str::getFormatted("%s%d", TPlatform::kGKGameModeName, i + 1),
                             str(GKGAMEMODENAMES[i]));
    }
    for (int i = 0; i < 7; ++i) {
        TPlatform::SetConfig(str::getFormatted("%s%d", TPlatform::kGKGameMedalName, i + 1),
                             str(GKGAMEMEDALNAMES[i]));
    }
}
