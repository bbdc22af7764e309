// VSauce: the sauce dispenser, and through its twin VDrink the drink
// dispenser. It holds one bottle (copied from its child "bottle"), which
// the player takes in one hand; taking it starts a cooldown (the tuning
// value named by the kind, in ms, default 5000) shown by the gauge
// "anim_fill". When the cooldown runs out a new bottle is made and the
// refill cycle runs: the arm extends ("anim_dispenser", with one clink per
// cycle once it shows frame 23), the bottle is sprayed full while the
// gauge plays "Reverse", the arm retracts with the bottle, which can then
// be taken again. A change of the cooldown value rescales the time left in
// proportion.
//
// A countdown that runs out (or is rescaled to nothing, or starts under
// 1 ms, or runs with a cooldown of 0 or less) refills at once; a refill due
// while the previous cycle still holds the dispenser waits and runs at the
// first update the dispenser is free. Main thread only.
#ifndef GK_GAME_MACHINES_VSAUCE_H
#define GK_GAME_MACHINES_VSAUCE_H

#include <boost/shared_ptr.hpp>

#include "game/machines/vmachine.h"

class VCarriable;

class VSauce : public VMachine {
public:
    static const char* const kClinkSound;
    static const char* const kExtendSound;
    static const char* const kSpraySound;
    static const char* const kRetractSound;
    static constexpr int kClinkAfterFrame = 22;
    static constexpr int kFullFrame = 12;
    static constexpr int kRefillFrame = 13;

    // What tells the twins apart.
    struct Kind {
        const char* cooldownName;
        int restTopFrame;
        int fillTopFrame;
        const char* sprayAnim;
        // Null: no steam.
        const char* steamAnim;
    };
    static const Kind kSauce;
    static const Kind kDrink;

    // A sauce dispenser with its hover glow.
    static boost::shared_ptr<VSauce> Create();

    VSauce();
    ~VSauce() override;

    // Unlocking, the first bottle, the machine's Init, visibility.
    void Init() override;
    // The countdown, a due refill, the clink; then the machine's update.
    void Update(bool paused) override;
    // The machine's Reset, then gauge and top by the countdown.
    void Reset() override;
    bool OnResume() override;
    void Activate() override;
    // Gives the bottle to a player with a free hand; the cooldown starts.
    void OnArrival(boost::shared_ptr<VShopPlayer> player) override;

    // A new bottle when there is none and the "bottle" object exists.
    bool AttachItem();
    // When free and a new bottle was made: hides it and starts the cycle.
    void Refill();

    boost::shared_ptr<VCarriable> GetItem() const { return mItem; }
    int GetRefillTime() const { return mRefillTime; }
    float GetCooldown() const { return mCooldown; }
    bool HasClinked() const { return mClinked; }
    bool IsRefillPending() const { return mRefillPending; }
    const Kind& GetKind() const { return *mKind; }

protected:
    explicit VSauce(const Kind& kind);
    // Whether the upgrades unlock this dispenser.
    virtual bool IsUnlockedByUpgrades();
    // The countdown is over: gauge full, then the refill (now or when the
    // dispenser is free).
    void CountdownDone();

    const Kind* mKind;
    boost::shared_ptr<VCarriable> mItem;
    int mRefillTime;
    float mCooldown;
    bool mClinked;
    bool mRefillPending;
};

#endif  // GK_GAME_MACHINES_VSAUCE_H
