/*
 * Default task behaviour: Ready answers true whatever context it is given.
 */
#include "core/task.h"

TTask::~TTask() = default;

bool TTask::Ready(ETaskContext)
{
    return true;
}
