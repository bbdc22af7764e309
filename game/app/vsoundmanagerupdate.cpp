/*
 * Drives the sound manager from a repeating timer task, which looks the instance up afresh each
 * time it fires.
 */
#include "game/app/vsoundmanagerupdate.h"

#include "game/app/vsoundmanager.h"

VSoundManagerUpdate::VSoundManagerUpdate() : TAnimTask(nullptr) { SetDelay(16, true, true, false); }

VSoundManagerUpdate::~VSoundManagerUpdate() = default;

bool VSoundManagerUpdate::Animate() {
    VSoundManager* manager = VSoundManager::GetInstance();
    if (!manager) {
        return false;
    }
    manager->Update();
    return true;
}
