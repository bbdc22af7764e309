/*
 * Starts the reversal of the tint windows in the constructor and afterwards only keeps time.
 */
#include "kit/transition/rtintoff.h"

#include <algorithm>
#include <cstdint>

#include "core/ui/modalwindow.h"
#include "core/ui/windowmanager.h"
#include "kit/transition/rtintsearch.h"
#include "kit/util/rutil.h"
#include "kit/window/vtintwindow.h"

RTintOff::RTintOff(int code, str luaString) : ROverlay(code, luaString) {
    // With no modal window or no tint window the duration stays 0, so UpdateDone is satisfied at
    // the first drawing.
    mDuration = 0;
    TWindowManager* manager = TWindowManager::GetInstance();
    TModalWindow* top = manager ? manager->GetTopModalWindow() : nullptr;
    if (!top) {
        return;
    }
    RTintSearch search;
    RUtil::ForEachChild(top, &search, true);
    for (VTintWindow* w : search.mFound) {
        // 4294967040 is the largest float below 2^32, so the cast cannot overflow; 1250.7 becomes
        // 1250.
        const float time = w->GetTime();
        // Held within what a duration can hold (a NaN counts as 0).
        const uint32_t ms =
            time > 0.0f ? (time < 4294967040.0f ? static_cast<uint32_t>(time) : 4294967040u) : 0u;
        mDuration = std::max(mDuration, ms);
        w->TintOff();
    }
}

RTintOff::~RTintOff() {}

void RTintOff::Draw() {
    ROverlay::Draw();
    UpdateDone();
}
