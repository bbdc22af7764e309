// ShopMetrics: the play statistics of one level in the game-state store.
//
// InitMetrics resets the level's counters when a level is set up and opens
// a new set of timer keys ("PlayTime_%i", "DiaryTime_%i", "TutorialTime_%i"
// of ShopWindow::PLAY_COUNTER, raised by one for every level played since
// the program started). The objects of the shop raise the counters with
// "++" keys while the level runs. DoMetrics writes the status record
// "LevelCompleteStory" at the end of a story level through the store's keys
// "begin-status", "add-state", "add-timer", "add-value" and "end-status",
// which the store hands to its handlers; without a handler the store keeps
// the last value under each key. Nothing in the game reads them back.
#ifndef GK_GAME_SHOP_SHOPMETRICS_H
#define GK_GAME_SHOP_SHOPMETRICS_H

class VLevel;

class ShopMetrics {
public:
    // "LevelNumber" (the level's number, -1 without one), "TutorialEnd" -1,
    // the eleven counters, "SweetRewardsEarnedID" -1, "LatestLevelStory"
    // (the level's number; without a level the value it had when that was 0
    // or more, else -1); then the play counter is raised and the new
    // "PlayTime_%i" set to 1. Nothing without the store.
    static void InitMetrics(const VLevel* level);

    // The record, in this order: "PlayTime_%i" = 0, begin-status, the level
    // number, the play time, failed, the diary time, the tutorial time, the
    // tutorial end, "current_level_total", mastered (0 or 1), the twelve
    // counters, end-status. Nothing without the store.
    static void DoMetrics(int failed, bool mastered);

    // The twelve counters of the record, in its order.
    static const char* const kCounters[12];
};

#endif  // GK_GAME_SHOP_SHOPMETRICS_H
