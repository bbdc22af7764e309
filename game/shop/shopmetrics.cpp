/*
 * Resets a level's play statistics at set-up and writes them out as one record at its end.
 * InitMetrics and DoMetrics share the counter names and ShopWindow::PLAY_COUNTER, so InitMetrics
 * has to run first for the closing record to name that level's own timers. The numbers themselves
 * stay in the game-state store.
 */
#include "game/shop/shopmetrics.h"

#include "core/base/str.h"
#include "core/platform/gamestate.h"
#include "game/app/vvaluemanager.h"
#include "game/levels/vlevel.h"
#include "game/shop/shopwindow.h"

namespace {

const char* const kRecord = "LevelCompleteStory";

// Uses the play counter as it stands at the call, so a key built before the counter is raised
// belongs to the previous play.
str Numbered(const char* format) { return str().getFormatted(format, ShopWindow::PLAY_COUNTER); }

}  // namespace

// Positions matter: InitMetrics resets indexes 0 to 10 in a loop, gives index 8 the value -1, and
// sets the last name separately. Inserting a name means adjusting those numbers too.
const char* const ShopMetrics::kCounters[12] = {"TotalCustomers",
                                                "TotalCustomersLost",
                                                "OrderCompleted",
                                                "MenuDeliveryChainPointsEarned",
                                                "ServiceChainPointsEarned",
                                                "CashPickupChainPointsEarned",
                                                "DisplayUsed",
                                                "TrashUsed",
                                                "TrashUsedItemID",
                                                "TotalClicks",
                                                "TotalValidClicks",
                                                "SweetRewardsEarnedID"};

void ShopMetrics::InitMetrics(const VLevel* level) {
    TGameState* state = TGameState::GetInstance();
    if (!state) {
        return;
    }
    state->SetState(str("LevelNumber"), level ? level->mLevel : -1);
    state->SetState(str("TutorialEnd"), -1);
    // The eleven counters from "TotalCustomers" to "TotalValidClicks"; the
    // item thrown away is an id, -1 for none.
    for (int i = 0; i < 11; ++i) {
        state->SetState(str(kCounters[i]), i == 8 ? -1 : 0);
    }
    state->SetState(str("SweetRewardsEarnedID"), -1);
    int latest = -1;
    if (level) {
        latest = level->mLevel;
    } else {
        // Read before the key is overwritten below; a negative old value is brought to -1.
        const int previous = state->GetState(str("LatestLevelStory")).to_int();
        latest = previous >= 0 ? previous : -1;
    }
    state->SetState(str("LatestLevelStory"), latest);
    // Raised before the key is built: the first play after the start makes "PlayTime_1".
    ++ShopWindow::PLAY_COUNTER;
    state->SetState(Numbered("PlayTime_%i"), 1);
}

void ShopMetrics::DoMetrics(int failed, bool mastered) {
    TGameState* state = TGameState::GetInstance();
    if (!state) {
        return;
    }
    int total = 0;
    if (boost::shared_ptr<VValueManager> values = VValueManager::GetInstance()) {
        total = values->GetInt(str("current_level_total"), 0);
    }
    // The play timer gets its 0 before the record refers to it.
    state->SetState(Numbered("PlayTime_%i"), 0);
    state->SetState(str("begin-status"), str(kRecord));
    // The same few keys are written again and again, so the sequence of writes forms the record.
    // "add-state" and "add-timer" pass the name of a key, "add-value" passes the number itself.
    state->SetState(str("add-state"), str("LevelNumber"));
    state->SetState(str("add-timer"), Numbered("PlayTime_%i"));
    state->SetState(str("add-value"), failed);
    state->SetState(str("add-timer"), Numbered("DiaryTime_%i"));
    state->SetState(str("add-timer"), Numbered("TutorialTime_%i"));
    state->SetState(str("add-state"), str("TutorialEnd"));
    state->SetState(str("add-value"), total);
    state->SetState(str("add-value"), mastered ? 1 : 0);
    for (const char* counter : kCounters) {
        state->SetState(str("add-state"), str(counter));
    }
    state->SetState(str("end-status"), str(kRecord));
}
