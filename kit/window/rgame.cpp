/*
 * Gives a game screen keyboard focus and a pause key. The constructor claims the default focus
 * from whichever modal window is on top at that moment, so that window must be in place before the
 * RGame is made.
 */
#include "kit/window/rgame.h"

#include "core/base/event.h"
#include "core/ui/modalwindow.h"
#include "core/ui/windowmanager.h"
#include "core/ui/windowscript.h"

TWindow* RGameDynamicCreate() { return new RGame; }

RGame::RGame() {
    if (TWindowManager* manager = TWindowManager::GetInstance()) {
        if (TModalWindow* top = manager->GetTopModalWindow()) {
            top->SetDefaultFocus(this);
        }
    }
}

RGame::~RGame() {}

TWindowClassId RGame::ClassId() { return FactoryId(&RGameDynamicCreate); }

const char* RGame::GetTypeName() { return "RGame"; }

bool RGame::IsKindOf(TWindowClassId id) { return id == ClassId() || RWindow::IsKindOf(id); }

bool RGame::OnKeyDown(char key, unsigned) {
    if (key != TEvent::kEscape) {
        return false;
    }
    // Without a manager or script nothing runs, yet Escape still counts as handled.
    TWindowManager* manager = TWindowManager::GetInstance();
    if (TWindowScript* script = manager ? manager->GetScript() : nullptr) {
        script->DoLuaString(str(kPauseStatement), -1, 0);
    }
    return true;
}
