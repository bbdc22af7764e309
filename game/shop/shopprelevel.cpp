/*
 * Requests the pre-level window through Lua and, when its script calls back, ends the upgrade
 * previews and reports the step as complete to whichever screen is running then.
 */
#include "game/shop/shopprelevel.h"

#include <boost/shared_ptr.hpp>

#include "core/script/lpcd.h"
#include "core/ui/windowmanager.h"
#include "core/ui/windowscript.h"
#include "game/levels/sflevel.h"
#include "game/progress/vupgrademanager.h"
#include "game/progress/vupgradespider.h"
#include "game/shop/shopwindow.h"
#include "kit/util/rutil.h"

const char* const ShopPrelevel::kStatement = "DoModal ( 'scripts/prelevel.lua' );";

void ShopPrelevel::Open() {
    TWindowManager* manager = TWindowManager::GetInstance();
    TWindowScript* script = manager ? manager->GetScript() : nullptr;
    if (!script) {
        return;
    }
    lua_State* L = script->GetState();
    // Both functions are published before the statement is handed over, so the window's script
    // finds them when it runs.
    LPCD::Publish(L, "Close", &ShopPrelevel::Close);
    LPCD::Publish(L, "GetLevelTitle", &ShopPrelevel::GetLevelTitle);
    RUtil::DoLuaString(str(kStatement));
}

void ShopPrelevel::Close() {
    if (VUpgradeManager* upgrades = VUpgradeManager::Peek()) {
        // The previews end before the screen is told to go on, so the level does not continue with
        // them in force.
        upgrades->DisableTempUpgrades(str(), str(), boost::shared_ptr<VUpgradeSpider>());
    }
    if (ShopWindow* shop = ShopWindow::GetInstance()) {
        shop->UpgradeComplete();
    }
}

str ShopPrelevel::GetLevelTitle() {
    ShopWindow* shop = ShopWindow::GetInstance();
    boost::shared_ptr<SFLevel> level = shop ? shop->GetLevelObject() : boost::shared_ptr<SFLevel>();
    return level ? level->mName : str();
}
