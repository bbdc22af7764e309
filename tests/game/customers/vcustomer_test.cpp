// Customers: kinds and copies, seating, patience and moods, idles, leaving,
// ordering, serving and the payout's coins.
#include "game/customers/vcustomer.h"

#include <gtest/gtest.h>

#include "game/scene/vasset.h"
#include "game/shop/vcustomerdata.h"
#include "game/shop/vorderinfo.h"
#include "tests/game/customers/customerfixture.h"

namespace {

// Takes customers through their states, from waiting for the menu through reading, ordering and
// being served to the money on the table and leaving. Some tests let time do the work, with Frames
// running the given milliseconds; others set patience, money or state directly and call the one
// method they are about. The count of running idles is shared by all customers and the shop's
// values outlast a single customer, so tests set these first or compare them before and after.
TEST_F(CustomerTest, KindKeysAndCopies) {
    boost::shared_ptr<VCustomer> regular = vendor->GetCustomer("regular");
    ASSERT_TRUE(regular);
    // A decay of 60000 means 100 points in 60000 ms, about 0.00167 points per ms.
    EXPECT_FLOAT_EQ(regular->GetDecayRate(), 100.0f / 60000) << "d >= 1: the ms for 100 points";
    EXPECT_FLOAT_EQ(regular->GetTip(), 40);
    EXPECT_EQ(regular->GetOrderDelay(), 3000);
    ASSERT_EQ(regular->GetStatics().count("static_body"), 1u) << "keys lower-cased";
    EXPECT_EQ(regular->GetIdles().size(), 2u);
    // The body parts must hang on this very copy of the customer, not on the template it was
    // copied from.
    EXPECT_EQ(regular->GetStatics().at("static_body")->GetParent(), regular);
    EXPECT_FALSE(regular->GetIdles().at("idle_happy")->IsVisible()) << "idles start hidden";
    EXPECT_STREQ(regular->GetCurrentAsset()->GetName().c_str(), "base");
    EXPECT_TRUE(regular->GetThought());
    EXPECT_TRUE(regular->GetMenuObject());
    EXPECT_TRUE(regular->GetMoneyObject());
    EXPECT_TRUE(regular->GetOrderables());

    boost::shared_ptr<VCustomer> grump = vendor->GetCustomer("grump");
    EXPECT_FLOAT_EQ(grump->GetDecayRate(), 0.5f) << "d < 1 is the rate itself";
    EXPECT_FLOAT_EQ(grump->GetTip(), 100) << "default tip";
    EXPECT_EQ(grump->GetOrderDelay(), 5000);

    EXPECT_NE(vendor->GetCustomer("regular"), regular) << "a new copy each time";
    EXPECT_FALSE(vendor->GetCustomer("nobody"));
}

TEST_F(CustomerTest, SeatingShowsTheMenuCardAtTheTable) {
    boost::shared_ptr<VCustomer> customer = Seated(100);
    EXPECT_EQ(customer->GetState(), kWaitingForMenu);
    EXPECT_EQ(station->GetCustomer(), customer);
    EXPECT_EQ(customer->GetStation(), station);
    ASSERT_EQ(customer->GetThought()->GetBubbles().size(), 1u);
    // The menu card hangs on the object in the bubble, just as the orders do later.
    EXPECT_EQ(customer->GetMenuObject()->GetParent(), customer->GetThought()->GetBubbles()[0].second);
    EXPECT_EQ(customer->GetThought()->GetParent(), customer);
    EXPECT_EQ(customer->GetMood(), kHappy);

    // A character without a walk graph: it neither walks nor turns.
    EXPECT_FALSE(customer->GetWalkGraph());
    const TVec2 seat = customer->GetPosition();
    // Asks for a turn in both ways a character can get one, then lets 100 ms pass. Facing, picture
    // and position must all be as before.
    customer->SetDirection(VCharacter::kFacingLeft);
    customer->SetFacing(VCharacter::kFacingLeft);
    Frames(100);
    bool flippedX = false, flippedY = false;  // IsFlipped toggles them along the parents
    customer->IsFlipped(flippedX, flippedY);
    EXPECT_FALSE(flippedX) << "a seated customer never turns";
    EXPECT_EQ(customer->GetFacing(), VCharacter::kFacingNone);
    EXPECT_STREQ(customer->GetCurrentAsset()->GetName().c_str(), "base");
    EXPECT_EQ(customer->GetPosition().x, seat.x);
    EXPECT_EQ(customer->GetPosition().y, seat.y);

    boost::shared_ptr<VCustomer> second = vendor->GetCustomer("grump");
    // Without a station the call must leave the state untouched.
    second->SetActive(boost::shared_ptr<VStation>(), 100);
    EXPECT_EQ(second->GetState(), kInactive) << "no station, nothing happens";
}

TEST_F(CustomerTest, MoodsFollowThePatience) {
    boost::shared_ptr<VCustomer> customer = Seated(100);
    // Each limit belongs to the lower mood: 81 is happy but 80 already content, and likewise at
    // 60, 40 and 20. There are five moods but four body pictures, as content shares the happy one.
    const struct {
        float patience;
        eCustomerMood mood;
        const char* body;
    } table[] = {{81, kHappy, "happy"},     {80, kContent, "happy"},    {61, kContent, "happy"},
                 {60, kNeutral, "neutral"}, {40, kAnnoyed, "annoyed"},  {21, kAnnoyed, "annoyed"},
                 {20, kAngryMood, "angry"}, {0.5f, kAngryMood, "angry"}};
    for (const auto& row : table) {
        customer->SetPatience(row.patience);
        // Setting the patience is followed by an explicit update here, as no frames run in this
        // test.
        customer->UpdateMood();
        EXPECT_EQ(customer->GetMood(), row.mood) << row.patience;
        EXPECT_STREQ(customer->GetStatics().at("static_body")->GetCurrentState().c_str(), row.body)
            << row.patience;
        // A bad mood alone sends nobody away: at 0.5 the customer is angry and still waiting.
        EXPECT_EQ(customer->GetState(), kWaitingForMenu);
    }
    // Only at 0 does the customer leave. This one has been served nothing, so no money is left to
    // collect and the state goes straight to gone.
    customer->SetPatience(0);
    customer->UpdateMood();
    EXPECT_EQ(customer->GetState(), kGone) << "angry at 0, nothing owed: gone";
    EXPECT_EQ(Value("angry_this_level"), 1);
    EXPECT_EQ(Value("num_angry"), 1) << "story mode";
    // The customer is already gone, so another update must not raise the count again.
    customer->UpdateMood();
    EXPECT_EQ(Value("angry_this_level"), 1) << "counted once";
}

TEST_F(CustomerTest, PatienceDecaysWithTheModifiersAndALongGapCostsNothing) {
    boost::shared_ptr<VCustomer> customer = Seated(100);
    // 10000 ms at 100 / 60000 cost about 16.7 points, leaving 83.3. The tolerance of 0.05 is worth
    // 30 ms, a little under two frames of 16 ms.
    Frames(16 * 625);  // 10 s
    EXPECT_NEAR(customer->GetPatience(), 100 - 10000 * 100.0f / 60000, 0.05);
    const float before = customer->GetPatience();
    // The whole gap falls into a single update. Had it counted, 5 points would be gone.
    shop.Advance(3000);
    scene->UpdateObjects();
    EXPECT_FLOAT_EQ(customer->GetPatience(), before) << "a 3 s gap measures nothing";

    // The two modifiers multiply, 2 x 1.5 = 3, so 1600 ms cost 8 points in place of 2.67.
    shop.SetValue("patience_decay_modifier", 2);
    shop.SetValue("level_customer_decay", 1.5f);
    Frames(16 * 100);
    EXPECT_NEAR(customer->GetPatience(), before - 1600 * 100.0f / 60000 * 3, 0.05);

    boost::shared_ptr<VCustomer> grump = vendor->GetCustomer("grump");
    // This customer does not come from Seated, so it is given the test clock here and updated by
    // hand.
    grump->SetClock(&shop.clock);
    grump->SetActive(station, 100);  // the table is taken, the patience set all the same
    // Back to 1, so that the grump's own rate shows alone.
    shop.SetValue("patience_decay_modifier", 1);
    shop.SetValue("level_customer_decay", 1);
    shop.Advance(16);
    // The first updates only set the starting time. The 16 ms before them cost nothing, or 8 more
    // points would be missing; only the 10 ms that follow count, at 0.5 each, which leaves 95.
    grump->Update(false);
    grump->Update(false);
    shop.Advance(10);
    grump->Update(false);
    EXPECT_NEAR(grump->GetPatience(), 95, 0.001) << "0.5 per ms";
}

TEST_F(CustomerTest, AtMostFourCustomersPlayAnIdle) {
    boost::shared_ptr<VCustomer> customer = Seated(100);
    // The count is a static shared by all customers, so setting it stands for four others playing
    // and no more customers are needed.
    VCustomer::mAnimationsRunning = 4;
    EXPECT_FALSE(customer->PlayIdleAnim());
    VCustomer::mAnimationsRunning = 3;
    EXPECT_TRUE(customer->PlayIdleAnim());
    EXPECT_EQ(VCustomer::mAnimationsRunning, 4);
    // The idle takes the place of the body: one is shown while the other is hidden, and
    // StopIdleAnim swaps them back.
    EXPECT_TRUE(customer->GetIdles().at("idle_happy")->IsVisible());
    EXPECT_FALSE(customer->GetStatics().at("static_body")->IsVisible());
    EXPECT_FALSE(customer->PlayIdleAnim()) << "one at a time";
    customer->StopIdleAnim();
    EXPECT_EQ(VCustomer::mAnimationsRunning, 3);
    EXPECT_TRUE(customer->GetStatics().at("static_body")->IsVisible());

    // 30 lies in the annoyed range, above 20 and up to 40. There is no idle for that mood by name,
    // so the angry one is played.
    customer->SetPatience(30);
    customer->UpdateMood();
    // Starts from zero, so that the count at the end depends on this customer alone.
    VCustomer::mAnimationsRunning = 0;
    EXPECT_TRUE(customer->PlayIdleAnim());
    EXPECT_TRUE(customer->GetIdles().at("idle_angry")->IsVisible()) << "annoyed: the angry idle";
    // The test, the scene and the station can each keep the customer alive. All must let go before
    // it is deleted and gives its place in the count back.
    customer.reset();
    scene->RemoveAllObjects();
    station->DetachCustomer();
    EXPECT_EQ(VCustomer::mAnimationsRunning, 0) << "a deleted customer stops its idle";
}

TEST_F(CustomerTest, ScriptedOrdersComeInFileOrderAndTheFirstBecomesCurrent) {
    // Only sauce can be made, which is what later sets the two bubbles apart.
    shop.services->Activate("kSauce1");
    boost::shared_ptr<VCustomer> customer = Seated(100);
    boost::shared_ptr<VCustomerData> data = VCustomerData::Create();
    // The drink is put first on purpose, although it cannot be made: scripted orders keep their
    // order and are not swapped.
    data->mOrders.push_back(VOrderInfo(kDrinkOrder));
    data->mOrders.push_back(VOrderInfo(kSauceOrder));
    data->mStart = 10;
    data->mEnd = 50;
    customer->SetCustomerData(data);
    // 20 lies within the window of 10 to 50, so only the lack of orders can make this false.
    EXPECT_FALSE(customer->ReadyToOrder(20)) << "no orders yet";

    TwoHandedPlayer player;
    // The first arrival, with empty hands, serves the menu. The deleter does nothing because the
    // player is on the stack.
    customer->OnArrival(boost::shared_ptr<VShopPlayer>(&player, [](VShopPlayer*) {}));
    EXPECT_EQ(customer->GetState(), kReadingMenu);
    EXPECT_STREQ(customer->GetStatics().at("static_body")->GetCurrentState().c_str(), "menu");
    EXPECT_TRUE(customer->IsSuspended());
    // Just past the regular customer's order delay of 3000 ms, after which the orders are made and
    // the first becomes current.
    Frames(3100);
    EXPECT_EQ(customer->GetState(), kWaitingForOrder);
    ASSERT_TRUE(customer->GetCurrentOrder());
    EXPECT_STREQ(customer->GetCurrentOrder()->GetType().c_str(), "drink");
    ASSERT_EQ(customer->GetOrders().size(), 1u);
    boost::shared_ptr<VCarriable> sauce = customer->GetOrders().front();
    EXPECT_STREQ(sauce->GetType().c_str(), "sauce");
    // An order in the list is already shrunk and shows its own picture, before it becomes the
    // current one.
    EXPECT_FLOAT_EQ(sauce->GetScale().x, 0.8f);
    EXPECT_STREQ(sauce->GetCurrentAsset()->GetName().c_str(), "sauce");
    EXPECT_STREQ(customer->GetStatics().at("static_body")->GetCurrentState().c_str(), "happy");

    const std::vector<VThoughtBubble::Bubble>& bubbles = customer->GetThought()->GetBubbles();
    // A bubble left over from the menu card would make three.
    ASSERT_EQ(bubbles.size(), 2u) << "the menu card went with the new orders";
    EXPECT_EQ(bubbles[0].first, 1) << "no drink machine: reddish";
    EXPECT_EQ(bubbles[1].first, 0);

    // Both ends of the window count: 10 and 50 are ready, 9.9 and 50.1 are not.
    const struct {
        float percent;
        bool ready;
    } table[] = {{9.9f, false}, {10, true}, {50, true}, {50.1f, false}};
    for (const auto& row : table) EXPECT_EQ(customer->ReadyToOrder(row.percent), row.ready) << row.percent;
}

// Serves the customer whose current order is a sauce (then a drink) with
// what the player holds.
TEST_F(CustomerTest, ServingTakesOneItemFromHandTwoFirstThenHandOne) {
    // The last column names the hand that is emptied, 0 for none. With sauce in both hands the
    // second hand gives it up. In the first row the second hand holds a drink, which is not the
    // current order, so the sauce comes from the first.
    struct Row {
        const char* hand1;
        const char* hand2;
        bool served;
        int servedHand;
    } table[] = {{"sauce", "drink", true, 1},
                 {"sauce", "sauce", true, 2},
                 {"drink", "", false, 0},
                 {"", "", false, 0}};
    for (const Row& row : table) {
        SCOPED_TRACE(std::string(row.hand1) + "/" + row.hand2);
        boost::shared_ptr<VCustomer> customer = vendor->GetCustomer("regular");
        customer->SetClock(&shop.clock);
        // Takes the previous row's customer off the table before the new one is seated.
        station->DetachCustomer();
        customer->SetActive(station, 50);
        VOrderInfo sauce(kSauceOrder), drink(kDrinkOrder);
        customer->AddOrder(sauce);
        customer->AddOrder(drink);
        // Makes the sauce current and leaves the drink waiting. The state is then set by hand to
        // skip the menu.
        customer->AttachThought(1);
        customer->SetState(kWaitingForOrder);
        shop.SetValue("sauce_price", 3);
        TwoHandedPlayer player;
        // An empty name leaves the hand empty.
        if (*row.hand1) player.hands[0] = Item(row.hand1);
        if (*row.hand2) player.hands[1] = Item(row.hand2);
        const boost::shared_ptr<VCarriable> h1 = player.hands[0], h2 = player.hands[1];
        // The shop's count runs on from row to row, so the test looks at the difference. The money
        // belongs to a new customer each time and can be compared directly.
        const float sold = Value("num_sauce_sold");
        customer->OnArrival(boost::shared_ptr<VShopPlayer>(&player, [](VShopPlayer*) {}));
        EXPECT_EQ(Value("num_sauce_sold") - sold, row.served ? 1 : 0);
        EXPECT_EQ(customer->GetMoney(), row.served ? 3 : 0);
        // A hand is empty either because its item was served or because it held nothing from the
        // start.
        EXPECT_EQ(!player.hands[0], row.servedHand == 1 || !*row.hand1);
        EXPECT_EQ(!player.hands[1], row.servedHand == 2 || !*row.hand2);
        EXPECT_EQ(customer->GetState(), kWaitingForOrder) << "one order left";
        ASSERT_TRUE(customer->GetCurrentOrder());
        // One arrival serves one item: in the first row the drink becomes the current order but
        // stays in the hand.
        EXPECT_STREQ(customer->GetCurrentOrder()->GetType().c_str(), row.served ? "drink" : "sauce");
    }
}

TEST_F(CustomerTest, ServingTheLastOfTwoLaysOutTheMoney) {
    boost::shared_ptr<VCustomer> customer = Seated(100);
    VOrderInfo sauce(kSauceOrder), drink(kDrinkOrder);
    customer->AddOrder(sauce);
    customer->AddOrder(drink);
    customer->AttachThought(1);
    customer->SetState(kWaitingForOrder);
    shop.SetValue("drink_price", 9);
    // The drink is among the orders, but only the current one can be served.
    EXPECT_FALSE(customer->ServeCustomer(Item("drink"))) << "the sauce comes first";
    EXPECT_TRUE(customer->ServeCustomer(Item("sauce")));
    EXPECT_EQ(customer->GetState(), kWaitingForOrder);
    // The bubble's marker moves on to the second order with the first serving.
    EXPECT_EQ(customer->GetThought()->GetCurrent(), 1);
    TwoHandedPlayer player;
    player.hands[0] = Item("drink");
    customer->OnArrival(boost::shared_ptr<VShopPlayer>(&player, [](VShopPlayer*) {}));
    EXPECT_EQ(customer->GetState(), kMoneyOnTable);
    // The money now hangs on the station, where it lies until the player comes back for it.
    EXPECT_EQ(customer->GetMoneyObject()->GetParent(), station);
    EXPECT_EQ(Value("served_this_level"), 1);
    EXPECT_EQ(Value("num_served"), 1);
    EXPECT_FALSE(customer->ComplimentaryService(Item("sauce"))) << "not while the money lies";
    EXPECT_TRUE(customer->GetFadeEffect());

    // The second arrival picks up the money and the customer goes. Deletion has to wait until the
    // fades are over, which the 600 ms below allow for.
    customer->OnArrival(boost::shared_ptr<VShopPlayer>(&player, [](VShopPlayer*) {}));
    EXPECT_EQ(customer->GetState(), kGone);
    EXPECT_FALSE(customer->ShouldDelete()) << "while the fades run";
    Frames(600);
    EXPECT_TRUE(customer->ShouldDelete());
}

TEST_F(CustomerTest, CoinsOnePerEightAtMostFive) {
    // The money is divided by 8 and rounded down: 7.9 gives none, 47.5 / 8 = 5.9 gives five. 400
    // would give fifty and is held at five.
    const struct {
        float money;
        size_t coins;
    } table[] = {{7.9f, 0}, {8, 1}, {47.5f, 5}, {400, 5}};
    for (const auto& row : table) {
        station->DetachCustomer();
        boost::shared_ptr<VCustomer> customer = Seated(100);
        customer->SetMoney(row.money);
        // Payout is called straight from the served state, with the money set by hand, so no order
        // is needed.
        customer->SetState(kServed);
        customer->Payout();
        EXPECT_EQ(customer->GetState(), kMoneyOnTable) << row.money;
        EXPECT_EQ(customer->GetMoneyObject()->GetChildren().size(), row.coins) << row.money;
        // Checked for each row, so the money picture shows even when there are no coins.
        EXPECT_STREQ(customer->GetMoneyObject()->GetCurrentState().c_str(), "dollar");
        for (const boost::shared_ptr<VSprite>& coin : customer->GetMoneyObject()->GetChildren()) {
            const float x = coin->GetPosition().x;
            // Each coin lies 2 to 5 to the left or right, never nearer the middle.
            EXPECT_TRUE((x >= 2 && x <= 5) || (x >= -5 && x <= -2)) << x;
        }
    }
}

TEST_F(CustomerTest, APayoutWithoutCoinArtStillLeavesTheMoney) {
    boost::shared_ptr<VCustomerVendor> bare = VCustomerVendor::Create();
    // The money table has a cash picture but none for coins. An amount of 30 would otherwise lay
    // out three, as 30 / 8 = 3.75.
    bare->LoadObjectsFromTable(
        shop.Def("def = {anim_money = {assets = {anim = false, cash = {{file = 'money.png'}}}}}"));
    bare->LoadLocalsFromTable(shop.Def(kKinds));
    boost::shared_ptr<VCustomer> customer = bare->GetCustomer("grump");
    customer->SetClock(&shop.clock);
    // This customer comes from a catalogue of its own, so clock and seat are set here in place of
    // Seated.
    customer->SetActive(station, 100);
    customer->SetMoney(30);
    customer->SetState(kServed);
    customer->Payout();
    EXPECT_EQ(customer->GetState(), kMoneyOnTable);
    EXPECT_TRUE(customer->GetMoneyObject()->GetChildren().empty()) << "no coin picture, no coin";
}

TEST_F(CustomerTest, ComplimentaryServiceWhileWaiting) {
    boost::shared_ptr<VCustomer> customer = Seated(50);
    shop.SetValue("complimentary_patience_bonus", 7);
    // An empty gift is refused. The 57 below, 50 plus one bonus of 7, shows that it added nothing.
    EXPECT_FALSE(customer->ComplimentaryService(boost::shared_ptr<VObject>()));
    EXPECT_TRUE(customer->ComplimentaryService(Item("chocolate")));
    EXPECT_FLOAT_EQ(customer->GetPatience(), 57);
    // Once the customer is gone the gift is refused and the patience stays at 57.
    customer->SetState(kGone);
    EXPECT_FALSE(customer->ComplimentaryService(Item("chocolate")));
    EXPECT_FLOAT_EQ(customer->GetPatience(), 57);
}

}  // namespace
