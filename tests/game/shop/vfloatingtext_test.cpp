// The payment, combo and goal texts: their words and markup, colours, and
// how they rise, hold, fade and end with their age.
#include <gtest/gtest.h>

#include <cmath>

#include "core/files/stringtable.h"
#include "core/platform/platform.h"
#include "core/text/textgraphic.h"
#include "game/shop/vcombotext.h"
#include "game/shop/vgoaltext.h"
#include "game/shop/vpaymenttext.h"
#include "tests/game/scene/scenetestenv.h"

namespace {

// Builds the floating texts directly, without a shop, and checks what they say and how they move.
// The wording tests read the markup through Text(), while the motion tests hand a table of update
// steps to CheckAges. The environment is a member, so it exists before a test creates its first
// text and outlives the texts local to that test.
class FloatingTextTest : public ::testing::Test {
protected:
    static std::string Text(const RActiveText& text) {
        // A missing graphic gives a word of its own, so it can't be mistaken for the empty text
        // expected of an unknown goal kind.
        return text.GetTextGraphic() ? text.GetTextGraphic()->GetText().c_str() : "(none)";
    }
    SceneTestEnv env;
};

TEST_F(FloatingTextTest, PaymentsShowWholeDollarsWithAtLeastTwoDigits) {
    const struct {
        // Cents are cut off, not rounded: 12.7 shows 12 and 0.4 shows 00. Padding adds a leading
        // zero below ten but never shortens 123.
        float amount;
        const char* shown;
    } table[] = {{12.7f, "$12"}, {5.0f, "$05"}, {0.4f, "$00"}, {123.9f, "$123"}};
    for (const auto& row : table) {
        VPaymentText text(row.amount, TPoint(100, 200));
        EXPECT_EQ(Text(text),
                  std::string("<outline color='000000' size='2'><b>") + row.shown + "</b></outline>")
            << row.amount;
    }
}

TEST_F(FloatingTextTest, ComboTextNamesTheChainAndTheBonus) {
    // The bonus is cut to whole dollars as well, 2.9 to 2, but without the leading zero that
    // payments get.
    VComboText text(2.9f, 3, "Service", TPoint(10, 20));
    EXPECT_EQ(Text(text), "<outline color='000000' size='2'><b>Service x3\n+$2</b></outline>");
}

TEST_F(FloatingTextTest, GoalTextsComeFromTheStringTableInTheirColours) {
    const char table[] =
        "<Row><Cell><Data>reached_goal</Data></Cell><Cell><Data>Goal reached!</Data></Cell></Row>"
        "<Row><Cell><Data>reached_master</Data></Cell><Cell><Data>Mastered!</Data></Cell></Row>";
    // The strings are merged before the goal texts are built. The length leaves out the
    // terminating zero that sizeof counts.
    TPlatform::GetInstance()->GetStringTable()->MergeStringBuffer(table, sizeof table - 1);
    VGoalText goal(1), master(2), other(3);
    EXPECT_EQ(Text(goal), "<outline color='ffffff' size='2'><b>Goal reached!</b></outline>");
    EXPECT_EQ(Text(master), "<outline color='ffffff' size='2'><b>Mastered!</b></outline>");
    EXPECT_EQ(Text(other), "") << "no text for other kinds";
    EXPECT_EQ(goal.GetAlpha(), 0.0f) << "starts invisible";
    EXPECT_EQ(goal.GetCentre().x, 400);
    EXPECT_EQ(goal.GetCentre().y, 300);
}

// One text's position and alpha after updates of the given sizes.
struct AgeRow {
    unsigned step;  // ms of the update that reaches the age
    unsigned age;
    int y;
    float alpha;
    bool keep;
};

// Each step adds to the age left by the row before, so the rows can't be reordered or run singly.
// The type is a parameter so that the same checks serve all three kinds of text.
template <class Text>
void CheckAges(Text& text, const AgeRow* rows, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const AgeRow& row = rows[i];
        const bool keep = text.Update(row.step);
        SCOPED_TRACE(row.age);
        EXPECT_EQ(text.GetAge(), row.age);
        EXPECT_EQ(keep, row.keep);
        // Once Update returns false the text is over, so the position and alpha in a closing row
        // are not compared.
        if (!keep) continue;
        EXPECT_EQ(text.GetCentre().y, row.y);
        EXPECT_NEAR(text.GetAlpha(), row.alpha, 1e-5);
    }
}

TEST_F(FloatingTextTest, PaymentRisesHoldsAndFadesByAge) {
    VPaymentText text(20, TPoint(100, 200));
    // The alpha climbs over the first 500 ms and falls over the last 500: at 1250 it is (1500 -
    // 1250) / 500 = 0.5. At exactly 1500 the text is still kept, and it ends with the next
    // millisecond.
    const AgeRow rows[] = {
        {0, 0, 200, 0.0f, true},                                  // born
        {250, 250, 163, 0.5f, true},                              // trunc(250 * 75 / 500) = 37
        {250, 500, 125, 1.0f, true},                              // risen 75
        {500, 1000, 125, 1.0f, true},                             // held
        {250, 1250, 124, 0.5f, true},                             // fading, one pixel up per update
        {250, 1500, 123, 0.0f, true}, {1, 1501, 0, 0.0f, false},  // dropped
    };
    CheckAges(text, rows, sizeof rows / sizeof rows[0]);
    EXPECT_EQ(text.GetCentre().x, 100);
}

TEST_F(FloatingTextTest, ComboHoldsASecondAndEndsAfterTwo) {
    VComboText text(1, 2, "Menu", TPoint(300, 400));
    // One step of 500 ms lands on the full rise, 400 - 75 = 325. The fade covers 1500 to 2000, and
    // its drift depends on the number of updates, not on their length.
    const AgeRow rows[] = {
        {500, 500, 325, 1.0f, true},  {1000, 1500, 325, 1.0f, true}, {250, 1750, 324, 0.5f, true},
        {250, 2000, 323, 0.0f, true}, {1, 2001, 0, 0.0f, false},
    };
    CheckAges(text, rows, sizeof rows / sizeof rows[0]);
}

TEST_F(FloatingTextTest, GoalRisesAHundredAndItsFadeStartsBelowFull) {
    VGoalText text(1);
    // The first update already puts the text at 250, though a new one reports 300, and it then
    // rises to 150. Full alpha lasts through 1700, but the fade is reckoned back from 2000 over
    // 500 ms, so at 1701 it drops at once to 299 / 500 = 0.598.
    const AgeRow rows[] = {
        {0, 0, 250, 0.0f, true},      {500, 500, 150, 1.0f, true},        {1000, 1500, 150, 1.0f, true},
        {200, 1700, 150, 1.0f, true}, {1, 1701, 149, 299.0f / 500, true}, {299, 2000, 148, 0.0f, true},
        {1, 2001, 0, 0.0f, false},
    };
    CheckAges(text, rows, sizeof rows / sizeof rows[0]);
}

}  // namespace
