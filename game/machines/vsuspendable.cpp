/*
 * Puts a shop object on hold for a time, until an animation stops or until Reset, and runs the
 * owner's next step when the hold ends. Suspend and SuspendWhilePlaying only record the hold;
 * Update checks it, asks OnResume whether to let go and then tells the tutorials. A subclass
 * chains steps by starting a new hold inside OnResume and answering false.
 */
#include "game/machines/vsuspendable.h"

#include <vector>

#include "core/platform/clock.h"
#include "game/progress/vtutoriallistener.h"

VSuspendable::VSuspendable(str name, str type)
    : VObject(name, type, 0), mSuspendStart(0), mSuspendTime(0), mSuspended(false) {}

VSuspendable::~VSuspendable() = default;

uint32_t VSuspendable::Now() const { return mClock ? mClock->GetTime() : 0; }

void VSuspendable::Suspend(unsigned int ms) {
    mSuspendStart = Now();
    mSuspended = true;
    mSuspendTime = ms;
}

void VSuspendable::SuspendWhilePlaying(boost::shared_ptr<VSprite> sprite) {
    if (!sprite) {
        return;
    }
    mSuspended = true;
    mWaitSprite = sprite;
}

bool VSuspendable::OnResume() { return true; }

void VSuspendable::TellTutorials(bool stillSuspended) {
    // A copy: a listener may attach or detach listeners while it hears.
    std::vector<boost::shared_ptr<VTutorialListener>> tutorials;
    for (const boost::shared_ptr<VSpriteListener>& listener : GetListeners()) {
        boost::shared_ptr<VTutorialListener> tutorial =
            boost::dynamic_pointer_cast<VTutorialListener>(listener);
        if (tutorial) {
            tutorials.push_back(tutorial);
        }
    }
    const boost::shared_ptr<VSprite> self = GetRef();
    for (const boost::shared_ptr<VTutorialListener>& tutorial : tutorials) {
        tutorial->OnResume(stillSuspended, self);
    }
}

void VSuspendable::Update(bool paused) {
    // Holds a reference so that the object outlives a callback that drops its last outside owner.
    const boost::shared_ptr<VSprite> keep = GetRef();
    // Paused time does not count: the pause that has just ended (its start
    // is still kept by the sprite until the base update below) moves the
    // hold's start on by its length.
    const uint32_t now = Now();
    const uint32_t pauseStart = GetPauseStart();
    // With a hold begun at 1000, a pause at 1400 and the first unpaused update at 5000, the start
    // becomes 4600, so the 400 ms already served still count.
    if (!paused && pauseStart != 0 && pauseStart > mSuspendStart) {
        mSuspendStart = now - (pauseStart - mSuspendStart);
    }

    if (mSuspended) {
        bool ends = false;
        if (mWaitSprite && (!mWaitSprite->IsPlaying(-1) || mWaitSprite->IsDone(-1))) {
            ends = true;
        }
        if (mSuspendTime != 0 && now - mSuspendStart >= mSuspendTime) {
            ends = true;
        }
        if (ends) {
            // Cleared before OnResume, because OnResume may begin the next hold and its fields
            // must survive.
            mWaitSprite.reset();
            mSuspendTime = 0;
            if (OnResume()) {
                mSuspended = false;
            }
            TellTutorials(mSuspended);
        }
    }
    VObject::Update(paused);
}

void VSuspendable::Reset() {
    if (mSuspended) {
        // Lowered first, so that a Reset called from within OnResume does not call OnResume again.
        mSuspended = false;
        OnResume();
        TellTutorials(false);
        CleanUpListeners();
    }
    mSuspendStart = 0;
    mSuspendTime = 0;
    mWaitSprite.reset();
}
