// VMachine: a machine of a station (mixer, ingredient machine, press,
// topping machine, sauce and drink dispensers, infuser, zeppelin delivery).
// It takes a chocolate or bucket, works on it in timed animation steps and
// hands the result back. Clicking the machine (or choosing one of its option
// buttons) asks its station to walk the player over; on arrival the station
// hands the machine the player. While it works the machine is locked and
// holds its station; each work step holds the machine until an animation
// has played or a time has passed, and OnResume starts the next one.
//
// Child objects named "anim_..." are work animations, shown only while the
// machine works; "static_..." children are the idle pictures hidden while
// it works. A child a machine needs and does not find (an option button of
// an unlocked option, say) is a definition error: it is reported with one
// WriteDbg line and skipped, and a step that would wait on it waits 1 ms.
// Main thread only.
#ifndef GK_GAME_MACHINES_VMACHINE_H
#define GK_GAME_MACHINES_VMACHINE_H

#include <map>

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include "core/base/str.h"
#include "game/machines/estationtype.h"
#include "game/machines/vchocolatelayer.h"
#include "game/machines/vsuspendable.h"

class VChocolate;
class VMachineButton;
struct VOptionScan;
class VShopPlayer;
class VStation;

class VMachine : public VSuspendable {
public:
    typedef std::map<str, boost::shared_ptr<VMachineButton>> ButtonMap;

    static const char* const kDropSound;

    // The class of the kind; the kinds without a machine class of their own
    // (none, table, disposal, display case, belt) a plain machine.
    static boost::shared_ptr<VMachine> Create(eStationType type);
    static boost::shared_ptr<VMachine> Create();

    // Unnamed, untyped; sprite layer 7; clickable.
    VMachine();
    ~VMachine() override;

    void Init() override;
    void OnClick() override;
    void Update(bool paused) override;
    void LoadFromTable(boost::shared_ptr<VLuaStyle> style) override;
    void OnMouseEnter() override {}
    void OnMouseLeave() override {}
    void Reset() override;
    bool OnResume() override;

    // --- VMachine's own slots, in order ---
    // Starts the work on the chosen option; the base answers false.
    virtual bool ProcessChocolate();
    // When not locked the option is kept for the next piece of work; in
    // every case the machine raises its own click event.
    virtual void ChooseOption(int option);
    // Starts the work (static_ children hidden, frame delay, station held,
    // step 1, locked).
    virtual void Activate();
    // Hands a finished chocolate to a player with enough free hands.
    virtual void OnArrival(boost::shared_ptr<VShopPlayer> player);
    // False for an empty pointer or when another chocolate stands here.
    virtual bool AttachChocolate(boost::shared_ptr<VChocolate> chocolate, int layer, bool playSound);
    virtual boost::shared_ptr<VChocolate> DetachChocolate(bool playSound);

    void SetStation(boost::shared_ptr<VStation> station);
    // Ends the lock and the station's hold.
    void Unlock();
    // The hand (1, 2) holding the chocolate that should receive a layer of
    // the kind; -1 for none.
    int GetWhichHand(boost::shared_ptr<VShopPlayer> player, eChocolateLayer layer);

    boost::shared_ptr<VStation> GetStation() const { return mStation.lock(); }
    int GetOption() const { return mOption; }
    bool IsUnlocked() const { return mUnlocked; }
    const ButtonMap& GetButtons() const { return mButtons; }
    boost::shared_ptr<VMachineButton> GetButton(const str& key) const;
    boost::shared_ptr<VChocolate> GetChocolate() const { return mChocolate; }
    bool IsProcessed() const { return mProcessed; }
    int GetNumSelections() const { return mNumSelections; }
    const str& GetPlayAnim() const { return mPlayAnim; }
    const str& GetReverseAnim() const { return mReverseAnim; }
    int GetStep() const { return mStep; }
    bool IsLocked() const { return mLocked; }
    float GetFrameDelay() const { return mFrameDelay; }
    bool IsInitDone() const { return mInitDone; }

protected:
    // The child object; empty when missing.
    boost::shared_ptr<VObject> Part(const char* name) const;
    // A child the definition must have: when missing, one WriteDbg line
    // naming the machine and the child, and an empty pointer.
    boost::shared_ptr<VObject> RequiredPart(const str& name) const;
    // The same for an option button by selection key.
    boost::shared_ptr<VMachineButton> RequiredButton(const str& key) const;
    // A hold until the sprite stops playing, or 1 ms without one.
    void WaitFor(boost::shared_ptr<VSprite> sprite);
    // The frame delay in whole milliseconds on the machine and its children.
    void ApplyFrameDelay(float ms);
    // The option machines' Init: ties the selections to the upgrades (see
    // voptionscan.h), then VMachine::Init when unlocked or endless.
    void ScanOptions(const VOptionScan& scan);

    boost::weak_ptr<VStation> mStation;
    int mOption;
    bool mUnlocked;
    ButtonMap mButtons;
    boost::shared_ptr<VChocolate> mChocolate;
    bool mProcessed;
    int mNumSelections;
    str mPlayAnim;
    str mReverseAnim;
    int mStep;
    bool mLocked;
    float mFrameDelay;
    bool mInitDone;
};

#endif  // GK_GAME_MACHINES_VMACHINE_H
