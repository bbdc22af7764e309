// VPress: turns a bucket into a bar, truffle or novelty (the chosen option
// is the shape; the new chocolate layer takes the bucket's mix). The press
// takes the bucket at its anchor "bucket", drains a copy of the bucket layer
// while "anim_fill" pours (300 ms), then opens the trap door ("anim_door",
// "DoDoor") and brings down the weight ("anim_largeweight") and the wheel
// ("anim_wheel"), which play "DoAnim_<mix>". The door's script calls the
// Lua function drop() when the content falls, the weight's script calls
// unlock() when the stamp lands: the pressed chocolate shows and the
// player may take it. The press's own frame is 4 while the weight shows
// its frame 5 (the impact), else 3.
//
// drop and unlock are registered in those two sprites' animation states at
// every Init and again at every Activate (a switch of a child's asset or
// state brings it a fresh script without them). They hold the press weakly:
// a call after the press is gone, or a second call, does nothing. A weight
// whose script never calls unlock() still ends its cycle as if it had.
//
// Counts "chocolates_made_this_level" (not saved) when a pressing starts,
// "num_bars" and "num_truffles" (saved) when the weight's animation ends.
// A chocolate without a bucket layer is refused and stays on the press for
// the player to take back. Main thread only.
#ifndef GK_GAME_MACHINES_VPRESS_H
#define GK_GAME_MACHINES_VPRESS_H

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include "core/base/str.h"
#include "game/machines/vmachine.h"

class VChocolate;
class VChocolateLayer;

class VPress : public VMachine {
public:
    static const char* const kDoorSound;
    static const char* const kStampSound;
    static constexpr int kDropDistance = 46;
    static constexpr unsigned int kDropMs = 200;
    static constexpr unsigned int kPourMs = 300;
    static constexpr int kRestFrame = 3;
    static constexpr int kStrikeFrame = 4;
    static constexpr int kImpactFrame = 5;

    static boost::shared_ptr<VPress> Create();

    VPress();
    ~VPress() override;

    // The option scan ("kPress%i", no quality), then drop and unlock.
    void Init() override;
    // The machine's update, then the own frame during the stamp.
    void Update(bool paused) override;
    // The own script with "getdelay" and "playsound".
    void NewScript() override;
    // Clears the pressing (fill "DoAnim_0", no shape, no bucket copy, frame
    // 3), then the machine's Reset.
    void Reset() override;
    bool OnResume() override;
    // Presses the bucket on the press with the chosen shape; false when the
    // press is suspended, empty, holds no bucket (or one without bucket
    // layer) or no option is chosen.
    bool ProcessChocolate() override;
    void Activate() override;
    // The bucket exchange (layer 2, sprite layer 1), else the hand-over.
    void OnArrival(boost::shared_ptr<VShopPlayer> player) override;

    // Lua drop: the bucket copy falls through the door.
    void Drop();
    // Lua unlock: the pressed chocolate shows and the press unlocks.
    void Unlock();

    int GetPressOption() const { return mPressOption; }
    const str& GetFillAnim() const { return mFillAnim; }
    boost::shared_ptr<VChocolateLayer> GetBucketLayer() const { return mBucketLayer; }
    boost::shared_ptr<VSprite> GetBucketIcon() const { return mBucketIcon; }
    bool HasDropped() const { return mDropped; }

    // --- shared with the infuser ---
    // The bucket exchange on arrival for a machine adding `layer`, putting
    // the bucket at `spriteLayer`: true when it handled the arrival; false
    // when the caller should clear the option and run the hand-over.
    static bool BucketExchange(VMachine& machine, boost::shared_ptr<VShopPlayer> player,
                               eChocolateLayer layer, int spriteLayer);
    // A copy of the chocolate's bucket layer added to the machine at its
    // anchor "bucket"; empty (nothing added) without a bucket layer.
    static boost::shared_ptr<VChocolateLayer> CopyBucketLayer(VMachine& machine,
                                                              const boost::shared_ptr<VChocolate>& chocolate,
                                                              int spriteLayer);
    // The bucket copy falls (0, 46) in 200 ms while it wipes away; the door
    // sound plays in every case.
    static void DropBucketLayer(VSprite& machine, const boost::shared_ptr<VChocolateLayer>& bucket);
    // Publishes `name` in the child's animation state as a function that
    // runs `call` on the machine while it lives, and nothing afterwards.
    static void BindScriptCall(const boost::shared_ptr<VObject>& child, const char* name,
                               boost::weak_ptr<VMachine> machine, void (*call)(VMachine&));

private:
    void BindScript();

    int mPressOption;
    str mFillAnim;
    boost::shared_ptr<VChocolateLayer> mBucketLayer;
    boost::shared_ptr<VSprite> mBucketIcon;
    bool mDropped;
};

#endif  // GK_GAME_MACHINES_VPRESS_H
