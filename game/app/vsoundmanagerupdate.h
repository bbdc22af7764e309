// VSoundManagerUpdate: the sound manager's 16 ms task on the platform task
// list: runs VSoundManager::Update() while the manager exists and ends
// (false) once there is none.
#ifndef GK_GAME_APP_VSOUNDMANAGERUPDATE_H
#define GK_GAME_APP_VSOUNDMANAGERUPDATE_H

#include "core/platform/animtask.h"

class VSoundManagerUpdate : public TAnimTask {
public:
    // Every 16 ms on the platform timer, from now.
    VSoundManagerUpdate();
    ~VSoundManagerUpdate() override;

    bool Animate() override;
};

#endif  // GK_GAME_APP_VSOUNDMANAGERUPDATE_H
