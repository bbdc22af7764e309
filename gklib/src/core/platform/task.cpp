/*
 * Supplies a task's defaults: ready in either pass, with a virtual destructor.
 */
#include "core/platform/task.h"

TTask::~TTask() = default;

bool TTask::Ready(ETaskContext) { return true; }
