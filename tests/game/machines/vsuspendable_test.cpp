// Holds of suspendable shop objects: timed holds, holds on a sprite's
// animation, paused time, chained steps (OnResume answering false), Reset,
// and what the tutorial listeners hear.
#include "game/machines/vsuspendable.h"

#include <gtest/gtest.h>

#include <deque>

#include "core/script/script.h"
#include "game/support/fixtureshop.h"

namespace {

// Counts its resumes; answers from the queue (true once it is empty) and
// may start its next hold while it resumes.
class Worker : public VSuspendable {
public:
    static boost::shared_ptr<Worker> Make(const char* name) {
        return boost::static_pointer_cast<Worker>((new Worker(name))->GetRef());
    }
    explicit Worker(const char* name) : VSuspendable(name, "worker") {}
    bool OnResume() override {
        ++resumes;
        if (nextHold > 0) {
            Suspend(nextHold);
            nextHold = 0;
        }
        if (answers.empty()) {
            return true;
        }
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    int resumes = 0;
    unsigned nextHold = 0;
    std::deque<bool> answers;
};

class SuspendableTest : public ::testing::Test {
protected:
    SuspendableTest() : worker(Worker::Make("mixer")), tutorial(RecordingTutorialListener::Make()) {
        worker->SetClock(&shop.clock);
        worker->AddListener(tutorial);
        worker->Update(false);  // the listener joins at an update
    }
    // `ms` more milliseconds, the animation scripts running, then an update.
    void Step(unsigned ms, bool paused = false) {
        for (unsigned done = 0; done < ms; done += 10) {
            shop.Advance(10);
            shop.Pass();
        }
        worker->Update(paused);
    }
    // A sprite playing an animation of `ms` milliseconds.
    boost::shared_ptr<VSprite> Playing(unsigned ms) {
        boost::shared_ptr<VSprite> sprite = VSprite::Create("anim_work");
        sprite->SetClock(&shop.clock);
        sprite->NewScript();
        sprite->GetScript()->DoLuaString(str::getFormatted("function Work() pause(%u) end", ms));
        sprite->Play("Work", false, false, 0);
        EXPECT_TRUE(sprite->IsPlaying(-1));
        return sprite;
    }

    FixtureShop shop;
    boost::shared_ptr<Worker> worker;
    boost::shared_ptr<RecordingTutorialListener> tutorial;
};

TEST_F(SuspendableTest, KindsOfHoldAgainstTheirResumes) {
    // Suspend(0) never ends by itself.
    worker->Suspend(0);
    Step(2990);
    Step(2990);
    EXPECT_TRUE(worker->IsSuspended());
    EXPECT_EQ(worker->resumes, 0);
    worker->Reset();
    EXPECT_FALSE(worker->IsSuspended());
    EXPECT_EQ(worker->resumes, 1);
    EXPECT_EQ(tutorial->log, (std::vector<std::string>{"resume 0 mixer"}));

    // Suspend(n) ends after n ms, with one resume.
    tutorial->log.clear();
    worker->Suspend(500);
    Step(490);
    EXPECT_EQ(worker->resumes, 1);
    Step(10);
    EXPECT_FALSE(worker->IsSuspended());
    EXPECT_EQ(worker->resumes, 2);
    Step(500);
    EXPECT_EQ(worker->resumes, 2) << "a hold ends once";
    EXPECT_EQ(tutorial->log, (std::vector<std::string>{"resume 0 mixer"}));
}

TEST_F(SuspendableTest, HoldsOnASpriteEndWhenItStops) {
    // A stopped sprite ends the hold at the next update.
    boost::shared_ptr<VSprite> still = VSprite::Create("still");
    worker->SuspendWhilePlaying(still);
    EXPECT_TRUE(worker->IsSuspended());
    worker->Update(false);
    EXPECT_FALSE(worker->IsSuspended());
    EXPECT_EQ(worker->resumes, 1);

    // A playing one holds until its animation ends.
    boost::shared_ptr<VSprite> anim = Playing(300);
    worker->SuspendWhilePlaying(anim);
    Step(200);
    EXPECT_TRUE(worker->IsSuspended());
    Step(200);
    EXPECT_FALSE(anim->IsPlaying(-1));
    EXPECT_FALSE(worker->IsSuspended());
    EXPECT_EQ(worker->resumes, 2);
    EXPECT_FALSE(worker->GetWaitSprite());

    // A duration still ends a hold on a sprite that plays on.
    boost::shared_ptr<VSprite> longAnim = Playing(5000);
    worker->Suspend(100);
    worker->SuspendWhilePlaying(longAnim);
    Step(100);
    EXPECT_FALSE(worker->IsSuspended());
    EXPECT_EQ(worker->resumes, 3);

    // An empty sprite changes nothing.
    worker->SuspendWhilePlaying(boost::shared_ptr<VSprite>());
    EXPECT_FALSE(worker->IsSuspended());

    // Suspend(0), then a sprite that stops: the sprite ends it.
    worker->Suspend(0);
    worker->SuspendWhilePlaying(still);
    worker->Update(false);
    EXPECT_FALSE(worker->IsSuspended());
    EXPECT_EQ(worker->resumes, 4);
}

TEST_F(SuspendableTest, PausedTimeIsNotCounted) {
    worker->Suspend(1000);
    Step(300);
    worker->Update(true);  // the pause begins at 300 ms
    for (int i = 0; i < 4; ++i) {
        Step(100, true);
    }
    EXPECT_TRUE(worker->IsSuspended());
    unsigned elapsed = 700;
    while (worker->IsSuspended() && elapsed < 3000) {
        Step(10);
        elapsed += 10;
    }
    EXPECT_GE(elapsed, 1390u);
    EXPECT_LE(elapsed, 1410u);
}

TEST_F(SuspendableTest, ChainedStepsTellTheTutorialsTheyAreStillHeld) {
    worker->nextHold = 200;
    worker->answers = {false, true};
    worker->Suspend(100);
    Step(100);
    EXPECT_TRUE(worker->IsSuspended()) << "OnResume began the next hold";
    Step(200);
    EXPECT_FALSE(worker->IsSuspended());
    EXPECT_EQ(tutorial->log, (std::vector<std::string>{"resume 1 mixer", "resume 0 mixer"}));
}

TEST_F(SuspendableTest, ResetOfAnIdleObjectOnlyClearsTheFields) {
    worker->Reset();
    EXPECT_EQ(worker->resumes, 0);
    EXPECT_TRUE(tutorial->log.empty());

    // Reset ignores OnResume's answer and always tells "not held".
    worker->answers = {false};
    worker->SuspendWhilePlaying(Playing(1000));
    worker->Suspend(50);
    worker->Reset();
    EXPECT_FALSE(worker->IsSuspended());
    EXPECT_EQ(worker->GetSuspendStart(), 0u);
    EXPECT_EQ(worker->GetSuspendTime(), 0u);
    EXPECT_FALSE(worker->GetWaitSprite());
    EXPECT_EQ(tutorial->log, (std::vector<std::string>{"resume 0 mixer"}));
}

}  // namespace
