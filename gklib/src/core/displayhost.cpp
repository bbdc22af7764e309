/*
 * Clears the shared host pointer when the host it points to is destroyed; another host's
 * destruction leaves it alone.
 */
#include "core/displayhost.h"

TDisplayHost* TDisplayHost::mInstance = nullptr;

TDisplayHost::~TDisplayHost() {
    if (mInstance == this) {
        mInstance = nullptr;
    }
}
