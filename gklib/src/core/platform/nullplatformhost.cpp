/*
 * Answers host requests without a system: window calls only record state, and waiting returns at
 * once.
 */
#include "core/platform/nullplatformhost.h"

#include <time.h>

#include <cerrno>

bool TNullPlatformHost::WaitEvent(TPlatformData*, unsigned) { return false; }

void TNullPlatformHost::Sleep(unsigned ms) {
    struct timespec delay;
    delay.tv_sec = static_cast<time_t>(ms / 1000);
    // 1500 ms becomes 1 s and 500000000 ns, keeping tv_nsec below the one second nanosleep
    // accepts.
    delay.tv_nsec = static_cast<long>(ms % 1000) * 1000000L;
    // nanosleep leaves the unslept remainder in delay, so an interrupted sleep resumes rather than
    // restarts.
    while (nanosleep(&delay, &delay) != 0 && errno == EINTR) {
    }
}

bool TNullPlatformHost::OpenWindow(unsigned width, unsigned height, const str& title) {
    if (!mWindowOpen) {
        mWindowOpen = true;
        mWidth = width;
        mHeight = height;
        mTitle = title;
        mWindowShown = true;
    }
    return true;
}

bool TNullPlatformHost::SetFullscreenPresentation(bool fullscreen) {
    mFullscreen = fullscreen;
    return true;
}
