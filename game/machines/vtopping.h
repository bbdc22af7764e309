// VTopping: puts the topping on a pressed or infused chocolate. The player
// leaves the chocolate on the machine and picks a topping; the funnel
// ("anim_funnel") plays while the particles ("anim_particles",
// "DoParticles", fully opaque at the start of every cycle) sprinkle the
// topping and the new topping layer fades in over 810 ms; the particles
// then fade out for 300 ms and the machine unlocks. Options "kTopping%i",
// quality "kToppingQ%i". Its arrival is the ingredient machine's exchange
// (see vingredient.h). Main thread only.
#ifndef GK_GAME_MACHINES_VTOPPING_H
#define GK_GAME_MACHINES_VTOPPING_H

#include <boost/shared_ptr.hpp>

#include "game/machines/vmachine.h"

class VTopping : public VMachine {
public:
    static const char* const kMachineSound;
    static const char* const kToppingSound;
    static constexpr unsigned int kFadeInMs = 810;
    static constexpr unsigned int kFadeOutMs = 300;

    static boost::shared_ptr<VTopping> Create();

    VTopping();
    ~VTopping() override;

    void Init() override;
    // Cancels the particles' effects, releases the work icon, then the
    // machine's Reset.
    void Reset() override;
    bool OnResume() override;
    // Adds the chosen topping to the chocolate on the machine and starts the
    // cycle; false when empty, the chocolate cannot take a topping or no
    // option is chosen.
    bool ProcessChocolate() override;
    void Activate() override;
    void OnArrival(boost::shared_ptr<VShopPlayer> player) override;

    boost::shared_ptr<VObject> GetWorkIcon() const { return mWorkIcon; }

private:
    boost::shared_ptr<VObject> mWorkIcon;
};

#endif  // GK_GAME_MACHINES_VTOPPING_H
