// VShopHud: the in-level display, the gameplay screen's child "shop_hud".
// A plain window whose children (found by name at any depth once they are
// built) show the level clock ("game_timer", the shop floor's level clock),
// the sweep dial that empties as a story level's time runs down
// ("timer_sweep"), the power dial and the layered progress gauge of the
// level total against the goal and mastery scores, or of the lost customers
// against their limit in endless mode ("dialPower", "progress_gauge"), the
// goal and mastery amounts ("goal_score", "mastery_score"), the lost
// customers ("anger_score") and the level's short name ("level_name").
// Every child is optional; a missing one is skipped where it is used.
//
// The positions handed to the dials always lie in 0..1: a level time of 0
// keeps the sweep full, a mastery score not above the goal keeps the power
// dial full from the goal on, and an angry limit of 0 shows it full.
#ifndef GK_GAME_SHOP_VSHOPHUD_H
#define GK_GAME_SHOP_VSHOPHUD_H

#include "core/ui/window.h"

class BLayeredWindow;
class KDial;
class KSweepDial;
class RTimer;
class TText;

// The factory: a new VShopHud.
TWindow* VShopHudDynamicCreate();

class VShopHud : public TWindow {
public:
    VShopHud();
    ~VShopHud() override;

    static TWindowClassId ClassId();
    // "VShopHud".
    const char* GetTypeName() override;
    bool IsKindOf(TWindowClassId id) override;

    // TWindow::PostChildrenInit, then the children are found. In endless
    // mode the gauge shows layer 2, the level name is hidden and the clock
    // moves 10 pixels up.
    void PostChildrenInit(TWindowStyle& style) override;

    // At level set-up: the clock reset (counting down from the story
    // level's time, up in endless mode), the dials full and empty, the goal
    // and mastery amounts ("$%i") or the angry limit ("0/%i"), the level
    // name ("%s  %i").
    void LevelInit();
    // Every level tick: the clock runs only while the shop is neither
    // soft-paused nor in a tutorial; the sweep, gauge, dial and anger text
    // follow the level.
    void UpdateHud();

    RTimer* GetTimer() const { return mGameTimer; }
    KDial* GetPowerDial() const { return mPowerDial; }
    KSweepDial* GetTimerSweep() const { return mTimerSweep; }
    BLayeredWindow* GetProgressGauge() const { return mProgressGauge; }
    int GetLevelDuration() const { return mLevelDuration; }

private:
    RTimer* mGameTimer = nullptr;
    KDial* mPowerDial = nullptr;
    KSweepDial* mTimerSweep = nullptr;
    BLayeredWindow* mProgressGauge = nullptr;
    TText* mMasteryScore = nullptr;
    TText* mGoalScore = nullptr;
    TText* mAngerScore = nullptr;
    TText* mLevelName = nullptr;
    int mLevelDuration = 0;
};

#endif  // GK_GAME_SHOP_VSHOPHUD_H
