// The gameplay screen's money rules: payments with tips, combo chains and
// their bonuses, the chain maxima and counters, goal and mastery texts
// once each.
#include <gtest/gtest.h>

#include <typeinfo>

#include "core/platform/gamestate.h"
#include "game/customers/vcustomer.h"
#include "game/shop/vcombotext.h"
#include "game/shop/vgoaltext.h"
#include "game/shop/vpaymenttext.h"
#include "tests/game/shop/shopfixture.h"

namespace {

// Drives one ShopWindow through AddCombo and OrderComplete and checks what each call adds to the
// level's values, its counters and its floating texts. SetUp builds a new shop for each test and
// clears the texts after LevelSetup, so Texts() lists just what the test itself caused, in list
// order. Modifiers and bonuses go into VValueManager before the orders they affect. The order of
// calls matters throughout, because whether a call earns a bonus depends on the kind of the call
// before it.
class PaymentsTest : public ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        shop = Build();
        shop->LevelSetup();
        text->ClearText();
    }
    // The kinds of the floating texts now shown: P payment, C combo, G goal,
    // M mastery.
    std::string Texts() {
        std::string kinds;
        for (RActiveText* t : text->GetTexts()) {
            if (dynamic_cast<VPaymentText*>(t)) kinds += "P";
            if (dynamic_cast<VComboText*>(t)) kinds += "C";
            if (VGoalText* goalText = dynamic_cast<VGoalText*>(t))
                kinds += goalText->GetKind() == 2 ? "M" : "G";
        }
        return kinds;
    }
    // The counter may already hold a value when a test begins, so callers compare a reading before
    // with one after.
    int Counter(const char* key) { return TGameState::GetInstance()->GetState(str(key)).to_int(); }
    ShopWindow* shop = nullptr;
};

TEST_F(PaymentsTest, OnlyARepeatOfTheSameKindEarns) {
    shop->AddCombo(1);
    EXPECT_EQ(Value("current_level_total"), 0) << "the first of a chain earns nothing";
    shop->AddCombo(1);
    EXPECT_EQ(Value("current_level_total"), 1) << "menu_combobonus x 1";
    EXPECT_EQ(Value("menu_multiplier_this_level"), 2);
    // Kind 2 breaks the chain of kind 1 and earns nothing, and the payment then starts a chain of
    // kind 4 at count 0. The total is 1 + 0 + 10 = 11.
    shop->AddCombo(2);
    shop->OrderComplete(10, TVec2(100, 200), boost::shared_ptr<VCustomer>());
    EXPECT_EQ(Value("current_level_total"), 11) << "the service and the payment start new chains";
    EXPECT_EQ(shop->GetComboType(), 4);
    EXPECT_EQ(shop->GetComboCount(), 0);
    EXPECT_EQ(Texts(), "CP");
    ASSERT_EQ(text->GetTexts().size(), 2u);
    EXPECT_EQ(text->GetTexts().back()->GetCentre().x, 100);
    EXPECT_EQ(text->GetTexts().back()->GetCentre().y, 200);
    EXPECT_EQ(text->GetTexts().front()->GetCentre().x, 400) << "no player: the middle of the screen";
}

TEST_F(PaymentsTest, PaymentChainsRiseByTheBonusPerRepeat) {
    VValueManager::GetInstance()->SetValue("payout_combobonus", 5, false);
    const int before = Counter("CashPickupChainPointsEarned");
    // Running totals of three payments of 0, so all the money is bonus: nothing for the first, 5 x
    // 1 for the second, 5 x 2 for the third, which makes 15.
    const float expected[] = {0, 5, 15};
    for (float total : expected) {
        shop->OrderComplete(0, TVec2(0, 0), boost::shared_ptr<VCustomer>());
        EXPECT_EQ(Value("current_level_total"), total);
    }
    EXPECT_EQ(Value("payment_multiplier_this_level"), 3);
    EXPECT_EQ(Counter("CashPickupChainPointsEarned") - before, 15);
    // A call of another kind ends the payment chain, so the next order is a first one again and
    // the stored maximum of 3 must not drop.
    shop->AddCombo(2);
    shop->OrderComplete(0, TVec2(0, 0), boost::shared_ptr<VCustomer>());
    EXPECT_EQ(Value("payment_multiplier_this_level"), 3) << "a shorter chain keeps the longest";
}

TEST_F(PaymentsTest, TheTipFollowsThePatienceAndTheModifiersApply) {
    VValueManager::GetInstance()->SetValue("salemodifier", 2, false);
    VValueManager::GetInstance()->SetValue("tipmodifier", 0.5f, false);
    boost::shared_ptr<VCustomer> customer = VCustomer::Create(boost::shared_ptr<VCustomerVendor>());
    customer->SetPatience(50);  // tip factor 100: 50 before the modifier
    shop->OrderComplete(10, TVec2(0, 0), customer);
    // The two modifiers act separately: the sale of 10 doubles to 20 and the tip of 50 halves to
    // 25, 45 in all.
    EXPECT_EQ(Value("current_level_total"), 2 * 10 + 0.5f * 50);
}

TEST_F(PaymentsTest, JumpingPastBothScoresAnnouncesMasteryOnlyAndOnce) {
    // The amounts below fit only these two goals, so the test stops here if the level has others.
    ASSERT_EQ(VLevelManager::GetInstance()->GetCurrentGoal(), 100);
    ASSERT_EQ(VLevelManager::GetInstance()->GetCurrentMasteryGoal(), 250);
    shop->OrderComplete(90, TVec2(0, 0), boost::shared_ptr<VCustomer>());
    EXPECT_EQ(Texts(), "P");
    // Without this call the two payments would form a chain and add a combo text and a bonus. With
    // it the total is exactly 90 + 160 = 250, and meeting the mastery goal is enough.
    shop->AddCombo(1);
    shop->OrderComplete(160, TVec2(0, 0), boost::shared_ptr<VCustomer>());
    EXPECT_EQ(Texts(), "PPM") << "250: mastery, no goal text";
    EXPECT_EQ(shop->GetGoalState(), 2);
    EXPECT_EQ(Value("mastery_this_level"), 1);
    shop->OrderComplete(500, TVec2(0, 0), boost::shared_ptr<VCustomer>());
    EXPECT_EQ(Texts(), "PPMPC") << "a payment combo, nothing more announced";
}

TEST_F(PaymentsTest, TheGoalComesFirstWhenReachedAlone) {
    shop->OrderComplete(120, TVec2(0, 0), boost::shared_ptr<VCustomer>());
    EXPECT_EQ(Texts(), "PG");
    EXPECT_EQ(shop->GetGoalState(), 1);
    // Again keeps the payments apart. 120 lies between the goals, and 120 + 200 = 320 passes the
    // second, so mastery is still announced after the goal.
    shop->AddCombo(1);
    shop->OrderComplete(200, TVec2(0, 0), boost::shared_ptr<VCustomer>());
    EXPECT_EQ(Texts(), "PGPM");
}

}  // namespace
