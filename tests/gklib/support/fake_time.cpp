/*
 * Sets the time before installing the source; destruction passes null.
 */
#include "gklib/support/fake_time.h"

TFakeTime::TFakeTime(uint64_t origin) {
    mSource.mNow = origin;
    TPlatform::SetTimeSource(&mSource);
}

TFakeTime::~TFakeTime() { TPlatform::SetTimeSource(nullptr); }
