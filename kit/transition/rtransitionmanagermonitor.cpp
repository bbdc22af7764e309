/*
 * Turns each timer tick into a MonitorTransition call while the manager link is set, and has the
 * manager drop its pointer when deleted first.
 */
#include "kit/transition/rtransitionmanagermonitor.h"

#include "kit/transition/rtransitionmanager.h"

RTransitionManagerMonitor::RTransitionManagerMonitor(RTransitionManager* manager) : mManager(manager) {
    SetDelay(16, true, true, false);
}

RTransitionManagerMonitor::~RTransitionManagerMonitor() {
    if (mManager) {
        mManager->ForgetMonitor(this);
    }
}

bool RTransitionManagerMonitor::Animate() {
    if (mManager) {
        mManager->MonitorTransition();
    }
    return true;
}
