// VMixer: the first machine of the chocolate chain. The player picks a mix
// with an option button and walks over; on arrival the mixer takes an empty
// bucket of that mix from the chocolate vendor and runs its cycle: the arm
// swings in ("anim_arm"), the tube comes down ("anim_tube"), the spray
// ("anim_spray", looping) fills the bucket while its icon is wiped in from
// the bottom for 800 ms, then the mixer unlocks (the player may take the
// bucket from here on), the tube goes up and the arm back. Tube and spray
// show the state "option_%i" of the mix (greyed for mix 0); "tank%i" and
// "button%i" show the unlocked mixes ("kMixer%i", quality "kMixerQ%i").
// Frame delay 20 ms. Main thread only.
#ifndef GK_GAME_MACHINES_VMIXER_H
#define GK_GAME_MACHINES_VMIXER_H

#include <boost/shared_ptr.hpp>

#include "game/machines/vmachine.h"

class VMixer : public VMachine {
public:
    static const char* const kArmSound;
    static const char* const kSpraySound;
    static const char* const kArmBackSound;
    static constexpr unsigned int kFillMs = 800;

    static boost::shared_ptr<VMixer> Create();

    VMixer();
    ~VMixer() override;

    // The option scan with the tanks.
    void Init() override;
    // Releases the work icon, then the machine's Reset.
    void Reset() override;
    // The next step of the cycle; always false.
    bool OnResume() override;
    // A new bucket of the chosen mix, put on the mixer, and the cycle
    // started; false when there is no option, a bucket already, no vendor.
    bool ProcessChocolate() override;
    // Step 1: tube and spray in the mix's state, the arm swings in.
    void Activate() override;
    // Hands a finished bucket over, then starts a new one when free.
    void OnArrival(boost::shared_ptr<VShopPlayer> player) override;

    boost::shared_ptr<VObject> GetWorkIcon() const { return mWorkIcon; }

private:
    boost::shared_ptr<VObject> mWorkIcon;
};

#endif  // GK_GAME_MACHINES_VMIXER_H
