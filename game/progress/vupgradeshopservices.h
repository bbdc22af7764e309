// VUpgradeShopServices: the shop services the game installs at start-up,
// answering the machines' and chocolates' questions from progression: an
// upgrade is active when the upgrade manager says so (bought or previewed).
// No tutorial runs until the game has tutorials, so TutorialInEffect is
// false.
#ifndef GK_GAME_PROGRESS_VUPGRADESHOPSERVICES_H
#define GK_GAME_PROGRESS_VUPGRADESHOPSERVICES_H

#include "game/machines/vshopservices.h"

class VUpgradeShopServices : public VShopServices {
public:
    bool IsUpgradeActive(str name, str category) override;
    bool TutorialInEffect() override;

    // Installs one as the shop services (start-up); Remove takes them out
    // again (teardown).
    static void Install();
    static void Remove();
};

#endif  // GK_GAME_PROGRESS_VUPGRADESHOPSERVICES_H
