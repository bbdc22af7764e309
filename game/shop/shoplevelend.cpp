/*
 * Judges the level on the running screen once and drives the rising difficulty of endless mode.
 * DoEndLevel is the entry: it marks the screen as ended and then takes the story or the endless
 * path, both of which log a score and request the end-of-level dialog through Lua. The mark is the
 * one piece of state shared here; HasEnded compares it with the running screen, and Rearm must
 * clear it before the same screen can have another level judged. UpdateEndlessMode works apart
 * from that, on the level timer and the level manager.
 */
#include "game/shop/shoplevelend.h"

#include "core/files/stringtable.h"
#include "core/hiscore/gkhiscores.h"
#include "core/platform/platform.h"
#include "game/app/tsettings.h"
#include "game/app/vvaluemanager.h"
#include "game/levels/sflevel.h"
#include "game/levels/vlevelmanager.h"
#include "game/machines/vchocolatevendor.h"
#include "game/progress/vupgrademanager.h"
#include "game/progress/vupgradespider.h"
#include "game/shop/shopmetrics.h"
#include "game/shop/shopwindow.h"
#include "kit/text/rtimer.h"
#include "kit/util/rutil.h"

namespace {

// The screen whose level DoEndLevel ended; null while a level runs.
const ShopWindow* gEndedScreen = nullptr;

// Works in a fixed order: the old status and level number are read, the level is judged, money and
// progress are booked, the values are saved, and then the score, dialog and metrics follow.
void EndStory(ShopWindow& shop) {
    boost::shared_ptr<VLevelManager> levels = VLevelManager::GetInstance();
    boost::shared_ptr<VValueManager> values = VValueManager::GetInstance();
    boost::shared_ptr<SFLevel> level = shop.GetLevelObject();
    const unsigned number = level ? static_cast<unsigned>(level->mLevel) : 0u;
    // Read before LevelComplete, so that the first pass and the first mastery can be told from a
    // repeat; replaying a mastered level does not raise "num_levels_mastered" again.
    const eLevelStatus previous = levels->GetCompleteStatus(number);
    // Kept because IncrementLevel moves the current level on, while the dialog must name the level
    // just played.
    const int played = levels->GetCurrentLevel();

    const int total = values->GetInt(str("current_level_total"), 0);
    int earned = 0;
    const int result = levels->LevelComplete(total, earned);

    const char* key = "endlevel_fail";
    if (result != kLevelNotPassed) {
        key = "endlevel_pass";
        if (previous == kLevelNotPassed && level) {
            values->AddToValue(str().getFormatted("completed_%s", level->mLocation.c_str()), 1.0f, 0.0f,
                               true);
        }
        if (result == kLevelMastered) {
            key = "endlevel_master";
            if (previous != kLevelMastered) {
                values->AddToValue(str("num_levels_mastered"), 1.0f, 0.0f, true);
            }
        }
        // The quest manager's post-level judgement is not part of the
        // program yet.
        values->AddToValue(str("total_worth"), static_cast<float>(earned), 0.0f, true);
        values->AddToValue(str("current_worth"), static_cast<float>(earned), 0.0f, true);
        // The purse must already include the earnings here, as this score is what the next
        // LevelSetup reads back into it.
        levels->UpdateCurrentScore(values->GetUint(str("current_worth"), 0));
        levels->IncrementLevel();
        const int next = levels->GetCurrentLevel();
        // A number ending in 1 starts a new location. Moving on from level 10 to 11 with 10 as the
        // highest completed level asks for the map transition; replaying level 10 with 25
        // completed does not.
        if (next % 10 == 1 && levels->GetHighestComplete() < next) {
            values->SetValue(str("do_map_transition"), 1.0f, false);
        }
    }
    values->SaveValues();
    // The achievement manager ("endgame" past level 59, then "adventure")
    // is not part of the program yet.
    if (result != kLevelNotPassed) {
        ShopLevelEnd::LogScore(values->GetInt(str("total_worth"), 0), levels->GetHighestComplete());
    }
    RUtil::DoLuaString(str().getFormatted(
        "DisplayDialog { 'scripts/endlevel.lua', level_pass = '%s', level_num=%i, level_status=%i };", key,
        played, result));
    ShopMetrics::DoMetrics(result == kLevelNotPassed ? 1 : 0, result == kLevelMastered);
}

void EndEndless() {
    boost::shared_ptr<VValueManager> values = VValueManager::GetInstance();
    RTimer* timer = ShopWindow::GetTimer();
    // Whole seconds, rounded down: 95500 ms counts as 95. Without a timer the time is 0 and its
    // text empty.
    const unsigned seconds = timer ? timer->mElapsed / 1000u : 0u;
    values->SetValue(str("endless_time"), static_cast<float>(seconds), false);
    // The achievement manager ("endless", then "adventure") is not part of
    // the program yet.
    str time = timer ? timer->GetText() : str();
    ShopLevelEnd::LogScore(values->GetInt(str("current_worth"), 0), static_cast<int>(seconds));
    RUtil::DoLuaString(
        str().getFormatted("DisplayDialog { 'scripts/endlevel.lua', level_pass = 'endlevel_endless', time = "
                           "'%s', level_status=0 };",
                           time.c_str()));
}

}  // namespace

void ShopLevelEnd::DoEndLevel() {
    ShopWindow* shop = ShopWindow::GetInstance();
    if (!shop || gEndedScreen == shop) {
        return;
    }
    // Set before the judging starts, so a further call for this screen returns at once.
    gEndedScreen = shop;
    if (ShopWindow::IsEndlessMode()) {
        EndEndless();
    } else {
        EndStory(*shop);
    }
}

// The first test matters without a running screen: two null pointers would compare equal and
// report an ended level.
bool ShopLevelEnd::HasEnded() { return gEndedScreen && gEndedScreen == ShopWindow::GetInstance(); }

void ShopLevelEnd::Rearm() { gEndedScreen = nullptr; }

// The meaning of the extra number depends on the caller: story mode passes the highest completed
// level, endless mode the seconds played.
void ShopLevelEnd::LogScore(int score, int extra) {
    TSettings* settings = TSettings::GetInstance();
    TGkHiscores* hiscores = settings ? settings->GetHiscores() : nullptr;
    if (!hiscores) {
        return;
    }
    str extraText = str().getFormatted("%i", extra);
    // The achievement medals (story mode) are not part of the program yet:
    // no server data goes with the score.
    hiscores->LogScore(score, true, extraText.c_str(), nullptr);
}

str ShopLevelEnd::GetEndlevelText(int passed) {
    TStringTable* strings = TPlatform::GetInstance() ? TPlatform::GetInstance()->GetStringTable() : nullptr;
    if (!strings) {
        return str();
    }
    // In endless mode the argument plays no part; otherwise 0 selects the second blurb and other
    // values the first.
    if (ShopWindow::IsEndlessMode()) {
        return strings->GetString(str("endlevel_endless_blurb_1"));
    }
    // No quest manager yet, so no quest's post-level text comes first.
    return strings->GetString(str(passed != 0 ? "endlevel_blurb_1" : "endlevel_blurb_2"));
}

void ShopLevelEnd::UpdateEndlessMode(unsigned& lastCheckMs) {
    if (!ShopWindow::IsEndlessMode()) {
        return;
    }
    RTimer* timer = ShopWindow::GetTimer();
    const unsigned elapsed = timer ? timer->mElapsed : 0u;
    // The difference is unsigned. If the timer was wound back behind the last check, it wraps to a
    // very large number, so the check runs at once and lastCheckMs takes the new time.
    if (elapsed - lastCheckMs <= ShopWindow::CHOC_VENDOR_UPDATE_INTERVAL) {
        return;
    }
    lastCheckMs = elapsed;
    boost::shared_ptr<VLevelManager> levels = VLevelManager::GetInstance();
    const int level = levels->GetCurrentLevel();
    // Level 13 uses "endless_threshold_3"; level 20 gives 0 and stays where it is.
    const int rest = level % 10;
    if (rest <= 0) {
        return;
    }
    const float threshold =
        VValueManager::GetInstance()->GetReal(str().getFormatted("endless_threshold_%i", rest), 0.0f);
    // Seconds are cut to whole ones before the division: 90500 ms gives 90 seconds and so 1.5
    // minutes.
    const float minutes = static_cast<float>(elapsed / 1000u) / 60.0f;
    if (minutes < threshold) {
        return;
    }
    levels->SetCurrentLevel(level + 1);
    VUpgradeManager::GetInstance()->SetCurrentLevel(level + 1, str(), -1, -1,
                                                    boost::shared_ptr<VUpgradeSpider>());
    if (boost::shared_ptr<VChocolateVendor> vendor = ShopWindow::GetChocolateVendor()) {
        // The vendor gets whole minutes, so 150000 ms arrives as 2.
        vendor->UpdateMaxLayers(static_cast<float>(elapsed / 60000u));
        vendor->UpdateCapability(true);
    }
    // The tutorial manager ("tutorial_endless_2") is not part of the
    // program yet.
}
