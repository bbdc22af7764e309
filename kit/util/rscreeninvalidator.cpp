/*
 * Keeps the screen redrawing from a repeating task on its own clock, and on deletion clears the
 * keeper's pointer only if it still names this task.
 */
#include "kit/util/rscreeninvalidator.h"

#include "core/ui/windowmanager.h"

RScreenInvalidator::RScreenInvalidator() : TAnimTask(nullptr) {
    mClock.Start();
    SetClock(&mClock);
    SetDelay(16, true, true, false);
}

RScreenInvalidator::~RScreenInvalidator() {
    if (mOwnerSlot && *mOwnerSlot == this) {
        *mOwnerSlot = nullptr;
    }
}

bool RScreenInvalidator::Animate() {
    if (TWindowManager* manager = TWindowManager::GetInstance()) {
        manager->InvalidateScreen();
    }
    return true;
}
