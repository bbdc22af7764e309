// The event poll of the platform (TPlatform::GetEvent) over a host that
// hands out scripted system events and records its sleeps, on the fake
// clock.
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "core/base/event.h"
#include "core/platform/nullplatformhost.h"
#include "core/platform/platform.h"
#include "core/platform/platformdata.h"
#include "core/render/displayhandler.h"
#include "core/render/nulldisplayhandler.h"
#include "gklib/support/fake_time.h"

namespace {

// Each system event is the list of records it translates into (in queue
// order); an empty list is a wait that times out.
class TScriptedHost : public TNullPlatformHost {
public:
    bool WaitEvent(TPlatformData* data, unsigned timeout) override {
        waits.push_back(timeout);
        if (events.empty() || events.front().empty()) {
            if (!events.empty()) events.pop_front();
            return false;
        }
        for (const TEvent& record : events.front()) data->QueueEvent(record);
        events.pop_front();
        return true;
    }
    void Sleep(unsigned ms) override { sleeps.push_back(ms); }

    std::deque<std::vector<TEvent>> events;
    std::vector<unsigned> waits;
    std::vector<unsigned> sleeps;
};

class TCountingTask : public TTask {
public:
    explicit TCountingTask(int& runs) : mRuns(runs) {}
    bool DoTask() override {
        ++mRuns;
        return true;
    }

private:
    int& mRuns;
};

class PlatformEvents : public ::testing::Test {
protected:
    PlatformEvents() : host(new TScriptedHost) {
        TDisplayHandler::SetFactory(&TNullDisplayHandler::Create);
        platform.GetPlatformData()->SetHost(host);
        host->mModifiers = TEvent::kShift;
    }
    TEvent Poll() {
        TEvent e;
        e.type = TEvent::kMouseHover;  // never handed out by the poll
        platform.GetEvent(&e);
        return e;
    }
    static TEvent Record(TEvent::EEventCode type, int code = 0, int x = 0, int y = 0) {
        return TEvent(type, code, x, y, TEvent::kShift);
    }

    TFakeTime time;
    TPlatform platform;
    TScriptedHost* host;  // owned by the platform data
};

void ExpectRecord(const TEvent& e, TEvent::EEventCode type, int code = 0, int x = 0, int y = 0) {
    EXPECT_EQ(e.type, type);
    EXPECT_EQ(e.code, code);
    EXPECT_EQ(e.x, x);
    EXPECT_EQ(e.y, y);
}

TEST_F(PlatformEvents, AnEventOfTwoRecordsGivesTheLastFirstAndTheOtherWithoutWaiting) {
    // A key down as translated: the typed character, then the key.
    host->events.push_back({Record(TEvent::kChar, 'a', 3, 4), Record(TEvent::kKeyDown, 'A', 3, 4)});
    ExpectRecord(Poll(), TEvent::kKeyDown, 'A', 3, 4);
    EXPECT_EQ(host->waits, std::vector<unsigned>({1u}));
    ExpectRecord(Poll(), TEvent::kChar, 'a', 3, 4);
    EXPECT_EQ(host->waits.size(), 1u);  // the queue came first
    // Nothing left: the wait times out and gives idle.
    const TEvent idle = Poll();
    ExpectRecord(idle, TEvent::kIdle);
    EXPECT_EQ(idle.modifiers, static_cast<uint32_t>(TEvent::kShift));
    EXPECT_EQ(host->waits.size(), 2u);
}

TEST_F(PlatformEvents, QuitAfterExitComesFirstAndOnlyOnce) {
    platform.GetPlatformData()->QueueEvent(Record(TEvent::kMouseMove, 0, 1, 2));
    platform.GetPlatformData()->QueueEvent(Record(TEvent::kMouseDown, 0, 1, 2));
    platform.Exit(0);
    platform.Exit(7);
    EXPECT_TRUE(platform.IsExitRequested());
    const TEvent quit = Poll();
    ExpectRecord(quit, TEvent::kQuit);
    EXPECT_EQ(quit.modifiers, static_cast<uint32_t>(TEvent::kShift));
    // The queued records follow, then the poll goes on normally.
    ExpectRecord(Poll(), TEvent::kMouseDown, 0, 1, 2);
    ExpectRecord(Poll(), TEvent::kMouseMove, 0, 1, 2);
    ExpectRecord(Poll(), TEvent::kIdle);
    platform.Exit(0);
    ExpectRecord(Poll(), TEvent::kIdle);
}

TEST_F(PlatformEvents, EachQuitRequestGivesOneRecordBeforeTheQueue) {
    TPlatformData* data = platform.GetPlatformData();
    data->QueueEvent(Record(TEvent::kMouseMove));
    data->mQuitRequested = true;
    data->mQuitRequested = true;  // raised twice before a poll: one request
    ExpectRecord(Poll(), TEvent::kQuitRequest);
    ExpectRecord(Poll(), TEvent::kMouseMove);
    ExpectRecord(Poll(), TEvent::kIdle);
    data->mQuitRequested = true;
    ExpectRecord(Poll(), TEvent::kQuitRequest);
    // After Exit the quit comes before a pending request.
    data->mQuitRequested = true;
    platform.Exit(0);
    ExpectRecord(Poll(), TEvent::kQuit);
    ExpectRecord(Poll(), TEvent::kQuitRequest);
}

TEST_F(PlatformEvents, IdlePollsSleepLongerInTheBackgroundAndRunThePlatformTasks) {
    int runs = 0;
    platform.AdoptTask(new TCountingTask(runs));
    TPlatformData* data = platform.GetPlatformData();
    Poll();
    EXPECT_TRUE(host->sleeps.empty());  // foreground: no sleep
    EXPECT_EQ(runs, 1);
    data->SetForeground(false);
    EXPECT_FALSE(platform.IsForeground());
    for (int i = 0; i < 3; ++i) Poll();
    EXPECT_EQ(host->sleeps, std::vector<unsigned>({10u, 20u, 30u}));
    for (int i = 0; i < 120; ++i) Poll();
    EXPECT_EQ(host->sleeps.back(), 1000u);  // capped
    EXPECT_EQ(runs, 124);
    // A system event is no idle poll: no sleep, no task run.
    host->events.push_back({Record(TEvent::kActivate, 1)});
    const size_t sleeps = host->sleeps.size();
    ExpectRecord(Poll(), TEvent::kActivate, 1);
    EXPECT_EQ(host->sleeps.size(), sleeps);
    EXPECT_EQ(runs, 124);
    // Back in the foreground the sleep drops to 0 at once.
    data->SetForeground(true);
    Poll();
    EXPECT_EQ(host->sleeps.size(), sleeps);
    data->SetForeground(false);
    Poll();
    EXPECT_EQ(host->sleeps.back(), 10u);
}

TEST_F(PlatformEvents, FullScreenIdlePollsInTheForegroundRaiseTheWindow) {
    Poll();
    EXPECT_EQ(host->mRaised, 0);
    platform.SetDisplay(800, 600, true);
    const int raised = host->mRaised;
    Poll();
    EXPECT_EQ(host->mRaised, raised + 1);
    platform.GetPlatformData()->SetForeground(false);
    Poll();
    EXPECT_EQ(host->mRaised, raised + 1);
}

TEST_F(PlatformEvents, TheApplicationWindowCommandQueuesOneIdleRecord) {
    platform.CreateApplicationWindow();
    EXPECT_EQ(platform.GetPlatformData()->Events().size(), 1u);
    ExpectRecord(Poll(), TEvent::kIdle);
    EXPECT_TRUE(host->waits.empty());
}

}  // namespace
