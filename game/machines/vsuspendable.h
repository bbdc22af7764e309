// VSuspendable: a shop object that works in timed steps (stations, machines,
// walking characters). It can be put on hold for a number of milliseconds
// (measured on its sprite clock, paused time not counted) or until a
// sprite's animation has stopped. When a hold ends it calls OnResume; an
// answer of false keeps it on hold, which is how a machine chains its work
// steps. Every hold that ends is reported to the VTutorialListeners attached
// to the object. Main thread only, inside the frame's sprite updates.
#ifndef GK_GAME_MACHINES_VSUSPENDABLE_H
#define GK_GAME_MACHINES_VSUSPENDABLE_H

#include <cstdint>

#include <boost/shared_ptr.hpp>

#include "core/base/str.h"
#include "game/scene/vobject.h"

class VSuspendable : public VObject {
public:
    // The object part with the name, the type and layer 0; not suspended.
    VSuspendable(str name, str type);
    ~VSuspendable() override;

    // Checks the hold (see vsuspendable.cpp), then VSprite::Update.
    void Update(bool paused) override;

    // --- VSuspendable's own slots, in order ---
    // Ends any hold at once: when suspended, OnResume (its answer ignored)
    // and the tutorial listeners hear (false, this); then the hold's fields
    // are cleared in every case.
    virtual void Reset();
    // A hold from now; 0 ms means no time limit. The waited-for sprite stays.
    virtual void Suspend(unsigned int ms);
    // A hold until the sprite stops playing; an empty pointer does nothing.
    // Start time and duration stay.
    virtual void SuspendWhilePlaying(boost::shared_ptr<VSprite> sprite);
    // The hold ended: true lets the object run again, false keeps it held
    // (normally because the next hold has just begun).
    virtual bool OnResume();

    bool IsSuspended() const { return mSuspended; }
    uint32_t GetSuspendStart() const { return mSuspendStart; }
    uint32_t GetSuspendTime() const { return mSuspendTime; }
    boost::shared_ptr<VSprite> GetWaitSprite() const { return mWaitSprite; }

protected:
    // Now on the sprite clock; 0 without one.
    uint32_t Now() const;
    // VTutorialListener::OnResume(stillSuspended, this) on each tutorial
    // listener attached.
    void TellTutorials(bool stillSuspended);

    uint32_t mSuspendStart;
    uint32_t mSuspendTime;
    bool mSuspended;
    boost::shared_ptr<VSprite> mWaitSprite;
};

#endif  // GK_GAME_MACHINES_VSUSPENDABLE_H
