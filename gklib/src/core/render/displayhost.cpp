/*
 * Holds the pointer to the installed display host and works out where a game picture lands in a
 * window.
 */
#include "core/render/displayhost.h"

#include <cmath>

TDisplayHost* TDisplayHost::mInstance = nullptr;

TDisplayHost::~TDisplayHost() {
    // A host that was already replaced must not uninstall its successor.
    if (mInstance == this) {
        mInstance = nullptr;
    }
}

void gkFitDisplay(int gameWidth, int gameHeight, int windowWidth, int windowHeight, int* x, int* y,
                  int* width, int* height) {
    if (gameWidth <= 0 || gameHeight <= 0 || windowWidth <= 0 || windowHeight <= 0) {
        *x = *y = 0;
        *width = windowWidth > 0 ? windowWidth : 0;
        *height = windowHeight > 0 ? windowHeight : 0;
        return;
    }
    // Compare the two aspect ratios in integers so an exact fit stays exact.
    const long long across = static_cast<long long>(windowWidth) * gameHeight;
    // A game of 800 x 600 in a window of 1920 x 1080 gives across 1152000 and down 864000, so the
    // height fills: 1440 x 1080 at (240, 0).
    const long long down = static_cast<long long>(windowHeight) * gameWidth;
    if (across <= down) {
        *width = windowWidth;
        *height = static_cast<int>(std::lround(static_cast<double>(windowWidth) * gameHeight / gameWidth));
    } else {
        *height = windowHeight;
        *width = static_cast<int>(std::lround(static_cast<double>(windowHeight) * gameWidth / gameHeight));
    }
    *x = (windowWidth - *width) / 2;
    *y = (windowHeight - *height) / 2;
}
