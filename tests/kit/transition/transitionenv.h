// What the transition tests run on: the widget environment (fake clock,
// platform, window manager with a root screen, window script) with frames
// that open (a counting display host), Yield defined as the window library
// defines it, an empty command queue, and the transition manager made.
#ifndef GK_TESTS_KIT_TRANSITION_TRANSITIONENV_H
#define GK_TESTS_KIT_TRANSITION_TRANSITIONENV_H

#include <gtest/gtest.h>

#include "core/platform/tasklist.h"
#include "core/render/renderer.h"
#include "gklib/core/ui/widgetenv.h"
#include "kit/transition/roverlay.h"
#include "kit/transition/rtransitionmanager.h"

class TTransitionEnv {
public:
    TTransitionEnv() {
        EXPECT_EQ(LuaRun(env.L(), "function Yield() return coroutine.yield() end gCommandQueue = {}"), "");
        RTransitionManager::CreateTransitionManager();
    }
    ~TTransitionEnv() { RTransitionManager::DeleteTransitionManager(); }
    TTransitionEnv(const TTransitionEnv&) = delete;
    TTransitionEnv& operator=(const TTransitionEnv&) = delete;

    RTransitionManager* Manager() { return RTransitionManager::GetInstance(); }
    lua_State* L() { return env.L(); }

    // ms more on the clock, one pass of the platform's tasks (the monitor),
    // then one frame of the window manager: the top modal window's tasks,
    // the window stack and the overlays drawn when due.
    void Frame(int ms = 16) {
        env.ui.Advance(static_cast<uint64_t>(ms));
        env.ui.Platform().GetTaskList()->DoAll(TTask::kEventPass);
        env.Manager()->InvalidateScreen();
        env.ui.Send(TEvent::kIdle);
    }
    // One drawing of a window in a frame of its own.
    void DrawOnce(TWindow* w) {
        TRenderer* renderer = TRenderer::GetInstance();
        if (renderer->BeginDraw(false)) {
            w->DoDraw(TWindow::kDrawNormal);
            renderer->EndDraw(false);
        }
    }
    void Frames(int ms) {
        for (int t = 0; t < ms; t += 16) Frame();
    }

    TCountingHost host;
    TWidgetEnv env;
};

#endif  // GK_TESTS_KIT_TRANSITION_TRANSITIONENV_H
