// VIngredient: stirs an ingredient into a bucket before it is pressed. The
// player leaves a bucket on the machine and picks an ingredient with an
// option button; the machine opens ("anim_intro" with the containers
// "anim_top1" and "anim_top2"), pumps ("anim_pump", looping) while the
// ingredient's overlay fades in on the bucket for 1000 ms, then unlocks and
// closes. The containers take the look "upgrade%i" of the highest unlocked
// ingredient ("kIngredient%i", quality "kIngredientQ%i").
//
// The exchange on arrival is shared with the topping machine (see
// ArrivalExchange). Main thread only.
#ifndef GK_GAME_MACHINES_VINGREDIENT_H
#define GK_GAME_MACHINES_VINGREDIENT_H

#include <boost/shared_ptr.hpp>

#include "game/machines/vmachine.h"

class VIngredient : public VMachine {
public:
    static const char* const kOpenSound;
    static const char* const kPumpSound;
    static constexpr unsigned int kPumpMs = 1000;

    static boost::shared_ptr<VIngredient> Create();

    VIngredient();
    ~VIngredient() override;

    void Init() override;
    // Releases the work icon, then the machine's Reset.
    void Reset() override;
    bool OnResume() override;
    // Stirs the chosen ingredient into the bucket on the machine and starts
    // the cycle; false when suspended, empty, the chocolate cannot take an
    // ingredient or no option is chosen.
    bool ProcessChocolate() override;
    void Activate() override;
    void OnArrival(boost::shared_ptr<VShopPlayer> player) override;

    boost::shared_ptr<VObject> GetWorkIcon() const { return mWorkIcon; }

    // --- shared with the topping machine ---
    // The exchange on arrival for a machine adding `layer`: without an
    // option the chocolate on the machine goes to a player with a free hand,
    // or the fitting chocolate the player holds goes onto the empty machine
    // (sprite layer 1); with an option the fitting chocolate is swapped for
    // the machine's (sprite layer 0) and processed. True when the caller
    // must clear the option afterwards.
    static bool ArrivalExchange(VMachine& machine, boost::shared_ptr<VShopPlayer> player,
                                eChocolateLayer layer);

private:
    boost::shared_ptr<VObject> mWorkIcon;
};

#endif  // GK_GAME_MACHINES_VINGREDIENT_H
