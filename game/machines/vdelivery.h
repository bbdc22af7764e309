// VDelivery: the zeppelin delivery machine. Every so often
// ("delivery_interval" milliseconds, spread by "delivery_variance") it shows
// an order in its thought bubble: in story mode first the level's zeppelin
// orders in file order, then random chocolates. The order's patience falls
// one point a second from 100 and shows as a mood; at 0 the order is lost.
// When the player brings the ordered chocolate (hand 2 looked at first) the
// machine takes it, boxes it (the children "anim_boxing_front" and
// "anim_boxing_back" play "DoFront" and "DoAnim"; the chocolate goes into
// the box after frame 57), is paid like a customer order, and a zeppelin
// (BZeppelin) flies over, grabs the box and resets the machine. While an
// order is shown, boxed or carried away the level is kept from ending.
// Exists only with the upgrade "kDelivery1".
//
// States: 0 counting down to the next order, 1 order shown, 2 boxing,
// 3 boxed, waiting for the zeppelin. Main thread only.
#ifndef GK_GAME_MACHINES_VDELIVERY_H
#define GK_GAME_MACHINES_VDELIVERY_H

#include <list>

#include <boost/shared_ptr.hpp>

#include "game/machines/vmachine.h"
#include "game/shop/vorderinfo.h"

class BZeppelin;
class VAlphaEffect;
class VShopBubble;

class VDelivery : public VMachine {
public:
    enum eState { kIdle = 0, kOrderShown = 1, kBoxing = 2, kBoxed = 3 };

    static const char* const kBoxSound;
    static const char* const kTutorial;
    // The screen point the payment text floats up from.
    static const TVec2 kPaymentPoint;
    // The last frame (0-based) of "anim_boxing_back" with the chocolate
    // still in sight.
    static const int kLidFrame = 57;

    static boost::shared_ptr<VMachine> Create();
    VDelivery();
    ~VDelivery() override;

    void Init() override;
    void Update(bool paused) override;
    // Makes the zeppelin (added to the level's scene) and the bubble
    // (from the sub-table "bubble") once, then the machine's loading.
    void LoadFromTable(boost::shared_ptr<VLuaStyle> style) override;
    // Idle with a fresh countdown: frame 1, no order, patience 100, happy.
    void Reset() override;
    // The end of the boxing: the box is handed to the zeppelin.
    bool OnResume() override;
    // Boxing, and the zeppelin is called.
    void Activate() override;
    // Takes the ordered chocolate from the player (hand 2 first).
    void OnArrival(boost::shared_ptr<VShopPlayer> player) override;

    void SetMood(int mood);
    // The next order, when there is none and the level has a vendor.
    void GenerateOrder();
    // Fades the bubble in with the order, or out.
    void AttachThought(bool show);

    int GetState() const { return mState; }
    boost::shared_ptr<VChocolate> GetOrder() const { return mOrder; }
    boost::shared_ptr<VObject> GetBubble() const { return mBubble; }
    boost::shared_ptr<VAlphaEffect> GetBubbleFade() const { return mBubbleFade; }
    int GetNextOrderTime() const { return mNextOrderTime; }
    int GetMood() const { return mMood; }
    float GetPatience() const { return mPatience; }
    boost::shared_ptr<BZeppelin> GetZeppelin() const { return mZeppelin; }
    int GetLevelNumber() const { return mLevelNumber; }
    const std::list<VOrderInfo>& GetOrders() const { return mOrders; }

private:
    VShopBubble* Bubble() const;

    boost::shared_ptr<VChocolate> mOrder;
    boost::shared_ptr<VObject> mBubble;
    int mNextOrderTime;
    boost::shared_ptr<VAlphaEffect> mBubbleFade;
    bool mFadingIn;
    int mMood;
    float mPatience;
    boost::shared_ptr<BZeppelin> mZeppelin;
    // The level whose zeppelin orders were taken last; -1 none.
    int mLevelNumber;
    std::list<VOrderInfo> mOrders;
    int mState;
};

#endif  // GK_GAME_MACHINES_VDELIVERY_H
