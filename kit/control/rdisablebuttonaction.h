// RDisableButtonAction: the command of an RDisableButton. When the button
// is enabled and has a Lua command, and a window script exists, the command
// reaches the screen flow as any button's command does:
// - the flow waits for a message: it is resumed with no message and the
//   command (TWindowScript::InjectFunction) and runs it there;
// - the flow is suspended elsewhere (a Yield, a transition's wait): the
//   command runs at once;
// - Lua of the window state runs (or no flow exists): the command is queued
//   in gCommandQueue for the flow's next wait.
// So a press of an enabled button is never lost. Otherwise nothing happens.
#ifndef GK_KIT_CONTROL_RDISABLEBUTTONACTION_H
#define GK_KIT_CONTROL_RDISABLEBUTTONACTION_H

#include "core/ui/button.h"

class RDisableButtonAction : public TButton::Action {
public:
    RDisableButtonAction();
    ~RDisableButtonAction() override;
    void DoAction(TButton* button) override;
};

#endif  // GK_KIT_CONTROL_RDISABLEBUTTONACTION_H
