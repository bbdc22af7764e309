// RScreenInvalidator: a task that marks the whole screen dirty every 16 ms,
// so the window stack is redrawn about every frame while it runs. It runs
// on a clock of its own, started when it is made, and never ends by itself.
// Transition overlays, tint windows and sprite windows keep one each.
//
// The task list it is adopted into owns it. Whoever keeps a pointer to it
// can ask to be told when it goes (SetOwnerSlot): its destructor clears that
// pointer, so the keeper knows whether the task list has deleted it.
#ifndef GK_KIT_UTIL_RSCREENINVALIDATOR_H
#define GK_KIT_UTIL_RSCREENINVALIDATOR_H

#include "core/platform/animtask.h"
#include "core/platform/clock.h"

class RScreenInvalidator : public TAnimTask {
public:
    // Its clock started; every 16 ms, repeating, from now, no catch-up.
    RScreenInvalidator();
    // Clears the owner slot when one is set and still points here.
    ~RScreenInvalidator() override;

    // TWindowManager::InvalidateScreen (when there is a manager); true.
    bool Animate() override;

    // The pointer to clear when this task is deleted (null: none).
    void SetOwnerSlot(RScreenInvalidator** slot) { mOwnerSlot = slot; }

    TClock* GetOwnClock() { return &mClock; }

private:
    TClock mClock;
    RScreenInvalidator** mOwnerSlot = nullptr;
};

#endif  // GK_KIT_UTIL_RSCREENINVALIDATOR_H
