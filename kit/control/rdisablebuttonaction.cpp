#include "kit/control/rdisablebuttonaction.h"

#include <lua.hpp>

#include "core/script/luafunction.h"
#include "core/ui/windowmanager.h"
#include "core/ui/windowscript.h"
#include "kit/control/rdisablebutton.h"

RDisableButtonAction::RDisableButtonAction() {}

RDisableButtonAction::~RDisableButtonAction() {}

void RDisableButtonAction::DoAction(TButton* button) {
    RDisableButton* disable = button ? button->GetCast<RDisableButton>() : nullptr;
    if (!disable || disable->IsDisabled() || !disable->GetLuaCommand()) {
        return;
    }
    TWindowManager* manager = TWindowManager::GetInstance();
    TWindowScript* script = manager ? manager->GetScript() : nullptr;
    if (!script) {
        return;
    }
    TLuaFunction* command = disable->GetLuaCommand();
    if (!script->IsWaiting()) {
        // InjectFunction would refuse it (resumed outside its wait the flow
        // would take the command for what that yield waits for): the host
        // runs it at once or queues it, as for any button's command.
        script->OnMessage(nullptr, command);
        return;
    }
    lua_State* L = script->GetState();
    command->Push();
    if (command->GetState() != L) {
        lua_xmove(command->GetState(), L, 1);
    }
    script->InjectFunction();
}
