// Digits: the clamped target, one step per update at least 31 ms apart,
// and the caption showing each step.
#include "game/scene/vdigit.h"

#include "game/scene/vtextsprite.h"
#include "tests/game/scene/vobjectfixture.h"

namespace {

class DigitTest : public ObjectTest {
protected:
    boost::shared_ptr<VDigit> Make(int digit) {
        boost::shared_ptr<VDigit> d = VDigit::Create("cash", digit);
        d->LoadFromTable(Def("def = {w = 20, h = 30, label = '#9'}"));
        // Time comes from the test's clock, so it moves only through env.Advance and the step
        // timing is exact.
        d->SetClock(&env.clock);
        return d;
    }
    // Updates 31 ms apart until the digit rests (at most `limit`).
    void Settle(const boost::shared_ptr<VDigit>& d, int limit = 20) {
        // The limit keeps a digit that never arrives from looping forever. It must cover the whole
        // way: from -1 to 12 takes 13 updates.
        for (int i = 0; i < limit && d->GetShown() != d->GetTarget(); ++i) {
            env.Advance(31);
            d->Update(false);
        }
    }
};

TEST_F(DigitTest, SetDigitClampsButTheConstructorDoesNot) {
    boost::shared_ptr<VDigit> d = VDigit::Create("d", 12);
    EXPECT_STREQ(d->GetType().c_str(), "digit");
    EXPECT_EQ(d->GetTarget(), 12);
    // -1 means no step has been taken yet, so the first step lands on 0.
    EXPECT_EQ(d->GetShown(), -1);
    d->SetDigit(12);
    EXPECT_EQ(d->GetTarget(), 9);
    d->SetDigit(-3);
    EXPECT_EQ(d->GetTarget(), 0);
    // The constructor's 12 is kept as it is, and the digit rolls past 9 to reach it.
    boost::shared_ptr<VDigit> twelve = Make(12);
    Settle(twelve);
    EXPECT_EQ(twelve->GetShown(), 12);
    EXPECT_STREQ(twelve->GetCaption()->GetText().c_str(), "12");
}

TEST_F(DigitTest, SevenRollsDownToTwoOneStepPer31Milliseconds) {
    boost::shared_ptr<VDigit> d = Make(7);
    ASSERT_TRUE(d->GetCaption());
    EXPECT_STREQ(d->GetCaption()->GetText().c_str(), "0") << "the definition's label is replaced";
    EXPECT_EQ(d->GetCaption()->GetParent(), d);
    // The clock has not advanced since the digit was made, so this step does not wait for the 31
    // ms.
    d->Update(false);
    EXPECT_EQ(d->GetShown(), 0) << "the first update steps at once";
    Settle(d);
    ASSERT_EQ(d->GetShown(), 7);

    d->SetDigit(2);
    const char* steps[] = {"6", "5", "4", "3", "2"};
    for (const char* step : steps) {
        // Each round checks both sides of the limit: nothing at 30 ms, a step at 31, and no second
        // step when updated again at the same time.
        env.Advance(30);
        d->Update(false);
        EXPECT_STRNE(d->GetCaption()->GetText().c_str(), step) << "30 ms is too soon";
        env.Advance(1);
        d->Update(false);
        EXPECT_STREQ(d->GetCaption()->GetText().c_str(), step);
        d->Update(false);
        EXPECT_STREQ(d->GetCaption()->GetText().c_str(), step) << "one step per 31 ms";
    }
    env.Advance(100);
    d->Update(false);
    EXPECT_EQ(d->GetShown(), 2) << "at rest on the target";
}

TEST_F(DigitTest, ReloadingKeepsOneCaption) {
    boost::shared_ptr<VDigit> d = Make(3);
    boost::shared_ptr<VTextSprite> caption = d->GetCaption();
    // The second definition has no label, yet the caption must survive as the same object and the
    // only child.
    d->LoadFromTable(Def("def = {w = 20, h = 30}"));
    EXPECT_EQ(d->GetCaption(), caption);
    EXPECT_EQ(d->GetChildren().size(), 1u);
}

}  // namespace
