// Play metrics: the counters a level set-up resets, in order, the timer keys
// of the play counter, "LatestLevelStory" without a level, and the status
// record a story level writes, pair by pair, as a handler of the store
// receives it.
#include "game/shop/shopmetrics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/platform/gamestate.h"
#include "core/platform/gamestatedata.h"
#include "core/platform/gamestatehandler.h"
#include "core/platform/platform.h"
#include "game/app/vvaluemanager.h"
#include "game/levels/sflevel.h"
#include "game/shop/shopwindow.h"

namespace {

// Drives ShopMetrics against the real state store and checks what leaves it. The fixture hooks a
// recording handler into the store's static handler list, so every pair set lands in one log in
// call order, while the store keeps the value for later reading through State. Tests put the store
// in a known state, clear the log, call InitMetrics or DoMetrics, and compare the whole log.
// InitMetrics has to run before DoMetrics, because it raises the play counter that numbers the
// timer keys.
typedef std::vector<std::string> Pairs;

// Keeps every pair set, in order, and consumes none.
class RecordingHandler : public TGameStateHandler {
public:
    explicit RecordingHandler(Pairs* log) : mLog(log) {}
    // Returning false lets the pair pass on to the store. The tests depend on that: State reads
    // back values that went through this handler first.
    bool OnSetState(const char* key, const char* value) override {
        mLog->push_back(std::string(key) + "=" + value);
        return false;
    }
    const char* GetState(const char*, const char* value) override { return value; }
    bool QueryRestartMode() override { return false; }
    bool QueryJumpToMenu() override { return false; }
    bool QueryMuteGame() override { return false; }

private:
    Pairs* mLog;
};

class MetricsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The counter is static and outlives a test. Zeroing it here and again in TearDown makes
        // the first InitMetrics of each test use the suffix _1, whatever ran before.
        ShopWindow::PLAY_COUNTER = 0;
        store = TGameState::GetInstance();
        ASSERT_NE(store, nullptr);
        handler = new RecordingHandler(&log);
        TGameStateData::mHandlers.push_back(handler);
    }
    void TearDown() override {
        // The list holds a raw pointer, so the handler leaves it before being deleted; otherwise
        // the next SetState would call a dead object. If SetUp stopped at its null check, handler
        // is still null and both lines do no harm.
        TGameStateData::mHandlers.remove(handler);
        delete handler;
        VValueManager::DestroyInstance();
        ShopWindow::PLAY_COUNTER = 0;
    }
    // The copy into std::string is made before the temporary returned by GetState dies, so the
    // result is safe to keep and compares by content.
    std::string State(const char* key) { return store->GetState(str(key)).c_str(); }

    TPlatform platform;
    TGameState* store = nullptr;
    RecordingHandler* handler = nullptr;
    Pairs log;
};

TEST_F(MetricsTest, SetUpResetsTheCountersInOrderAndOpensNewTimerKeys) {
    boost::shared_ptr<SFLevel> level = SFLevel::Create(7, str());
    // Values other than the reset ones, so that the store holds something to overwrite. Both calls
    // are logged too, hence the clear before InitMetrics.
    store->SetState(str("TotalClicks"), 41);
    store->SetState(str("TrashUsedItemID"), 3);
    log.clear();

    ShopMetrics::InitMetrics(level.get());
    // The whole vector is compared, so an added, missing or moved pair fails. Counts restart at 0,
    // but TutorialEnd and the two ID entries restart at -1. The timer key comes last, numbered
    // after the counter has gone from 0 to 1.
    const Pairs expected = {"LevelNumber=7",
                            "TutorialEnd=-1",
                            "TotalCustomers=0",
                            "TotalCustomersLost=0",
                            "OrderCompleted=0",
                            "MenuDeliveryChainPointsEarned=0",
                            "ServiceChainPointsEarned=0",
                            "CashPickupChainPointsEarned=0",
                            "DisplayUsed=0",
                            "TrashUsed=0",
                            "TrashUsedItemID=-1",
                            "TotalClicks=0",
                            "TotalValidClicks=0",
                            "SweetRewardsEarnedID=-1",
                            "LatestLevelStory=7",
                            "PlayTime_1=1"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(ShopWindow::PLAY_COUNTER, 1);

    // The second level since the start has keys of its own.
    log.clear();
    // The temporary shared_ptr lives until the end of this statement, which keeps the raw pointer
    // valid for the whole call.
    ShopMetrics::InitMetrics(SFLevel::Create(8, str()).get());
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "PlayTime_2=1");
    EXPECT_EQ(State("PlayTime_1"), "1");
    EXPECT_EQ(State("LatestLevelStory"), "8");
}

TEST_F(MetricsTest, WithoutALevelTheLatestStoryLevelStaysWhenValid) {
    const struct {
        int previous;
        // With no level, 12 and 0 are kept, so 0 counts as valid, while -3 is replaced by -1.
        const char* latest;
    } cases[] = {{12, "12"}, {0, "0"}, {-3, "-1"}};
    for (const auto& c : cases) {
        store->SetState(str("LatestLevelStory"), c.previous);
        ShopMetrics::InitMetrics(nullptr);
        EXPECT_EQ(State("LevelNumber"), "-1");
        EXPECT_EQ(State("LatestLevelStory"), c.latest) << "previous " << c.previous;
    }
}

TEST_F(MetricsTest, TheStatusRecordGoesOutPairByPairInItsOrder) {
    // Two set-ups bring the suffix to 2, which tells a key built from the counter from one with a
    // fixed 1. The second also replaces level number 4 with 5.
    ShopMetrics::InitMetrics(SFLevel::Create(4, str()).get());
    ShopMetrics::InitMetrics(SFLevel::Create(5, str()).get());  // play counter 2
    // The ++ prefix with an empty value raises the counter by one, from the reset 0 to the 1 read
    // at the end.
    store->SetState(str("++TotalClicks"), str());
    VValueManager::GetInstance()->SetValue(str("current_level_total"), 340.0f, false);

    const struct {
        int failed;
        bool mastered;
        const char* failedText;
        const char* masteredText;
    } cases[] = {{1, false, "1", "0"}, {0, true, "0", "1"}};
    for (const auto& c : cases) {
        log.clear();
        ShopMetrics::DoMetrics(c.failed, c.mastered);
        // The timer key is set to 0 before the record opens. The add-state and add-timer pairs
        // carry a key name, while add-value carries the value itself: the failed count, the level
        // total 340.0 written as 340, and the mastered flag as 0 or 1.
        const Pairs expected = {"PlayTime_2=0",
                                "begin-status=LevelCompleteStory",
                                "add-state=LevelNumber",
                                "add-timer=PlayTime_2",
                                std::string("add-value=") + c.failedText,
                                "add-timer=DiaryTime_2",
                                "add-timer=TutorialTime_2",
                                "add-state=TutorialEnd",
                                "add-value=340",
                                std::string("add-value=") + c.masteredText,
                                "add-state=TotalCustomers",
                                "add-state=TotalCustomersLost",
                                "add-state=OrderCompleted",
                                "add-state=MenuDeliveryChainPointsEarned",
                                "add-state=ServiceChainPointsEarned",
                                "add-state=CashPickupChainPointsEarned",
                                "add-state=DisplayUsed",
                                "add-state=TrashUsed",
                                "add-state=TrashUsedItemID",
                                "add-state=TotalClicks",
                                "add-state=TotalValidClicks",
                                "add-state=SweetRewardsEarnedID",
                                "end-status=LevelCompleteStory"};
        EXPECT_EQ(log, expected) << "failed " << c.failed;
    }
    // The counters themselves are left as the level raised them.
    EXPECT_EQ(State("TotalClicks"), "1");
    EXPECT_EQ(State("LevelNumber"), "5");
}

}  // namespace
