/*
 * Closes the modal window on top when a delay runs out or the alert is clicked. PostChildrenInit
 * reads the settings and starts the 16 ms ticks; each tick runs RWindow's bookkeeping before it
 * compares the elapsed time. Both paths meet in Terminate, whose flag lets them reach OnTerminate
 * just once.
 */
#include "kit/window/ralert.h"

#include "core/script/luacompat.h"
#include "core/ui/modalwindow.h"
#include "core/ui/windowmanager.h"
#include "core/ui/windowstyle.h"
#include "kit/util/rutil.h"

TWindow* RAlertDynamicCreate() { return new RAlert; }

RAlert::RAlert() {}

RAlert::~RAlert() {}

TWindowClassId RAlert::ClassId() { return FactoryId(&RAlertDynamicCreate); }

const char* RAlert::GetTypeName() { return "RAlert"; }

bool RAlert::IsKindOf(TWindowClassId id) { return id == ClassId() || RWindow::IsKindOf(id); }

void RAlert::PostChildrenInit(TWindowStyle& style) {
    RWindow::PostChildrenInit(style);
    mDelay = style.GetInt("delay", 1000);
    mAllowClick = style.GetBool("allowclick", true);
    mUseDelay = style.GetBool("usedelay", true);
    StartWindowAnimation(16, true, true, false);
}

bool RAlert::OnTaskAnimate() {
    RWindow::OnTaskAnimate();
    // Compared as signed 64-bit values, so a delay of zero or less ends the alert on its first
    // tick.
    if (mUseDelay && static_cast<int64_t>(mTotalElapsed) >= mDelay) {
        Terminate();
        return false;
    }
    return true;
}

bool RAlert::OnMouseUp(const TPoint&) {
    if (!mAllowClick) {
        return false;
    }
    Terminate();
    return true;
}

void RAlert::Terminate() {
    if (mTerminated) {
        return;
    }
    // Set before the call, so an override that leads back here does not terminate twice.
    mTerminated = true;
    OnTerminate();
}

void RAlert::OnTerminate() {
    TWindowManager* manager = TWindowManager::GetInstance();
    TModalWindow* top = manager ? manager->GetTopModalWindow() : nullptr;
    if (!top) {
        return;
    }
    RUtil::DoLuaString(str("PopModal( ") + gkLuaStringLiteral(top->GetName()) + str(" );"));
}
