// VCustomer: a customer seated at one of the customer tables. It is handed
// the menu, reads it, orders one or two items (or the orders its level
// record gives), waits while its patience runs down, is served item by
// item, leaves money on the table and goes. Its mood follows the patience
// (above 80 happy, 60 content, 40 neutral, 20 annoyed, 0 angry) and shows
// in its static body parts, its bubble and its idle animations.
//
// Built from a kind table of the customer catalogue (VCustomerVendor) and
// handed out as a copy of that kind's template. A customer is a character
// built without a walk graph: it never walks or turns, and its update is
// the suspension update (the menu-reading pause) and the sprite update, not
// the character's walking step. Of the character it uses the idle timer
// (its idle cooldown), the current idle animation and the special-animation
// flag (an idle animation plays). Clicking or hovering a customer is
// clicking or hovering its table. Main thread only.
#ifndef GK_GAME_CUSTOMERS_VCUSTOMER_H
#define GK_GAME_CUSTOMERS_VCUSTOMER_H

#include <cstdint>
#include <list>
#include <map>

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include "game/customers/customertypes.h"
#include "game/machines/vshopcustomer.h"
#include "game/shop/vcharacter.h"

class VCarriable;
class VCustomerData;
class VCustomerVendor;
class VLuaStyle;
class VOrderInfo;
class VShopPlayer;
class VSpriteEffect;
class VStation;
class VThoughtBubble;

class VCustomer : public VCharacter, public VShopCustomer {
public:
    typedef std::map<str, boost::shared_ptr<VObject>> PartMap;

    // A new customer bound to the catalogue, taking its own bubble, menu,
    // money and orderables from it (none without a catalogue).
    static boost::shared_ptr<VCustomer> Create(boost::shared_ptr<VCustomerVendor> vendor);

    explicit VCustomer(boost::shared_ptr<VCustomerVendor> vendor);
    // Stops a running idle animation, so the count of running ones stays
    // right.
    ~VCustomer() override;

    // Asset "base", state "default"; idles hidden, statics shown; the mood
    // from the patience; no orders, no money time.
    void Init() override;
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    void OnClick() override;
    // Patience and mood, the leaving fade, idle animations, the endless
    // money expiry, then the suspension update.
    void Update(bool paused) override;
    // The kind keys "decay", "tip", "orderDelay", "static_*" and "idle_*",
    // then the object keys.
    void LoadFromTable(boost::shared_ptr<VLuaStyle> style) override;
    // The menu-reading pause is over: the orders.
    bool OnResume() override;
    // A seated customer never turns: nothing.
    void SetFacing(eFacing facing) override;

    // --- the customer's own operations ---
    virtual void SetActive(boost::shared_ptr<VStation> station, float patience);
    virtual void CopyTo(boost::shared_ptr<VCustomer> other);
    virtual void SetCustomerData(boost::shared_ptr<VCustomerData> data);
    virtual bool ServeCustomer(boost::shared_ptr<VCarriable> item);
    virtual bool ComplimentaryService(boost::shared_ptr<VObject> item);
    virtual void GenerateOrders();
    virtual void AddOrder(VOrderInfo& order);
    virtual void AttachThought(int unused);
    virtual void DetachThought();
    virtual bool ReadyToOrder(float percent);
    virtual bool HasMoreOrders();
    virtual bool ShouldDelete();
    void SetStation(boost::shared_ptr<VStation> station) override;
    virtual boost::shared_ptr<VStation> GetStation();
    virtual void UpdateMood();
    virtual void SetMood(eCustomerMood mood);
    void OnArrival(boost::shared_ptr<VShopPlayer> player) override;
    virtual void Payout();
    virtual void EnableStatics(bool enable);
    virtual bool PlayIdleAnim();
    virtual void StopIdleAnim();

    boost::shared_ptr<VObject> GetMenuObject() override { return mMenu; }
    boost::shared_ptr<VObject> GetMoneyObject() override { return mMoneyObject; }
    // The table's view of the state and the patience.
    int GetCustomerState() override { return mState; }
    float GetPatience() override { return mPatience; }

    boost::shared_ptr<VCustomer> GetCustomerRef() { return GetCast<VCustomer>(); }
    float GetPatience() const { return mPatience; }
    void SetPatience(float patience) { mPatience = patience; }
    float GetDecayRate() const { return mDecayRate; }
    float GetTip() const { return mTip; }
    int GetOrderDelay() const { return mOrderDelay; }
    float GetMoney() const { return mMoney; }
    void SetMoney(float money) { mMoney = money; }
    uint32_t GetMoneyTime() const { return mMoneyTime; }
    int GetState() const { return mState; }
    void SetState(int state) { mState = state; }
    eCustomerMood GetMood() const { return mMood; }
    boost::shared_ptr<VThoughtBubble> GetThought() const { return mThought; }
    boost::shared_ptr<VCarriable> GetOrderables() const { return mOrderables; }
    const PartMap& GetIdles() const { return mIdles; }
    const PartMap& GetStatics() const { return mStatics; }
    const std::list<boost::shared_ptr<VCarriable>>& GetOrders() const { return mOrders; }
    boost::shared_ptr<VCarriable> GetCurrentOrder() const { return mCurrentOrder; }
    boost::shared_ptr<VCustomerData> GetCustomerData() const { return mCustomerData; }
    boost::shared_ptr<VSpriteEffect> GetFadeEffect() const { return mFadeEffect; }
    boost::shared_ptr<VSpriteEffect> GetMoneyFadeEffect() const { return mMoneyFadeEffect; }
    bool IsIdlePlaying() const { return mSpecialAnimPlaying; }

    // Customers playing an idle animation now (at most four).
    static int mAnimationsRunning;

protected:
    // Passes a sprite event on to the table.
    void TellStation(int event);

    float mPatience = 100.0f;
    float mDecayRate = 0.001f;
    float mTip = 100.0f;
    int mOrderDelay = 5000;
    float mMoney = 0.0f;
    uint32_t mMoneyTime = 0;
    int mState = kInactive;
    eCustomerMood mMood = kNoMood;
    boost::shared_ptr<VThoughtBubble> mThought;
    boost::shared_ptr<VObject> mMenu;
    boost::shared_ptr<VObject> mMoneyObject;
    boost::shared_ptr<VCarriable> mOrderables;
    PartMap mIdles;
    PartMap mStatics;
    boost::shared_ptr<VCustomerVendor> mVendor;
    std::list<boost::shared_ptr<VCarriable>> mOrders;
    boost::shared_ptr<VCarriable> mCurrentOrder;
    boost::shared_ptr<VCustomerData> mCustomerData;
    boost::weak_ptr<VStation> mStation;
    boost::shared_ptr<VSpriteEffect> mFadeEffect;
    boost::shared_ptr<VSpriteEffect> mMoneyFadeEffect;
};

#endif  // GK_GAME_CUSTOMERS_VCUSTOMER_H
