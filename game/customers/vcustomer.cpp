/*
 * Runs a customer's visit as a state machine. SetActive seats the customer; the player's first
 * arrival starts a timed suspension for reading the menu, and OnResume then produces the orders.
 * Further arrivals serve them one by one until Payout leaves money or ends the visit. Meanwhile
 * Update drains patience, and UpdateMood turns it into a mood or, at zero, into an angry exit
 * through the same Payout. Fades outlast the final state, so deletion waits for them. The orders
 * still queued and the one being served are kept apart, and both count as outstanding.
 */
#include "game/customers/vcustomer.h"

#include <cmath>

#include "core/platform/gamestate.h"
#include "core/platform/platform.h"
#include "core/render/drawspec.h"
#include "game/app/vsoundmanager.h"
#include "game/app/vvaluemanager.h"
#include "game/customers/vcustomervendor.h"
#include "game/customers/vthoughtbubble.h"
#include "game/levels/vlevelmanager.h"
#include "game/machines/vcarriable.h"
#include "game/machines/vchocolate.h"
#include "game/machines/vchocolatevendor.h"
#include "game/machines/vshopfloor.h"
#include "game/machines/vshopplayer.h"
#include "game/machines/vshopservices.h"
#include "game/machines/vstation.h"
#include "game/progress/vupgrademanager.h"
#include "game/scene/valphaeffect.h"
#include "game/scene/vluastyle.h"
#include "game/scene/vstyleentries.h"
#include "game/shop/shopwindow.h"
#include "game/shop/vcustomerdata.h"
#include "game/shop/vorderinfo.h"
#include "game/shop/zonepoint.h"
#include "kit/text/rtimer.h"

// Counts the customers now playing an idle animation, across all instances. Each one that raises
// it must lower it again.
int VCustomer::mAnimationsRunning = 0;

namespace {

// The temporary shared pointer is gone on return; the raw pointer stays good because the manager's
// static reference still holds the object. Do not keep it across DestroyInstance.
VValueManager* Values() { return VValueManager::GetInstance().get(); }

void PlaySfx(const char* name) {
    // Without a sound manager nothing plays.
    if (VSoundManager* sounds = VSoundManager::GetInstance()) {
        sounds->PlaySFX(name, false);
    }
}

void CountState(const char* key) {
    if (TGameState* state = TGameState::GetInstance()) {
        state->SetState(str(key), 1);
    }
}

// The upgrade manager decides when it exists, even with a no; the shop services are asked only in
// its absence.
bool StationUpgrade(const char* name) {
    if (VUpgradeManager* upgrades = VUpgradeManager::Peek()) {
        return upgrades->IsActive(name, "station");
    }
    return VShopServices::UpgradeActive(name, "station");
}

bool StartsWith(const str& text, const char* prefix) {
    const str start(prefix);
    return text.length() >= start.length() && text.substr(0, static_cast<int>(start.length())) == start;
}

}  // namespace

boost::shared_ptr<VCustomer> VCustomer::Create(boost::shared_ptr<VCustomerVendor> vendor) {
    return boost::static_pointer_cast<VCustomer>((new VCustomer(vendor))->GetRef());
}

VCustomer::VCustomer(boost::shared_ptr<VCustomerVendor> vendor)
    : VCharacter(boost::shared_ptr<ZoneController>()), mVendor(vendor) {
    SetType("customer");
    mClickable = true;
    // Without a vendor these stay empty, which is why later code tests the bubble, menu, money and
    // orderables before use.
    if (vendor) {
        mThought = vendor->GetThoughtBubble();
        mMenu = vendor->GetMenu();
        mMoneyObject = vendor->GetMoney();
        mOrderables = vendor->GetOrderables();
    }
}

VCustomer::~VCustomer() {
    // A customer destroyed in mid-animation gives its place back. Otherwise the shared count would
    // stay too high, and four such losses would stop idle animations for everyone.
    if (mSpecialAnimPlaying) {
        mSpecialAnimPlaying = false;
        mAnimationsRunning = mAnimationsRunning > 0 ? mAnimationsRunning - 1 : 0;
    }
}

void VCustomer::LoadFromTable(boost::shared_ptr<VLuaStyle> style) {
    if (!style || !style->Exists()) {
        return;
    }
    const float decay = style->GetNumber<float>("decay", 100000.0f, -1);
    // A number of 1 or more is the time in which 100 points of patience run out: 100000 becomes
    // 0.001 points per unit of elapsed time. A smaller number is taken as that rate directly.
    mDecayRate = decay >= 1.0f ? 100.0f / decay : decay;
    mTip = style->GetNumber<float>("tip", 100.0f, -1);
    mOrderDelay = style->GetNumber<int>("orderDelay", 5000, -1);
    ForEachStyleEntry(style, [&](const str& key, boost::shared_ptr<VLuaStyle> entry) {
        const bool isStatic = StartsWith(key, "static_");
        if (!isStatic && !StartsWith(key, "idle_")) {
            return;
        }
        PartMap& parts = isStatic ? mStatics : mIdles;
        // Loading again finds the part under its key and refreshes it, so no second child is
        // added.
        boost::shared_ptr<VObject>& part = parts[key];
        if (!part) {
            part = VObject::Create(key, isStatic ? "customer_static" : "customer_idle", 0);
            AddChild(part);
        }
        part->LoadFromTable(entry);
        part->Preload("all", "all", true);
        part->SetLeaf(true);
    });
    VObject::LoadFromTable(style);
}

// Copies the tuning and the parts, each as a new object owned by the other customer. The patience,
// state and orders of this visit are not passed on here.
void VCustomer::CopyTo(boost::shared_ptr<VCustomer> other) {
    if (!other) {
        return;
    }
    other->mDecayRate = mDecayRate;
    other->mTip = mTip;
    other->mOrderDelay = mOrderDelay;
    for (int pass = 0; pass < 2; ++pass) {
        const PartMap& mine = pass == 0 ? mStatics : mIdles;
        PartMap& theirs = pass == 0 ? other->mStatics : other->mIdles;
        for (const PartMap::value_type& entry : mine) {
            boost::shared_ptr<VObject> copy = VObject::Create(str(), str(), 0);
            entry.second->CopyTo(copy);
            other->AddChild(copy);
            theirs[entry.first] = copy;
        }
    }
    VObject::CopyTo(boost::static_pointer_cast<VObject>(other));
}

void VCustomer::Init() {
    SwitchAsset("base", "default", "default");
    VObject::Init();
    // The idle parts start hidden and the static ones shown. PlayIdleAnim swaps the two sets and
    // StopIdleAnim swaps them back.
    for (const PartMap::value_type& idle : mIdles) {
        idle.second->SetVisible(false);
        idle.second->Init();
    }
    for (const PartMap::value_type& part : mStatics) {
        part.second->SetVisible(true);
        part.second->Init();
    }
    UpdateMood();
    mOrders.clear();
    mCurrentOrder.reset();
    mMoneyTime = 0;
}

void VCustomer::SetCustomerData(boost::shared_ptr<VCustomerData> data) {
    // Kept even when null, since ReadyToOrder and GenerateOrders consult it later.
    mCustomerData = data;
    if (!data) {
        return;
    }
    if (data->mName.length() > 0) {
        SetName(data->mName);
    }
    // A negative tip or decay means "not given" and keeps the style's number. To have an effect
    // this must run after LoadFromTable, which sets both.
    if (data->mTip >= 0) {
        mTip = data->mTip;
    }
    if (data->mDecay >= 0) {
        // Taken as a rate as it is, without the conversion that LoadFromTable applies to numbers
        // of 1 or more.
        mDecayRate = data->mDecay;
    }
}

void VCustomer::SetActive(boost::shared_ptr<VStation> station, float patience) {
    if (!station) {
        return;
    }
    // Init runs first because it clears the orders and resets the parts; the state and patience of
    // the new visit are then set over whatever it left.
    Init();
    mIdleTimer = 0;
    mState = kWaitingForMenu;
    mPatience = patience;
    mLastUpdate = 0;  // the first update after seating measures nothing
    mMoneyTime = 0;
    station->AttachCustomer(GetCustomerRef());
    SetStation(station);
    AddEffect(VAlphaEffect::Create(
        true, 1.0f, static_cast<unsigned>(Values()->GetInt("customer_fade_time", 500)), -1.0f, 0));
    if (mThought && mMenu) {
        // Clears what the bubble still holds from before, so the menu is its first entry.
        DetachThought();
        AddChild(mThought);
        mThought->AttachToAnchor("bubble_single");
        mMenu->SetCurrentFrame(1);
        mThought->AddOrder(mMenu, "menu", true);
        mThought->SetMood(mMood);
    }
    // The tutorial trigger "customer_arrival" goes to the tutorial manager
    // once the shop has one.
}

void VCustomer::SetStation(boost::shared_ptr<VStation> station) {
    mStation = station;
    if (station) {
        if (boost::shared_ptr<ZonePoint> point = station->GetCustPoint()) {
            SetPosition(TVec2(static_cast<float>(point->mX), static_cast<float>(point->mY)));
        }
    }
}

// The station is held weakly, so the result is empty once the station is gone and callers have to
// test it.
boost::shared_ptr<VStation> VCustomer::GetStation() { return mStation.lock(); }

void VCustomer::UpdateMood() {
    eCustomerMood mood = kNoMood;
    // The limits are exclusive: a patience of exactly 80 is content, not happy.
    if (mPatience > 80) {
        mood = kHappy;
    } else if (mPatience > 60) {
        mood = kContent;
    } else if (mPatience > 40) {
        mood = kNeutral;
    } else if (mPatience > 20) {
        mood = kAnnoyed;
    } else if (mPatience > 0) {
        mood = kAngryMood;
    } else {
        // At zero the last mood stays, so a customer who runs out of patience keeps the look
        // already shown. Only one without a mood yet becomes angry here.
        mood = mMood == kNoMood ? kAngryMood : mMood;
    }
    if (mood != mMood) {
        SetMood(mood);
    }
    // The state has to change before the call, because Payout ignores any state but served and
    // angry. It also keeps this branch from running again, as kAngry lies above kWaitingForOrder.
    if (mPatience <= 0 && mState <= kWaitingForOrder) {
        mState = kAngry;
        Payout();
    }
}

void VCustomer::SetMood(eCustomerMood mood) {
    mMood = mood;
    if (mThought) {
        mThought->SetMood(mood);
    }
    str state;
    // Reading the menu overrides the mood's look. That is why callers pass the unchanged mood
    // again after a state change: it refreshes the static parts.
    if (mState == kReadingMenu) {
        state = "menu";
    } else if (mood == kHappy || mood == kContent) {
        state = "happy";
    } else if (mood == kNeutral) {
        state = "neutral";
    } else if (mood == kAnnoyed) {
        state = "annoyed";
    } else if (mood == kAngryMood) {
        state = "angry";
    }
    for (const PartMap::value_type& part : mStatics) {
        part.second->SwitchState(state, "default");
    }
}

void VCustomer::EnableStatics(bool enable) {
    for (const PartMap::value_type& part : mStatics) {
        part.second->SetVisible(enable);
    }
}

bool VCustomer::PlayIdleAnim() {
    // Lets at most four customers animate at once: with three running a fourth may start, with
    // four the next is refused.
    if (mSpecialAnimPlaying || mAnimationsRunning > 3) {
        return false;
    }
    // Annoyed and angry customers use the angry animation; all other moods, kNoMood included, use
    // the happy one.
    auto it = mIdles.find(mMood > kNeutral ? "idle_angry" : "idle_happy");
    if (it == mIdles.end() || !it->second) {
        return false;
    }
    mCurrentIdle = it->second;
    mCurrentIdle->SetVisible(true);
    mCurrentIdle->Play(str(), false, true, 0);
    EnableStatics(false);
    mSpecialAnimPlaying = true;
    ++mAnimationsRunning;
    return true;
}

void VCustomer::StopIdleAnim() {
    // The flag makes repeated calls harmless to the shared count, which is lowered once per
    // started animation.
    if (mSpecialAnimPlaying) {
        mSpecialAnimPlaying = false;
        for (const PartMap::value_type& idle : mIdles) {
            idle.second->Stop(true);
            idle.second->SetVisible(false);
        }
        EnableStatics(true);
        mAnimationsRunning = mAnimationsRunning > 0 ? mAnimationsRunning - 1 : 0;
    }
    mCurrentIdle.reset();
}

void VCustomer::SetFacing(eFacing) {}

bool VCustomer::ShouldDelete() {
    // A gone customer stays until both its own fade and that of the money have ended, so neither
    // is cut off.
    if (mFadeEffect && mFadeEffect->InProgress()) {
        return false;
    }
    if (mMoneyFadeEffect && mMoneyFadeEffect->InProgress()) {
        return false;
    }
    return mState == kGone;
}

void VCustomer::Update(bool paused) {
    const uint32_t elapsed = GetElapsed();
    // Patience drains only from seating until the last order is served. With a rate of 0.001, both
    // modifiers at 1 and 1000 elapsed, the loss is 1 point.
    if (!paused && mState >= kWaitingForMenu && mState <= kWaitingForOrder) {
        const float loss = static_cast<float>(elapsed) * mDecayRate *
                           Values()->GetReal("patience_decay_modifier", 1.0f) *
                           Values()->GetReal("level_customer_decay", 1.0f);
        mPatience -= loss;
        // Raised to zero before the mood update, so patience is not left negative by a long frame.
        if (mPatience < 0) {
            mPatience = 0;
        }
        UpdateMood();
    }
    if (mFadeEffect && !mFadeEffect->InProgress()) {
        mFadeEffect.reset();
        SetVisible(false);
    }
    if ((mState == kWaitingForMenu || mState == kWaitingForOrder) && !mSpecialAnimPlaying) {
        // The cooldown stands still while an animation plays. After seating it is 0, so the first
        // pass draws a cooldown below without playing. If PlayIdleAnim refuses, a full new
        // cooldown passes before the next try.
        if (mIdleTimer > 0) {
            mIdleTimer -= static_cast<int>(elapsed);
            if (mIdleTimer < 1) {
                mIdleTimer = 0;
                PlayIdleAnim();
            }
        }
        if (mIdleTimer <= 0) {
            const int var = Values()->GetInt("customer_idle_cooldown_var", 0);
            const int base = Values()->GetInt("customer_idle_cooldown_base", 0);
            // Spreads the cooldown evenly around the base, both ends included: base 3000 and var
            // 1000 give 2500 to 3500. A var of 0 or 1 leaves no spread, so no random number is
            // drawn. A result of 0 is redrawn on every pass and plays nothing.
            const int lo = (-var) / 2;
            const int hi = var / 2;
            mIdleTimer = lo < hi ? base + lo +
                                       static_cast<int>(TPlatform::GetInstance()->Rand() %
                                                        static_cast<uint32_t>(hi - lo + 1))
                                 : base + lo;
        }
    }
    if (mSpecialAnimPlaying) {
        // Ends the animation when it has finished, was stopped elsewhere or has lost its object,
        // so the static parts come back and the shared count falls.
        if (!mCurrentIdle || !mCurrentIdle->IsPlaying(-1) || mCurrentIdle->IsDone(-1)) {
            StopIdleAnim();
        }
    }
    if (VShopFloor::EndlessMode() && mMoneyTime != 0 && mState == kMoneyOnTable) {
        const uint32_t now = mClock ? mClock->GetTime() : 0;
        // In endless mode uncollected money expires. It fades as collected money does, but
        // OrderComplete is not called, so the shop gets nothing for it.
        if (now - mMoneyTime > Values()->GetUint("endless_money_decay", 0)) {
            mMoneyTime = 0;
            if (mMoneyObject) {
                mMoneyObject->CancelEffects();
                mMoneyFadeEffect = VAlphaEffect::Create(
                    false, 1.0f, static_cast<unsigned>(Values()->GetInt("transition_time", 200)), -1.0f, 0);
                mMoneyObject->AddEffect(mMoneyFadeEffect);
            }
            mState = kGone;
        }
    } else if (!VShopFloor::EndlessMode() || mState != kMoneyOnTable) {
        // Drops the time stamp outside endless mode or once the money is no longer waiting, so an
        // old one cannot expire a later payout.
        mMoneyTime = 0;
    }
    // Not the character's update: a customer does not walk, turn or idle
    // as the player does.
    VSuspendable::Update(paused);
}

void VCustomer::TellStation(int event) {
    // Passes the customer's mouse events on, so clicking or hovering over the customer also acts
    // on the station.
    if (boost::shared_ptr<VStation> station = GetStation()) {
        station->DoEvent(static_cast<eSpriteEvent>(event), TPoint(0, 0), TDrawSpec(), -1);
    }
}

void VCustomer::OnClick() {
    VCharacter::OnClick();
    TellStation(kSpriteClick);
}

void VCustomer::OnMouseEnter() {
    VCharacter::OnMouseEnter();
    TellStation(kSpriteMouseEnter);
}

void VCustomer::OnMouseLeave() {
    VCharacter::OnMouseLeave();
    TellStation(kSpriteMouseLeave);
}

// --- ordering ------------------------------------------------------------------

bool VCustomer::HasMoreOrders() { return !mOrders.empty() || mCurrentOrder; }

bool VCustomer::ReadyToOrder(float percent) {
    if (!mCustomerData) {
        return false;
    }
    // Both ends of the window count as inside it.
    if (percent < mCustomerData->mStart || percent > mCustomerData->mEnd) {
        return false;
    }
    return HasMoreOrders();
}

void VCustomer::AddOrder(VOrderInfo& order) {
    // An order without a type is handled as a chocolate. If the vendor is missing or returns none,
    // the order is dropped without notice.
    if (order.mType == kChocolateOrder || order.mType == kNoOrder) {
        boost::shared_ptr<VChocolateVendor> vendor = VShopFloor::Vendor();
        if (!vendor) {
            return;
        }
        if (boost::shared_ptr<VChocolate> chocolate = vendor->GetChocolate(order, true)) {
            mOrders.push_back(chocolate);
        }
        return;
    }
    // Sauce and drink items are built from the orderables' pictures, so without those no such
    // order can be made.
    if ((order.mType != kSauceOrder && order.mType != kDrinkOrder) || !mOrderables) {
        return;
    }
    boost::shared_ptr<VCarriable> item = VCarriable::Create(1);
    // Each order gets its own copy, because the type and asset set below would otherwise change
    // the shared orderables.
    mOrderables->CopyTo(boost::static_pointer_cast<VObject>(item));
    item->Init();
    if (order.mType == kSauceOrder) {
        item->SetType("sauce");
        item->SwitchAsset("sauce", "default", "default");
        item->SetScale(0.8f, 0.8f);
    } else {
        item->SetType("drink");
        item->SwitchAsset("drink", "default", "default");
    }
    mOrders.push_back(item);
}

void VCustomer::GenerateOrders() {
    mOrders.clear();
    // Scripted orders replace the random ones entirely, even if some of them could not be added.
    if (mCustomerData && !mCustomerData->mOrders.empty()) {
        for (const VOrderInfo& scripted : mCustomerData->mOrders) {
            // AddOrder takes a non-const reference, so it gets a copy and the customer's data
            // stays as it is.
            VOrderInfo order = scripted;
            AddOrder(order);
        }
        return;
    }
    boost::shared_ptr<VChocolateVendor> vendor = VShopFloor::Vendor();
    if (!vendor) {
        return;
    }
    TPlatform* platform = TPlatform::GetInstance();
    VValueManager* values = Values();
    int n = 1;
    if (VShopFloor::EndlessMode()) {
        if (RTimer* timer = ShopWindow::GetTimer()) {
            const float seconds = static_cast<float>(timer->mElapsed / 1000);
            // The chance grows with playing time. After 120 seconds with a modifier of 59, x is
            // 120 / 60 = 2; a base chance of 0.1 then becomes 0.2, so about one customer in five
            // gets two orders.
            const float x = seconds / (values->GetReal("endless_diff_modifier", 0) + 1.0f);
            // The result is unused; the read matters because GetProduct would make a missing value
            // with 1 instead of 0.
            values->GetReal("endless_multi_chance", 0);  // a missing value: no second order
            const float chance = values->GetProduct("endless_multi_chance", x, true);
            const double r = static_cast<double>(platform->Rand()) / 4294967296.0;
            n = chance > r ? 2 : 1;
        }
    } else {
        // Only the last digit of the level counts, so the chance starts over every ten levels. At
        // level 13 with a minimum of 2, k - m + 1 is 2; a base chance of 15 gives 30, which beats
        // the draws 0 to 29 of 100.
        const int k = VLevelManager::GetInstance()->GetCurrentLevel() % 10;
        const int m = values->GetInt("multi_order_min_level", 0);
        if (k >= m) {
            values->GetReal("multi_order_chance", 0);  // a missing value: no second order
            const float chance =
                values->GetProduct("multi_order_chance", static_cast<float>(k - m + 1), false);
            const uint32_t r = platform->Rand() % 100;
            n = chance > static_cast<float>(r) ? 2 : 1;
        }
    }
    bool firstUnmakeable = false;
    bool anyUnmakeable = false;
    // The limit can grow from 1 to 2 inside the loop, so it must be read on every pass.
    for (int i = 0; i < n; ++i) {
        const bool canSauce = mOrderables && StationUpgrade("kSauce1") && mOrderables->HasAsset("sauce");
        const bool canDrink = mOrderables && StationUpgrade("kDrink1") && mOrderables->HasAsset("drink");
        // When at least one extra is on offer, one order in six is a sauce or drink and takes the
        // place of a chocolate.
        if ((canSauce || canDrink) && platform->Rand() % 6 == 0) {
            eOrderType type = kSauceOrder;
            if (canSauce && canDrink) {
                type = platform->Rand() % 2 == 1 ? kSauceOrder : kDrinkOrder;
            } else if (canDrink) {
                // A drink machine without the sauce machine still draws
                // evenly between the two.
                type = platform->Rand() % 2 == 1 ? kSauceOrder : kDrinkOrder;
            }
            VOrderInfo order(type);
            AddOrder(order);
            continue;
        }
        boost::shared_ptr<VChocolate> chocolate = vendor->GetChocolate(VOrderInfo(kChocolateOrder), false);
        if (!chocolate) {
            continue;
        }
        if (!vendor->CanCreate(chocolate) || anyUnmakeable) {
            // A single order that cannot be made yet is joined by a second draw, so the customer
            // may also want something the player can deliver.
            if (n == 1) {
                n = 2;
            }
            if (i == 0) {
                firstUnmakeable = true;
            }
            anyUnmakeable = true;
        }
        mOrders.push_back(chocolate);
    }
    // Moves the unmakeable first order behind the second. The size test is needed because the
    // second draw may have yielded nothing.
    if (firstUnmakeable && mOrders.size() > 1) {
        mOrders.push_back(mOrders.front());
        mOrders.pop_front();
    }
}

bool VCustomer::OnResume() {
    // Runs when the suspension set in OnArrival ends; a customer no longer reading is left alone.
    // The state changes before SetMood so that the menu look ends, and the orders exist before
    // AttachThought shows them.
    if (mState == kReadingMenu) {
        GenerateOrders();
        mState = kWaitingForOrder;
        AttachThought(1);
        SetMood(mMood);
        // The tutorial trigger "customer_order" goes to the tutorial manager
        // once the shop has one.
    }
    return true;
}

void VCustomer::AttachThought(int) {
    // With no orders the old bubble stays, and the player's next arrival completes the visit at
    // once.
    if (!HasMoreOrders() || !mThought) {
        return;
    }
    DetachThought();
    AddChild(mThought);
    mThought->AttachToAnchor("bubble_single");
    boost::shared_ptr<VChocolateVendor> vendor = VShopFloor::Vendor();
    // The bubble lists the whole queue before its front becomes the current order below. Call this
    // once per generated queue: a second call would replace an unserved current order with the
    // next one.
    for (const boost::shared_ptr<VCarriable>& item : mOrders) {
        const str& type = item->GetType();
        if (type == str("chocolate")) {
            boost::shared_ptr<VChocolate> chocolate = boost::dynamic_pointer_cast<VChocolate>(item);
            const bool available = vendor && chocolate && vendor->CanCreate(chocolate);
            mThought->AddOrder(item, "chocolate", available);
        } else if (type == str("sauce")) {
            mThought->AddOrder(item, "sauce", StationUpgrade("kSauce1"));
        } else if (type == str("drink")) {
            // A drink sits where a chocolate sits.
            mThought->AddOrder(item, "chocolate", StationUpgrade("kDrink1"));
        }
    }
    if (mOrders.empty()) {
        mCurrentOrder.reset();
    } else {
        mCurrentOrder = mOrders.front();
        mOrders.pop_front();
    }
    mThought->SetMood(mMood);
}

void VCustomer::DetachThought() {
    if (!mThought) {
        return;
    }
    RemoveChild(mThought);
    mThought->Clear();
}

// --- serving and payout --------------------------------------------------------

void VCustomer::OnArrival(boost::shared_ptr<VShopPlayer> player) {
    switch (mState) {
        case kWaitingForMenu:
            mState = kReadingMenu;
            // The mood is the same, but the new state switches the static parts to their menu
            // look.
            SetMood(mMood);
            if (mThought) {
                mThought->NextBubble();
            }
            PlaySfx("audio/sfx/menu.ogg");
            // A negative delay becomes 0 before the cast, which would otherwise turn it into a
            // huge wait.
            Suspend(static_cast<unsigned>(mOrderDelay > 0 ? mOrderDelay : 0));
            if (ShopWindow* shop = ShopWindow::GetInstance()) {
                shop->AddCombo(1);
            }
            break;
        case kWaitingForOrder:
            if (player) {
                bool served = false;
                // The second hand is tried first and one item at most is taken per visit. An item
                // is detached only after it was accepted, so a wrong one stays in the player's
                // hand.
                for (int hand : {kHandSecond, kHandFirst}) {
                    boost::shared_ptr<VCarriable> item = player->GetObject<VCarriable>(hand, nullptr);
                    if (item && ServeCustomer(item)) {
                        player->DetachObject(hand);
                        served = true;
                        break;
                    }
                }
                (void)served;
                // Tested even when nothing was handed over, so a customer whose orders could not
                // be generated still leaves.
                if (!HasMoreOrders()) {
                    mState = kServed;
                    Payout();
                }
            }
            break;
        case kMoneyOnTable: {
            boost::shared_ptr<VStation> station = GetStation();
            const TVec2 at = station ? station->GetMoneyPoint() : GetPosition();
            if (ShopWindow* shop = ShopWindow::GetInstance()) {
                // Collects the whole sum at once, at the station's money point or, without a
                // station, at the customer's own position.
                shop->OrderComplete(mMoney, TVec2(at.x, at.y - 50), GetCustomerRef());
            }
            if (mMoneyObject) {
                mMoneyObject->CancelEffects();
                mMoneyFadeEffect = VAlphaEffect::Create(
                    false, 1.0f, static_cast<unsigned>(Values()->GetInt("transition_time", 200)), -1.0f, 0);
                mMoneyObject->AddEffect(mMoneyFadeEffect);
            }
            PlaySfx("audio/sfx/score_board.ogg");
            // The new state keeps another arrival from paying out again.
            mState = kGone;
            break;
        }
        default:
            break;
    }
}

bool VCustomer::ServeCustomer(boost::shared_ptr<VCarriable> item) {
    // Only the current order can be served; an item that matches a later one is refused until its
    // turn.
    if (!item || !mCurrentOrder || !(item->GetType() == mCurrentOrder->GetType())) {
        return false;
    }
    const str& type = mCurrentOrder->GetType();
    if (type == str("chocolate")) {
        boost::shared_ptr<VChocolate> ordered = boost::dynamic_pointer_cast<VChocolate>(mCurrentOrder);
        boost::shared_ptr<VChocolate> given = boost::dynamic_pointer_cast<VChocolate>(item);
        if (!ordered || !given || !ordered->Compare(given)) {
            return false;
        }
        // Money adds up over the served orders and stays with the customer until Payout.
        mMoney += ordered->GetCost();
    } else if (type == str("sauce")) {
        // The count reaches the preferences only if the values file marks it as saved.
        Values()->AddToValue("num_sauce_sold", 1, 0, true);
        mMoney += Values()->GetReal("sauce_price", 0);
    } else if (type == str("drink")) {
        mMoney += Values()->GetReal("drink_price", 0);
    } else {
        return false;
    }
    if (ShopWindow* shop = ShopWindow::GetInstance()) {
        shop->AddCombo(2);
    }
    // Not capped here, so patience may pass 100. The mood follows at the next update in which
    // patience drains.
    mPatience += Values()->GetReal("order_patience_bonus", 0);
    if (mOrders.empty()) {
        mCurrentOrder.reset();
    } else {
        mCurrentOrder = mOrders.front();
        mOrders.pop_front();
    }
    if (mThought) {
        mThought->NextBubble();
    }
    PlaySfx("audio/sfx/customer_leaves.ogg");
    CountState("++OrderCompleted");
    return true;
}

bool VCustomer::ComplimentaryService(boost::shared_ptr<VObject> item) {
    // A free item helps only while the customer is waiting. It is not removed from the player
    // here; that is left to the caller.
    if (!item || mState < kWaitingForMenu || mState > kWaitingForOrder) {
        return false;
    }
    mPatience += Values()->GetReal("complimentary_patience_bonus", 0);
    PlaySfx("audio/sfx/chomp.ogg");
    return true;
}

void VCustomer::Payout() {
    // Reached from OnArrival as served and from UpdateMood as angry; any other state has nothing
    // to settle.
    if (mState != kServed && mState != kAngry) {
        return;
    }
    // Taken now because the state is overwritten below, while the counters at the end still need
    // the answer.
    const bool served = mState == kServed && !HasMoreOrders();
    // Without earnings there is nothing to collect and the customer is gone at once. One who turns
    // angry after a partial service still leaves the money earned so far.
    if (mMoney <= 0) {
        mState = kGone;
    } else {
        boost::shared_ptr<VStation> station = GetStation();
        if (station && mMoneyObject) {
            // Removes coins left from an earlier payout before new ones are added.
            mMoneyObject->RemoveChildren();
            mMoneyObject->SwitchState("dollar", "default");
            const int whole = static_cast<int>(std::floor(mMoney));
            // One extra coin per full 8 of money, five at most: 7 gives none, 20 gives 2, and 48
            // or more gives 5 where the division would start to give 6.
            const int coins = whole < 48 ? whole / 8 : 5;
            TPlatform* platform = TPlatform::GetInstance();
            for (int i = 1; i <= coins; ++i) {
                boost::shared_ptr<VObject> coin = mMoneyObject->AddAssetLeaf("money", "dollar", 0);
                if (!coin) {
                    continue;  // the money object has no coin picture
                }
                coin->mDrawSpec.mTint = mMoneyObject->mDrawSpec.mTint;
                // The offset is 2 to 5 to either side, never 0, and each coin sits one unit
                // further along y, so the pile looks uneven.
                float x = static_cast<float>((platform->Rand() & 3) + 2);
                if (platform->Rand() % 2 == 0) {
                    x = -x;
                }
                coin->SetPosition(TVec2(x, static_cast<float>(-i)));
                if (platform->Rand() % 2 == 0) {
                    coin->SetFlip(true, false);
                }
                // Coin i starts its fade-in and its animation after 100 x i, so the coins appear
                // one after another.
                coin->AddEffect(VAlphaEffect::Create(true, 1.0f, 300, -1.0f, static_cast<unsigned>(100 * i)));
                coin->Play(str(), false, false, 100 * i);
            }
            // The money may still hang on the parent of an earlier payout and has to leave it
            // before joining this station.
            if (boost::shared_ptr<VSprite> parent = mMoneyObject->GetParent()) {
                parent->RemoveChild(mMoneyObject);
            }
            station->AddChild(mMoneyObject);
            mMoneyObject->SetPosition(station->GetMoneyPoint());
            mMoneyObject->Play(str(), false, false, 0);
        }
        // Set even without a station or money object, so the sum can still be collected when there
        // is no picture of it.
        mState = kMoneyOnTable;
        mMoneyTime = mClock ? mClock->GetTime() : 0;
    }
    // Starts the fade-out once. Update hides the customer when it ends, though the customer object
    // stays while its money waits.
    if (!mFadeEffect) {
        mFadeEffect = VAlphaEffect::Create(
            false, 1.0f, static_cast<unsigned>(Values()->GetInt("customer_fade_time", 500)), -1.0f, 0);
        AddEffect(mFadeEffect);
    }
    PlaySfx("audio/sfx/customer_leaves.ogg");
    const bool endless = VShopFloor::EndlessMode();
    // The per-level counts run in every mode and are not stored; the lasting totals leave endless
    // play out.
    if (served) {
        if (!endless) {
            Values()->AddToValue("num_served", 1, 0, true);
        }
        Values()->AddToValue("served_this_level", 1, 0, false);
    } else {
        Values()->AddToValue("angry_this_level", 1, 0, false);
        if (!endless) {
            Values()->AddToValue("num_angry", 1, 0, true);
            CountState("++TotalCustomersLost");
        }
    }
}
