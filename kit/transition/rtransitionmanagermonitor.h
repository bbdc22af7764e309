// RTransitionManagerMonitor: the 16 ms task on the platform timer that
// drives the transition manager. The manager owns it; the platform's task
// list runs it. Whichever goes first tells the other.
#ifndef GK_KIT_TRANSITION_RTRANSITIONMANAGERMONITOR_H
#define GK_KIT_TRANSITION_RTRANSITIONMANAGERMONITOR_H

#include "core/platform/animtask.h"

class RTransitionManager;

class RTransitionManagerMonitor : public TAnimTask {
public:
    // On the platform timer: every 16 ms, repeating, from now, no catch-up.
    explicit RTransitionManagerMonitor(RTransitionManager* manager);
    // Tells its manager when it still has one.
    ~RTransitionManagerMonitor() override;

    // RTransitionManager::MonitorTransition when it has a manager; true.
    bool Animate() override;

    void DetachManager() { mManager = nullptr; }

private:
    RTransitionManager* mManager;
};

#endif  // GK_KIT_TRANSITION_RTRANSITIONMANAGERMONITOR_H
