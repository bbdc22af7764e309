// The gameplay screen's money rules: what a collected order pays, the combo
// bonus for repeating one kind of service, the goal and mastery
// announcements and the floating texts that show them.
#include <cmath>

#include "core/files/stringtable.h"
#include "core/platform/gamestate.h"
#include "core/platform/platform.h"
#include "game/app/vsoundmanager.h"
#include "game/app/vvaluemanager.h"
#include "game/customers/vcustomer.h"
#include "game/levels/vlevelmanager.h"
#include "game/machines/estationtype.h"
#include "game/machines/vchocolate.h"
#include "game/machines/vshopfloor.h"
#include "game/machines/vshopplayer.h"
#include "game/machines/vstation.h"
#include "game/shop/shopwindow.h"
#include "game/shop/vbackground.h"
#include "game/shop/vcombotext.h"
#include "game/shop/vgoaltext.h"
#include "game/shop/vpaymenttext.h"
#include "kit/text/ractivetextlayer.h"

namespace {

// Wraps the sound manager for the goal and mastery announcements, so AnnounceGoal needs no check
// of its own.
void PlaySfx(const char* name) {
    // Without a sound manager (tests, a failed audio start) nothing plays.
    if (VSoundManager* sounds = VSoundManager::GetInstance()) {
        sounds->PlaySFX(name, false);
    }
}

// Gives an empty string when there is no platform or no string table, so AddCombo can still build
// its text.
str Text(const char* key) {
    TPlatform* platform = TPlatform::GetInstance();
    TStringTable* table = platform ? platform->GetStringTable() : nullptr;
    return table ? table->GetString(key, str(), str(), str(), str(), str()) : str();
}

// Keys for one kind of combo, each looked up somewhere else: bonus and chain in the value manager,
// text in the string table, counter in the game state.
struct ComboNames {
    const char* bonus;
    const char* text;
    const char* chain;
    const char* counter;
};

// Kind 1 has no case of its own and takes the menu names from the default branch, as does every
// kind other than 2 and 4.
ComboNames NamesFor(int kind) {
    switch (kind) {
        case 2:
            return {"service_combobonus", "combo_service", "service_multiplier_this_level",
                    "ServiceChainPointsEarned"};
        case 4:
            return {"payout_combobonus", "combo_payment", "payment_multiplier_this_level",
                    "CashPickupChainPointsEarned"};
        default:
            return {"menu_combobonus", "combo_menu", "menu_multiplier_this_level",
                    "MenuDeliveryChainPointsEarned"};
    }
}

}  // namespace

// Books sale plus tip, shows it, then reports a payment to the combo chain. A null customer, as
// ShopWindowFloor's version implies, simply means no tip.
void ShopWindow::OrderComplete(float price, TVec2 const& position, boost::shared_ptr<VCustomer> customer) {
    VValueManager* values = VValueManager::GetInstance().get();
    const float sale = values->GetProduct("salemodifier", price, false);
    float tip = 0.0f;
    if (customer) {
        // Patience acts as a percentage of the tip: patience 50 and a tip of 4 hand 2 to the
        // "tipmodifier" product.
        tip = values->GetProduct("tipmodifier", customer->GetPatience() / 100.0f * customer->GetTip(), false);
    }
    const float amount = sale + tip;
    // The returned running total is what AnnounceGoal compares with the goals. The full amount is
    // booked, while the floating text shows it rounded down, so 12.75 appears as 12.
    const float levelTotal = values->AddToValue("current_level_total", amount, 0.0f, false);
    if (mEndless) {
        values->AddToValue("current_worth", amount, 0.0f, false);
        values->AddToValue("endless_level_counter", amount, 0.0f, false);
    }
    // The goal check sits inside this test because AnnounceGoal uses mTextLayer without checking
    // it. Endless mode announces no goals.
    if (mTextLayer) {
        mTextLayer->AdoptText(new VPaymentText(
            std::floor(amount), TPoint(static_cast<int>(position.x), static_cast<int>(position.y))));
        if (!mEndless) {
            AnnounceGoal(levelTotal);
        }
    }
    // Comes after the sale is booked, so a combo bonus adds to a total that already holds this
    // payment.
    AddCombo(4);
}

// Counts repeats of one kind in a row. Three events of kind 4 after another kind leave mComboCount
// at 0, 1 and 2, so the chain length is always the count plus one.
void ShopWindow::AddCombo(int kind) {
    if (kind != mComboType) {
        // The first event of a chain earns nothing.
        mComboType = kind;
        mComboCount = 0;
        return;
    }
    ++mComboCount;
    const ComboNames names = NamesFor(kind);
    VValueManager* values = VValueManager::GetInstance().get();
    // The bonus is worked out from the repeats, not the chain length: the second event passes 1,
    // the third passes 2.
    const float bonus = values->GetProduct(names.bonus, static_cast<float>(mComboCount), false);
    const float levelTotal = values->AddToValue("current_level_total", bonus, 0.0f, false);
    if (mEndless) {
        values->AddToValue("current_worth", bonus, 0.0f, false);
        values->AddToValue("endless_level_counter", bonus, 0.0f, false);
    }
    if (mTextLayer) {
        // Fixed position for when there is no player; otherwise the text appears 75 pixels above
        // the player's floor position.
        TPoint centre(400, 300);
        if (boost::shared_ptr<VShopPlayer> player = VShopFloor::Player()) {
            const TVec2 at = player->GetFloorPosition();
            centre = TPoint(static_cast<int>(at.x), static_cast<int>(at.y) - 75);
        }
        mTextLayer->AdoptText(new VComboText(bonus, mComboCount + 1, Text(names.text), centre));
        if (!mEndless) {
            AnnounceGoal(levelTotal);
        }
    }
    // Other kinds have been paid and shown under the menu names by now, but must not touch the
    // menu chain record or counter.
    if (kind != 1 && kind != 2 && kind != 4) {
        return;
    }
    // Keeps the longest chain: with 3 stored, another chain of 3 changes nothing and a chain of 4
    // replaces it.
    if (values->GetInt(names.chain, 0) < mComboCount + 1) {
        values->SetValue(names.chain, static_cast<float>(mComboCount + 1), false);
    }
    if (TGameState* state = TGameState::GetInstance()) {
        // The cast drops the fraction, so a bonus of 2.5 adds 2 here although the level total
        // received all of it.
        state->SetState(str(names.counter),
                        state->GetState(str(names.counter)).to_int() + static_cast<int>(bonus));
    }
}

// mGoalState only rises: 0 nothing announced, 1 goal, 2 mastery. Mastery is tested first, so with
// goals of 100 and 150 a jump from 90 to 160 announces mastery alone, and state 2 then blocks the
// goal text. Callers must make sure mTextLayer exists.
void ShopWindow::AnnounceGoal(float levelTotal) {
    boost::shared_ptr<VLevelManager> levels = VLevelManager::GetInstance();
    if (mGoalState <= 1 && levelTotal >= static_cast<float>(levels->GetCurrentMasteryGoal())) {
        mTextLayer->AdoptText(new VGoalText(2));
        mGoalState = 2;
        PlaySfx("audio/sfx/master.ogg");
        VValueManager::GetInstance()->SetValue("mastery_this_level", 1.0f, false);
    } else if (mGoalState <= 0 && levelTotal >= static_cast<float>(levels->GetCurrentGoal())) {
        mTextLayer->AdoptText(new VGoalText(1));
        mGoalState = 1;
        PlaySfx("audio/sfx/goal.ogg");
    }
}

// Stations refresh their availability, and the background's Init picks its look and visible pieces
// again from the upgrades now active.
void ShopWindow::UpgradeComplete() {
    mUpgradeComplete = true;
    for (const auto& station : mStations) {
        station.second->UpdateAvailable();
    }
    if (mBackground) {
        mBackground->Init();
    }
}

// The first table with a matching order decides, and a is tried before b only within one table. If
// station01 wants b and station02 wants a, b is returned.
boost::shared_ptr<VChocolate> ShopWindow::FindOrderWithLayer(boost::shared_ptr<VChocolate> a,
                                                             boost::shared_ptr<VChocolate> b,
                                                             eChocolateLayer layer, int option) {
    for (int n = 1; n <= 6; ++n) {
        boost::shared_ptr<VStation> table = GetStationByName(str::getFormatted("station%02i", n));
        if (!table || table->GetStationType() != kStationCustomerTable) {
            continue;
        }
        // A guest that is not a VCustomer, or an order that is not a VChocolate, becomes null in
        // the cast and the table is skipped.
        boost::shared_ptr<VCustomer> customer = boost::dynamic_pointer_cast<VCustomer>(table->GetCustomer());
        boost::shared_ptr<VChocolate> order =
            customer ? boost::dynamic_pointer_cast<VChocolate>(customer->GetCurrentOrder())
                     : boost::shared_ptr<VChocolate>();
        if (!order) {
            continue;
        }
        if (a && order->CompareWithLayer(a, layer, option)) {
            return a;
        }
        if (b && order->CompareWithLayer(b, layer, option)) {
            return b;
        }
    }
    // Without a match a is still returned, or b when a is null, so a non-null result does not
    // prove that a customer wants it.
    return a ? a : b;
}
