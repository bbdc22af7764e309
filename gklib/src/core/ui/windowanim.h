// TWindowAnim: a window's animation task. Each run calls the window's
// OnTaskAnimate(); a false answer, or a window that has let go of the task,
// ends it. The task list it is adopted into owns it; the window only points
// at it. Whichever goes first tells the other.
#ifndef GK_CORE_UI_WINDOWANIM_H
#define GK_CORE_UI_WINDOWANIM_H

#include "core/platform/animtask.h"
#include "core/ui/windowref.h"

class TWindow;

class TWindowAnim : public TAnimTask {
public:
    // On the platform timer; the window is not owned.
    explicit TWindowAnim(TWindow* window) : mWindow(window) {}
    // Clears the window's pointer to this task when the window is attached.
    ~TWindowAnim() override;

    bool Animate() override;

    // Null once the window let go or was deleted.
    TWindow* GetWindow() const { return mWindow.Get(); }
    // The window lets go (it is being destroyed or stopped its animation).
    void DetachWindow() { mWindow.Reset(); }

private:
    TWindowRef mWindow;
};

#endif  // GK_CORE_UI_WINDOWANIM_H
