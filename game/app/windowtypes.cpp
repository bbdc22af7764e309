/*
 * Connects the names used in window scripts to the window classes of the program. The table pairs
 * each name with a function that yields the class's identifier, and RegisterWindowTypes walks it
 * once to hand the usable pairs to the window manager. The include of the header matters here: its
 * extern declarations make the two constants visible to other files, where const objects would
 * otherwise stay private to this one.
 */
#include "game/app/windowtypes.h"

#include "core/ui/slider.h"
#include "core/ui/windowmanager.h"
#include "game/menus/blayeredwindow.h"
#include "game/scene/vspritewindow.h"
#include "game/shop/shopwindow.h"
#include "game/shop/vshophud.h"
#include "kit/adapt/radapt.h"
#include "kit/control/rbuttonedslider.h"
#include "kit/control/rdisablebutton.h"
#include "kit/control/rparentbutton.h"
#include "kit/control/rscrollable.h"
#include "kit/control/rtexteditdisable.h"
#include "kit/frame/ksplit9image.h"
#include "kit/frame/rsplit9expander.h"
#include "kit/frame/rsplit9text.h"
#include "kit/gauge/kbar.h"
#include "kit/gauge/kdial.h"
#include "kit/gauge/ksweepdial.h"
#include "kit/gauge/rcursor.h"
#include "kit/text/ractivetextlayer.h"
#include "kit/text/rjustified.h"
#include "kit/text/rscorer.h"
#include "kit/text/rshrinktext.h"
#include "kit/text/rtimer.h"
#include "kit/window/ralert.h"
#include "kit/window/rbouncewindow.h"
#include "kit/window/rgame.h"
#include "kit/window/rspritelayer.h"
#include "kit/window/rwindow.h"
#include "kit/window/vtintwindow.h"

// Holds the ClassId functions and not their results, so none of them is called until registration.
// A row with a null function keeps its name and its place in the order but registers nothing.
const TWindowTypeEntry kWindowTypes[] = {
    {"TMainMenu", nullptr},
    {"TOptions", nullptr},
    {"TSlider", &TSlider::ClassId},
    {"TChoosePlayer", nullptr},
    {"TCredits", nullptr},
    {"RGame", &RGame::ClassId},
    {"RScorer", &RScorer::ClassId},
    {"RTimer", &RTimer::ClassId},
    {"RDisableButton", &RDisableButton::ClassId},
    {"RSpriteLayer", &RSpriteLayer::ClassId},
    {"RAdapt", &RAdapt::ClassId},
    {"RWindow", &RWindow::ClassId},
    {"RParentButton", &RParentButton::ClassId},
    {"RScrollable", &RScrollable::ClassId},
    {"RBounceWindow", &RBounceWindow::ClassId},
    {"RButtonedSlider", &RButtonedSlider::ClassId},
    {"RJustified", &RJustified::ClassId},
    {"RAlert", &RAlert::ClassId},
    {"RTextEditDisable", &RTextEditDisable::ClassId},
    {"RActiveTextLayer", &RActiveTextLayer::ClassId},
    {"RShrinkText", &RShrinkText::ClassId},
    {"KSplit9Image", &KSplit9Image::ClassId},
    {"RSplit9Text", &RSplit9Text::ClassId},
    {"RSplit9Expander", &RSplit9Expander::ClassId},
    {"KBar", &KBar::ClassId},
    {"KSweepDial", &KSweepDial::ClassId},
    {"RCursor", &RCursor::ClassId},
    {"KDial", &KDial::ClassId},
    {"ShopWindow", &ShopWindow::ClassId},
    {"VPrelevelWindow", nullptr},
    {"VUpgradeList", nullptr},
    {"VUpgradeTab", nullptr},
    {"VSpriteWindow", &VSpriteWindow::ClassId},
    {"VPlotWindow", nullptr},
    {"VWorldMap", nullptr},
    {"VRegister", nullptr},
    {"VShopHud", &VShopHud::ClassId},
    {"VRewardsWindow", nullptr},
    {"VRewardNotify", nullptr},
    {"VChooseAchievements", nullptr},
    {"VTintWindow", &VTintWindow::ClassId},
    {"VObjectWindow", nullptr},
    {"VHelpWindow", nullptr},
    {"BLayeredWindow", &BLayeredWindow::ClassId},
    {"VQuestWindow", nullptr},
    {"VUpsellWindow", nullptr},
    {"HiscoreWindow", nullptr},
};
// Computed here because the header declares the array without a size, so sizeof cannot be applied
// to it elsewhere. It counts the null rows too.
const std::size_t kWindowTypeCount = sizeof(kWindowTypes) / sizeof(kWindowTypes[0]);

void RegisterWindowTypes(TWindowManager* manager) {
    // Without a manager nothing is registered and no ClassId function is called.
    if (!manager) {
        return;
    }
    for (const TWindowTypeEntry& entry : kWindowTypes) {
        // Must precede the call below, which would otherwise go through a null function pointer.
        if (entry.classId) {
            manager->AddWindowType(str(entry.luaName), entry.classId());
        }
    }
}
