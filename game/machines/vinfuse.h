// VInfuse: turns a plain bucket (no ingredient) into an infusion chocolate
// of the chosen flavour. It takes the bucket at its anchor "bucket", drains
// a copy of the bucket layer (300 ms), then hides its own body and plays
// the working top ("anim_top_working"), the base ("anim_base") and the trap
// door ("anim_door", "DoDoor"); the chocolate rides the working top at its
// anchor "chocolate". The door's script calls drop(), the top's script
// calls unlock() (the chocolate shows and may be taken); the end of the
// base's animation ends the cycle and brings a chocolate still riding the
// top back to the infuser's anchor "chocolate".
//
// drop and unlock are bound as the press binds its own (see vpress.h): at
// every Init and every Activate, holding the infuser weakly. A cycle whose
// unlock() never came ends as if it had. A chocolate taken from the infuser
// is taken from whatever holds it (the working top included). Counts
// "chocolates_made_this_level" (not saved) when an infusion starts and
// "num_infusions" (saved) when it ends. Main thread only.
#ifndef GK_GAME_MACHINES_VINFUSE_H
#define GK_GAME_MACHINES_VINFUSE_H

#include <boost/shared_ptr.hpp>

#include "game/machines/vmachine.h"

class VChocolateLayer;

class VInfuse : public VMachine {
public:
    static const char* const kWorkSound;
    static constexpr unsigned int kDrainMs = 300;

    static boost::shared_ptr<VInfuse> Create();

    VInfuse();
    ~VInfuse() override;

    // The option scan ("kInfusion%i", quality "kInfusionQ%i"), then drop
    // and unlock.
    void Init() override;
    void Update(bool paused) override;
    void NewScript() override;
    // Removes the bucket copy, shows the body again, then the machine's
    // Reset.
    void Reset() override;
    bool OnResume() override;
    // Infuses the bucket on the infuser with the chosen flavour; false when
    // suspended, empty, holding something that cannot take an infusion (or
    // a bucket without bucket layer) or no option is chosen.
    bool ProcessChocolate() override;
    void Activate() override;
    // The bucket exchange (layer 3, sprite layer 2), else the hand-over.
    void OnArrival(boost::shared_ptr<VShopPlayer> player) override;
    // From whatever parent holds the chocolate, then the machine's detach.
    boost::shared_ptr<VChocolate> DetachChocolate(bool playSound) override;

    // Lua drop: the bucket copy falls through the door.
    void Drop();
    // Lua unlock: the chocolate shows and the infuser unlocks.
    void Unlock();

    boost::shared_ptr<VChocolateLayer> GetBucketLayer() const { return mBucketLayer; }
    boost::shared_ptr<VSprite> GetBucketIcon() const { return mBucketIcon; }
    bool HasDropped() const { return mDropped; }

private:
    void BindScript();

    boost::shared_ptr<VChocolateLayer> mBucketLayer;
    boost::shared_ptr<VSprite> mBucketIcon;
    bool mDropped;
};

#endif  // GK_GAME_MACHINES_VINFUSE_H
