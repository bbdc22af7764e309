// The scorer's total from its entries and the shown score stepping toward
// it; score entries and their ids.
#include "kit/text/rscorer.h"

#include <gtest/gtest.h>

#include "gklib/core/ui/widgetenv.h"
#include "kit/support/stringsheet.h"
#include "kit/text/rscore.h"

namespace {

// Scorers under a modal window, with the number formats already merged: without them a total such
// as 1500 could not be expected to read "1,500".
class RScorerTest : public ::testing::Test {
protected:
    void SetUp() override {
        MergeNumberFormats(env.ui.Platform().GetStringTable());
        modal = env.PushDialog();
    }
    RScorer* Make(const std::string& style) {
        RScorer* scorer = new RScorer;
        modal->AdoptChild(scorer, true);
        TWindowStyle& s = env.Style(style);
        scorer->Init(s);
        scorer->PostChildrenInit(s);
        return scorer;
    }
    static std::string Shown(RScorer* s) { return s->GetText().c_str(); }
    TWidgetEnv env;
    TModalWindow* modal = nullptr;
};

TEST_F(RScorerTest, TheShownScoreStepsTowardTheTotal) {
    RScorer* scorer = Make("{ w = 100, h = 20 }");
    // The style names no incrementsteps, so this is the default.
    EXPECT_EQ(scorer->GetIncrementSteps(), 75);
    EXPECT_EQ(Shown(scorer), "0");
    scorer->OnTaskAnimate();
    EXPECT_EQ(Shown(scorer), "0") << "nothing to step toward";

    scorer->AddScore(RScore::Create(1000, 1.5f, 0));
    EXPECT_EQ(scorer->GetTotalScore(), 1500);
    scorer->OnTaskAnimate();
    EXPECT_EQ(scorer->GetShownScore(), 20) << "1500 in 75 steps";
    // With the tick above this makes 75 steps of 20, exactly 1500. The step stays the same on the
    // way; one worked out again from the shrinking distance would arrive later.
    for (int i = 1; i < 75; ++i) scorer->OnTaskAnimate();
    EXPECT_EQ(Shown(scorer), "1,500");
    scorer->OnTaskAnimate();
    EXPECT_EQ(scorer->GetShownScore(), 1500) << "and stays";

    // The base counts together with the entry: -1510 + 1500 gives a total of -10, which is 1510
    // below the shown score. 1510 / 75 is 20.13, rounded up to 21.
    scorer->SetBaseScore(-1510);
    scorer->OnTaskAnimate();
    EXPECT_EQ(scorer->GetShownScore(), 1500 - 21) << "down by ceil(1510 / 75)";
    // From 1479 down to -10 takes 71 ticks of 21, the last one cut short at the total; the
    // remaining ticks must change nothing.
    for (int i = 0; i < 100; ++i) scorer->OnTaskAnimate();
    EXPECT_EQ(Shown(scorer), "-10");
}

TEST_F(RScorerTest, FewStepsAndHiding) {
    RScorer* scorer = Make("{ w = 100, h = 20, incrementsteps = 2, hide = true }");
    EXPECT_EQ(scorer->GetFlags() & TWindow::kWindowVisible, 0u);
    scorer->AddScore(RScore::Create(7, 1.0f, 0));
    scorer->OnTaskAnimate();
    // 7 in 2 steps is 3.5, rounded up to 4. A second full step would give 8, so it stops at the
    // total, 7. Being hidden does not stop the stepping.
    EXPECT_EQ(scorer->GetShownScore(), 4);
    scorer->OnTaskAnimate();
    EXPECT_EQ(scorer->GetShownScore(), 7);
}

TEST(RScore, ValuesAndIds) {
    // The counter is static and shared with the other tests in the process, so ids are checked
    // relative to its present value.
    const int first = RScore::SCORES_START_ID;
    boost::shared_ptr<RScore> a = RScore::Create(3, 2.5f, 9);
    boost::shared_ptr<RScore> b = RScore::Create(-3, 2.5f, 0);
    EXPECT_EQ(a->GetId(), first);
    EXPECT_EQ(b->GetId(), first + 1);
    EXPECT_EQ(RScore::SCORES_START_ID, first + 2);
    EXPECT_EQ(a->GetValue(), 7) << "trunc(7.5)";
    EXPECT_EQ(b->GetValue(), -7) << "toward zero";
    EXPECT_EQ(a->GetThird(), 9);
    EXPECT_EQ(a->GetRef(), a);
}

}  // namespace
