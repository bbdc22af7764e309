/*
 * Passes the task list's call on to the cross-fade while the link is set, and reports its own
 * deletion through ForgetRefresh.
 */
#include "kit/transition/rcrossfaderefresh.h"

#include "kit/transition/rcrossfade.h"

RCrossFadeRefresh::~RCrossFadeRefresh() {
    if (mFade) {
        mFade->ForgetRefresh(this);
    }
}

bool RCrossFadeRefresh::Ready(ETaskContext) { return true; }

bool RCrossFadeRefresh::DoTask() {
    if (mFade) {
        mFade->Refresh();
    }
    return true;
}
