// RAlert: a kit window that closes its modal window after a delay on the
// window clock, or on a click. It terminates once: after the first
// OnTerminate neither the delay nor a further click queues another close.
#ifndef GK_KIT_WINDOW_RALERT_H
#define GK_KIT_WINDOW_RALERT_H

#include "kit/window/rwindow.h"

// The factory: a new RAlert.
TWindow* RAlertDynamicCreate();

class RAlert : public RWindow {
public:
    // Delay 1000 ms, clicks allowed, delay used.
    RAlert();
    ~RAlert() override;

    static TWindowClassId ClassId();
    // "RAlert".
    const char* GetTypeName() override;
    bool IsKindOf(TWindowClassId id) override;

    // RWindow::PostChildrenInit; "delay" (1000 ms), "allowclick" (true),
    // "usedelay" (true); the animation re-timed (16 ms).
    void PostChildrenInit(TWindowStyle& style) override;
    // RWindow's bookkeeping; with the delay used and the window's total
    // elapsed time at the delay, terminates and ends the task (false).
    bool OnTaskAnimate() override;
    // With clicks allowed: terminates (once) and takes the click; else the
    // click is left to the window system.
    bool OnMouseUp(const TPoint& point) override;
    // Closes the modal window on top now: queues (RUtil::DoLuaString) a
    // PopModal of its name as a Lua string literal for the screen flow.
    virtual void OnTerminate();

    bool HasTerminated() const { return mTerminated; }

private:
    // OnTerminate, the first time only.
    void Terminate();

    int mDelay = 1000;
    bool mAllowClick = true;
    bool mUseDelay = true;
    bool mTerminated = false;
};

#endif  // GK_KIT_WINDOW_RALERT_H
